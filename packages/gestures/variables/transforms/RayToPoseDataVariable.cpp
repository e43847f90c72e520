/*
 * Turns a ray into a pose record, with the rotation derived from the ray's direction.
 */
#include "packages/gestures/variables/transforms/RayToPoseDataVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

RayToPoseDataVariable::RayToPoseDataVariable(VariablePtr<Common::RayData> rayData) : _rayData(std::move(rayData)) {}

Common::PoseData RayToPoseDataVariable::Compute(const UserFrame& frame) {
    // A reference is enough here, since no other variable is evaluated before the result is built.
    const Common::RayData& rayData = Detail::Input(_rayData).GetValue(frame);
    return Common::PoseData(rayData.Origin, Engine::Quaternion::LookRotation(rayData.Direction));
}

} // namespace Verrin::Gestures
