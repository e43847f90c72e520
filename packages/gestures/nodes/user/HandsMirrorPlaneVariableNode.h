#pragma once
// "User/Hands Mirror Plane": the plane of symmetry between the two hands as the head sees them, its normal to
// the user's right (a new HandsMirrorPlaneVariable).
#include "engine/graphs/Port.h"
#include "engine/math/Plane.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class HandsMirrorPlaneVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Hands Mirror Plane";
    static constexpr const char* Title = "Hands Mirror Plane";

    VariablePtr<Engine::Plane> Plane;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Output("Plane", &HandsMirrorPlaneVariableNode::Plane);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
