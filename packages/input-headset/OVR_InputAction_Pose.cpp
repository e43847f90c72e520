#include "packages/input-headset/OVR_InputAction_Pose.h"

#include <algorithm>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "packages/input-headset/ConvertOVRInputSources.h"

namespace Verrin::Input {

using Engine::HeadsetNode;
using Engine::HeadsetRuntime;
using Engine::Quaternion;
using Engine::Vector3;
using Convert = ConvertOVRInputSources;

Common::PoseData OVR_InputAction_Pose::GetState(InputSource inputSource) const {
    return GetPoseForNode(inputSource, Convert::ConvertToNode(inputSource), false);
}

bool OVR_InputAction_Pose::IsTracked(InputSource inputSource) const {
    if (HeadsetRuntime::IsHandTrackingEnabled() && IsHand(inputSource))
        return inputSource == InputSource::LeftHand ? _prevLeftIsTracked : _prevRightIsTracked;
    const HeadsetNode node = Convert::ConvertToNode(inputSource);
    if (node == HeadsetNode::None) return false;
    return HeadsetRuntime::GetNodeOrientationTracked(node) || HeadsetRuntime::GetNodePositionTracked(node);
}

void OVR_InputAction_Pose::Tick() {
    const bool handTracking = HeadsetRuntime::IsHandTrackingEnabled();
    for (InputSource hand : {InputSource::LeftHand, InputSource::RightHand}) {
        const bool left = hand == InputSource::LeftHand;
        const uint32_t device = handTracking
                                    ? (left ? Engine::HeadsetController::LHand : Engine::HeadsetController::RHand)
                                    : Convert::Convert(hand);
        const HeadsetNode node = left ? HeadsetNode::HandLeft : HeadsetNode::HandRight;
        const bool present =
            HeadsetRuntime::IsControllerConnected(device) &&
            (HeadsetRuntime::GetNodeOrientationTracked(node) || HeadsetRuntime::GetNodePositionTracked(node));
        bool& prevPoseTracked = left ? _prevLeftPoseTracked : _prevRightPoseTracked;
        if (!present || !handTracking) {
            // Gone, or held as a controller: the next read of it as a tracked hand starts from zero
            // instead of keeping a velocity from before.
            (left ? _prevLeftIsTracked : _prevRightIsTracked) = false;
        }
        if (!present) {
            // Nothing to difference the next report against across the gap.
            prevPoseTracked = false;
            continue;
        }
        _lastSource = hand;
        const Common::PoseData pose = GetPoseForNode(hand, node, true);
        (left ? _prevLeftPose : _prevRightPose) = Engine::Pose(pose.Position, pose.Rotation);
        prevPoseTracked = handTracking && !pose.LostTracking;
        InvokeOnChange(*this, hand, pose);
    }
}

Common::PoseData OVR_InputAction_Pose::GetPoseForNode(InputSource inputSource, HeadsetNode node,
                                                      bool calculateVelocity) const {
    static const Engine::HeadsetNodeState NoNode{};
    const Engine::HeadsetNodeState& raw =
        node == HeadsetNode::None ? NoNode : HeadsetRuntime::GetNodePoseStateRaw(node);
    const bool tracked = IsTracked(inputSource);
    const Engine::Pose pose = Convert::ToPose(raw.pose, false);
    Common::PoseData result(pose.position, pose.rotation, Convert::FlipZ(raw.velocity),
                            Convert::FlipX(raw.angularVelocity), !tracked);
    if (!IsHand(inputSource) || !HeadsetRuntime::IsHandTrackingEnabled()) return result;

    const bool left = inputSource == InputSource::LeftHand;
    const bool hasState = HeadsetRuntime::GetHandState(Convert::ConvertToHand(inputSource), _handState);
    const bool nowTracked = hasState && (_handState.status & Engine::HeadsetHandState::HandTracked) != 0;
    bool& trackedFlag = left ? _prevLeftIsTracked : _prevRightIsTracked;
    const bool wasTracked = trackedFlag;
    trackedFlag = nowTracked;

    result.Rotation = result.Rotation * (left ? _leftHandRootRotationFix : _rightHandRootRotationFix);
    Vector3& velocity = left ? _leftVelocity : _rightVelocity;
    Vector3& angularVelocity = left ? _leftAngularVelocity : _rightAngularVelocity;
    // Reads between ticks (the scene's updates come first in a frame) renew the tracked flag, so the
    // tick also asks whether the pose it differences against was a tracked hand's.
    const bool prevPoseTracked = left ? _prevLeftPoseTracked : _prevRightPoseTracked;
    if (!nowTracked || !wasTracked || (calculateVelocity && !prevPoseTracked)) {
        velocity = Vector3::zero();
        angularVelocity = Vector3::zero();
    } else if (calculateVelocity && _handState.handConfidence == Engine::HandConfidence::High &&
               Engine::Time::deltaTime() > 0.0f) {
        // While time stands still (time scale 0) a move over no time is no speed: keep the last estimate
        // rather than divide by the tiny floor and report an endless one.
        const float dt = std::max(Engine::Time::deltaTime(), std::numeric_limits<float>::denorm_min());
        const Engine::Pose& previous = left ? _prevLeftPose : _prevRightPose;
        velocity = (result.Position.AsVector3() - previous.position) / dt;
        Quaternion delta = result.Rotation * Quaternion::Inverse(previous.rotation);
        // q and -q are one orientation; a sign flip between reports is no turn, so take the short way.
        if (delta.w < 0.0f) delta = Quaternion(-delta.x, -delta.y, -delta.z, -delta.w);
        float angle = 0.0f;
        Vector3 axis;
        delta.ToAngleAxis(angle, axis);
        angularVelocity = axis * (angle * Engine::Mathf::Deg2Rad) / dt;
    }
    result.Velocity = velocity;
    result.AngularVelocity = angularVelocity;
    result.LostTracking = !nowTracked;
    return result;
}

} // namespace Verrin::Input
