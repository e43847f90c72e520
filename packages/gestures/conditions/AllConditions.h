#pragma once
// True when every listed condition is true: evaluated in order, stopping at the first false one, so
// the rules after it do not see the frame. An empty list is true.
#include <memory>
#include <utility>
#include <vector>

#include "packages/gestures/conditions/ConditionList.h"

namespace Verrin::Gestures {

class AllConditions : public ConditionList {
public:
    explicit AllConditions(std::vector<ConditionPtr> conditions) : ConditionList(std::move(conditions)) {}
    bool Evaluate(const UserFrame& frame) override;
};

struct AllConditionsExtensions {
    static std::shared_ptr<AllConditions> And(ConditionPtr conditionA, ConditionPtr conditionB);
};

} // namespace Verrin::Gestures
