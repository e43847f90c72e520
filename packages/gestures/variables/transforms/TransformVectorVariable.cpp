/*
 * Maps an offset or velocity out of a parent's space or into it, rotating and scaling but never
 * translating. It follows the same pattern as the position transform: a flag set by the builders
 * chooses the way, and the rig from User stands in when no parent is given.
 */
#include "packages/gestures/variables/transforms/TransformVectorVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/user/User.h"

namespace Verrin::Gestures {

TransformVectorVariable::TransformVectorVariable(VariablePtr<Engine::Vector3> vector,
                                                 VariablePtr<Common::PoseScale> parentPose, bool inverse)
    : _vector(std::move(vector)), _parentPose(std::move(parentPose)), _inverse(inverse) {}

Engine::Vector3 TransformVectorVariable::Compute(const UserFrame& frame) {
    // Copied first: the parent may evaluate what the vector refers into on another frame.
    const Engine::Vector3 vector = Detail::Input(_vector).GetValue(frame);
    const Common::PoseScale& parent = Detail::Input(_parentPose).GetValue(frame);
    // Scale is a single number, so applying it after the rotation gives the same vector as
    // applying it before, apart from rounding.
    if (!_inverse) return (parent.Rotation * vector) * parent.Scale;
    if (parent.Scale == 0.0f) return Engine::Vector3::zero();
    // With no rotation and scale 2, the offset (0, 0, 4) becomes (0, 0, 2). This matches the
    // points (1, 0, 6) and (1, 0, 2), which a parent at (1, 0, 0) maps to (0, 0, 3) and (0, 0, 1).
    return (Engine::Quaternion::Inverse(parent.Rotation) * vector) * (1.0f / parent.Scale);
}

// Despite the parameter's name, its length matters: it is kept and multiplied by the parent's
// scale.
std::shared_ptr<TransformVectorVariable> TransformVectorVariableExtensions::ToWorld(
    VariableArgument<Engine::Vector3> direction, VariableArgument<Common::PoseScale> parentPose) {
    return std::make_shared<TransformVectorVariable>(std::move(direction).Take(), std::move(parentPose).Take(), false);
}

std::shared_ptr<TransformVectorVariable> TransformVectorVariableExtensions::ToWorld(
    VariableArgument<Engine::Vector3> direction) {
    return ToWorld(std::move(direction), User::PlaySpace());
}

std::shared_ptr<TransformVectorVariable> TransformVectorVariableExtensions::ToLocal(
    VariableArgument<Engine::Vector3> direction, VariableArgument<Common::PoseScale> parentPose) {
    return std::make_shared<TransformVectorVariable>(std::move(direction).Take(), std::move(parentPose).Take(), true);
}

std::shared_ptr<TransformVectorVariable> TransformVectorVariableExtensions::ToLocal(
    VariableArgument<Engine::Vector3> direction) {
    return ToLocal(std::move(direction), User::PlaySpace());
}

} // namespace Verrin::Gestures
