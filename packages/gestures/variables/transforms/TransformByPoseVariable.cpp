/*
 * Composes a child pose with its parent on each evaluation and keeps the result in a member, so
 * that a reference can be returned. Both builders end in the same constructor, the one for a
 * PoseData parent by way of a conversion to PoseScale.
 */
#include "packages/gestures/variables/transforms/TransformByPoseVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/transforms/PoseDataToPoseScaleVariable.h"

namespace Verrin::Gestures {

TransformByPoseVariable::TransformByPoseVariable(VariablePtr<Common::PoseData> childPose,
                                                 VariablePtr<Common::PoseScale> parentPose)
    : _childPose(std::move(childPose)), _parentPose(std::move(parentPose)) {}

const Common::PoseData& TransformByPoseVariable::GetValue(const UserFrame& frame) {
    // Copied first: the parent may evaluate what the child refers into on another frame.
    const Common::PoseData child = Detail::Input(_childPose).GetValue(frame);
    // LocalToWorld fills the member in place, overwriting the previous result. A parent at (1, 0,
    // 0) with no rotation and scale 2 puts a child at (0, 0, 3) at (1, 0, 6).
    Detail::Input(_parentPose).GetValue(frame).LocalToWorld(child, _poseData);
    return _poseData;
}

std::shared_ptr<TransformByPoseVariable> TransformByPoseVariableExtensions::TransformedBy(
    VariableArgument<Common::PoseData> childPose, VariableArgument<Common::PoseScale> parentPose) {
    return std::make_shared<TransformByPoseVariable>(std::move(childPose).Take(), std::move(parentPose).Take());
}

std::shared_ptr<TransformByPoseVariable> TransformByPoseVariableExtensions::TransformedBy(
    VariableArgument<Common::PoseData> childPose, VariableArgument<Common::PoseData> parentPose) {
    // The converted parent selects the PoseScale overload, so this call does not recurse.
    return TransformedBy(std::move(childPose),
                         PoseDataToPoseScaleVariableExtensions::AsPoseScale(std::move(parentPose)));
}

} // namespace Verrin::Gestures
