#pragma once
// "Temporal/Average Velocity (Float)": the mean rate of change of Value per second over the last Duration seconds.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"

namespace Verrin::Gestures {

class AverageVelocityFloatVariableNode final : public TemporalNode {
public:
    static constexpr const char* MenuPath = "Temporal/Average Velocity (Float)";
    static constexpr const char* Title = "Average Velocity";

    VariablePtr<float> Value;
    VariablePtr<float> Duration;
    VariablePtr<float> Average;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Value", &AverageVelocityFloatVariableNode::Value)
            .Input("Duration", &AverageVelocityFloatVariableNode::Duration)
            .Output("Average", &AverageVelocityFloatVariableNode::Average);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
