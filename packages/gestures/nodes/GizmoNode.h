#pragma once
// The category base of drawing nodes: editors show them in its colour. A drawing node takes part in
// the compile like every node (its inputs are filled, its process step does nothing) but adds nothing
// to the graph's condition; a viewer calls Draw with the frame it shows.
#include "engine/math/Color.h"
#include "packages/gestures/UserFrame.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"

namespace Verrin::Gestures {

class GizmoNode : public BehaviorGraphNode {
public:
    static constexpr Engine::Color NodeColor{0.89f, 0.24f, 1, 1};
    Engine::Color color() const override { return NodeColor; }

    // Evaluates the node's input on the frame and draws it with the engine's immediate-mode lines, in
    // the graph's coordinates (no matrix is changed). An input that is not filled draws nothing; what
    // evaluating the input throws is passed on. Main thread only.
    virtual void Draw(const UserFrame& frame) = 0;

protected:
    GizmoNode() = default;
};

} // namespace Verrin::Gestures
