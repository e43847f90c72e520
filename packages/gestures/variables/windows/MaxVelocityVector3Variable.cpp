/*
 * Finds the fastest step rate of a vector in a time window. RateSteps turns the walked values into
 * rate vectors, and the callback keeps the longest one with its squared length.
 */
#include "packages/gestures/variables/windows/MaxVelocityVector3Variable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

MaxVelocityVector3Variable::MaxVelocityVector3Variable(VariablePtr<Engine::Vector3> variable,
                                                       VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

Engine::Vector3 MaxVelocityVector3Variable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<Engine::Vector3>& variable = Detail::Input(_variable);
    Engine::Vector3 fastest;
    float fastestSqr = 0.0f;
    Detail::RateSteps<Engine::Vector3> rates(Detail::ShortestRateStep);
    Detail::ForEachInWindow(frame, duration, variable, [&](const Engine::Vector3& value, float timestamp) {
        rates.Visit(value, timestamp, [&](const Engine::Vector3& rate) {
            // The whole rate vector is kept, not a maximum per component: rates (3,0,0) and
            // (0,4,0) compare as 9 and 16 and give (0,4,0), not (3,4,0).
            if (rate.sqrMagnitude() > fastestSqr) {
                fastest = rate;
                fastestSqr = rate.sqrMagnitude();
            }
        });
    });
    return fastest;
}

} // namespace Verrin::Gestures
