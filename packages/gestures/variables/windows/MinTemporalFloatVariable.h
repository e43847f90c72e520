#pragma once
// The smallest value of the input over the window of `duration` seconds that ends at the evaluated
// frame, and how long before that frame it was reached. A tie keeps the oldest frame and NaN is
// never taken. Only a value below 3.4028235e38 is taken at all: with none (an empty window included)
// the value is 3.4028235e38 (the largest float) and the offset keeps what an earlier computation
// left (0 at first).
//
// The duration is read on the evaluated frame before the window is walked.
//
// OffsetWhenReached (TemporalExtremeFloatVariable's) gives the seconds from the frame where the
// extreme was found to the evaluated frame; this variable must be held by a shared_ptr for it.
#include <utility>

#include "packages/gestures/variables/windows/TemporalExtremeFloatVariable.h"

namespace Verrin::Gestures {

class MinTemporalFloatVariable : public TemporalExtremeFloatVariable {
public:
    MinTemporalFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration)
        : TemporalExtremeFloatVariable(Extreme::Smallest, std::move(variable), std::move(duration)) {}
};

} // namespace Verrin::Gestures
