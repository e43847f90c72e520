/*
 * Declares a graph node that turns a hand variable into a position variable, given as a plain
 * Engine::Vector3. Process builds the output from whatever Hand holds when it runs, so the input
 * must be set first; until then Position is null.
 */
#pragma once
// "User/Shoulder": the estimated shoulder of the hand named by Hand, rig-local.
#include "engine/graphs/Port.h"
#include "engine/math/Vector3.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class ShoulderVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Shoulder";
    static constexpr const char* Title = "User Shoulder";

    VariablePtr<Common::Hand> Hand;
    VariablePtr<Engine::Vector3> Position;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &ShoulderVariableNode::Hand).Output("Position", &ShoulderVariableNode::Position);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
