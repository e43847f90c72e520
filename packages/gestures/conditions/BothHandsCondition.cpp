/*
 * Joins two conditions with a short-circuiting and.
 */
#include "packages/gestures/conditions/BothHandsCondition.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

BothHandsCondition::BothHandsCondition(ConditionPtr leftCondition, ConditionPtr rightCondition)
    : _leftCondition(std::move(leftCondition)), _rightCondition(std::move(rightCondition)) {}

bool BothHandsCondition::Evaluate(const UserFrame& frame) {
    // Returning here also skips the null check of the left condition, so a missing one throws only
    // once the right one passes.
    if (!Detail::Input(_rightCondition).Evaluate(frame)) return false;
    return Detail::Input(_leftCondition).Evaluate(frame);
}

} // namespace Verrin::Gestures
