/*
 * Evaluates the hand variable on the requested frame and passes the result on with that same
 * frame, so the chosen hand may differ from frame to frame.
 */
#include "packages/gestures/variables/hands/HandRaisedAmountVariable.h"

#include <utility>

#include "packages/gestures/UserDataUtils.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

HandRaisedAmountVariable::HandRaisedAmountVariable(VariablePtr<Common::Hand> hand) : _hand(std::move(hand)) {}

float HandRaisedAmountVariable::Compute(const UserFrame& frame) {
    return UserDataUtils::GetHandRaisedAmount(frame, Detail::Input(_hand).GetValue(frame));
}

std::shared_ptr<HandRaisedAmountVariable> HandRaisedAmountVariableExtensions::RaisedAmount(
    VariableArgument<Common::Hand> hand) {
    // Take empties the argument, which is not used again.
    return std::make_shared<HandRaisedAmountVariable>(std::move(hand).Take());
}

} // namespace Verrin::Gestures
