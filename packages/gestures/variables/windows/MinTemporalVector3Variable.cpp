/*
 * Walks the window and keeps the value whose squared length is smallest, comparing squares because
 * they order lengths the same way without a square root. Both inputs are resolved through
 * Detail::Input before the walk starts.
 */
#include "packages/gestures/variables/windows/MinTemporalVector3Variable.h"

#include <limits>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

MinTemporalVector3Variable::MinTemporalVector3Variable(VariablePtr<Engine::Vector3> variable,
                                                       VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

Engine::Vector3 MinTemporalVector3Variable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<Engine::Vector3>& variable = Detail::Input(_variable);
    Engine::Vector3 shortest;
    float shortestSqr = std::numeric_limits<float>::max();
    Detail::ForEachInWindow(frame, duration, variable, [&](const Engine::Vector3& value, float) {
        // The strict comparison keeps the first of equal lengths and skips NaN. (3, 4, 0) gives 25
        // and then (0, 2, 0) gives 4, so the second wins.
        if (value.sqrMagnitude() < shortestSqr) {
            shortest = value;
            shortestSqr = value.sqrMagnitude();
        }
    });
    return shortest;
}

} // namespace Verrin::Gestures
