/*
 * Averages the step rates of a vector over a time window. The window walk supplies values and
 * timestamps, RateSteps turns them into rates, and Compute divides their sum by the number of
 * steps.
 */
#include "packages/gestures/variables/windows/AverageVelocityVector3Variable.h"

#include <cstdint>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

AverageVelocityVector3Variable::AverageVelocityVector3Variable(VariablePtr<Engine::Vector3> variable,
                                                               VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

Engine::Vector3 AverageVelocityVector3Variable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<Engine::Vector3>& variable = Detail::Input(_variable);
    Engine::Vector3 sum;
    int32_t steps = 0;
    // Declared outside the walk because a rate needs the step's start, which comes from an earlier
    // visit.
    Detail::RateSteps<Engine::Vector3> rates(Detail::ShortestRateStep);
    Detail::ForEachInWindow(frame, duration, variable, [&](const Engine::Vector3& value, float timestamp) {
        rates.Visit(value, timestamp, [&](const Engine::Vector3& rate) {
            sum += rate;
            ++steps;
        });
    });
    // Opposite rates cancel: a step at (1,0,0) and one at (-1,0,0) average to the zero vector.
    return steps == 0 ? Engine::Vector3::zero() : sum / static_cast<float>(steps);
}

} // namespace Verrin::Gestures
