/*
 * Combines position and forward axis into a ray returned by value, so the result refers to nothing
 * inside the pose data it was read from.
 */
#include "packages/gestures/variables/transforms/PoseDataToRayVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PoseDataToRayVariable::PoseDataToRayVariable(VariablePtr<Common::PoseData> poseData) : _poseData(std::move(poseData)) {}

Common::RayData PoseDataToRayVariable::Compute(const UserFrame& frame) {
    const Common::PoseData& poseData = Detail::Input(_poseData).GetValue(frame);
    return Common::RayData(poseData.Position, poseData.Forward());
}

} // namespace Verrin::Gestures
