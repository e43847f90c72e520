/*
 * Evaluates the pose variable on the frame and takes its position by value.
 */
#include "packages/gestures/variables/transforms/PosePositionVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PosePositionVariable::PosePositionVariable(VariablePtr<Common::PoseData> pose) : _pose(std::move(pose)) {}

Common::Position PosePositionVariable::Compute(const UserFrame& frame) {
    // Being a copy, the result does not change when the pose is later evaluated on another frame.
    return Detail::Input(_pose).GetValue(frame).Position;
}

std::shared_ptr<PosePositionVariable> PosePositionVariableExtensions::Position(
    VariableArgument<Common::PoseData> pose) {
    return std::make_shared<PosePositionVariable>(std::move(pose).Take());
}

} // namespace Verrin::Gestures
