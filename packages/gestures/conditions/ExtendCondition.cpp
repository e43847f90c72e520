/*
 * Holds a condition's true result for a while by remembering the Timestamp at which it last
 * passed.
 */
#include "packages/gestures/conditions/ExtendCondition.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/ConstantVariable.h"

namespace Verrin::Gestures {

ExtendCondition::ExtendCondition(ConditionPtr condition, VariablePtr<float> duration)
    : _condition(std::move(condition)), _duration(std::move(duration)) {}

bool ExtendCondition::Evaluate(const UserFrame& frame) {
    if (Detail::Input(_condition).Evaluate(frame)) {
        // Each true frame moves the start of the hold, so the duration counts from the last true
        // frame, not the first.
        _timeLastPassed = frame.Timestamp;
        return true;
    }
    const float duration = Detail::Input(_duration).GetValue(frame);
    // With a duration of 0.5 and a last pass at 10, a frame at 10.4 is still true and one at 10.5
    // is false.
    return frame.Timestamp < _timeLastPassed + duration;
}

std::shared_ptr<ExtendCondition> ExtendConditionExtensions::Extend(ConditionPtr condition,
                                                                   VariablePtr<float> duration) {
    return std::make_shared<ExtendCondition>(std::move(condition), std::move(duration));
}

std::shared_ptr<ExtendCondition> ExtendConditionExtensions::Extend(ConditionPtr condition, float duration) {
    return Extend(std::move(condition), std::make_shared<ConstantVariable<float>>(duration));
}

} // namespace Verrin::Gestures
