#pragma once
// The sum of the input over the window of `duration` seconds that ends at the evaluated frame; 0
// for an empty window.
//
// The duration is read on the evaluated frame before the window is walked.
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class SumVariable : public BaseVariable<float> {
public:
    SumVariable(VariablePtr<float> variable, VariablePtr<float> duration);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<float> _variable;
    VariablePtr<float> _duration;
};

} // namespace Verrin::Gestures
