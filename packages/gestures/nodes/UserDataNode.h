#pragma once
// The category base of nodes that read the tracked user: editors show them in its colour.
#include "engine/math/Color.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"

namespace Verrin::Gestures {

class UserDataNode : public BehaviorGraphNode {
public:
    static constexpr Engine::Color NodeColor{0.84f, 0.71f, 0, 1};
    Engine::Color color() const override { return NodeColor; }

protected:
    UserDataNode() = default;
};

} // namespace Verrin::Gestures
