/*
 * Process asks the subclass for its hand and publishes it as a constant.
 */
#include "packages/gestures/nodes/user/UserHandVariableNode.h"

#include "packages/gestures/Variable.h"

namespace Verrin::Gestures {

void UserHandVariableNode::Process() { HandOutput = Variable::ToConstantVariable(hand()); }

} // namespace Verrin::Gestures
