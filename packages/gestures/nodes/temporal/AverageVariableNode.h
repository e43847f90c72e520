#pragma once
// The base of the nodes that average Value over the last Duration seconds (GetAverage builds it).
// Duration takes a typed-in value and is read on the judged frame, so it may change per frame.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"

namespace Verrin::Gestures {

template <class T>
class AverageVariableNode : public TemporalNode {
public:
    VariablePtr<T> Value;
    VariablePtr<float> Duration;
    VariablePtr<T> Average;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Value", &AverageVariableNode::Value)
            .Input("Duration", &AverageVariableNode::Duration)
            .Output("Average", &AverageVariableNode::Average);
    }

protected:
    AverageVariableNode() = default;

    void Process() override { Average = GetAverage(); }
    virtual VariablePtr<T> GetAverage() = 0;
};

} // namespace Verrin::Gestures
