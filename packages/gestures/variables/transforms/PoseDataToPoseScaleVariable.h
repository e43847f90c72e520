#pragma once
// A PoseData seen as a PoseScale of scale 1: its position and rotation are written into a buffer of
// this variable at every evaluation (nothing cached) whose scale is never written, so it always
// reports 1. The reference handed out is to that buffer, valid until this variable is evaluated again.
#include <memory>

#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/gestures/variables/BaseRefVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class PoseDataToPoseScaleVariable : public BaseRefVariable<Common::PoseScale> {
public:
    explicit PoseDataToPoseScaleVariable(VariablePtr<Common::PoseData> poseData);

    const Common::PoseScale& GetValue(const UserFrame& frame) override;

private:
    VariablePtr<Common::PoseData> _poseData;
    Common::PoseScale _poseScale = Common::PoseScale::Identity();
};

struct PoseDataToPoseScaleVariableExtensions {
    static std::shared_ptr<PoseDataToPoseScaleVariable> AsPoseScale(VariableArgument<Common::PoseData> poseData);
};

} // namespace Verrin::Gestures
