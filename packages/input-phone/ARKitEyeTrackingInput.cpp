/*
 * Passes eye-tracking calls to a replaceable implementation and answers false, None or default
 * data while there is none. Level changes travel the other way: the implementation calls the
 * relay, which raises the proxy's own event. The relay is subscribed when an implementation is set
 * and removed when it is replaced or the proxy is destroyed.
 */
#include "packages/input-phone/ARKitEyeTrackingInput.h"

namespace Verrin::Input {

// The implementation is shared and may outlive the proxy, while the relay is bound to this object,
// so it must be removed here.
ARKitEyeTrackingInput::~ARKitEyeTrackingInput() {
    if (_proxyImplementation != nullptr) _proxyImplementation->UnsubscribeTrackingLevelChangedEvent(Relay());
}

void ARKitEyeTrackingInput::SetProxyImplementation(std::shared_ptr<IEyeTrackingInput> implementation) {
    // The old implementation is unhooked before the pointer to it is overwritten. Passing null
    // only detaches.
    if (_proxyImplementation != nullptr) _proxyImplementation->UnsubscribeTrackingLevelChangedEvent(Relay());
    _proxyImplementation = std::move(implementation);
    if (_proxyImplementation != nullptr) _proxyImplementation->SubscribeTrackingLevelChangedEvent(Relay());
}

void ARKitEyeTrackingInput::OnImplementationLevelChanged(Eye eye, GazeTrackingLevel level) {
    TrackingLevelChangedEvent.Invoke(eye, level);
}

void ARKitEyeTrackingInput::SubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& handler) {
    TrackingLevelChangedEvent.Add(handler);
}

void ARKitEyeTrackingInput::UnsubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& handler) {
    TrackingLevelChangedEvent.Remove(handler);
}

bool ARKitEyeTrackingInput::IsSupported() const {
    return _proxyImplementation != nullptr && _proxyImplementation->IsSupported();
}

bool ARKitEyeTrackingInput::SupportsConvergence() const {
    return _proxyImplementation != nullptr && _proxyImplementation->SupportsConvergence();
}

bool ARKitEyeTrackingInput::IsActive() const {
    return _proxyImplementation != nullptr && _proxyImplementation->IsActive();
}

bool ARKitEyeTrackingInput::StartEyeTracking() {
    return _proxyImplementation != nullptr && _proxyImplementation->StartEyeTracking();
}

bool ARKitEyeTrackingInput::StopEyeTracking() {
    return _proxyImplementation != nullptr && _proxyImplementation->StopEyeTracking();
}

const EyeTrackingDataReadOnly& ARKitEyeTrackingInput::GetData(Eye eye) const {
    // This reference is to the proxy's own member and stays valid as long as the proxy does.
    if (_proxyImplementation == nullptr) return _default;
    return _proxyImplementation->GetData(eye);
}

GazeTrackingLevel ARKitEyeTrackingInput::GetGazeTrackingLevel(Eye eye) const {
    if (_proxyImplementation == nullptr) return GazeTrackingLevel::None;
    return _proxyImplementation->GetGazeTrackingLevel(eye);
}

} // namespace Verrin::Input
