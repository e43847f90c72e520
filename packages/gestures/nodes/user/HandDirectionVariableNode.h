#pragma once
// "User/Hand Direction": the hand's outward side, (1, 0, 0) for the right hand and (-1, 0, 0) for the
// left (any other value counts as the left), turned by Rotation when that input is connected. Cached
// per frame.
#include "engine/graphs/Port.h"
#include "engine/math/Quaternion.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class HandDirectionVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Hand Direction";
    static constexpr const char* Title = "Hand Direction";

    // Optional.
    VariablePtr<Engine::Quaternion> Rotation;
    VariablePtr<Common::Hand> Hand;
    VariablePtr<Common::Direction> Direction;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        using N = HandDirectionVariableNode;
        ports.Input("Rotation", &N::Rotation).Input("Hand", &N::Hand).Output("Direction", &N::Direction);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
