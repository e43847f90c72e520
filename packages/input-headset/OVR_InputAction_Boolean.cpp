/*
 * Turns a polled binding into edges by keeping two samples for each hand. Tick moves the newest
 * sample into the previous slot and then asks the binding; GetDown and GetUp compare the two
 * slots.
 */
#include "packages/input-headset/OVR_InputAction_Boolean.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Input {

OVR_InputAction_Boolean::OVR_InputAction_Boolean(BindingHandler bindingHandler)
    : _bindingHandler(std::move(bindingHandler)) {
    // Tests the member, since the parameter has already been moved from.
    if (!_bindingHandler) throw Engine::ArgumentNullException("bindingHandler");
}

bool OVR_InputAction_Boolean::GetState(InputSource inputSource) const {
    if (inputSource == InputSource::Any) return _latestStates[0] || _latestStates[1];
    if (!IsHand(inputSource)) return false;
    return _latestStates[static_cast<std::size_t>(inputSource)];
}

bool OVR_InputAction_Boolean::GetDown(InputSource inputSource) const {
    // Edges are taken per hand: pressing right while left is held is a down for Any, though
    // GetState(Any) was already true.
    if (inputSource == InputSource::Any) return GetDown(InputSource::LeftHand) || GetDown(InputSource::RightHand);
    if (!IsHand(inputSource)) return false;
    const auto i = static_cast<std::size_t>(inputSource);
    return _latestStates[i] && !_prevStates[i];
}

bool OVR_InputAction_Boolean::GetUp(InputSource inputSource) const {
    if (inputSource == InputSource::Any) return GetUp(InputSource::LeftHand) || GetUp(InputSource::RightHand);
    if (!IsHand(inputSource)) return false;
    const auto i = static_cast<std::size_t>(inputSource);
    return !_latestStates[i] && _prevStates[i];
}

void OVR_InputAction_Boolean::Tick() {
    for (InputSource hand : {InputSource::LeftHand, InputSource::RightHand}) {
        const auto i = static_cast<std::size_t>(hand);
        // Must precede the early continue, or an unchanged hand would keep its edge.
        _prevStates[i] = _latestStates[i];
        const bool state = _bindingHandler(hand, _latestStates[i]);
        if (state == _latestStates[i]) continue;
        _latestStates[i] = state;
        _lastInputSource = hand;
        // During the left hand's notification the right hand has not been polled yet.
        InvokeOnChange(*this, hand, state);
    }
}

} // namespace Verrin::Input
