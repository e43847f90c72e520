/*
 * Turns a pose into a ray by value, so the ray keeps no reference to the pose and needs only one
 * read of it.
 */
#include "packages/gestures/variables/transforms/PoseToRayVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PoseToRayVariable::PoseToRayVariable(VariablePtr<Engine::Pose> pose) : _pose(std::move(pose)) {}

Common::RayData PoseToRayVariable::Compute(const UserFrame& frame) {
    const Engine::Pose& pose = Detail::Input(_pose).GetValue(frame);
    return Common::RayData(pose.position, pose.forward());
}

} // namespace Verrin::Gestures
