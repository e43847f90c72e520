/*
 * Evaluates a condition on an earlier frame, which it gets from the current frame's history rather
 * than from any store of its own.
 */
#include "packages/gestures/conditions/DelayCondition.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/ConstantVariable.h"

namespace Verrin::Gestures {

DelayCondition::DelayCondition(ConditionPtr condition, VariablePtr<float> delay)
    : _condition(std::move(condition)), _delay(std::move(delay)) {}

bool DelayCondition::Evaluate(const UserFrame& frame) {
    const float delay = Detail::Input(_delay).GetValue(frame);
    // State the inner condition takes from Timestamp is in delayed time: a CooldownCondition in
    // here records the earlier frame's time as its pass, not the current one.
    return Detail::Input(_condition).Evaluate(frame.GetFrame(delay));
}

std::shared_ptr<DelayCondition> DelayConditionExtensions::Delay(ConditionPtr condition, VariablePtr<float> delay) {
    return std::make_shared<DelayCondition>(std::move(condition), std::move(delay));
}

std::shared_ptr<DelayCondition> DelayConditionExtensions::Delay(ConditionPtr condition, float delay) {
    return Delay(std::move(condition), std::make_shared<ConstantVariable<float>>(delay));
}

} // namespace Verrin::Gestures
