#include "packages/gestures/nodes/user/ArmSpanNode.h"

#include "packages/gestures/variables/User.h"

namespace Verrin::Gestures {

void ArmSpanNode::Process() { Span = User::Height(); }

} // namespace Verrin::Gestures
