/*
 * Reads a two-axis action on request, and from the tick reports moves measured from the last
 * notified value.
 */
#include "packages/input-monitor/Monitor_InputAction_Vector2.h"

#include "engine/input/InputAction.h"

namespace Verrin::Input {

Engine::Vector2 Monitor_InputAction_Vector2::GetState(InputSource) const {
    return _inputAction != nullptr ? _inputAction->ReadVector2() : Engine::Vector2();
}

void Monitor_InputAction_Vector2::Tick() {
    if (_inputAction == nullptr) return;
    const Engine::Vector2 value = GetState(InputSource::Any);
    const float dx = value.x - _lastState.x;
    const float dy = value.y - _lastState.y;
    // The sum is a squared length, so the distance needed is about 3.2e-4; a NaN component returns
    // too.
    if (!(dx * dx + dy * dy > ChangedThreshold)) return;
    _lastState = value;
    InvokeOnChange(*this, InputSource::RightHand, value);
}

} // namespace Verrin::Input
