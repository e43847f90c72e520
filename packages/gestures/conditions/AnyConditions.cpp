#include "packages/gestures/conditions/AnyConditions.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

bool AnyConditions::Evaluate(const UserFrame& frame) {
    for (const ConditionPtr& condition : Conditions)
        if (Detail::Input(condition).Evaluate(frame)) return true;
    return false;
}

std::shared_ptr<AnyConditions> AnyConditionsExtensions::Or(ConditionPtr conditionA, ConditionPtr conditionB) {
    std::vector<ConditionPtr> conditions;
    conditions.reserve(2);
    conditions.push_back(std::move(conditionA));
    conditions.push_back(std::move(conditionB));
    return std::make_shared<AnyConditions>(std::move(conditions));
}

} // namespace Verrin::Gestures
