#pragma once
// "Temporal/Average (Vector3)": the mean of Value over the last Duration seconds (the rule language's
// AverageVector3Variable). The node shares its class name with that variable and lives in Gestures::Nodes.
#include "engine/math/Vector3.h"
#include "packages/gestures/nodes/temporal/AverageVariableNode.h"

namespace Verrin::Gestures::Nodes {

class AverageVector3Variable final : public AverageVariableNode<Engine::Vector3> {
public:
    static constexpr const char* MenuPath = "Temporal/Average (Vector3)";
    static constexpr const char* Title = "Average";

protected:
    VariablePtr<Engine::Vector3> GetAverage() override;
};

} // namespace Verrin::Gestures::Nodes
