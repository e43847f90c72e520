/*
 * Reads the velocity field of a pose on a given frame, adding no copy and no cache of its own.
 */
#include "packages/gestures/variables/transforms/PoseVelocityVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PoseVelocityVariable::PoseVelocityVariable(VariablePtr<Common::PoseData> pose) : _pose(std::move(pose)) {}

const Common::Direction& PoseVelocityVariable::GetValue(const UserFrame& frame) {
    // The reference leads into the value the pose variable returned, so it is usable only as long
    // as that value is.
    return Detail::Input(_pose).GetValue(frame).Velocity;
}

std::shared_ptr<PoseVelocityVariable> PoseVelocityVariableExtensions::Velocity(
    VariableArgument<Common::PoseData> pose) {
    return std::make_shared<PoseVelocityVariable>(std::move(pose).Take());
}

} // namespace Verrin::Gestures
