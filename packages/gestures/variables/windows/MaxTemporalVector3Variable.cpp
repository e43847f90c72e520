/*
 * Finds the longest vector in a time window by keeping the best value so far, together with its
 * squared length, while ForEachInWindow walks the frames.
 */
#include "packages/gestures/variables/windows/MaxTemporalVector3Variable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

MaxTemporalVector3Variable::MaxTemporalVector3Variable(VariablePtr<Engine::Vector3> variable,
                                                       VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

Engine::Vector3 MaxTemporalVector3Variable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<Engine::Vector3>& variable = Detail::Input(_variable);
    Engine::Vector3 longest;
    float longestSqr = 0.0f;
    Detail::ForEachInWindow(frame, duration, variable, [&](const Engine::Vector3& value, float) {
        // Squared lengths order vectors as lengths do and need no square root: (3,4,0) at 25 beats
        // (0,0,4.5) at 20.25. A NaN length fails the comparison and is passed over.
        if (value.sqrMagnitude() > longestSqr) {
            longest = value;
            longestSqr = value.sqrMagnitude();
        }
    });
    return longest;
}

} // namespace Verrin::Gestures
