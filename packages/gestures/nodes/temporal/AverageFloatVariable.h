#pragma once
// "Temporal/Average (Float)": the mean of Value over the last Duration seconds (the rule language's
// AverageFloatVariable). The node shares its class name with that variable and lives in Gestures::Nodes.
#include <string>

#include "packages/gestures/nodes/temporal/AverageVariableNode.h"

namespace Verrin::Gestures::Nodes {

class AverageFloatVariable final : public AverageVariableNode<float> {
public:
    static constexpr const char* MenuPath = "Temporal/Average (Float)";
    std::string title() const { return "Average"; }

protected:
    VariablePtr<float> GetAverage() override;
};

} // namespace Verrin::Gestures::Nodes
