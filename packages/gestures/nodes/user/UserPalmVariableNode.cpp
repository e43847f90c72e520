/*
 * Supplies the palm's pose variable for the Hand input; UserPartVariableNode::Process derives the
 * other outputs from it.
 */
#include "packages/gestures/nodes/user/UserPalmVariableNode.h"

#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"

namespace Verrin::Gestures {

VariablePtr<Common::PoseData> UserPalmVariableNode::GetPose() { return HandPoseVariableExtensions::Palm(Hand); }

} // namespace Verrin::Gestures
