/*
 * Averages a ray input over a recent stretch of time, summing origins and directions separately in
 * one walk so that both means rest on the same frames.
 */
#include "packages/gestures/variables/windows/AverageRayVariable.h"

#include <cstdint>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

AverageRayVariable::AverageRayVariable(VariablePtr<Common::RayData> variable, VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

Common::RayData AverageRayVariable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<Common::RayData>& variable = Detail::Input(_variable);
    Common::Position origins;
    Common::Direction directions;
    int32_t count = 0;
    Detail::ForEachInWindow(frame, duration, variable, [&](const Common::RayData& value, float) {
        origins += value.Origin;
        directions += value.Direction;
        ++count;
    });
    // Returns before the divisions below, which would otherwise divide by a count of 0.
    if (count == 0) return {};
    // Directions (1, 0, 0) and (0, 1, 0) average to (0.5, 0.5, 0), so disagreement between rays
    // shortens the result.
    return {origins / static_cast<float>(count), directions / static_cast<float>(count)};
}

} // namespace Verrin::Gestures
