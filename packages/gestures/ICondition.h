#pragma once
// A yes-or-no rule about the user's body, evaluated on one frame of the body history.
//
// Time in a rule is the judged frame's Timestamp, never a clock read, so a rule judged on an older
// frame lives at that frame's time. Rules are built once and evaluated every frame without
// allocating; the stateful ones (cooldown, extend) keep their state in the object, so a tree meant
// per hand is built once per hand. Composite rules hold their inputs by std::shared_ptr and
// short-circuit: a rule under a branch that is not evaluated keeps its state. A failure raised inside
// a value or an inner rule passes to the caller of Evaluate.
#include <memory>

#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures {

class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool Evaluate(const UserFrame& frame) = 0;
};

using ConditionPtr = std::shared_ptr<ICondition>;

struct ConditionExtension {
    // The condition on the newest frame of the history (GetFrame(0), also when its timestamp is stale).
    static bool Evaluate(ICondition& condition, const IUserHistory& userHistory) {
        return condition.Evaluate(userHistory.GetFrame(0.0f));
    }
};

// A gesture-graph node that stands for a condition. Its process step builds the condition once; the
// graph's compiled condition then evaluates it every time.
class IConditionNode {
public:
    virtual ~IConditionNode() = default;
    // Null until the node was processed.
    virtual ConditionPtr Condition() const = 0;
};

} // namespace Verrin::Gestures
