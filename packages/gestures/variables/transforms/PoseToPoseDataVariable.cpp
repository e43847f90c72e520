/*
 * Wraps a plain pose as pose data, rebuilding the member buffer from position and rotation on each
 * request so that no earlier value remains.
 */
#include "packages/gestures/variables/transforms/PoseToPoseDataVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PoseToPoseDataVariable::PoseToPoseDataVariable(VariablePtr<Engine::Pose> pose) : _pose(std::move(pose)) {}

const Common::PoseData& PoseToPoseDataVariable::GetValue(const UserFrame& frame) {
    const Engine::Pose& pose = Detail::Input(_pose).GetValue(frame);
    _poseData = Common::PoseData(pose.position, pose.rotation);
    return _poseData;
}

} // namespace Verrin::Gestures
