/*
 * Finds the smallest value of a float variable over a time window, and how long before the
 * evaluated frame it occurred. Compute writes both in one pass, and the offset variable reads the
 * second through the same update.
 */
#include "packages/gestures/variables/MinTemporalFloatVariable.h"

#include <limits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

MinTemporalFloatVariable::MinTemporalFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)),
      _offsetWhenReachedVariable([this](const UserFrame& frame) {
          // Updates first, so the offset may be read on a frame where the minimum itself has not
          // been.
          UpdateIfOutdated(frame);
          return _offsetWhenReached;
      }) {}

VariablePtr<float> MinTemporalFloatVariable::OffsetWhenReached() {
    const std::shared_ptr<MinTemporalFloatVariable> self = weak_from_this().lock();
    if (!self)
        throw Engine::InvalidOperationException(
            "The offset of a window extreme is handed out only while the extreme is held by a shared_ptr.");
    // Shares ownership with the whole minimum while pointing at its member, so keeping only the
    // offset keeps the minimum alive.
    return VariablePtr<float>(self, &_offsetWhenReachedVariable);
}

float MinTemporalFloatVariable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<float>& variable = Detail::Input(_variable);
    float best = std::numeric_limits<float>::max();
    float result = std::numeric_limits<float>::max();
    Detail::ForEachInWindow(frame, duration, variable, [&](const float& value, float timestamp) {
        // Strict, so the first visited of equal values sets the offset and NaN never wins; with no
        // winner the result stays the largest float. Values 3, 1, 2 give 1.
        if (value < best) {
            best = result = value;
            _offsetWhenReached = frame.Timestamp - timestamp;
        }
    });
    return result;
}

} // namespace Verrin::Gestures
