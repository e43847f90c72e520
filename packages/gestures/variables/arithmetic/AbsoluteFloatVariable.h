/*
 * Declares a variable that wraps one float input, together with the builder that creates it; the
 * input is read only when Compute runs for a frame.
 */
#pragma once
// The absolute value of the input.
#include <memory>

#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class AbsoluteFloatVariable : public BaseVariable<float> {
public:
    explicit AbsoluteFloatVariable(VariablePtr<float> variable);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<float> _variable;
};

struct AbsoluteFloatVariableExtensions {
    static std::shared_ptr<AbsoluteFloatVariable> Absolute(VariablePtr<float> variable);
};

} // namespace Verrin::Gestures
