#pragma once
// "Temporal/Min Temporal (Float)": the smallest Value over the last Duration seconds, and how long before the
// judged frame it was reached.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"

namespace Verrin::Gestures {

class MinTemporalFloatVariableNode final : public TemporalNode {
public:
    static constexpr const char* MenuPath = "Temporal/Min Temporal (Float)";
    static constexpr const char* Title = "Min (Temporal)";

    VariablePtr<float> Value;
    VariablePtr<float> Duration;
    VariablePtr<float> Min;
    VariablePtr<float> OffsetWhenReached;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Value", &MinTemporalFloatVariableNode::Value)
            .Input("Duration", &MinTemporalFloatVariableNode::Duration)
            .Output("Min", &MinTemporalFloatVariableNode::Min)
            .Output("OffsetWhenReached", &MinTemporalFloatVariableNode::OffsetWhenReached, {.displayName = "Offset When Reached"});
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
