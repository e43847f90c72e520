#pragma once
// The base of the nodes that give one tracked part of the user: its pose (GetPose) and the pose's
// position, rotation, velocity and angular velocity, all rig-local.
#include "engine/graphs/Port.h"
#include "engine/math/Quaternion.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"

namespace Verrin::Gestures {

class UserPartVariableNode : public UserDataNode {
public:
    VariablePtr<Common::PoseData> Pose;
    VariablePtr<Common::Position> Position;
    VariablePtr<Engine::Quaternion> Rotation;
    VariablePtr<Common::Direction> Velocity;
    VariablePtr<Common::Direction> AngularVelocity;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        using N = UserPartVariableNode;
        ports.Output("Pose", &N::Pose)
            .Output("Position", &N::Position)
            .Output("Rotation", &N::Rotation)
            .Output("Velocity", &N::Velocity)
            .Output("AngularVelocity", &N::AngularVelocity, {.displayName = "Angular Velocity"});
    }

protected:
    UserPartVariableNode() = default;

    void Process() override;
    virtual VariablePtr<Common::PoseData> GetPose() = 0;
};

} // namespace Verrin::Gestures
