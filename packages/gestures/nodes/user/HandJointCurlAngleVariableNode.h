#pragma once
// "User/Hand Joint Curl Angle": how far the joint HandJointType is bent against the joint one index lower
// (the thumb's metacarpal against the wrist, the index finger's against the thumb tip): with J and P their
// recorded rotations, the signed angle in degrees from (0, 0, 1) to inverse(P) J (0, 0, 1) about (1, 0, 0). 0
// for the wrist and without a valid hand-joint record. Cached per frame.
#include "engine/graphs/Port.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"
#include "packages/input/hand-tracking/HandJointType.h"

namespace Verrin::Gestures {

class HandJointCurlAngleVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Hand Joint Curl Angle";
    static constexpr const char* Title = "Hand Joint Curl Angle";

    Input::HandJointType HandJointType = Input::HandJointType::Wrist;

    VariablePtr<Common::Hand> Hand;
    VariablePtr<float> CurlAngle;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &HandJointCurlAngleVariableNode::Hand)
            .Output("CurlAngle", &HandJointCurlAngleVariableNode::CurlAngle, {.displayName = "Curl Angle"})
            .Field("HandJointType", &HandJointCurlAngleVariableNode::HandJointType);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
