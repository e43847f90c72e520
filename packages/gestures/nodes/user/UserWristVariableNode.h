#pragma once
// "User/Wrist": the pose of the hand named by Hand and its parts.
#include "packages/common/types/Hand.h"
#include "packages/gestures/nodes/user/UserPartVariableNode.h"

namespace Verrin::Gestures {

class UserWristVariableNode final : public UserPartVariableNode {
public:
    static constexpr const char* MenuPath = "User/Wrist";
    static constexpr const char* Title = "User Wrist";

    VariablePtr<Common::Hand> Hand;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &UserWristVariableNode::Hand);
        UserPartVariableNode::DeclarePorts(ports);
    }

protected:
    VariablePtr<Common::PoseData> GetPose() override;
};

} // namespace Verrin::Gestures
