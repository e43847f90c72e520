/*
 * Process publishes the variable returned by User::Gaze as the Direction output.
 */
#include "packages/gestures/nodes/user/UserGazeVariableNode.h"

#include "packages/gestures/variables/user/User.h"

namespace Verrin::Gestures {

void UserGazeVariableNode::Process() { Direction = User::Gaze(); }

} // namespace Verrin::Gestures
