/*
 * Finds the largest or smallest value of a window in one walk and notes its age as a side result.
 * Compute writes the age into _offsetWhenReached, and the offset variable reads that field back
 * after bringing this variable up to date for the same frame.
 */
#include "packages/gestures/variables/windows/TemporalExtremeFloatVariable.h"

#include <limits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

TemporalExtremeFloatVariable::TemporalExtremeFloatVariable(Extreme extreme, VariablePtr<float> variable,
                                                           VariablePtr<float> duration)
    : _extreme(extreme), _variable(std::move(variable)), _duration(std::move(duration)),
      _offsetWhenReachedVariable([this](const UserFrame& frame) {
          // Must come before the read: the field belongs to whichever frame was computed last.
          UpdateIfOutdated(frame);
          return _offsetWhenReached;
      }) {}

VariablePtr<float> TemporalExtremeFloatVariable::OffsetWhenReached() {
    const std::shared_ptr<TemporalExtremeFloatVariable> self = weak_from_this().lock();
    if (!self)
        throw Engine::InvalidOperationException(
            "The offset of a window extreme is handed out only while the extreme is held by a shared_ptr.");
    // Shares ownership with self while pointing at the member, so a holder of the offset keeps the
    // whole extreme alive.
    return VariablePtr<float>(self, &_offsetWhenReachedVariable);
}

float TemporalExtremeFloatVariable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<float>& variable = Detail::Input(_variable);
    const bool largest = _extreme == Extreme::Largest;
    // The far end is never taken, so an empty window keeps the starting result.
    float best = largest ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    // Kept apart from best because the largest of -5 and -2 must be -2, while no value at all must
    // give 0.
    float result = largest ? 0.0f : std::numeric_limits<float>::max();
    Detail::ForEachInWindow(frame, duration, variable, [&](const float& value, float timestamp) {
        if (largest ? value > best : value < best) {
            best = result = value;
            // A value from timestamp 9.5 evaluated at 10 gives 0.5.
            _offsetWhenReached = frame.Timestamp - timestamp;
        }
    });
    return result;
}

} // namespace Verrin::Gestures
