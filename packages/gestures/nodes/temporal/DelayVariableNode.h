#pragma once
// The base of the nodes that give Variable as it was Delay seconds before the judged frame (the rule
// language's Delay). Delay takes a typed-in value and is read on the judged frame.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"
#include "packages/gestures/variables/windows/DelayVariable.h"

namespace Verrin::Gestures {

template <class T>
class DelayVariableNode : public TemporalNode {
public:
    static constexpr const char* Title = "Delay";

    VariablePtr<T> Variable;
    VariablePtr<float> Delay;
    VariablePtr<T> Delayed;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Variable", &DelayVariableNode::Variable)
            .Input("Delay", &DelayVariableNode::Delay)
            .Output("Delayed", &DelayVariableNode::Delayed);
    }

protected:
    DelayVariableNode() = default;

    void Process() override { Delayed = DelayVariableExtensions::Delay(Variable, Delay); }
};

} // namespace Verrin::Gestures
