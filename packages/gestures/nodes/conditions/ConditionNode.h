#pragma once
// The base of the gesture-graph nodes that stand for a condition rather than a value. Its process step
// builds the condition once per compile (BuildCondition, run after the node's inputs were filled);
// the graph joins the conditions of the condition nodes in its conditions stack.
#include "packages/gestures/ICondition.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"

namespace Verrin::Gestures {

class ConditionNode : public BehaviorGraphNode, public IConditionNode {
public:
    // Null until the node was processed.
    ConditionPtr Condition() const override { return _condition; }

protected:
    ConditionNode() = default;

    void Process() override { _condition = BuildCondition(); }
    virtual ConditionPtr BuildCondition() = 0;

private:
    ConditionPtr _condition;
};

} // namespace Verrin::Gestures
