#pragma once
// "Temporal/Max Velocity (Float)": the largest rate of change of Value per second between consecutive frames
// of the last Duration seconds.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"

namespace Verrin::Gestures {

class MaxVelocityFloatVariableNode final : public TemporalNode {
public:
    static constexpr const char* MenuPath = "Temporal/Max Velocity (Float)";
    static constexpr const char* Title = "Max Velocity";

    VariablePtr<float> Value;
    VariablePtr<float> Duration;
    VariablePtr<float> Max;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Value", &MaxVelocityFloatVariableNode::Value)
            .Input("Duration", &MaxVelocityFloatVariableNode::Duration)
            .Output("Max", &MaxVelocityFloatVariableNode::Max);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
