#pragma once
// Eye tracking that forwards to an implementation supplied later (the augmented-reality face tracking
// installs itself when it is made). Without one it answers "not available".
//
// The proxy keeps its own listener list and relays the implementation's level changes to it, so a
// listener hears them whether it subscribed before or after the implementation was set.
#include <memory>

#include "engine/core/CallbackList.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"

namespace Verrin::Input {

class ARKitEyeTrackingInput final : public IEyeTrackingInput {
public:
    ARKitEyeTrackingInput() = default;
    ~ARKitEyeTrackingInput() override;
    ARKitEyeTrackingInput(const ARKitEyeTrackingInput&) = delete;
    ARKitEyeTrackingInput& operator=(const ARKitEyeTrackingInput&) = delete;

    // Replaces any earlier implementation, which is no longer listened to.
    void SetProxyImplementation(std::shared_ptr<IEyeTrackingInput> implementation);
    const std::shared_ptr<IEyeTrackingInput>& ProxyImplementation() const noexcept { return _proxyImplementation; }

    void SubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& handler) override;
    void UnsubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& handler) override;
    bool IsSupported() const override;
    bool SupportsConvergence() const override;
    bool IsActive() const override;
    bool StartEyeTracking() override;
    bool StopEyeTracking() override;
    const EyeTrackingDataReadOnly& GetData(Eye eye) const override;
    GazeTrackingLevel GetGazeTrackingLevel(Eye eye) const override;

private:
    void OnImplementationLevelChanged(Eye eye, GazeTrackingLevel level);
    GazeTrackingLevelChangedHandler Relay() { return GazeTrackingLevelChangedHandler::From<&ARKitEyeTrackingInput::OnImplementationLevelChanged>(this); }

    std::shared_ptr<IEyeTrackingInput> _proxyImplementation;
    EyeTrackingData _default;
    Engine::CallbackList<void(Eye, GazeTrackingLevel)> TrackingLevelChangedEvent;
};

} // namespace Verrin::Input
