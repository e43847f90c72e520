#pragma once
// A ray from a plain pose: its position as the origin, its forward axis as the direction. Cached per frame.
#include "engine/math/Pose.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class PoseToRayVariable : public BaseVariable<Common::RayData> {
public:
    explicit PoseToRayVariable(VariablePtr<Engine::Pose> pose);

protected:
    Common::RayData Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Pose> _pose;
};

} // namespace Verrin::Gestures
