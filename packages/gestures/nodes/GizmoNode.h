#pragma once
// The category base of drawing nodes: editors show them in its colour.
#include "engine/math/Color.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"

namespace Verrin::Gestures {

class GizmoNode : public BehaviorGraphNode {
public:
    static constexpr Engine::Color NodeColor{0.89f, 0.24f, 1, 1};
    Engine::Color color() const override { return NodeColor; }

protected:
    GizmoNode() = default;
};

} // namespace Verrin::Gestures
