/*
 * Finds fingertip joints by finger, using HandJointTypeExtensions for the joint number, so an
 * invalid finger throws there. The Ref variants return the caller's own storage for writing.
 */
#include "packages/input/hand-tracking/HandJointsExtensions.h"

#include "packages/input/hand-tracking/HandJointTypeExtensions.h"

namespace Verrin::Input::HandJointsExtensions {

const HandJoint& GetTip(const HandJointsReadOnly& joints, Common::Finger finger) {
    return joints[HandJointTypeExtensions::Tip(finger)];
}

const HandJoint& GetDistal(const HandJointsReadOnly& joints, Common::Finger finger) {
    return joints[HandJointTypeExtensions::Distal(finger)];
}

HandJoint& GetTipRef(HandJoints& joints, Common::Finger finger) { return joints[HandJointTypeExtensions::Tip(finger)]; }

HandJoint& GetDistalRef(HandJoints& joints, Common::Finger finger) {
    return joints[HandJointTypeExtensions::Distal(finger)];
}

// Goes three quarters of the way from distal joint to tip, then 0.005 against the distal up axis.
// The result is relative to the hand's root, like the joints.
Engine::Vector3 GetPulp(const HandJointsReadOnly& joints, Common::Finger finger) {
    const Engine::Pose& distal = GetDistal(joints, finger).Pose;
    const Engine::Pose& tip = GetTip(joints, finger).Pose;
    return distal.position + (tip.position - distal.position) * 0.75f - distal.up() * 0.005f;
}

} // namespace Verrin::Input::HandJointsExtensions
