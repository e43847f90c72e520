/*
 * Declares static factories that turn two float inputs into a condition. They return the concrete
 * comparison type, which still converts to ConditionPtr and so can be nested in composites such as
 * Condition::All or a cooldown.
 */
#pragma once
// Builders of the comparisons, with a variable or a plain float (wrapped in a constant) on the right.
#include <memory>

#include "packages/gestures/conditions/BaseFloatVariableCompare.h"

namespace Verrin::Gestures {

// Keeps no state. The pointers are taken by value and moved into the condition, so a caller that
// passes a copy can share one variable between several rules.
struct FloatVariableCompareConditionExtensions {
    static std::shared_ptr<FloatVariableVariableGreaterThanCondition> IsGreaterThan(VariablePtr<float> a,
                                                                                    VariablePtr<float> b);
    // A plain number can only stand on the right, so "5 > x" is written as IsLessThan(x, 5).
    static std::shared_ptr<FloatVariableVariableGreaterThanCondition> IsGreaterThan(VariablePtr<float> a, float b);
    // Passes at the bound too, so with IsLessThanOrEqualTo under Condition::All it forms a range
    // that includes both ends.
    static std::shared_ptr<FloatVariableVariableGreaterThanOrEqualToCondition> IsGreaterThanOrEqualTo(
        VariablePtr<float> a, VariablePtr<float> b);
    static std::shared_ptr<FloatVariableVariableGreaterThanOrEqualToCondition> IsGreaterThanOrEqualTo(
        VariablePtr<float> a, float b);
    static std::shared_ptr<FloatVariableVariableLessThanCondition> IsLessThan(VariablePtr<float> a,
                                                                              VariablePtr<float> b);
    static std::shared_ptr<FloatVariableVariableLessThanCondition> IsLessThan(VariablePtr<float> a, float b);
    static std::shared_ptr<FloatVariableVariableLessThanOrEqualToCondition> IsLessThanOrEqualTo(
        VariablePtr<float> a, VariablePtr<float> b);
    static std::shared_ptr<FloatVariableVariableLessThanOrEqualToCondition> IsLessThanOrEqualTo(
        VariablePtr<float> a, float b);
    static std::shared_ptr<FloatVariableEqualsCondition> IsEqualTo(VariablePtr<float> a, VariablePtr<float> b);
    static std::shared_ptr<FloatVariableEqualsCondition> IsEqualTo(VariablePtr<float> a, float b);
    static std::shared_ptr<FloatVariableApproximatelyCondition> IsApproximately(VariablePtr<float> a,
                                                                                VariablePtr<float> b);
    static std::shared_ptr<FloatVariableApproximatelyCondition> IsApproximately(VariablePtr<float> a, float b);
};

} // namespace Verrin::Gestures
