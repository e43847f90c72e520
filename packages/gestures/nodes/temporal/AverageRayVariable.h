#pragma once
// "Temporal/Average (Ray)": the mean of Value over the last Duration seconds (the rule language's
// AverageRayVariable). The node shares its class name with that variable and lives in Gestures::Nodes.
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/nodes/temporal/AverageVariableNode.h"

namespace Verrin::Gestures::Nodes {

class AverageRayVariable final : public AverageVariableNode<Common::RayData> {
public:
    static constexpr const char* MenuPath = "Temporal/Average (Ray)";
    static constexpr const char* Title = "Average";

protected:
    VariablePtr<Common::RayData> GetAverage() override;
};

} // namespace Verrin::Gestures::Nodes
