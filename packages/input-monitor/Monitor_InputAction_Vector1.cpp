/*
 * Polling and ticking share one nullable action, but only a tick compares with the stored value
 * and moves it.
 */
#include "packages/input-monitor/Monitor_InputAction_Vector1.h"

#include <cmath>

#include "engine/input/InputAction.h"

namespace Verrin::Input {

float Monitor_InputAction_Vector1::GetState(InputSource) const {
    return _inputAction != nullptr ? _inputAction->ReadFloat() : 0.0f;
}

void Monitor_InputAction_Vector1::Tick() {
    if (_inputAction == nullptr) return;
    const float value = _inputAction->ReadFloat();
    // Negated so that a NaN reading returns here too.
    if (!(std::fabs(value - _lastState) > ChangedThreshold)) return;
    _lastState = value;
    InvokeOnChange(*this, InputSource::RightHand, value);
}

} // namespace Verrin::Input
