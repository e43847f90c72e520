/*
 * Fills the five outputs of a tracked-part node from the single pose variable its subclass
 * supplies through GetPose.
 */
#include "packages/gestures/nodes/user/UserPartVariableNode.h"

#include "packages/gestures/variables/transforms/PoseAngularVelocityVariable.h"
#include "packages/gestures/variables/transforms/PosePositionVariable.h"
#include "packages/gestures/variables/transforms/PoseRotationVariable.h"
#include "packages/gestures/variables/transforms/PoseVelocityVariable.h"

namespace Verrin::Gestures {

void UserPartVariableNode::Process() {
    // Must come first: the four outputs below are built from Pose, and would otherwise use its
    // previous value.
    Pose = GetPose();
    Position = PosePositionVariableExtensions::Position(Pose);
    Rotation = PoseRotationVariableExtensions::Rotation(Pose);
    Velocity = PoseVelocityVariableExtensions::Velocity(Pose);
    AngularVelocity = PoseAngularVelocityVariableExtensions::AngularVelocity(Pose);
}

} // namespace Verrin::Gestures
