#pragma once
// A child pose, given relative to a parent PoseScale {P, R, s}, expressed in the space the parent is
// given in: position P + R × (child position × s), rotation R × child rotation; the child's velocities
// and LostTracking are copied unchanged, however the parent moves. Written into a buffer of this
// variable at every evaluation (nothing cached); the reference handed out is to that buffer, valid
// until this variable is evaluated again. The child is read before the parent.
//
// A PoseData parent is taken with scale 1 (AsPoseScale).
#include <memory>

#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/gestures/variables/BaseRefVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class TransformByPoseVariable : public BaseRefVariable<Common::PoseData> {
public:
    TransformByPoseVariable(VariablePtr<Common::PoseData> childPose, VariablePtr<Common::PoseScale> parentPose);

    const Common::PoseData& GetValue(const UserFrame& frame) override;

private:
    VariablePtr<Common::PoseData> _childPose;
    VariablePtr<Common::PoseScale> _parentPose;
    Common::PoseData _poseData;
};

struct TransformByPoseVariableExtensions {
    static std::shared_ptr<TransformByPoseVariable> TransformedBy(VariableArgument<Common::PoseData> childPose,
                                                                  VariableArgument<Common::PoseScale> parentPose);
    static std::shared_ptr<TransformByPoseVariable> TransformedBy(VariableArgument<Common::PoseData> childPose,
                                                                  VariableArgument<Common::PoseData> parentPose);
};

} // namespace Verrin::Gestures
