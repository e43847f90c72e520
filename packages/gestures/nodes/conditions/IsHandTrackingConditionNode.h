#pragma once
// "Conditions/Is Hand Tracking": the judged frame has a valid hand-joint record (its own, found
// through its history; a frame without a history has none). Every node of this kind wraps one
// shared predicate.
#include "engine/graphs/Port.h"
#include "packages/gestures/DynamicCondition.h"
#include "packages/gestures/nodes/conditions/ConditionNode.h"

namespace Verrin::Gestures {

class IsHandTrackingConditionNode final : public ConditionNode {
public:
    static constexpr const char* MenuPath = "Conditions/Is Hand Tracking";
    static constexpr const char* Title = "Is Hand Tracking";

    static void DeclarePorts(Engine::Graphs::PortTable&) {}

    // The predicate every node of this kind shares, made on first use.
    static const UserFramePredicate& SharedPredicate();

protected:
    ConditionPtr BuildCondition() override;
};

} // namespace Verrin::Gestures
