/*
 * Wires variable graphs from a pose: no frame is passed in here, so values only appear when the
 * returned variable is evaluated. The six axis builders share one helper, which turns a fixed
 * direction by the pose's rotation. The point ahead reuses the forward axis builder and joins it
 * to the pose's position with vector arithmetic.
 */
#include "packages/gestures/variables/transforms/PoseVariableExtensions.h"

#include <utility>

#include "packages/gestures/variables/arithmetic/AddVariableExtensions.h"
#include "packages/gestures/variables/vectors/AsVector3VariableExtensions.h"
#include "packages/gestures/variables/arithmetic/MultiplyVariableExtensions.h"
#include "packages/gestures/variables/transforms/PosePositionVariable.h"
#include "packages/gestures/variables/transforms/PoseRotationVariable.h"

namespace Verrin::Gestures {

namespace {
// Passing the rotation selects the two-argument ToWorldDirection. The one-argument overload would
// take the rig's rotation from User, whose shared set itself calls Forward while it is being made.
std::shared_ptr<TransformDirectionVariable> Axis(VariableArgument<Common::PoseData> pose, Common::Direction axis) {
    return TransformDirectionVariableExtensions::ToWorldDirection(
        axis, PoseRotationVariableExtensions::Rotation(std::move(pose)));
}
} // namespace

std::shared_ptr<TransformDirectionVariable> PoseVariableExtensions::Right(VariableArgument<Common::PoseData> pose) {
    return Axis(std::move(pose), Common::Direction::right());
}
std::shared_ptr<TransformDirectionVariable> PoseVariableExtensions::Up(VariableArgument<Common::PoseData> pose) {
    return Axis(std::move(pose), Common::Direction::up());
}
std::shared_ptr<TransformDirectionVariable> PoseVariableExtensions::Forward(VariableArgument<Common::PoseData> pose) {
    return Axis(std::move(pose), Common::Direction::forward());
}
std::shared_ptr<TransformDirectionVariable> PoseVariableExtensions::Left(VariableArgument<Common::PoseData> pose) {
    return Axis(std::move(pose), Common::Direction::left());
}
std::shared_ptr<TransformDirectionVariable> PoseVariableExtensions::Down(VariableArgument<Common::PoseData> pose) {
    return Axis(std::move(pose), Common::Direction::down());
}
std::shared_ptr<TransformDirectionVariable> PoseVariableExtensions::Back(VariableArgument<Common::PoseData> pose) {
    return Axis(std::move(pose), Common::Direction::backward());
}

VariablePtr<Common::Position> PoseVariableExtensions::ExtendedForwardBy(VariableArgument<Common::PoseData> pose,
                                                                        float distance) {
    // Taken once, because the position and the forward axis must both be built on the same pose
    // variable.
    const VariablePtr<Common::PoseData> poseVariable = std::move(pose).Take();
    const VariablePtr<Engine::Vector3> position =
        AsVector3VariableExtensions::AsVector3(PosePositionVariableExtensions::Position(poseVariable));
    const VariablePtr<Engine::Vector3> forward = AsVector3VariableExtensions::AsVector3(Forward(poseVariable));
    // With the pose at (0, 1, 0), a forward axis of (0, 0, 1) and distance 2, ahead is (0, 0, 2)
    // and the result (0, 1, 2). A negative distance gives a point behind the pose.
    const VariablePtr<Engine::Vector3> ahead = MultiplyVariableExtensions::MultipliedBy(forward, distance);
    return AsVector3VariableExtensions::AsPosition(AddVariableExtensions::Plus(position, ahead));
}

} // namespace Verrin::Gestures
