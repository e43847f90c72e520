/*
 * Filters each hand's polled stick value against the last one stored, so small moves accumulate
 * until they count as a change.
 */
#include "packages/input-headset/OVR_InputAction_Vector2.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Input {

OVR_InputAction_Vector2::OVR_InputAction_Vector2(BindingHandler bindingHandler)
    : _bindingHandler(std::move(bindingHandler)) {
    if (!_bindingHandler) throw Engine::ArgumentNullException("bindingHandler");
}

Engine::Vector2 OVR_InputAction_Vector2::GetState(InputSource inputSource) const {
    if (inputSource == InputSource::Any) return _anyState;
    if (!IsHand(inputSource)) return Engine::Vector2();
    return _lastStates[static_cast<std::size_t>(inputSource)];
}

void OVR_InputAction_Vector2::Tick() {
    for (InputSource hand : {InputSource::LeftHand, InputSource::RightHand}) {
        Engine::Vector2& last = _lastStates[static_cast<std::size_t>(hand)];
        const Engine::Vector2 value = _bindingHandler(hand, last);
        const float dx = value.x - last.x;
        const float dy = value.y - last.y;
        // Comparing squares saves a root and puts the limit at a length of about 3.2e-4. A NaN in
        // either component fails the comparison and is skipped.
        if (!(dx * dx + dy * dy > CHANGED_THRESHOLD)) continue;
        last = value;
        _lastSource = hand;
        // If both hands move in one tick, the right one is handled last and stays here.
        _anyState = value;
        InvokeOnChange(*this, hand, value);
    }
}

} // namespace Verrin::Input
