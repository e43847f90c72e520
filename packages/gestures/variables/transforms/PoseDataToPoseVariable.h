#pragma once
// A PoseData seen as a plain pose: its position and rotation are written into a buffer of this
// variable at every evaluation (nothing cached), and the reference handed out is to that buffer,
// valid until this variable is evaluated again.
#include "engine/math/Pose.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

class PoseDataToPoseVariable : public BaseRefVariable<Engine::Pose> {
public:
    explicit PoseDataToPoseVariable(VariablePtr<Common::PoseData> poseData);

    const Engine::Pose& GetValue(const UserFrame& frame) override;

private:
    VariablePtr<Common::PoseData> _poseData;
    Engine::Pose _pose;
};

} // namespace Verrin::Gestures
