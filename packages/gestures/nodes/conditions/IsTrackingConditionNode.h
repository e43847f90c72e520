#pragma once
// "Conditions/Is Tracking": the pose's lost-tracking flag is false on the judged frame.
#include "engine/graphs/Port.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/conditions/ConditionNode.h"

namespace Verrin::Gestures {

class IsTrackingConditionNode final : public ConditionNode {
public:
    static constexpr const char* MenuPath = "Conditions/Is Tracking";
    static constexpr const char* Title = "Is Tracking";

    VariablePtr<Common::PoseData> Pose;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) { ports.Input("Pose", &IsTrackingConditionNode::Pose); }

protected:
    ConditionPtr BuildCondition() override;
};

} // namespace Verrin::Gestures
