#pragma once
// "Conditions/Compare": A against B by Function (GreaterThan a > b, LessThan a < b, Approximately:
// equal within Mathf::Approximately's tolerance). A and B take typed-in values. A Function outside
// the three values fails the compile with ArgumentOutOfRangeException.
#include <cstdint>

#include "engine/graphs/Port.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/conditions/ConditionNode.h"

namespace Verrin::Gestures {

enum class CompareFunction : int32_t { GreaterThan = 0, LessThan = 1, Approximately = 2 };

class CompareCondition final : public ConditionNode {
public:
    static constexpr const char* MenuPath = "Conditions/Compare";
    static constexpr const char* Title = "Compare Condition";

    VariablePtr<float> A;
    VariablePtr<float> B;
    CompareFunction Function = CompareFunction::GreaterThan;

    static void DeclarePorts(Engine::Graphs::PortTable& ports) {
        ports.Input("A", &CompareCondition::A).Input("B", &CompareCondition::B).Field("Function", &CompareCondition::Function);
    }

protected:
    ConditionPtr BuildCondition() override;
};

} // namespace Verrin::Gestures
