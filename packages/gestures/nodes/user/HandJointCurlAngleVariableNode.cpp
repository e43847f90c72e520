/*
 * Builds a variable that measures one joint's bend from two neighbouring entries of the frame's
 * hand-joint record.
 */
#include "packages/gestures/nodes/user/HandJointCurlAngleVariableNode.h"

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/HandJointPoses.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

void HandJointCurlAngleVariableNode::Process() {
    CurlAngle = Variable::Create([hand = Hand, joint = HandJointType](const UserFrame& frame) {
        const Common::Hand which = Detail::Input(hand).GetValue(frame);
        // The wrist has no lower neighbour, so it must leave before index - 1 is used.
        if (joint == Input::HandJointType::Wrist) return 0.0f;
        const UserHandTrackingFrame* record = Detail::ValidHandTracking(frame);
        if (record == nullptr) return 0.0f;
        const Input::HandJoints& joints = Detail::JointsOf(*record, which);
        const int32_t index = static_cast<int32_t>(joint);
        // Undoing the lower joint's rotation removes the turn both share: at 30 and 70 degrees
        // about the x axis, 40 degrees remain.
        const Engine::Quaternion local =
            Engine::Quaternion::Inverse(joints[index - 1].Pose.rotation) * joints[index].Pose.rotation;
        const Engine::Vector3 forward(0.0f, 0.0f, 1.0f);
        return Engine::Vector3::SignedAngle(forward, local * forward, Engine::Vector3(1.0f, 0.0f, 0.0f));
    });
}

} // namespace Verrin::Gestures
