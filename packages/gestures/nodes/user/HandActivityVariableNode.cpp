/*
 * Process wraps the Hand input in a new HandActivityVariable and publishes it as Activity.
 */
#include "packages/gestures/nodes/user/HandActivityVariableNode.h"

#include <memory>

#include "packages/gestures/variables/hands/HandActivityVariable.h"

namespace Verrin::Gestures {

void HandActivityVariableNode::Process() { Activity = std::make_shared<HandActivityVariable>(Hand); }

} // namespace Verrin::Gestures
