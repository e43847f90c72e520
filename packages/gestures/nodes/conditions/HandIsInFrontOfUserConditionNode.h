#pragma once
// "Conditions/Hand Is In Front Of User": the hand's position lies on the front side of the chest
// plane (a vertical plane across the upper chest facing where the head looks): its signed distance
// from it is greater than 0. A head looking straight up or down has no such plane, and no hand is in
// front of it.
#include "engine/graphs/Port.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/conditions/ConditionNode.h"

namespace Verrin::Gestures {

class HandIsInFrontOfUserConditionNode final : public ConditionNode {
public:
    static constexpr const char* MenuPath = "Conditions/Hand Is In Front Of User";
    static constexpr const char* Title = "Hand Is In Front Of User";

    VariablePtr<Common::Hand> Hand;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) { ports.Input("Hand", &HandIsInFrontOfUserConditionNode::Hand); }

protected:
    ConditionPtr BuildCondition() override;
};

} // namespace Verrin::Gestures
