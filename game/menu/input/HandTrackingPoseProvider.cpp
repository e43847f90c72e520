/*
 * While enabled, follows one input service's level changes and turns them into attaching or
 * detaching this provider on the driver, which then asks for poses through GetPoseFromProvider.
 * OnEnable stores the service it subscribed to, and OnDisable unsubscribes from that same one.
 */
#include "game/menu/input/HandTrackingPoseProvider.h"

namespace Verrin::Menu {

using LevelHandler = Input::HandTrackingLevelChangedHandler;

void HandTrackingPoseProvider::OnEnable() {
    // Held apart from _handTrackingInput, which its setter can replace while the component is
    // enabled.
    _subscribedInput = _handTrackingInput;
    if (_subscribedInput == nullptr) return;
    _subscribedInput->SubscribeTrackingLevelChangedEvent(
        LevelHandler::From<&HandTrackingPoseProvider::OnTrackingLevelChanged>(this));
    // The event reports changes, so the level already in force is applied by hand.
    Apply(_subscribedInput->GetTrackingLevel(_inputSource));
}

void HandTrackingPoseProvider::OnDisable() {
    if (_subscribedInput == nullptr) return;
    _subscribedInput->UnsubscribeTrackingLevelChangedEvent(
        LevelHandler::From<&HandTrackingPoseProvider::OnTrackingLevelChanged>(this));
    _subscribedInput = nullptr;
}

void HandTrackingPoseProvider::OnTrackingLevelChanged(Input::InputSource source, Input::HandTrackingLevel level) {
    if (source == _inputSource) Apply(level);
}

void HandTrackingPoseProvider::Apply(Input::HandTrackingLevel level) {
    Engine::TrackedPoseDriver* driver = _trackedPoseDriver.Get();
    if (driver == nullptr) return;
    // Relies on None being the lowest level. Another provider that has replaced this one is left
    // in place.
    if (level > Input::HandTrackingLevel::None)
        driver->SetPoseProviderComponent(this);
    else if (driver->poseProviderComponent() == this)
        driver->SetPoseProviderComponent(nullptr);
}

Engine::PoseDataFlags HandTrackingPoseProvider::GetPoseFromProvider(Engine::Pose& output) {
    bool valid = false;
    if (_handTrackingInput != nullptr) {
        const Input::HandTrackingDataReadOnly& data = _handTrackingInput->TryGetData(_inputSource, valid);
        if (valid && data.IsTracked()) {
            output = Engine::Pose(data.RootPose().Position.AsVector3(), data.RootPose().Rotation);
            return Engine::PoseDataFlags::Position | Engine::PoseDataFlags::Rotation;
        }
    }
    // Output is written on failure too, so the caller reads no stale pose.
    output = Engine::Pose(Engine::Vector3::zero(), Engine::Quaternion::identity());
    return Engine::PoseDataFlags::NoData;
}

} // namespace Verrin::Menu
