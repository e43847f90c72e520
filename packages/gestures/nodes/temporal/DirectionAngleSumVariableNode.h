#pragma once
// "Temporal/Direction Angle Sum": how far Direction has turned over the last Duration seconds: the
// unsigned angles in degrees between its values on consecutive frames of the window (oldest first,
// ending with the judged frame) added up, so a direction that turns away and back adds both turns.
// A pair whose lengths multiply to less than 1e-15 adds 0; a window of one frame or none gives 0.
// Cached per frame. Stored graphs may name it by its former name DirectionalVelocityVariableNode.
#include "engine/graphs/Port.h"
#include "engine/math/Vector3.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/TemporalNode.h"

namespace Verrin::Gestures {

class DirectionAngleSumVariableNode final : public TemporalNode {
public:
    static constexpr const char* MenuPath = "Temporal/Direction Angle Sum";
    static constexpr const char* Title = "Direction Angle Sum";

    VariablePtr<Engine::Vector3> Direction;
    VariablePtr<float> Duration;
    VariablePtr<float> AngleSum;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        using N = DirectionAngleSumVariableNode;
        ports.Input("Direction", &N::Direction)
            .Input("Duration", &N::Duration)
            .Output("AngleSum", &N::AngleSum, {.displayName = "Angle Sum"});
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
