#pragma once
// A plain pose at the ray's origin looking along the ray (up as near to +y as it can be; the
// identity rotation for a zero direction). Cached per frame.
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class RayToPoseVariable : public BaseVariable<Engine::Pose> {
public:
    explicit RayToPoseVariable(VariablePtr<Common::RayData> rayData);

protected:
    Engine::Pose Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::RayData> _rayData;
};

} // namespace Verrin::Gestures
