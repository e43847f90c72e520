/*
 * Declares a graph node that turns a hand variable into a float variable. Its ports are bound by
 * member pointer. Hand must be filled before Process runs, because Process takes the pointer as it
 * stands then; Activity is null until that assignment.
 */
#pragma once
// "User/Hand Activity": how busy the hand named by Hand looks (HandActivityVariable).
#include "engine/graphs/Port.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class HandActivityVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Hand Activity";
    static constexpr const char* Title = "Hand Activity";

    VariablePtr<Common::Hand> Hand;
    VariablePtr<float> Activity;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &HandActivityVariableNode::Hand).Output("Activity", &HandActivityVariableNode::Activity);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
