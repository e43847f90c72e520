/*
 * Declares a graph node whose input and output are both hand variables, so its result can feed
 * another node's Hand port. Process reads Hand once, when it runs, so the input has to be in place
 * by then.
 */
#pragma once
// "User/Opposite Hand": the other hand than the one named by Hand.
#include "engine/graphs/Port.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class OppositeHandVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Opposite Hand";
    static constexpr const char* Title = "Opposite Hand";

    VariablePtr<Common::Hand> Hand;
    VariablePtr<Common::Hand> Opposite;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &OppositeHandVariableNode::Hand).Output("Opposite", &OppositeHandVariableNode::Opposite);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
