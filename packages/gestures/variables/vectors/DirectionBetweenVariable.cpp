/*
 * Subtracts one point input from another and normalises the result, giving the way to go but not
 * how far.
 */
#include "packages/gestures/variables/vectors/DirectionBetweenVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

DirectionBetweenVariable::DirectionBetweenVariable(VariablePtr<Engine::Vector3> from, VariablePtr<Engine::Vector3> to)
    : _from(std::move(from)), _to(std::move(to)) {}

Engine::Vector3 DirectionBetweenVariable::Compute(const UserFrame& frame) {
    const Engine::Vector3 from = Detail::Input(_from).GetValue(frame);
    const Engine::Vector3& to = Detail::Input(_to).GetValue(frame);
    // From (1, 0, 0) to (4, 0, 4) the difference (3, 0, 4) has length 5, giving (0.6, 0, 0.8).
    return (to - from).normalized();
}

} // namespace Verrin::Gestures
