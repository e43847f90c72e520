/*
 * Copies the two shared parts of a pose into a PoseScale member that starts as the identity, and
 * hands out a reference to it.
 */
#include "packages/gestures/variables/transforms/PoseDataToPoseScaleVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PoseDataToPoseScaleVariable::PoseDataToPoseScaleVariable(VariablePtr<Common::PoseData> poseData)
    : _poseData(std::move(poseData)) {}

const Common::PoseScale& PoseDataToPoseScaleVariable::GetValue(const UserFrame& frame) {
    const Common::PoseData& poseData = Detail::Input(_poseData).GetValue(frame);
    // Assigned field by field so that the scale set at construction stays untouched.
    _poseScale.Position = poseData.Position;
    _poseScale.Rotation = poseData.Rotation;
    return _poseScale;
}

std::shared_ptr<PoseDataToPoseScaleVariable> PoseDataToPoseScaleVariableExtensions::AsPoseScale(
    VariableArgument<Common::PoseData> poseData) {
    return std::make_shared<PoseDataToPoseScaleVariable>(std::move(poseData).Take());
}

} // namespace Verrin::Gestures
