/*
 * Evaluates a ray and a point on one frame and compares two directions that start at the ray's
 * origin.
 */
#include "packages/gestures/variables/transforms/RayAngleVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

RayAngleVariable::RayAngleVariable(VariablePtr<Common::RayData> ray, VariablePtr<Common::Position> position)
    : _ray(std::move(ray)), _position(std::move(position)) {}

float RayAngleVariable::Compute(const UserFrame& frame) {
    const Common::RayData ray = Detail::Input(_ray).GetValue(frame);
    const Common::Position& position = Detail::Input(_position).GetValue(frame);
    // A ray from (0, 0, 0) along (0, 0, 1) and a point at (1, 0, 1) give 45 degrees.
    return Common::Direction::Angle(ray.Direction, Common::Direction::Between(ray.Origin, position));
}

} // namespace Verrin::Gestures
