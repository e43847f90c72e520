/*
 * Builds a variable that looks up one recorded joint and converts it to the chosen space; joint
 * and space are copied, so later field changes need another Process.
 */
#include "packages/gestures/nodes/user/HandJointVariableNode.h"

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/HandJointPoses.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

void HandJointVariableNode::Process() {
    JointPose = Variable::Create([hand = Hand, joint = JointType, space = Space](const UserFrame& frame) {
        const Common::Hand which = Detail::Input(hand).GetValue(frame);
        const UserHandTrackingFrame* record = Detail::ValidHandTracking(frame);
        // Must come before JointsOf, which is given the dereferenced record.
        if (record == nullptr) return Input::HandJoint::Identity().Pose;
        return Detail::JointInSpace(Detail::JointsOf(*record, which)[joint].Pose, space, frame, *record, which);
    });
}

} // namespace Verrin::Gestures
