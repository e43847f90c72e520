/*
 * Creates the comparison conditions through pairs of overloads. The variable overload constructs
 * the condition, and the float overload wraps its number with Constant and calls the variable one,
 * so each comparison class is constructed in one place. The operands keep their order throughout:
 * a is the left side and b the right.
 */
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"

#include <utility>

#include "packages/gestures/variables/ConstantVariable.h"

namespace Verrin::Gestures {

namespace {

// The VariablePtr return type is what makes the float overloads below pick their variable
// counterpart; passing the bare float on would select the same overload again and recurse without
// end.
VariablePtr<float> Constant(float value) { return std::make_shared<ConstantVariable<float>>(value); }

} // namespace

using Extensions = FloatVariableCompareConditionExtensions;

// Strict, so 0.5 against 0.5 is false.
std::shared_ptr<FloatVariableVariableGreaterThanCondition> Extensions::IsGreaterThan(VariablePtr<float> a,
                                                                                     VariablePtr<float> b) {
    return std::make_shared<FloatVariableVariableGreaterThanCondition>(std::move(a), std::move(b));
}
std::shared_ptr<FloatVariableVariableGreaterThanCondition> Extensions::IsGreaterThan(VariablePtr<float> a, float b) {
    return IsGreaterThan(std::move(a), Constant(b));
}

std::shared_ptr<FloatVariableVariableGreaterThanOrEqualToCondition> Extensions::IsGreaterThanOrEqualTo(
    VariablePtr<float> a, VariablePtr<float> b) {
    return std::make_shared<FloatVariableVariableGreaterThanOrEqualToCondition>(std::move(a), std::move(b));
}
std::shared_ptr<FloatVariableVariableGreaterThanOrEqualToCondition> Extensions::IsGreaterThanOrEqualTo(
    VariablePtr<float> a, float b) {
    return IsGreaterThanOrEqualTo(std::move(a), Constant(b));
}

std::shared_ptr<FloatVariableVariableLessThanCondition> Extensions::IsLessThan(VariablePtr<float> a,
                                                                               VariablePtr<float> b) {
    return std::make_shared<FloatVariableVariableLessThanCondition>(std::move(a), std::move(b));
}
std::shared_ptr<FloatVariableVariableLessThanCondition> Extensions::IsLessThan(VariablePtr<float> a, float b) {
    return IsLessThan(std::move(a), Constant(b));
}

// Not the exact opposite of IsGreaterThan: when either value is NaN, both conditions are false.
std::shared_ptr<FloatVariableVariableLessThanOrEqualToCondition> Extensions::IsLessThanOrEqualTo(
    VariablePtr<float> a, VariablePtr<float> b) {
    return std::make_shared<FloatVariableVariableLessThanOrEqualToCondition>(std::move(a), std::move(b));
}
std::shared_ptr<FloatVariableVariableLessThanOrEqualToCondition> Extensions::IsLessThanOrEqualTo(
    VariablePtr<float> a, float b) {
    return IsLessThanOrEqualTo(std::move(a), Constant(b));
}

// No tolerance is applied, and a NaN equals nothing, not even another NaN.
std::shared_ptr<FloatVariableEqualsCondition> Extensions::IsEqualTo(VariablePtr<float> a, VariablePtr<float> b) {
    return std::make_shared<FloatVariableEqualsCondition>(std::move(a), std::move(b));
}
std::shared_ptr<FloatVariableEqualsCondition> Extensions::IsEqualTo(VariablePtr<float> a, float b) {
    return IsEqualTo(std::move(a), Constant(b));
}

// The tolerance grows with the larger operand: around 1000 it is about 0.001, so 1000 and
// 1000.0005 match while 1000 and 1000.002 do not.
std::shared_ptr<FloatVariableApproximatelyCondition> Extensions::IsApproximately(VariablePtr<float> a,
                                                                                 VariablePtr<float> b) {
    return std::make_shared<FloatVariableApproximatelyCondition>(std::move(a), std::move(b));
}
std::shared_ptr<FloatVariableApproximatelyCondition> Extensions::IsApproximately(VariablePtr<float> a, float b) {
    return IsApproximately(std::move(a), Constant(b));
}

} // namespace Verrin::Gestures
