#pragma once
// The mean rate of change per second of the input over the window of `duration` seconds that ends at
// the evaluated frame: the mean of the step rates, a frame less than a microsecond after the step's
// start (equal timestamps included) being skipped. 0 with no step: an empty window, one frame, or
// frames that all share a moment.
//
// The duration is read on the evaluated frame before the window is walked.
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class AverageVelocityFloatVariable : public BaseVariable<float> {
public:
    AverageVelocityFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<float> _variable;
    VariablePtr<float> _duration;
};

} // namespace Verrin::Gestures
