#pragma once
// "User/Finger Pulp Pose": the pad of the finger's last segment: 0.75 of the way from its distal joint to its
// tip (rotation slerped alike), moved 5 mm along that pose's down axis and turned 90 degrees about its own
// right axis, so that its forward axis leaves the pad; then in the space Space, as the hand-joint node does.
// Without a valid hand-joint record, the identity pose. Cached per frame.
#include "engine/graphs/Port.h"
#include "engine/math/Pose.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/UserDataNode.h"
#include "packages/gestures/nodes/user/FingerType.h"
#include "packages/gestures/nodes/user/SpaceType.h"

namespace Verrin::Gestures {

class FingerPulpPoseVariableNode final : public UserDataNode {
public:
    static constexpr const char* MenuPath = "User/Finger Pulp Pose";
    static constexpr const char* Title = "Finger Pulp Pose";

    FingerType Finger = FingerType::Thumb;
    SpaceType Space = SpaceType::Hand;

    VariablePtr<Common::Hand> Hand;
    VariablePtr<Engine::Pose> Pose;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Hand", &FingerPulpPoseVariableNode::Hand)
            .Output("Pose", &FingerPulpPoseVariableNode::Pose)
            .Field("Finger", &FingerPulpPoseVariableNode::Finger)
            .Field("Space", &FingerPulpPoseVariableNode::Space);
    }

protected:
    void Process() override;
};

} // namespace Verrin::Gestures
