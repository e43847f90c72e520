#pragma once
// The category base of arithmetic and geometry nodes: editors show them in its colour.
#include "engine/math/Color.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"

namespace Verrin::Gestures {

class MathNode : public BehaviorGraphNode {
public:
    static constexpr Engine::Color NodeColor{0, 0.48f, 0.88f, 1};
    Engine::Color color() const override { return NodeColor; }

protected:
    MathNode() = default;
};

} // namespace Verrin::Gestures
