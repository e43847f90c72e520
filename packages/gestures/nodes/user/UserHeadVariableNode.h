#pragma once
// "User/Head": the head's pose (shared, User::Head) and its parts.
#include "packages/gestures/nodes/user/UserPartVariableNode.h"

namespace Verrin::Gestures {

class UserHeadVariableNode final : public UserPartVariableNode {
public:
    static constexpr const char* MenuPath = "User/Head";
    static constexpr const char* Title = "User Head";

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        UserPartVariableNode::DeclarePorts(ports);
    }

protected:
    VariablePtr<Common::PoseData> GetPose() override;
};

} // namespace Verrin::Gestures
