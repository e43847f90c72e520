#pragma once
// The base of the nodes that give one fixed hand ("Hand"), each titled "<hand> Hand".
#include "engine/graphs/Port.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class UserHandVariableNode : public UserDataNode {
public:
    VariablePtr<Common::Hand> HandOutput;

    virtual Common::Hand hand() const = 0;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) { ports.Output("Hand", &UserHandVariableNode::HandOutput); }

protected:
    UserHandVariableNode() = default;

    void Process() override;
};

// "User/Right Hand": the constant Right.
class RightHandVariableNode final : public UserHandVariableNode {
public:
    static constexpr const char* MenuPath = "User/Right Hand";
    static constexpr const char* Title = "Right Hand";
    Common::Hand hand() const override { return Common::Hand::Right; }
};

// "User/Left Hand": the constant Left.
class LeftHandVariableNode final : public UserHandVariableNode {
public:
    static constexpr const char* MenuPath = "User/Left Hand";
    static constexpr const char* Title = "Left Hand";
    Common::Hand hand() const override { return Common::Hand::Left; }
};

} // namespace Verrin::Gestures
