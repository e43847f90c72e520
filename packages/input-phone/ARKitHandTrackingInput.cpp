/*
 * Serves hand data and levels from whichever implementation is set at the moment of the call.
 * Changes of level come back through a relay bound to the proxy, which passes them on to its own
 * listeners.
 */
#include "packages/input-phone/ARKitHandTrackingInput.h"

namespace Verrin::Input {

// The shared implementation may live longer than the proxy, and its list would then still hold a
// handler bound to a destroyed object.
ARKitHandTrackingInput::~ARKitHandTrackingInput() {
    if (_proxyImplementation != nullptr) _proxyImplementation->UnsubscribeTrackingLevelChangedEvent(Relay());
}

void ARKitHandTrackingInput::SetProxyImplementation(std::shared_ptr<IHandTrackingInput> implementation) {
    // The relay has to leave the old implementation while its pointer is still held; a null
    // argument ends forwarding.
    if (_proxyImplementation != nullptr) _proxyImplementation->UnsubscribeTrackingLevelChangedEvent(Relay());
    _proxyImplementation = std::move(implementation);
    if (_proxyImplementation != nullptr) _proxyImplementation->SubscribeTrackingLevelChangedEvent(Relay());
}

void ARKitHandTrackingInput::OnImplementationLevelChanged(InputSource inputSource, HandTrackingLevel level) {
    TrackingLevelChangedEvent.Invoke(inputSource, level);
}

void ARKitHandTrackingInput::SubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& handler) {
    TrackingLevelChangedEvent.Add(handler);
}

void ARKitHandTrackingInput::UnsubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& handler) {
    TrackingLevelChangedEvent.Remove(handler);
}

const HandTrackingDataReadOnly& ARKitHandTrackingInput::TryGetData(InputSource inputSource, bool& isValid) const {
    // With an implementation set, writing isValid is left to it.
    if (_proxyImplementation != nullptr) return _proxyImplementation->TryGetData(inputSource, isValid);
    isValid = false;
    return _default;
}

HandTrackingLevel ARKitHandTrackingInput::GetTrackingLevel(InputSource inputSource) const {
    if (_proxyImplementation == nullptr) return HandTrackingLevel::None;
    return _proxyImplementation->GetTrackingLevel(inputSource);
}

} // namespace Verrin::Input
