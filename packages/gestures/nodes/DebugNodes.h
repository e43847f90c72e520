#pragma once
// Gesture-graph nodes that hold a value of the graph for an editor to show ("Debug/..."). They take
// part in the compile (their inputs are filled) but build nothing, draw nothing and add nothing to
// the graph's condition.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"

namespace Verrin::Gestures {

// The category base of debug nodes; editors show them in their own colour.
class DebugNode : public BehaviorGraphNode {
protected:
    DebugNode() = default;
};

// The float in Value, which takes a typed-in value like any float input.
class FloatDebugNode final : public DebugNode {
public:
    static constexpr const char* MenuPath = "Debug/Debug Float";
    static constexpr const char* Title = "Debug Float";

    VariablePtr<float> Value;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) { ports.Input("Value", &FloatDebugNode::Value); }
};

} // namespace Verrin::Gestures
