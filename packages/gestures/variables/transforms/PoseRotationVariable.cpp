/*
 * Passes the frame to the pose variable and exposes the rotation inside its result.
 */
#include "packages/gestures/variables/transforms/PoseRotationVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PoseRotationVariable::PoseRotationVariable(VariablePtr<Common::PoseData> pose) : _pose(std::move(pose)) {}

const Engine::Quaternion& PoseRotationVariable::GetValue(const UserFrame& frame) {
    // No copy is made, so a caller that needs the value beyond the next evaluation must copy it.
    return Detail::Input(_pose).GetValue(frame).Rotation;
}

std::shared_ptr<PoseRotationVariable> PoseRotationVariableExtensions::Rotation(
    VariableArgument<Common::PoseData> pose) {
    return std::make_shared<PoseRotationVariable>(std::move(pose).Take());
}

} // namespace Verrin::Gestures
