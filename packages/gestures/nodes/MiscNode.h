#pragma once
// The category base of constructors, unpackers and graph-state nodes: editors show them in its colour.
#include "engine/math/Color.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"

namespace Verrin::Gestures {

class MiscNode : public BehaviorGraphNode {
public:
    static constexpr Engine::Color NodeColor{0.41f, 0.41f, 0.41f, 1};
    Engine::Color color() const override { return NodeColor; }

protected:
    MiscNode() = default;
};

} // namespace Verrin::Gestures
