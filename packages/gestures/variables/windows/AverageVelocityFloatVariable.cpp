/*
 * Averages step rates rather than values: ForEachInWindow passes each value and its timestamp to
 * RateSteps, whose callback adds up the rates for the division in Compute.
 */
#include "packages/gestures/variables/windows/AverageVelocityFloatVariable.h"

#include <cstdint>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

AverageVelocityFloatVariable::AverageVelocityFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

float AverageVelocityFloatVariable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<float>& variable = Detail::Input(_variable);
    float sum = 0.0f;
    int32_t steps = 0;
    Detail::RateSteps<float> rates(Detail::ShortestRateStep);
    Detail::ForEachInWindow(frame, duration, variable, [&](const float& value, float timestamp) {
        rates.Visit(value, timestamp, [&](float rate) {
            sum += rate;
            ++steps;
        });
    });
    // Steps weigh the same whatever time they span: 0 at 0 s, 1 at 1 s and 7 at 3 s give rates 1
    // and 3, so the mean is 2.
    return steps == 0 ? 0.0f : sum / static_cast<float>(steps);
}

} // namespace Verrin::Gestures
