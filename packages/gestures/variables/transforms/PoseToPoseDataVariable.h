#pragma once
// A plain pose seen as a PoseData with zero velocities, tracked: written into a buffer of this
// variable at every evaluation (nothing cached); the reference handed out is to that buffer, valid
// until this variable is evaluated again.
#include "engine/math/Pose.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

class PoseToPoseDataVariable : public BaseRefVariable<Common::PoseData> {
public:
    explicit PoseToPoseDataVariable(VariablePtr<Engine::Pose> pose);

    const Common::PoseData& GetValue(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Pose> _pose;
    Common::PoseData _poseData;
};

} // namespace Verrin::Gestures
