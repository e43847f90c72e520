/*
 * Builds variables over a tracked hand by nesting other variables: each builder starts from a
 * HandPoseVariable and wraps it in the one that extracts or transforms the wanted part. Palm
 * instead moves a fixed offset by the hand's pose and supplies the hand's velocities itself.
 */
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"

#include <utility>

#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/vectors/AsVector3VariableExtensions.h"
#include "packages/gestures/variables/windows/AverageVelocityVariableExtensions.h"
#include "packages/gestures/variables/DynamicVariable.h"

namespace Verrin::Gestures {

namespace {
// The palm relative to the hand: ahead along its forward axis, facing down out of the hand.
const Engine::Pose& PalmOffset() {
    // Pitching 90 degrees about x turns forward (0, 0, 1) into (0, -1, 0). The static is built
    // once, on first use.
    static const Engine::Pose offset({0.0f, 0.0f, 0.06f}, Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    return offset;
}
} // namespace

std::shared_ptr<HandPoseVariable> HandPoseVariableExtensions::Pose(VariableArgument<Common::Hand> hand) {
    return std::make_shared<HandPoseVariable>(std::move(hand).Take());
}

std::shared_ptr<PosePositionVariable> HandPoseVariableExtensions::Position(VariableArgument<Common::Hand> hand) {
    return PosePositionVariableExtensions::Position(Pose(std::move(hand)));
}

std::shared_ptr<PoseVelocityVariable> HandPoseVariableExtensions::Velocity(Common::Hand hand) {
    return PoseVelocityVariableExtensions::Velocity(Pose(hand));
}

std::shared_ptr<PoseAngularVelocityVariable> HandPoseVariableExtensions::AngularVelocity(Common::Hand hand) {
    return PoseAngularVelocityVariableExtensions::AngularVelocity(Pose(hand));
}

std::shared_ptr<AverageVelocityVector3Variable> HandPoseVariableExtensions::AverageVelocity(Common::Hand hand,
                                                                                          float duration) {
    // The window averages over vectors, so the position is converted before it is wrapped.
    return AverageVelocityVariableExtensions::AverageVelocity(AsVector3VariableExtensions::AsVector3(Position(hand)),
                                                              duration);
}

std::shared_ptr<TransformByPoseVariable> HandPoseVariableExtensions::Palm(VariableArgument<Common::Hand> hand) {
    // Used twice: the lambda copies the pointer, and only afterwards does the last call move it
    // away.
    std::shared_ptr<HandPoseVariable> pose = Pose(std::move(hand));
    // The offset carries the hand's velocities, which the transform copies through unchanged.
    auto offset = std::make_shared<DynamicVariable<Common::PoseData>>([pose](const UserFrame& frame) {
        const Common::PoseData& handPose = Detail::Input(pose).GetValue(frame);
        // Position and rotation are relative to the hand. An unrotated hand at (0, 1, 0) puts the
        // palm at (0, 1, 0.06).
        return Common::PoseData(PalmOffset().position, PalmOffset().rotation, handPose.Velocity,
                                handPose.AngularVelocity, false);
    });
    return TransformByPoseVariableExtensions::TransformedBy(std::move(offset), std::move(pose));
}

} // namespace Verrin::Gestures
