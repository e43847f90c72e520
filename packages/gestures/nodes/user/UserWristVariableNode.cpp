/*
 * Supplies the hand's pose variable for the Hand input; UserPartVariableNode::Process derives the
 * other outputs from it.
 */
#include "packages/gestures/nodes/user/UserWristVariableNode.h"

#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"

namespace Verrin::Gestures {

VariablePtr<Common::PoseData> UserWristVariableNode::GetPose() { return HandPoseVariableExtensions::Pose(Hand); }

} // namespace Verrin::Gestures
