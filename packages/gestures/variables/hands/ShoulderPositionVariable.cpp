/*
 * Evaluates the hand variable first and estimates the shoulder from the same frame, so the hand
 * choice and the body data belong to one moment.
 */
#include "packages/gestures/variables/hands/ShoulderPositionVariable.h"

#include <utility>

#include "packages/gestures/UserDataUtils.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

ShoulderPositionVariable::ShoulderPositionVariable(VariablePtr<Common::Hand> hand) : _hand(std::move(hand)) {}

Engine::Vector3 ShoulderPositionVariable::Compute(const UserFrame& frame) {
    return UserDataUtils::GetEstimatedShoulderPosition(frame, Detail::Input(_hand).GetValue(frame));
}

} // namespace Verrin::Gestures
