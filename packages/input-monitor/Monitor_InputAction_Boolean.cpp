/*
 * Answers polls straight from the wrapped action and, on Tick, compares its pressed state with the
 * last one seen to notify of changes.
 */
#include "packages/input-monitor/Monitor_InputAction_Boolean.h"

#include "engine/input/InputAction.h"

namespace Verrin::Input {

bool Monitor_InputAction_Boolean::GetState(InputSource) const {
    return _inputAction != nullptr && _inputAction->IsPressed();
}

bool Monitor_InputAction_Boolean::GetDown(InputSource) const {
    return _inputAction != nullptr && _inputAction->WasPressedThisFrame();
}

bool Monitor_InputAction_Boolean::GetUp(InputSource) const {
    return _inputAction != nullptr && _inputAction->WasReleasedThisFrame();
}

void Monitor_InputAction_Boolean::Tick() {
    if (_inputAction == nullptr) return;
    const bool state = _inputAction->IsPressed();
    // A press and release between two ticks leaves the state equal and is not notified.
    if (state == _lastState) return;
    _lastState = state;
    InvokeOnChange(*this, InputSource::RightHand, state);
}

} // namespace Verrin::Input
