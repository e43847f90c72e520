/*
 * Process takes no input and replaces Plane with a new HandsMirrorPlaneVariable each time it runs.
 */
#include "packages/gestures/nodes/user/HandsMirrorPlaneVariableNode.h"

#include <memory>

#include "packages/gestures/variables/hands/HandsMirrorPlaneVariable.h"

namespace Verrin::Gestures {

void HandsMirrorPlaneVariableNode::Process() { Plane = std::make_shared<HandsMirrorPlaneVariable>(); }

} // namespace Verrin::Gestures
