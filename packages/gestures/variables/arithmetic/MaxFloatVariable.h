#pragma once
// a when a > b, else b: b on equality and whenever either is NaN.
// a is evaluated first and copied, then b, both on the frame.
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class MaxFloatVariable : public BaseVariable<float> {
public:
    MaxFloatVariable(VariablePtr<float> a, VariablePtr<float> b);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<float> _a;
    VariablePtr<float> _b;
};

} // namespace Verrin::Gestures
