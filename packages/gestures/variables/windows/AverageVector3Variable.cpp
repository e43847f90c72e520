/*
 * Averages a vector over a time window in one pass: the callback given to ForEachInWindow adds up
 * the values and counts them, and Compute divides once the walk is over.
 */
#include "packages/gestures/variables/windows/AverageVector3Variable.h"

#include <cstdint>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

AverageVector3Variable::AverageVector3Variable(VariablePtr<Engine::Vector3> variable, VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

Engine::Vector3 AverageVector3Variable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<Engine::Vector3>& variable = Detail::Input(_variable);
    Engine::Vector3 sum;
    int32_t count = 0;
    Detail::ForEachInWindow(frame, duration, variable, [&](const Engine::Vector3& value, float) {
        sum += value;
        ++count;
    });
    // The count is tested before the division, so an empty window never divides by zero. Values
    // (1,0,0) and (3,0,0) give (4,0,0) / 2 = (2,0,0).
    return count == 0 ? Engine::Vector3::zero() : sum / static_cast<float>(count);
}

} // namespace Verrin::Gestures
