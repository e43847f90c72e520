/*
 * Forwards each request to the pose variable and hands out one field of its result without copying
 * it.
 */
#include "packages/gestures/variables/transforms/PoseAngularVelocityVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PoseAngularVelocityVariable::PoseAngularVelocityVariable(VariablePtr<Common::PoseData> pose) : _pose(std::move(pose)) {}

const Common::Direction& PoseAngularVelocityVariable::GetValue(const UserFrame& frame) {
    // A caller comparing two frames must copy the first value before asking for the second.
    return Detail::Input(_pose).GetValue(frame).AngularVelocity;
}

std::shared_ptr<PoseAngularVelocityVariable> PoseAngularVelocityVariableExtensions::AngularVelocity(
    VariableArgument<Common::PoseData> pose) {
    return std::make_shared<PoseAngularVelocityVariable>(std::move(pose).Take());
}

} // namespace Verrin::Gestures
