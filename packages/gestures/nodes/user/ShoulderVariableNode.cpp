/*
 * Process wraps the Hand input in a new ShoulderPositionVariable and publishes it as Position.
 */
#include "packages/gestures/nodes/user/ShoulderVariableNode.h"

#include <memory>

#include "packages/gestures/variables/hands/ShoulderPositionVariable.h"

namespace Verrin::Gestures {

void ShoulderVariableNode::Process() { Position = std::make_shared<ShoulderPositionVariable>(Hand); }

} // namespace Verrin::Gestures
