#pragma once
// "User/Arm Span": the user's height (shared, User::Height), which is the user's arm span.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class ArmSpanNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Arm Span";
    static constexpr const char* Title = "User Arm Span";

    VariablePtr<float> Span;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Output("Span", &ArmSpanNode::Span);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
