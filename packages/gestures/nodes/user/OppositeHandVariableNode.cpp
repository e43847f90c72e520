/*
 * Process wraps the Hand input in a new OppositeHandVariable and publishes it as Opposite.
 */
#include "packages/gestures/nodes/user/OppositeHandVariableNode.h"

#include <memory>

#include "packages/gestures/variables/hands/OppositeHandVariable.h"

namespace Verrin::Gestures {

void OppositeHandVariableNode::Process() { Opposite = std::make_shared<OppositeHandVariable>(Hand); }

} // namespace Verrin::Gestures
