/*
 * Builds a variable that casts a ray from the tracked hand position through a joint of the same
 * hand, combining the body pose and the hand-joint record of one frame.
 */
#include "packages/gestures/nodes/user/WristToFingersRayVariableNode.h"

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/HandJointPoses.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

void WristToFingersRayVariableNode::Process() {
    Ray = Variable::Create([hand = Hand](const UserFrame& frame) {
        const Common::Hand which = Detail::Input(hand).GetValue(frame);
        const UserHandTrackingFrame* record = Detail::ValidHandTracking(frame);
        if (record == nullptr) return Common::RayData();
        const Common::Position origin = UserFrameExtensions::GetPose(frame, which).Position;
        // Converted to user space so that the subtraction compares like with like: origin (0, 1,
        // 0) and joint (0, 1, 0.2) give direction (0, 0, 0.2).
        const Engine::Pose middle = Detail::JointInSpace(Detail::JointsOf(*record, which).MiddleDistal().Pose, SpaceType::User,
                                                         frame, *record, which);
        return Common::RayData(origin, Common::Direction(middle.position - origin.AsVector3()));
    });
}

} // namespace Verrin::Gestures
