#pragma once
// "Temporal/Delay (Float)": the value Delay seconds before the judged frame.
#include "packages/gestures/nodes/temporal/DelayVariableNode.h"

namespace Verrin::Gestures {

class DelayFloatVariableNode final : public DelayVariableNode<float> {
public:
    static constexpr const char* MenuPath = "Temporal/Delay (Float)";
};

} // namespace Verrin::Gestures
