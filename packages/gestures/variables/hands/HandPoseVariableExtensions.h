#pragma once
// Builders over a hand's pose. The hand is a Hand variable or a plain Hand (Velocity, AngularVelocity
// and AverageVelocity take a plain one); every value is rig-local, as the frame stores the hands.
// AverageVelocity is the hand's mean velocity over the last duration seconds (AverageVelocity of its
// position as a vector).
//
// The palm lies 0.06 m along the hand's forward axis, its forward axis is the hand's downward axis,
// its velocities are the hand's and its LostTracking is always false.
#include <memory>

#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/windows/AverageVelocityVector3Variable.h"
#include "packages/gestures/variables/hands/HandPoseVariable.h"
#include "packages/gestures/variables/transforms/PoseAngularVelocityVariable.h"
#include "packages/gestures/variables/transforms/PosePositionVariable.h"
#include "packages/gestures/variables/transforms/PoseVelocityVariable.h"
#include "packages/gestures/variables/transforms/TransformByPoseVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

struct HandPoseVariableExtensions {
    static std::shared_ptr<HandPoseVariable> Pose(VariableArgument<Common::Hand> hand);
    static std::shared_ptr<PosePositionVariable> Position(VariableArgument<Common::Hand> hand);
    static std::shared_ptr<PoseVelocityVariable> Velocity(Common::Hand hand);
    static std::shared_ptr<PoseAngularVelocityVariable> AngularVelocity(Common::Hand hand);
    static std::shared_ptr<AverageVelocityVector3Variable> AverageVelocity(Common::Hand hand, float duration);
    static std::shared_ptr<TransformByPoseVariable> Palm(VariableArgument<Common::Hand> hand);
};

} // namespace Verrin::Gestures
