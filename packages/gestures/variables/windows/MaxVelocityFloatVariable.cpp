/*
 * Finds the fastest step rate of a float in a time window: RateSteps derives rates from the walked
 * values, and its callback keeps the one of largest size.
 */
#include "packages/gestures/variables/windows/MaxVelocityFloatVariable.h"

#include <cmath>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

MaxVelocityFloatVariable::MaxVelocityFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

float MaxVelocityFloatVariable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<float>& variable = Detail::Input(_variable);
    float fastest = 0.0f;
    Detail::RateSteps<float> rates(Detail::ShortestRateStep);
    Detail::ForEachInWindow(frame, duration, variable, [&](const float& value, float timestamp) {
        rates.Visit(value, timestamp, [&](float rate) {
            // Absolute values are used only to compare, and the signed rate is stored: rates 3, -5
            // and 4 give -5.
            if (std::fabs(rate) > std::fabs(fastest)) fastest = rate;
        });
    });
    return fastest;
}

} // namespace Verrin::Gestures
