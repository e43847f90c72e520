#pragma once
// "Conditions/Is Within Range": the value lies strictly between the range's two bounds, whichever of
// them is the larger (a bound itself is outside).
#include "engine/graphs/Port.h"
#include "packages/common/math/Range.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/conditions/ConditionNode.h"

namespace Verrin::Gestures {

class IsWithinRangeConditionNode final : public ConditionNode {
public:
    static constexpr const char* MenuPath = "Conditions/Is Within Range";
    static constexpr const char* Title = "Is Within Range";

    VariablePtr<Common::Range> Range;
    VariablePtr<float> Value;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("Range", &IsWithinRangeConditionNode::Range).Input("Value", &IsWithinRangeConditionNode::Value);
    }

protected:
    ConditionPtr BuildCondition() override;
};

} // namespace Verrin::Gestures
