/*
 * Serves a window's minimum and maximum as two variables backed by one shared walk. Evaluating
 * either one calls back into the owner, where UpdateIfOutdated walks the window if needed and
 * stores both results, and the getter then reads its own. The pointers handed out point at members
 * of the owner and keep the whole owner alive.
 */
#include "packages/gestures/variables/windows/MinMaxFloatVariable.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

// Both callbacks capture this, so they rely on the object staying at its address; the deleted copy
// operations keep a copy from carrying callbacks into another object.
MinMaxFloatVariable::MinMaxFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)),
      _minVariable([this](const UserFrame& frame) { return GetMinValue(frame); }),
      _maxVariable([this](const UserFrame& frame) { return GetMaxValue(frame); }) {}

std::shared_ptr<MinMaxFloatVariable> MinMaxFloatVariable::Create(VariablePtr<float> variable,
                                                                 VariablePtr<float> duration, VariablePtr<float>& min,
                                                                 VariablePtr<float>& max) {
    auto minMax = std::make_shared<MinMaxFloatVariable>(std::move(variable), std::move(duration));
    min = minMax->Min();
    max = minMax->Max();
    return minMax;
}

VariablePtr<float> MinMaxFloatVariable::Min() { return Share(_minVariable); }
VariablePtr<float> MinMaxFloatVariable::Max() { return Share(_maxVariable); }

// weak_from_this yields an empty pointer when no shared_ptr owns the object, and that case throws.
VariablePtr<float> MinMaxFloatVariable::Share(IVariable<float>& part) {
    const std::shared_ptr<MinMaxFloatVariable> self = weak_from_this().lock();
    if (!self)
        throw Engine::InvalidOperationException(
            "The minimum and maximum of a window are handed out only while their owner is held by a shared_ptr.");
    // The aliasing constructor points at the member but shares the owner's reference count, so
    // releasing the pointer never deletes the member on its own.
    return VariablePtr<float>(self, &part);
}

float MinMaxFloatVariable::GetMinValue(const UserFrame& frame) {
    UpdateIfOutdated(frame);
    return _lastMinValue;
}

float MinMaxFloatVariable::GetMaxValue(const UserFrame& frame) {
    UpdateIfOutdated(frame);
    return _lastMaxValue;
}

void MinMaxFloatVariable::UpdateIfOutdated(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    // Both must match: the same frame asked with a duration of 2 after 1 covers a different
    // window, so the stored results don't apply.
    if (Engine::Mathf::Approximately(frame.Timestamp, _lastTimestamp) &&
        Engine::Mathf::Approximately(duration, _lastDuration))
        return;
    _lastDuration = duration;
    // Starting from the opposite infinities lets the first ordinary value set both: a lone 2 gives
    // minimum 2 and maximum 2.
    float min = std::numeric_limits<float>::infinity();
    float max = -std::numeric_limits<float>::infinity();
    Detail::ForEachInWindow(frame, duration, Detail::Input(_variable), [&](const float& value, float) {
        // Two separate tests are needed, as one value can be both extremes. With 5 then 3, an
        // else-if would leave the maximum at -infinity.
        if (value < min) min = value;
        if (value > max) max = value;
    });
    _lastMinValue = min;
    _lastMaxValue = max;
    _lastTimestamp = frame.Timestamp;
}

std::shared_ptr<MinMaxFloatVariable> MinMaxVariableExtensions::MinMax(VariablePtr<float> variable,
                                                                      VariablePtr<float> duration,
                                                                      VariablePtr<float>& min,
                                                                      VariablePtr<float>& max) {
    return MinMaxFloatVariable::Create(std::move(variable), std::move(duration), min, max);
}

std::shared_ptr<MinMaxFloatVariable> MinMaxVariableExtensions::MinMax(VariablePtr<float> variable, float duration,
                                                                      VariablePtr<float>& min,
                                                                      VariablePtr<float>& max) {
    return MinMax(std::move(variable), Variable::ToConstantVariable(duration), min, max);
}

} // namespace Verrin::Gestures
