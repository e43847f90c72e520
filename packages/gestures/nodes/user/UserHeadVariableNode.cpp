/*
 * Supplies the head's pose variable, from which UserPartVariableNode::Process derives the other
 * outputs.
 */
#include "packages/gestures/nodes/user/UserHeadVariableNode.h"

#include "packages/gestures/variables/user/User.h"

namespace Verrin::Gestures {

VariablePtr<Common::PoseData> UserHeadVariableNode::GetPose() { return User::Head(); }

} // namespace Verrin::Gestures
