#pragma once
// "Temporal/Max Temporal (Float)": the largest Value over the last Duration seconds, and how long before the
// judged frame it was reached.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"

namespace Verrin::Gestures {

class MaxTemporalFloatVariableNode final : public TemporalNode {
public:
    static constexpr const char* MenuPath = "Temporal/Max Temporal (Float)";
    static constexpr const char* Title = "Max (Temporal)";

    VariablePtr<float> Value;
    VariablePtr<float> Duration;
    VariablePtr<float> Max;
    VariablePtr<float> OffsetWhenReached;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Value", &MaxTemporalFloatVariableNode::Value)
            .Input("Duration", &MaxTemporalFloatVariableNode::Duration)
            .Output("Max", &MaxTemporalFloatVariableNode::Max)
            .Output("OffsetWhenReached", &MaxTemporalFloatVariableNode::OffsetWhenReached, {.displayName = "Offset When Reached"});
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
