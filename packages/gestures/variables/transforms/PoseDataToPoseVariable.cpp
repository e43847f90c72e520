/*
 * Converts the pose data on every request and returns the result by reference.
 */
#include "packages/gestures/variables/transforms/PoseDataToPoseVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PoseDataToPoseVariable::PoseDataToPoseVariable(VariablePtr<Common::PoseData> poseData)
    : _poseData(std::move(poseData)) {}

const Engine::Pose& PoseDataToPoseVariable::GetValue(const UserFrame& frame) {
    const Common::PoseData& poseData = Detail::Input(_poseData).GetValue(frame);
    // Stored in a member because a reference to a local would dangle after the return.
    _pose = Engine::Pose(poseData.Position, poseData.Rotation);
    return _pose;
}

} // namespace Verrin::Gestures
