/*
 * Evaluates the hand variable on the frame and passes the result with that frame to the shared
 * extendedness calculation.
 */
#include "packages/gestures/variables/hands/HandExtendednessVariable.h"

#include <utility>

#include "packages/gestures/UserDataUtils.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

HandExtendednessVariable::HandExtendednessVariable(VariablePtr<Common::Hand> hand) : _hand(std::move(hand)) {}

float HandExtendednessVariable::Compute(const UserFrame& frame) {
    return UserDataUtils::GetHandExtendedness(frame, Detail::Input(_hand).GetValue(frame));
}

std::shared_ptr<HandExtendednessVariable> HandExtendednessVariableExtensions::Extendedness(
    VariableArgument<Common::Hand> hand) {
    // Take works only on an rvalue, so the argument is moved and must not be used afterwards.
    return std::make_shared<HandExtendednessVariable>(std::move(hand).Take());
}

} // namespace Verrin::Gestures
