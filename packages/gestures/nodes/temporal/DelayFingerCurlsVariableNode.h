#pragma once
// "Temporal/Delay (Finger Curls)": the value Delay seconds before the judged frame.
#include "packages/gestures/nodes/temporal/DelayVariableNode.h"
#include "packages/input/hand-tracking/FingerCurls.h"

namespace Verrin::Gestures {

class DelayFingerCurlsVariableNode final : public DelayVariableNode<Input::FingerCurls> {
public:
    static constexpr const char* MenuPath = "Temporal/Delay (Finger Curls)";
};

} // namespace Verrin::Gestures
