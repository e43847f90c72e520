#pragma once
// The extreme value of the input over the window of `duration` seconds that ends at the evaluated
// frame, and how long before that frame it was reached: the largest (MaxTemporalFloatVariable) or the
// smallest (MinTemporalFloatVariable). A tie keeps the oldest frame and NaN is never taken. Only a
// value beyond the far end (-3.4028235e38 for the largest, 3.4028235e38 for the smallest) is taken at
// all: with none (an empty window included) the value is 0 for the largest and 3.4028235e38 for the
// smallest, and the offset keeps what an earlier computation left (0 at first).
//
// The duration is read on the evaluated frame before the window is walked.
//
// OffsetWhenReached is a cached variable of its own: on a frame it makes this variable compute there
// first (if it has not), then gives the seconds from the frame where the extreme was found to the
// evaluated frame. It holds this variable, so it may outlive every other holder; this variable must
// be held by a shared_ptr (the builders make it so), or OffsetWhenReached throws
// InvalidOperationException.
#include <memory>

#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/DynamicVariable.h"

namespace Verrin::Gestures {

class TemporalExtremeFloatVariable : public BaseVariable<float>,
                                     public std::enable_shared_from_this<TemporalExtremeFloatVariable> {
public:
    VariablePtr<float> OffsetWhenReached();

protected:
    enum class Extreme { Largest, Smallest };

    TemporalExtremeFloatVariable(Extreme extreme, VariablePtr<float> variable, VariablePtr<float> duration);

    float Compute(const UserFrame& frame) override;

private:
    Extreme _extreme;
    float _offsetWhenReached = 0.0f;
    VariablePtr<float> _variable;
    VariablePtr<float> _duration;
    DynamicVariable<float> _offsetWhenReachedVariable;
};

} // namespace Verrin::Gestures
