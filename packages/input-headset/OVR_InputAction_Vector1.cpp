/*
 * Keeps the last reported value of each hand and measures every poll against it, not against the
 * previous poll, so a slow drift adds up until it passes the threshold and is reported.
 */
#include "packages/input-headset/OVR_InputAction_Vector1.h"

#include <cmath>

#include "engine/base/Exceptions.h"

namespace Verrin::Input {

OVR_InputAction_Vector1::OVR_InputAction_Vector1(BindingHandler bindingHandler)
    : _bindingHandler(std::move(bindingHandler)) {
    if (!_bindingHandler) throw Engine::ArgumentNullException("bindingHandler");
}

float OVR_InputAction_Vector1::GetState(InputSource inputSource) const {
    if (inputSource == InputSource::Any) return _anyState;
    if (!IsHand(inputSource)) return 0.0f;
    return _lastStates[static_cast<std::size_t>(inputSource)];
}

void OVR_InputAction_Vector1::Tick() {
    for (InputSource hand : {InputSource::LeftHand, InputSource::RightHand}) {
        float& last = _lastStates[static_cast<std::size_t>(hand)];
        const float value = _bindingHandler(hand, last);
        // The negated test also skips NaN, which compares false; written as <=, it would let NaN
        // be stored.
        if (!(std::fabs(value - last) > CHANGED_THRESHOLD)) continue;
        last = value;
        _lastSource = hand;
        _anyState = value;
        InvokeOnChange(*this, hand, value);
    }
}

} // namespace Verrin::Input
