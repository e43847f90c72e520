#pragma once
// The ray of the mean origin and the mean direction of the input over the window of `duration`
// seconds that ends at the evaluated frame. The mean direction is not normalised. The all-zero ray
// for an empty window.
//
// The duration is read on the evaluated frame before the window is walked.
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class AverageRayVariable : public BaseVariable<Common::RayData> {
public:
    AverageRayVariable(VariablePtr<Common::RayData> variable, VariablePtr<float> duration);

protected:
    Common::RayData Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::RayData> _variable;
    VariablePtr<float> _duration;
};

} // namespace Verrin::Gestures
