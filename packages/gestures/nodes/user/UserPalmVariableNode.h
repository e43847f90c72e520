#pragma once
// "User/Palm": the palm's pose of the hand named by Hand (0.06 m along the hand's forward axis, facing along
// its down axis) and its parts.
#include "packages/common/types/Hand.h"
#include "packages/gestures/nodes/user/UserPartVariableNode.h"

namespace Verrin::Gestures {

class UserPalmVariableNode final : public UserPartVariableNode {
public:
    static constexpr const char* MenuPath = "User/Palm";
    static constexpr const char* Title = "User Palm";

    VariablePtr<Common::Hand> Hand;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &UserPalmVariableNode::Hand);
        UserPartVariableNode::DeclarePorts(ports);
    }

protected:
    VariablePtr<Common::PoseData> GetPose() override;
};

} // namespace Verrin::Gestures
