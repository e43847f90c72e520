/*
 * Measures a turn between two vectors and gives it a sign, taking the size from Direction::Angle
 * and the sign from the side of the axis on which the cross product falls.
 */
#include "packages/gestures/variables/vectors/SignedAngleBetweenVariable.h"

#include <utility>

#include "packages/common/transforms/Direction.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

SignedAngleBetweenVariable::SignedAngleBetweenVariable(VariablePtr<Engine::Vector3> from,
                                                       VariablePtr<Engine::Vector3> to,
                                                       VariablePtr<Engine::Vector3> axis)
    : _from(std::move(from)), _to(std::move(to)), _axis(std::move(axis)) {}

float SignedAngleBetweenVariable::Compute(const UserFrame& frame) {
    const Engine::Vector3 from = Detail::Input(_from).GetValue(frame);
    const Engine::Vector3 to = Detail::Input(_to).GetValue(frame);
    const Engine::Vector3 axis = Detail::Input(_axis).GetValue(frame);
    const float angle = Common::Direction::Angle(from, to);
    // From (1, 0, 0) to (0, 1, 0) the cross product is (0, 0, 1), so axis (0, 0, 1) gives 90 and
    // (0, 0, -1) gives -90.
    return Engine::Vector3::Dot(axis, Engine::Vector3::Cross(from, to)) < 0.0f ? -angle : angle;
}

} // namespace Verrin::Gestures
