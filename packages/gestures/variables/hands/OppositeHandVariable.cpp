/*
 * Swaps the hand that another variable yields on the same frame, so chaining two of these gives
 * back Left for Left and Right for Right.
 */
#include "packages/gestures/variables/hands/OppositeHandVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

OppositeHandVariable::OppositeHandVariable(VariablePtr<Common::Hand> hand) : _hand(std::move(hand)) {}

Common::Hand OppositeHandVariable::Compute(const UserFrame& frame) {
    return Detail::Input(_hand).GetValue(frame) == Common::Hand::Right ? Common::Hand::Left : Common::Hand::Right;
}

} // namespace Verrin::Gestures
