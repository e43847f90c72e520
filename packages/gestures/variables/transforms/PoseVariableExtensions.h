#pragma once
// The axes of a pose and a point ahead of it. Each axis is the matching unit direction turned by the
// pose's rotation (ToWorldDirection of a constant), so it is in the space the pose is given in;
// ExtendedForwardBy is the point distance metres along the forward axis from the pose's position.
#include <memory>

#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/variables/transforms/TransformDirectionVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

struct PoseVariableExtensions {
    static std::shared_ptr<TransformDirectionVariable> Right(VariableArgument<Common::PoseData> pose);
    static std::shared_ptr<TransformDirectionVariable> Up(VariableArgument<Common::PoseData> pose);
    static std::shared_ptr<TransformDirectionVariable> Forward(VariableArgument<Common::PoseData> pose);
    static std::shared_ptr<TransformDirectionVariable> Left(VariableArgument<Common::PoseData> pose);
    static std::shared_ptr<TransformDirectionVariable> Down(VariableArgument<Common::PoseData> pose);
    static std::shared_ptr<TransformDirectionVariable> Back(VariableArgument<Common::PoseData> pose);
    static VariablePtr<Common::Position> ExtendedForwardBy(VariableArgument<Common::PoseData> pose, float distance);
};

} // namespace Verrin::Gestures
