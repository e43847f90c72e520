#include "packages/gestures/conditions/BaseFloatVariableCompare.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

BaseFloatVariableCompare::BaseFloatVariableCompare(VariablePtr<float> a, VariablePtr<float> b)
    : _a(std::move(a)), _b(std::move(b)) {}

bool BaseFloatVariableCompare::Evaluate(const UserFrame& frame) {
    const float a = Detail::Input(_a).GetValue(frame);
    const float b = Detail::Input(_b).GetValue(frame);
    return Compare(a, b);
}

FloatVariableVariableGreaterThanCondition::FloatVariableVariableGreaterThanCondition(VariablePtr<float> a,
                                                                                     VariablePtr<float> b)
    : BaseFloatVariableCompare(std::move(a), std::move(b)) {}
FloatVariableVariableGreaterThanOrEqualToCondition::FloatVariableVariableGreaterThanOrEqualToCondition(
    VariablePtr<float> a, VariablePtr<float> b)
    : BaseFloatVariableCompare(std::move(a), std::move(b)) {}
FloatVariableVariableLessThanCondition::FloatVariableVariableLessThanCondition(VariablePtr<float> a,
                                                                               VariablePtr<float> b)
    : BaseFloatVariableCompare(std::move(a), std::move(b)) {}
FloatVariableVariableLessThanOrEqualToCondition::FloatVariableVariableLessThanOrEqualToCondition(
    VariablePtr<float> a, VariablePtr<float> b)
    : BaseFloatVariableCompare(std::move(a), std::move(b)) {}
FloatVariableEqualsCondition::FloatVariableEqualsCondition(VariablePtr<float> a, VariablePtr<float> b)
    : BaseFloatVariableCompare(std::move(a), std::move(b)) {}
FloatVariableApproximatelyCondition::FloatVariableApproximatelyCondition(VariablePtr<float> a, VariablePtr<float> b)
    : BaseFloatVariableCompare(std::move(a), std::move(b)) {}

bool FloatVariableApproximatelyCondition::Compare(float a, float b) const { return Engine::Mathf::Approximately(a, b); }

} // namespace Verrin::Gestures
