#pragma once
// Passes at most once per duration of frame time. On each evaluation the duration (seconds) is
// evaluated on the frame; within that long after the last pass the result is false and the inner
// condition is not evaluated. Otherwise the inner condition decides, and a true result is a pass at the
// frame's Timestamp. Before the first pass (time -infinity) the inner condition alone decides.
//
// A duration of 0 lets a second evaluation on the same frame pass again; above 0 it does not.
#include <limits>
#include <memory>

#include "packages/gestures/ICondition.h"
#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

class CooldownCondition : public ICondition {
public:
    CooldownCondition(ConditionPtr condition, VariablePtr<float> duration);
    bool Evaluate(const UserFrame& frame) override;

private:
    ConditionPtr _condition;
    VariablePtr<float> _duration;
    float _lastTimestampPassed = -std::numeric_limits<float>::infinity();
};

struct CooldownConditionExtensions {
    static std::shared_ptr<CooldownCondition> Cooldown(ConditionPtr condition, VariablePtr<float> duration);
    static std::shared_ptr<CooldownCondition> Cooldown(ConditionPtr condition, float duration);
};

} // namespace Verrin::Gestures
