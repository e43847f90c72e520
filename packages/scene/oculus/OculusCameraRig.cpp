/*
 * Switches hand containers between authored and tracked poses, and writes tracked root poses to
 * the hand anchors. Awake stores the start poses that the tracking-level handler later restores,
 * while the anchor callback asks for level and data afresh on each update. OnEnable and OnDisable
 * add and remove both callbacks. Injection has to come before OnEnable, which subscribes only to a
 * service that is already set.
 */
#include "packages/scene/oculus/OculusCameraRig.h"

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Verrin::Scene::Oculus {

using Input::HandTrackingLevel;
using Input::InputSource;

namespace {
void RegisterCopy() {
    // The static initializer runs on the first constructed rig only; the comma expression turns
    // the registration call into a bool.
    static const bool registered =
        (Engine::ComponentTypes::Register<OculusCameraRig>(&OculusCameraRig::CopyFields), true);
    (void)registered;
}
} // namespace

OculusCameraRig::OculusCameraRig() { RegisterCopy(); }

// Start poses and the subscription flag are left out, as each copy gets its own in Awake and
// OnEnable.
void OculusCameraRig::CopyFields(const OculusCameraRig& from, OculusCameraRig& to) {
    to.SetCamera(from.Camera());
    to.SetHandContainers(from.LeftHandContainer(), from.RightHandContainer());
    to._ovrCameraRig = from._ovrCameraRig;
}

void OculusCameraRig::OnAfterClone(const Engine::ComponentRemap& remap) {
    CameraRig::OnAfterClone(remap);
    // Until here the handle still holds the source's runtime rig, put there by CopyFields.
    _ovrCameraRig = remap.Map(_ovrCameraRig.Get());
}

void OculusCameraRig::Awake() {
    // Has to run before a level change moves the containers, or the zeroed pose would be kept as
    // the start pose.
    if (Engine::Transform* left = LeftHandContainer()) _leftStartPose = {left->localPosition(), left->localRotation()};
    if (Engine::Transform* right = RightHandContainer())
        _rightStartPose = {right->localPosition(), right->localRotation()};
}

void OculusCameraRig::OnEnable() {
    if (_subscribed) return;
    if (_handTrackingInput)
        _handTrackingInput->SubscribeTrackingLevelChangedEvent(
            Input::HandTrackingLevelChangedHandler::From<&OculusCameraRig::OnTrackingLevelChanged>(this));
    if (Engine::HeadsetCameraRig* rig = _ovrCameraRig.Get())
        rig->updatedAnchors().Add(
            Engine::Delegate<void(Engine::HeadsetCameraRig&)>::From<&OculusCameraRig::OnAnchorsUpdated>(this));
    _subscribed = true;
}

void OculusCameraRig::OnDisable() {
    if (!_subscribed) return;
    if (_handTrackingInput)
        _handTrackingInput->UnsubscribeTrackingLevelChangedEvent(
            Input::HandTrackingLevelChangedHandler::From<&OculusCameraRig::OnTrackingLevelChanged>(this));
    if (Engine::HeadsetCameraRig* rig = _ovrCameraRig.Get())
        rig->updatedAnchors().Remove(
            Engine::Delegate<void(Engine::HeadsetCameraRig&)>::From<&OculusCameraRig::OnAnchorsUpdated>(this));
    _subscribed = false;
}

void OculusCameraRig::OnTrackingLevelChanged(InputSource inputSource, HandTrackingLevel level) {
    if (!Input::IsHand(inputSource)) return;
    const bool left = inputSource == InputSource::LeftHand;
    Engine::Transform* container = left ? LeftHandContainer() : RightHandContainer();
    if (container == nullptr) return;
    // Only None restores the start pose: going High, Lost, None keeps the container at zero until
    // the last step.
    if (level == HandTrackingLevel::None) {
        const StartPose& start = left ? _leftStartPose : _rightStartPose;
        container->SetLocalPosition(start.position);
        container->SetLocalRotation(start.rotation);
    } else {
        container->SetLocalPosition(Engine::Vector3::zero());
        container->SetLocalRotation(Engine::Quaternion::identity());
    }
}

void OculusCameraRig::OnAnchorsUpdated(Engine::HeadsetCameraRig& rig) {
    ApplyTrackedPose(InputSource::LeftHand, rig.leftHandAnchor());
    ApplyTrackedPose(InputSource::RightHand, rig.rightHandAnchor());
}

void OculusCameraRig::ApplyTrackedPose(InputSource inputSource, Engine::Transform* anchor) {
    if (anchor == nullptr || !_handTrackingInput) return;
    // Relies on the numeric order of the enumerators.
    if (static_cast<int>(_handTrackingInput->GetTrackingLevel(inputSource)) < static_cast<int>(HandTrackingLevel::Low))
        return;
    bool valid = false;
    const Input::HandTrackingDataReadOnly& data = _handTrackingInput->TryGetData(inputSource, valid);
    // The pose is read only once the service has reported it valid.
    if (!valid) return;
    anchor->SetLocalPosition(data.RootPose().Position);
    anchor->SetLocalRotation(data.RootPose().Rotation);
}

} // namespace Verrin::Scene::Oculus
