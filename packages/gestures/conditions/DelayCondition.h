#pragma once
// The inner condition as it was an amount of seconds earlier: the delay is evaluated on the frame and
// looked back from the frame itself (its GetFrame); the inner condition is evaluated on the frame
// found there, and lives at that frame's time. A frame without a history looks back to the Identity
// frame.
#include <memory>

#include "packages/gestures/ICondition.h"
#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

class DelayCondition : public ICondition {
public:
    DelayCondition(ConditionPtr condition, VariablePtr<float> delay);
    bool Evaluate(const UserFrame& frame) override;

private:
    ConditionPtr _condition;
    VariablePtr<float> _delay;
};

struct DelayConditionExtensions {
    static std::shared_ptr<DelayCondition> Delay(ConditionPtr condition, VariablePtr<float> delay);
    static std::shared_ptr<DelayCondition> Delay(ConditionPtr condition, float delay);
};

} // namespace Verrin::Gestures
