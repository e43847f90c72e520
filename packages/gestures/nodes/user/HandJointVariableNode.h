#pragma once
// "User/Hand Joint": the joint JointType of the hand named by Hand (the right hand's when it is Right,
// else the left's), as recorded relative to the hand (Space Hand) or in user space (User). Without a
// valid hand-joint record on the frame, the identity pose. A Space other than the two fails with
// ArgumentOutOfRangeException where it is evaluated. Cached per frame.
#include "engine/graphs/Port.h"
#include "engine/math/Pose.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"
#include "packages/gestures/nodes/user/SpaceType.h"
#include "packages/input/hand-tracking/HandJointType.h"

namespace Verrin::Gestures {

class HandJointVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Hand Joint";
    static constexpr const char* Title = "Hand Joint";

    Input::HandJointType JointType = Input::HandJointType::Wrist;
    SpaceType Space = SpaceType::Hand;

    VariablePtr<Common::Hand> Hand;
    VariablePtr<Engine::Pose> JointPose;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &HandJointVariableNode::Hand)
            .Output("JointPose", &HandJointVariableNode::JointPose, {.displayName = "Joint Pose"})
            .Field("JointType", &HandJointVariableNode::JointType)
            .Field("Space", &HandJointVariableNode::Space);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
