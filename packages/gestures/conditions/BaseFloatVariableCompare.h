#pragma once
// A comparison of two float values: a is evaluated on the frame and copied, then b on the same frame,
// then Compare decides. The six comparisons of the rule language follow; IsApproximately's tolerance
// is Mathf::Approximately's (relative one millionth, or 8 epsilons near 0).
#include "packages/gestures/ICondition.h"
#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

class BaseFloatVariableCompare : public ICondition {
public:
    bool Evaluate(const UserFrame& frame) final;

protected:
    BaseFloatVariableCompare(VariablePtr<float> a, VariablePtr<float> b);
    virtual bool Compare(float a, float b) const = 0;

private:
    VariablePtr<float> _a;
    VariablePtr<float> _b;
};

// a > b
class FloatVariableVariableGreaterThanCondition final : public BaseFloatVariableCompare {
public:
    FloatVariableVariableGreaterThanCondition(VariablePtr<float> a, VariablePtr<float> b);

protected:
    bool Compare(float a, float b) const override { return a > b; }
};

// a >= b
class FloatVariableVariableGreaterThanOrEqualToCondition final : public BaseFloatVariableCompare {
public:
    FloatVariableVariableGreaterThanOrEqualToCondition(VariablePtr<float> a, VariablePtr<float> b);

protected:
    bool Compare(float a, float b) const override { return a >= b; }
};

// a < b
class FloatVariableVariableLessThanCondition final : public BaseFloatVariableCompare {
public:
    FloatVariableVariableLessThanCondition(VariablePtr<float> a, VariablePtr<float> b);

protected:
    bool Compare(float a, float b) const override { return a < b; }
};

// a <= b
class FloatVariableVariableLessThanOrEqualToCondition final : public BaseFloatVariableCompare {
public:
    FloatVariableVariableLessThanOrEqualToCondition(VariablePtr<float> a, VariablePtr<float> b);

protected:
    bool Compare(float a, float b) const override { return a <= b; }
};

// a == b exactly
class FloatVariableEqualsCondition final : public BaseFloatVariableCompare {
public:
    FloatVariableEqualsCondition(VariablePtr<float> a, VariablePtr<float> b);

protected:
    bool Compare(float a, float b) const override { return a == b; }
};

// |b - a| < max(1e-6 * max(|a|, |b|), 8 * Mathf::Epsilon)
class FloatVariableApproximatelyCondition final : public BaseFloatVariableCompare {
public:
    FloatVariableApproximatelyCondition(VariablePtr<float> a, VariablePtr<float> b);

protected:
    bool Compare(float a, float b) const override;
};

} // namespace Verrin::Gestures
