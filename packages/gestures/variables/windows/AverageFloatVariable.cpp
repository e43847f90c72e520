/*
 * Averages a float input over a recent stretch of time by summing and counting the values that
 * ForEachInWindow reports.
 */
#include "packages/gestures/variables/windows/AverageFloatVariable.h"

#include <cstdint>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

AverageFloatVariable::AverageFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

float AverageFloatVariable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<float>& variable = Detail::Input(_variable);
    float sum = 0.0f;
    int32_t count = 0;
    // The callback's second argument is ignored, so each reported value weighs the same however
    // the frames are spaced.
    Detail::ForEachInWindow(frame, duration, variable, [&](const float& value, float) {
        sum += value;
        ++count;
    });
    // Values 1, 2 and 6 give 9 / 3 = 3; an empty window gives 0 instead of dividing by zero.
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

} // namespace Verrin::Gestures
