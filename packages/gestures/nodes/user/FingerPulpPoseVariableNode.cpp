/*
 * Builds a variable that blends two neighbouring finger joints into one pose, shifts and turns it,
 * then converts it to the chosen space.
 */
#include "packages/gestures/nodes/user/FingerPulpPoseVariableNode.h"

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/HandJointPoses.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

void FingerPulpPoseVariableNode::Process() {
    Pose = Variable::Create([hand = Hand, finger = Finger, space = Space](const UserFrame& frame) {
        const Common::Hand which = Detail::Input(hand).GetValue(frame);
        const UserHandTrackingFrame* record = Detail::ValidHandTracking(frame);
        // Without valid tracking the identity pose is returned as is, skipping the space
        // conversion.
        if (record == nullptr) return Input::HandJoint::Identity().Pose;
        const Input::HandJoints& joints = Detail::JointsOf(*record, which);
        const Engine::Pose& distal = joints[static_cast<int32_t>(finger)].Pose;
        // The finger's value doubles as a joint index, so the joint after it must exist too.
        const Engine::Pose& tip = joints[static_cast<int32_t>(finger) + 1].Pose;
        Engine::Pose pulp(Engine::Vector3::Lerp(distal.position, tip.position, 0.75f),
                          Engine::Quaternion::Slerp(distal.rotation, tip.rotation, 0.75f));
        // Must precede the turn below, which changes where up() points.
        pulp.position = pulp.position - pulp.up() * 0.005f;
        // Multiplying on the right turns the pose about its own x axis.
        pulp.rotation = pulp.rotation * Engine::Quaternion::AngleAxis(90.0f, Engine::Vector3(1.0f, 0.0f, 0.0f));
        return Detail::JointInSpace(pulp, space, frame, *record, which);
    });
}

} // namespace Verrin::Gestures
