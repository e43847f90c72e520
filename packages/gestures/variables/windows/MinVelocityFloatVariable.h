#pragma once
// The smallest step rate of the input over the window of `duration` seconds that ends at the
// evaluated frame. Every frame ends a step from the one before, however short, except a frame with
// the same timestamp as the step's start (a repeated moment, as a tick without a loaded rig stores):
// it has no rate, is skipped and the start kept, rather than dividing by zero. 3.4028235e38 (the
// largest float) with no step: an empty window, one frame, or frames that all share a moment.
//
// The duration is read on the evaluated frame before the window is walked.
#include <memory>

#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class MinVelocityFloatVariable : public BaseVariable<float> {
public:
    MinVelocityFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<float> _variable;
    VariablePtr<float> _duration;
};

// The duration may be a plain number of seconds, wrapped in a constant.
struct MinVelocityVariable {
    static std::shared_ptr<MinVelocityFloatVariable> MinVelocity(VariablePtr<float> variable,
                                                                 VariablePtr<float> duration);
    static std::shared_ptr<MinVelocityFloatVariable> MinVelocity(VariablePtr<float> variable, float duration);
};

} // namespace Verrin::Gestures
