/*
 * Adds up the input's value on each frame of the window, with no weighting by time, so the result
 * depends on the number of frames: three frames of 0.5 give 1.5, six give 3. One NaN makes the
 * whole sum NaN.
 */
#include "packages/gestures/variables/windows/SumVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

SumVariable::SumVariable(VariablePtr<float> variable, VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

float SumVariable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<float>& variable = Detail::Input(_variable);
    float sum = 0.0f;
    Detail::ForEachInWindow(frame, duration, variable, [&](const float& value, float) { sum += value; });
    return sum;
}

} // namespace Verrin::Gestures
