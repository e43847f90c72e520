/*
 * Reads a plane and a point on the same frame and tells how far, and on which side, the point
 * lies.
 */
#include "packages/gestures/variables/vectors/PlaneDistanceVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PlaneDistanceVariable::PlaneDistanceVariable(VariablePtr<Engine::Plane> plane, VariablePtr<Engine::Vector3> position)
    : _plane(std::move(plane)), _position(std::move(position)) {}

float PlaneDistanceVariable::Compute(const UserFrame& frame) {
    const Engine::Plane plane = Detail::Input(_plane).GetValue(frame);
    // Normal (0, 1, 0) with distance -2 puts (5, 3, 0) at 3 - 2 = 1.
    return plane.GetDistanceToPoint(Detail::Input(_position).GetValue(frame));
}

} // namespace Verrin::Gestures
