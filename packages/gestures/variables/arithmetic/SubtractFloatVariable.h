#pragma once
// a - b.
// a is evaluated first and copied, then b, both on the frame.
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class SubtractFloatVariable : public BaseVariable<float> {
public:
    SubtractFloatVariable(VariablePtr<float> a, VariablePtr<float> b);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<float> _a;
    VariablePtr<float> _b;
};

} // namespace Verrin::Gestures
