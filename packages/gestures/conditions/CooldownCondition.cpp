/*
 * Gates a condition by the Timestamp of its last pass, which Evaluate both reads and writes.
 */
#include "packages/gestures/conditions/CooldownCondition.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/ConstantVariable.h"

namespace Verrin::Gestures {

CooldownCondition::CooldownCondition(ConditionPtr condition, VariablePtr<float> duration)
    : _condition(std::move(condition)), _duration(std::move(duration)) {}

bool CooldownCondition::Evaluate(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    // With a duration of 2 and a pass at 10, a frame at 11.9 stops here and one at 12 goes on to
    // the condition.
    if (frame.Timestamp < _lastTimestampPassed + duration) return false;
    if (!Detail::Input(_condition).Evaluate(frame)) return false;
    // Stored only after the condition passed, so a false result or an exception does not start a
    // cooldown.
    _lastTimestampPassed = frame.Timestamp;
    return true;
}

std::shared_ptr<CooldownCondition> CooldownConditionExtensions::Cooldown(ConditionPtr condition,
                                                                         VariablePtr<float> duration) {
    return std::make_shared<CooldownCondition>(std::move(condition), std::move(duration));
}

// The number becomes a constant variable, so Evaluate has one path for both kinds of duration.
std::shared_ptr<CooldownCondition> CooldownConditionExtensions::Cooldown(ConditionPtr condition, float duration) {
    return Cooldown(std::move(condition), std::make_shared<ConstantVariable<float>>(duration));
}

} // namespace Verrin::Gestures
