/*
 * Process builds the windowed peak-velocity variable from Value and Duration and assigns it to
 * Max.
 */
#include "packages/gestures/nodes/temporal/MaxVelocityFloatVariableNode.h"

#include "packages/gestures/variables/windows/MaxVelocityVariableExtensions.h"

namespace Verrin::Gestures {

void MaxVelocityFloatVariableNode::Process() {
    Max = MaxVelocityVariableExtensions::MaxVelocity(Value, Duration);
}

} // namespace Verrin::Gestures
