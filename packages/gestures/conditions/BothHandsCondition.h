#pragma once
// True when the right-hand and the left-hand condition are both true. The right-hand one is evaluated
// first; when it is false the left-hand one does not see the frame (its state does not move).
#include "packages/gestures/ICondition.h"

namespace Verrin::Gestures {

class BothHandsCondition : public ICondition {
public:
    BothHandsCondition(ConditionPtr leftCondition, ConditionPtr rightCondition);
    bool Evaluate(const UserFrame& frame) override;

private:
    ConditionPtr _leftCondition;
    ConditionPtr _rightCondition;
};

} // namespace Verrin::Gestures
