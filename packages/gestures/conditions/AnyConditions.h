#pragma once
// True when at least one listed condition is true: evaluated in order, stopping at the first true one,
// so the rules after it do not see the frame. An empty list is false.
#include <memory>
#include <utility>
#include <vector>

#include "packages/gestures/conditions/ConditionList.h"

namespace Verrin::Gestures {

class AnyConditions : public ConditionList {
public:
    explicit AnyConditions(std::vector<ConditionPtr> conditions) : ConditionList(std::move(conditions)) {}
    bool Evaluate(const UserFrame& frame) override;
};

struct AnyConditionsExtensions {
    static std::shared_ptr<AnyConditions> Or(ConditionPtr conditionA, ConditionPtr conditionB);
};

} // namespace Verrin::Gestures
