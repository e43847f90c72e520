#pragma once
// The step rate of the input with the largest absolute value, its sign kept, over the window of
// `duration` seconds that ends at the evaluated frame. Steps are those of AverageVelocity (a frame
// less than a microsecond after the step's start is skipped); a tie keeps the earlier step. 0 with
// no step.
//
// The duration is read on the evaluated frame before the window is walked.
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class MaxVelocityFloatVariable : public BaseVariable<float> {
public:
    MaxVelocityFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<float> _variable;
    VariablePtr<float> _duration;
};

} // namespace Verrin::Gestures
