/*
 * Declares a graph node without inputs, whose single output is a direction variable. Process can
 * therefore run without any port being filled first, but it must run before Direction is read,
 * since the pointer starts out null.
 */
#pragma once
// "User/Gaze Direction": where the head looks (shared, User::Gaze), rig-local.
#include "engine/graphs/Port.h"
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class UserGazeVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Gaze Direction";
    static constexpr const char* Title = "User Gaze";

    VariablePtr<Common::Direction> Direction;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Output("Direction", &UserGazeVariableNode::Direction);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
