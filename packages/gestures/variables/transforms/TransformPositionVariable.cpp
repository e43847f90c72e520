/*
 * Maps a point out of a parent's space or into it, with the choice fixed by a flag at
 * construction. Going out is left to PoseScale itself, while going in is worked out here as the
 * reverse steps. The builders set the flag, and those without a parent supply the rig from User.
 */
#include "packages/gestures/variables/transforms/TransformPositionVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/user/User.h"

namespace Verrin::Gestures {

TransformPositionVariable::TransformPositionVariable(VariablePtr<Common::Position> position,
                                                     VariablePtr<Common::PoseScale> parentPose, bool inverse)
    : _position(std::move(position)), _parentPose(std::move(parentPose)), _inverse(inverse) {}

Common::Position TransformPositionVariable::Compute(const UserFrame& frame) {
    // Copied first: the parent may evaluate what the position refers into on another frame.
    const Engine::Vector3 position = Detail::Input(_position).GetValue(frame);
    const Common::PoseScale& parent = Detail::Input(_parentPose).GetValue(frame);
    if (!_inverse) return parent.TransformPoint(position);
    // The zero case avoids dividing by zero: a factor of 0 brings any finite offset to the zero
    // position.
    const float inverseScale = parent.Scale == 0.0f ? 0.0f : 1.0f / parent.Scale;
    // The steps undo the outward transform in reverse order, so the subtraction must come before
    // the rotation. For a parent at (1, 0, 0) with no rotation and scale 2, the point (1, 0, 6)
    // becomes the offset (0, 0, 6) and then (0, 0, 3).
    return (Engine::Quaternion::Inverse(parent.Rotation) * (position - parent.Position.AsVector3())) * inverseScale;
}

std::shared_ptr<TransformPositionVariable> TransformPositionVariableExtensions::ToWorldPosition(
    VariableArgument<Common::Position> position, VariableArgument<Common::PoseScale> parentPose) {
    return std::make_shared<TransformPositionVariable>(std::move(position).Take(), std::move(parentPose).Take(), false);
}

std::shared_ptr<TransformPositionVariable> TransformPositionVariableExtensions::ToWorldPosition(
    VariableArgument<Common::Position> position) {
    return ToWorldPosition(std::move(position), User::PlaySpace());
}

std::shared_ptr<TransformPositionVariable> TransformPositionVariableExtensions::ToLocalPosition(
    VariableArgument<Common::Position> position, VariableArgument<Common::PoseScale> parentPose) {
    return std::make_shared<TransformPositionVariable>(std::move(position).Take(), std::move(parentPose).Take(), true);
}

std::shared_ptr<TransformPositionVariable> TransformPositionVariableExtensions::ToLocalPosition(
    VariableArgument<Common::Position> position) {
    return ToLocalPosition(std::move(position), User::PlaySpace());
}

} // namespace Verrin::Gestures
