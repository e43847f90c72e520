#pragma once
// The category base of nodes over a span of past frames: editors show them in its colour.
#include "engine/math/Color.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"

namespace Verrin::Gestures {

class TemporalNode : public BehaviorGraphNode {
public:
    static constexpr Engine::Color NodeColor{0.84f, 0.48f, 0.78f, 1};
    Engine::Color color() const override { return NodeColor; }

protected:
    TemporalNode() = default;
};

} // namespace Verrin::Gestures
