#pragma once
// "Conditions/Suddenly Stopped" (titled "Value Suddenly Stopped"): |Value| is below MinValue on the
// judged frame, and Value exceeded MaxValue within the last Duration seconds (its maximum over that
// window is greater), judged in that order. MinValue, MaxValue and Duration take typed-in values.
#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/conditions/ConditionNode.h"

namespace Verrin::Gestures {

class SuddenlyStoppedConditionNode final : public ConditionNode {
public:
    static constexpr const char* MenuPath = "Conditions/Suddenly Stopped";
    static constexpr const char* Title = "Value Suddenly Stopped";

    VariablePtr<float> Value;
    VariablePtr<float> MinValue;
    VariablePtr<float> MaxValue;
    VariablePtr<float> Duration;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        using N = SuddenlyStoppedConditionNode;
        ports.Input("Value", &N::Value)
            .Input("MinValue", &N::MinValue, {.displayName = "Min Value"})
            .Input("MaxValue", &N::MaxValue, {.displayName = "Max Value"})
            .Input("Duration", &N::Duration);
    }

protected:
    ConditionPtr BuildCondition() override;
};

} // namespace Verrin::Gestures
