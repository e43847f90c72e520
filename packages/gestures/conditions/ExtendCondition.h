#pragma once
// Stays true for a duration of frame time after the inner condition was last true. The inner condition
// is evaluated every time; when it is true that is remembered as the frame's Timestamp and the result
// is true. Otherwise the duration (seconds) is evaluated on the frame, and the result is whether the
// frame lies strictly less than that long after the last true one. Before the inner condition was
// ever true (time -infinity), and with a duration of 0, the result is the inner condition's.
#include <limits>
#include <memory>

#include "packages/gestures/ICondition.h"
#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

class ExtendCondition : public ICondition {
public:
    ExtendCondition(ConditionPtr condition, VariablePtr<float> duration);
    bool Evaluate(const UserFrame& frame) override;

private:
    ConditionPtr _condition;
    VariablePtr<float> _duration;
    float _timeLastPassed = -std::numeric_limits<float>::infinity();
};

struct ExtendConditionExtensions {
    static std::shared_ptr<ExtendCondition> Extend(ConditionPtr condition, VariablePtr<float> duration);
    static std::shared_ptr<ExtendCondition> Extend(ConditionPtr condition, float duration);
};

} // namespace Verrin::Gestures
