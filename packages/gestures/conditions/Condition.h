#pragma once
// Builders of the composite conditions. All and Any keep the given vector itself (moved in); it is
// reachable afterwards through their Conditions. ForBothHands calls its builder for the left hand
// first, then for the right, and keeps both results.
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "packages/common/types/Hand.h"
#include "packages/gestures/DynamicCondition.h"
#include "packages/gestures/conditions/AllConditions.h"
#include "packages/gestures/conditions/AnyConditions.h"
#include "packages/gestures/conditions/BothHandsCondition.h"

namespace Verrin::Gestures {

struct Condition {
    static std::shared_ptr<AllConditions> All(std::vector<ConditionPtr> conditions) {
        return std::make_shared<AllConditions>(std::move(conditions));
    }
    static std::shared_ptr<AnyConditions> Any(std::vector<ConditionPtr> conditions) {
        return std::make_shared<AnyConditions>(std::move(conditions));
    }
    static std::shared_ptr<DynamicCondition> Dynamic(UserFramePredicate condition) {
        return std::make_shared<DynamicCondition>(std::move(condition));
    }
    template <class F>
        requires std::convertible_to<std::invoke_result_t<F&, Common::Hand>, ConditionPtr>
    static std::shared_ptr<BothHandsCondition> ForBothHands(F&& buildHandCondition) {
        ConditionPtr left = buildHandCondition(Common::Hand::Left);
        ConditionPtr right = buildHandCondition(Common::Hand::Right);
        return std::make_shared<BothHandsCondition>(std::move(left), std::move(right));
    }
};

} // namespace Verrin::Gestures
