#pragma once
// The standalone headset's platform installer ("Oculus Loader"). It binds, in order: the vibration
// executor (single); the raw pose action under "default/RawPose" (ticked) and the teleport aim over it
// with the two offsets under "default/TeleportPose"; the gaze ray over the raw pose and the eye
// tracking; the tracked hands and the finger curls over them (each from its one instance, ticked) and
// the eye tracking (single); the grab-offset type handler over the tracked hands and the four types;
// the on-screen keyboard (single); then one headset action per id of the controllers' and hands'
// table, each ticked and bound under its id:
//
//   "default/Grab"               grip button, else a fist of the tracked hand
//   "default/Teleport"           A (right) or X (left), else the stick pushed up (teleport cone)
//   "default/Menu"               menu button (left controller only), else the hand's menu gesture
//   "default/GrabInteract"       index trigger
//   "default/HandClose"          grip axis
//   "default/SnapRotationLeft"   stick pushed left (snap cone), for a hand that may snap-turn
//   "default/SnapRotationRight"  stick pushed right (snap cone), for a hand that may snap-turn
//   "default/SmoothRotation"     stick; the left hand reads zero while smooth movement is on
//   "default/Recenter"           never pressed
//   "default/SmoothPosition"     stick of the smooth-movement hand; the other hand reads zero
//   "grabOffset/GrabPosition"    B (right) or Y (left), else a pinch of thumb and ring finger
//   "grabOffset/GrabRotation"    index trigger, else a pinch of thumb and middle finger
//   "default/PushToTalk"         B, for the right hand only
//   "default/TypeToTalk"         Y, for the left hand only
//
// While smooth movement is the current locomotion only the snap-turn hand snap-turns; otherwise both
// do. The handlers are OVRInputBindings' (packages/input-headset). The locomotion manager and the user
// rig (for the fist's head-to-hand direction) are looked up at use, in the scene in play
// (DeferredService); without them smooth movement counts as off and the fist as held at mid-palm.
// Ids the headset has no control for (the flat screen's own) get a never-changing action, so that
// every consumer resolves.
//
// Each run makes its own actions and handler state, so the installer may run in several containers.
#include <memory>

#include "engine/core/Handle.h"
#include "game/flow/installers/platform/VRSpecificInstaller.h"
#include "packages/common/transforms/TransformClass.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/contracts/GrabOffsetType.h"

namespace Verrin::WildWeave {

class OculusInputInstaller final : public VRSpecificInstaller {
public:
    static constexpr std::string_view PlatformName = "Oculus Loader";

    using GrabOffsetType = Interaction::GrabOffset::GrabOffsetType;

    std::string_view VRPlatformName() const override { return PlatformName; }
    void InstallBindings() override;

    // Editor data: the hand whose stick snap-turns while smooth movement is on (right by default) and
    // the hand whose stick drives smooth movement (left by default). ArgumentOutOfRangeException for a
    // source that is not a hand.
    void SetHands(Input::InputSource snapRotateHand, Input::InputSource smoothMovementHand);
    // Editor data: the cones, in degrees either side of the stick direction (40 by default).
    // ArgumentOutOfRangeException for an angle outside 0 to 180.
    void SetMaxAngles(float snapRotateMaxAngle, float teleportMaxAngle);
    // Editor data: the pointer offsets of the teleport aim (identity by default).
    void SetTeleportOffsets(const Common::TransformClass& controllerTeleportOffset,
                            const Common::TransformClass& handTrackingTeleportOffset) {
        _controllerTeleportOffset = controllerTeleportOffset;
        _handTrackingTeleportOffset = handTrackingTeleportOffset;
    }
    // Editor data: the grab-offset type of each tracked hand and each controller.
    void SetGrabOffsetTypes(GrabOffsetType* leftHandTracking, GrabOffsetType* rightHandTracking,
                            GrabOffsetType* leftTouchController, GrabOffsetType* rightTouchController) {
        _leftGrabOffsetHandTrackingType = leftHandTracking;
        _rightGrabOffsetHandTrackingType = rightHandTracking;
        _leftGrabOffsetTouchControllerType = leftTouchController;
        _rightGrabOffsetTouchControllerType = rightTouchController;
    }

    Input::InputSource SnapRotateHand() const noexcept { return _snapRotateHand; }
    Input::InputSource SmoothMovementHand() const noexcept { return _smoothMovementHand; }
    float SnapRotateMaxAngle() const noexcept { return _snapRotateMaxAngle; }
    float TeleportMaxAngle() const noexcept { return _teleportMaxAngle; }

private:
    Input::InputSource _snapRotateHand = Input::InputSource::RightHand;
    Input::InputSource _smoothMovementHand = Input::InputSource::LeftHand;
    float _snapRotateMaxAngle = 40.0f;
    float _teleportMaxAngle = 40.0f;
    Common::TransformClass _controllerTeleportOffset;
    Common::TransformClass _handTrackingTeleportOffset;
    Engine::Handle<GrabOffsetType> _leftGrabOffsetHandTrackingType;
    Engine::Handle<GrabOffsetType> _rightGrabOffsetHandTrackingType;
    Engine::Handle<GrabOffsetType> _leftGrabOffsetTouchControllerType;
    Engine::Handle<GrabOffsetType> _rightGrabOffsetTouchControllerType;
};

} // namespace Verrin::WildWeave
