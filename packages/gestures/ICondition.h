#pragma once
// A yes-or-no rule about the user's body, evaluated on one frame of the body history.
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures {

class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool Evaluate(const UserFrame& frame) = 0;
};

// A graph node that stands for a condition. Its process step builds the condition once; the graph's
// compiled condition then evaluates it every time.
class IConditionNode {
public:
    virtual ~IConditionNode() = default;
    // Null until the node was processed.
    virtual ICondition* Condition() const = 0;
};

} // namespace Verrin::Gestures
