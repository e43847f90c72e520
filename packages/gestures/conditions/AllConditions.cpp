#include "packages/gestures/conditions/AllConditions.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

bool AllConditions::Evaluate(const UserFrame& frame) {
    for (const ConditionPtr& condition : Conditions)
        if (!Detail::Input(condition).Evaluate(frame)) return false;
    return true;
}

std::shared_ptr<AllConditions> AllConditionsExtensions::And(ConditionPtr conditionA, ConditionPtr conditionB) {
    std::vector<ConditionPtr> conditions;
    conditions.reserve(2);
    conditions.push_back(std::move(conditionA));
    conditions.push_back(std::move(conditionB));
    return std::make_shared<AllConditions>(std::move(conditions));
}

} // namespace Verrin::Gestures
