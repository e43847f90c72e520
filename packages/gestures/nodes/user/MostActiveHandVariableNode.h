#pragma once
// "User/Most Active Hand": the hand that looks busier (a new MostActiveHandVariable) and its activity.
#include "engine/graphs/Port.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class MostActiveHandVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Most Active Hand";
    static constexpr const char* Title = "Most Active Hand";

    VariablePtr<Common::Hand> Hand;
    VariablePtr<float> Activity;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Output("Hand", &MostActiveHandVariableNode::Hand).Output("Activity", &MostActiveHandVariableNode::Activity);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
