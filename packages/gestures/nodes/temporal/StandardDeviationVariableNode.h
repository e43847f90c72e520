/*
 * Declares a temporal node whose two input ports feed Process, which leaves its result on the
 * output port.
 */
#pragma once
// "Temporal/Standard Deviation": how far Value strays from its mean over the last Duration seconds.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"

namespace Verrin::Gestures {

class StandardDeviationVariableNode final : public TemporalNode {
public:
    static constexpr const char* MenuPath = "Temporal/Standard Deviation";
    static constexpr const char* Title = "Standard Deviation";

    // Both inputs must be in place before Process runs, because it passes them straight on.
    VariablePtr<float> Value;
    VariablePtr<float> Duration;
    // Holds a variable to be evaluated against a frame, not a computed number; Process assigns it.
    VariablePtr<float> Deviation;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Value", &StandardDeviationVariableNode::Value)
            .Input("Duration", &StandardDeviationVariableNode::Duration)
            .Output("Deviation", &StandardDeviationVariableNode::Deviation);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
