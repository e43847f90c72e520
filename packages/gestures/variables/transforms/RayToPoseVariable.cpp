/*
 * Turns a ray into a position and a rotation, without the velocities or tracking state of a
 * PoseData.
 */
#include "packages/gestures/variables/transforms/RayToPoseVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

RayToPoseVariable::RayToPoseVariable(VariablePtr<Common::RayData> rayData) : _rayData(std::move(rayData)) {}

Engine::Pose RayToPoseVariable::Compute(const UserFrame& frame) {
    // One evaluation supplies both origin and direction, so the two belong together.
    const Common::RayData& rayData = Detail::Input(_rayData).GetValue(frame);
    return Engine::Pose(rayData.Origin, Engine::Quaternion::LookRotation(rayData.Direction));
}

} // namespace Verrin::Gestures
