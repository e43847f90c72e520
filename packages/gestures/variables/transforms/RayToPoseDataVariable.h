#pragma once
// A PoseData at the ray's origin looking along the ray (up as near to +y as it can be; the identity
// rotation for a zero direction), with zero velocities, tracked. Cached per frame.
#include "engine/math/Quaternion.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class RayToPoseDataVariable : public BaseVariable<Common::PoseData> {
public:
    explicit RayToPoseDataVariable(VariablePtr<Common::RayData> rayData);

protected:
    Common::PoseData Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::RayData> _rayData;
};

} // namespace Verrin::Gestures
