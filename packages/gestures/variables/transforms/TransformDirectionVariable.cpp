/*
 * Rotates a direction by a parent's rotation or by its inverse, depending on a flag fixed at
 * construction. The four builders differ only in that flag and in where the rotation comes from:
 * the caller, or the rig through User. Those without a parent forward to those with one, so each
 * flag value is set in a single place.
 */
#include "packages/gestures/variables/transforms/TransformDirectionVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/transforms/PoseScaleVariableExtensions.h"
#include "packages/gestures/variables/user/User.h"

namespace Verrin::Gestures {

TransformDirectionVariable::TransformDirectionVariable(VariablePtr<Common::Direction> direction,
                                                       VariablePtr<Engine::Quaternion> parentRotation, bool inverse)
    : _direction(std::move(direction)), _parentRotation(std::move(parentRotation)), _inverse(inverse) {}

Common::Direction TransformDirectionVariable::Compute(const UserFrame& frame) {
    // Copied first: the rotation may evaluate what the direction refers into on another frame.
    const Common::Direction direction = Detail::Input(_direction).GetValue(frame);
    const Engine::Quaternion& rotation = Detail::Input(_parentRotation).GetValue(frame);
    // The inverse undoes the plain turn. If the rotation takes (0, 0, 1) to (1, 0, 0), the plain
    // branch returns (1, 0, 0) for (0, 0, 1), and the inverse branch returns (0, 0, 1) for (1, 0,
    // 0).
    return (_inverse ? Engine::Quaternion::Inverse(rotation) : rotation) * direction;
}

namespace {
// Asking for PlaySpace makes User's whole shared set if it does not exist yet, so this must not be
// called while that set is being constructed.
VariablePtr<Engine::Quaternion> PlaySpaceRotation() { return PoseScaleVariableExtensions::Rotation(User::PlaySpace()); }
} // namespace

std::shared_ptr<TransformDirectionVariable> TransformDirectionVariableExtensions::ToWorldDirection(
    VariableArgument<Common::Direction> direction, VariableArgument<Engine::Quaternion> parentRotation) {
    return std::make_shared<TransformDirectionVariable>(std::move(direction).Take(), std::move(parentRotation).Take(),
                                                        false);
}

std::shared_ptr<TransformDirectionVariable> TransformDirectionVariableExtensions::ToWorldDirection(
    VariableArgument<Common::Direction> direction) {
    // Only the rig's rotation is passed on; its position and scale have no effect on a direction.
    return ToWorldDirection(std::move(direction), PlaySpaceRotation());
}

std::shared_ptr<TransformDirectionVariable> TransformDirectionVariableExtensions::ToLocalDirection(
    VariableArgument<Common::Direction> direction, VariableArgument<Engine::Quaternion> parentRotation) {
    return std::make_shared<TransformDirectionVariable>(std::move(direction).Take(), std::move(parentRotation).Take(),
                                                        true);
}

std::shared_ptr<TransformDirectionVariable> TransformDirectionVariableExtensions::ToLocalDirection(
    VariableArgument<Common::Direction> direction) {
    return ToLocalDirection(std::move(direction), PlaySpaceRotation());
}

} // namespace Verrin::Gestures
