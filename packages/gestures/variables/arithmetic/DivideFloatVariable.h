#pragma once
// a / b. A zero divisor is not guarded: the result is what the float division gives (an
// infinity or NaN).
// a is evaluated first and copied, then b, both on the frame.
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class DivideFloatVariable : public BaseVariable<float> {
public:
    DivideFloatVariable(VariablePtr<float> a, VariablePtr<float> b);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<float> _a;
    VariablePtr<float> _b;
};

} // namespace Verrin::Gestures
