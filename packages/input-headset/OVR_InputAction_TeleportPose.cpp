/*
 * Builds an aiming pose on demand by composing a base pose with an offset. Nothing is ticked here,
 * but GetState is not a pure read: under hand tracking it refreshes the remembered pointer pose of
 * the hand it is asked for.
 */
#include "packages/input-headset/OVR_InputAction_TeleportPose.h"

#include "engine/base/Exceptions.h"
#include "packages/input-headset/ConvertOVRInputSources.h"

namespace Verrin::Input {

namespace {

Engine::Pose OffsetOf(const std::shared_ptr<Common::ITransform>& offset) {
    if (offset == nullptr || offset->IsNull()) return Engine::Pose::identity();
    return Engine::Pose(offset->position(), offset->rotation());
}

} // namespace

OVR_InputAction_TeleportPose::OVR_InputAction_TeleportPose(std::shared_ptr<IInputAction_Pose> poseAction,
                                                           std::shared_ptr<Common::ITransform> controllerOffset,
                                                           std::shared_ptr<Common::ITransform> handOffset)
    : _poseAction(std::move(poseAction)), _controllerOffset(std::move(controllerOffset)),
      _handOffset(std::move(handOffset)) {
    // Checks the member: the moved-from parameter is null by now, so testing it would reject every
    // action.
    if (_poseAction == nullptr) throw Engine::ArgumentNullException("poseAction");
}

// Since q and -q are one rotation, (-x, y, z, -w) equals (x, -y, -z, w). Position (0.1, 0, 0.2)
// becomes (-0.1, 0, 0.2), and a turn of 90 degrees about y becomes one of -90.
Engine::Pose OVR_InputAction_TeleportPose::MirrorOffset(const Engine::Pose& offset) {
    const Engine::Quaternion q = offset.rotation;
    return Engine::Pose({-offset.position.x, offset.position.y, offset.position.z}, {-q.x, q.y, q.z, -q.w});
}

Common::PoseData OVR_InputAction_TeleportPose::GetState(InputSource inputSource) const {
    if (!IsHand(inputSource)) return _poseAction->GetState(inputSource);

    Common::PoseData base;
    Engine::Pose offset;
    if (Engine::HeadsetRuntime::IsHandTrackingEnabled()) {
        Engine::Pose& pointer = inputSource == InputSource::LeftHand ? _leftPointerPose : _rightPointerPose;
        // The buffer is shared by both hands: a failed read leaves the other hand's state in it.
        if (Engine::HeadsetRuntime::GetHandState(ConvertOVRInputSources::ConvertToHand(inputSource), _handState))
            pointer = ConvertOVRInputSources::ToPose(_handState.pointerPose, false);
        base = Common::PoseData(pointer);
        offset = OffsetOf(_handOffset);
    } else {
        base = _poseAction->GetState(inputSource);
        offset = OffsetOf(_controllerOffset);
    }
    if (inputSource == InputSource::LeftHand) offset = MirrorOffset(offset);

    // Position goes first because it needs the rotation before the offset turns it. With the base
    // at (1, 0, 0) turned 90 degrees about y, an offset of (0, 0, 1) lands at (2, 0, 0).
    base.Position = base.Position + Common::Position(base.Rotation * offset.position);
    base.Rotation = base.Rotation * offset.rotation;
    return base;
}

} // namespace Verrin::Input
