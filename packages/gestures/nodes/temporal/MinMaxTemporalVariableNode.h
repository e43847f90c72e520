#pragma once
// "Temporal/Min Max Temporal (Float)": the smallest and the largest Value over the last Duration seconds,
// found in one walk.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"

namespace Verrin::Gestures {

class MinMaxTemporalVariableNode final : public TemporalNode {
public:
    static constexpr const char* MenuPath = "Temporal/Min Max Temporal (Float)";
    static constexpr const char* Title = "Min Max (Temporal)";

    VariablePtr<float> Value;
    VariablePtr<float> Duration;
    VariablePtr<float> Min;
    VariablePtr<float> Max;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Value", &MinMaxTemporalVariableNode::Value)
            .Input("Duration", &MinMaxTemporalVariableNode::Duration)
            .Output("Min", &MinMaxTemporalVariableNode::Min)
            .Output("Max", &MinMaxTemporalVariableNode::Max);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
