#pragma once
// The parameter node of gesture graphs. For an exposed variable parameter, its process step marks the
// parameter as used by the node's graph (ExposedVariableParameter::GraphAsset), then a Get node's
// output becomes the parameter itself, which the nodes downstream keep and read at every evaluation
// (no world-space adjustment: the graph works in local space), and a Set node's input replaces the
// parameter's variable (a Set node with nothing connected leaves it). For any other parameter the
// framework's own processing runs.
#include "engine/graphs/ParameterNode.h"

namespace Verrin::Gestures {

class VariableParameterNode final : public Engine::Graphs::ParameterNode {
protected:
    void Process() override;
};

} // namespace Verrin::Gestures
