/*
 * Process puts the shared height variable on Span without scaling it.
 */
#include "packages/gestures/nodes/user/ArmSpanNode.h"

#include "packages/gestures/variables/user/User.h"

namespace Verrin::Gestures {

void ArmSpanNode::Process() { Span = User::Height(); }

} // namespace Verrin::Gestures
