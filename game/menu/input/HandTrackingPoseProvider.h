#pragma once
// Drives a tracked-pose driver from a tracked hand while hand tracking runs for it: a tracking level
// above None makes this provider the driver's override, None takes it back (the driver reads its own
// device again). The pose is the hand data's root pose while the data is valid and the hand tracked,
// else the zero position and identity rotation with no part valid. Without hand tracking input it
// never overrides. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/input/TrackedPoseDriver.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::Menu {

void RegisterMenuInputFieldTables();

class HandTrackingPoseProvider : public Engine::BasePoseProvider, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_handTrackingInput); }
    void SetHandTrackingInput(std::shared_ptr<Input::IHandTrackingInput> input) { _handTrackingInput = std::move(input); }
    // Editor data.
    void SetTrackedPoseDriver(Engine::TrackedPoseDriver* driver) { _trackedPoseDriver = driver; }
    void SetInputSource(Input::InputSource source) noexcept { _inputSource = source; }

    Engine::PoseDataFlags GetPoseFromProvider(Engine::Pose& output) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterMenuInputFieldTables();
    void OnTrackingLevelChanged(Input::InputSource source, Input::HandTrackingLevel level);
    void Apply(Input::HandTrackingLevel level);

    Engine::Handle<Engine::TrackedPoseDriver> _trackedPoseDriver;
    Input::InputSource _inputSource = Input::InputSource::LeftHand;
    std::shared_ptr<Input::IHandTrackingInput> _handTrackingInput;
    std::shared_ptr<Input::IHandTrackingInput> _subscribedInput;
};

} // namespace Verrin::Menu
