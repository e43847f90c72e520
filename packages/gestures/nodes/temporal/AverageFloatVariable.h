#pragma once
// "Temporal/Average (Float)": the mean of Value over the last Duration seconds (the rule language's
// AverageFloatVariable). The node shares its class name with that variable and lives in Gestures::Nodes.
#include "packages/gestures/nodes/temporal/AverageVariableNode.h"

namespace Verrin::Gestures::Nodes {

class AverageFloatVariable final : public AverageVariableNode<float> {
public:
    static constexpr const char* MenuPath = "Temporal/Average (Float)";
    static constexpr const char* Title = "Average";

protected:
    VariablePtr<float> GetAverage() override;
};

} // namespace Verrin::Gestures::Nodes
