#pragma once
// "User/Hand Extendedness": how far the hand named by Hand is stretched out from its shoulder, 0 to 1.
#include "engine/graphs/Port.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class HandExtendednessVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Hand Extendedness";
    static constexpr const char* Title = "Extendedness";

    VariablePtr<Common::Hand> Hand;
    VariablePtr<float> Extendedness;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &HandExtendednessVariableNode::Hand).Output("Extendedness", &HandExtendednessVariableNode::Extendedness);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
