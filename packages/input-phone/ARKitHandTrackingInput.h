#pragma once
// Hand tracking that forwards to an implementation supplied later. Without one every hand is invalid
// with all-zero data and level None. Level changes of the implementation reach the proxy's listeners
// whenever they subscribed (see ARKitEyeTrackingInput).
#include <memory>

#include "engine/core/CallbackList.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::Input {

class ARKitHandTrackingInput final : public IHandTrackingInput {
public:
    ARKitHandTrackingInput() = default;
    ~ARKitHandTrackingInput() override;
    ARKitHandTrackingInput(const ARKitHandTrackingInput&) = delete;
    ARKitHandTrackingInput& operator=(const ARKitHandTrackingInput&) = delete;

    // Replaces any earlier implementation, which is no longer listened to.
    void SetProxyImplementation(std::shared_ptr<IHandTrackingInput> implementation);
    const std::shared_ptr<IHandTrackingInput>& ProxyImplementation() const noexcept { return _proxyImplementation; }

    void SubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& handler) override;
    void UnsubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& handler) override;
    const HandTrackingDataReadOnly& TryGetData(InputSource inputSource, bool& isValid) const override;
    HandTrackingLevel GetTrackingLevel(InputSource inputSource) const override;

private:
    void OnImplementationLevelChanged(InputSource inputSource, HandTrackingLevel level);
    HandTrackingLevelChangedHandler Relay() { return HandTrackingLevelChangedHandler::From<&ARKitHandTrackingInput::OnImplementationLevelChanged>(this); }

    std::shared_ptr<IHandTrackingInput> _proxyImplementation;
    HandTrackingData _default;
    Engine::CallbackList<void(InputSource, HandTrackingLevel)> TrackingLevelChangedEvent;
};

} // namespace Verrin::Input
