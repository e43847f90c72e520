#pragma once
// A ray from a PoseData: its Position as the origin, its Forward axis as the direction. Cached per frame.
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class PoseDataToRayVariable : public BaseVariable<Common::RayData> {
public:
    explicit PoseDataToRayVariable(VariablePtr<Common::PoseData> poseData);

protected:
    Common::RayData Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::PoseData> _poseData;
};

} // namespace Verrin::Gestures
