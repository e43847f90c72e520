/*
 * Process builds the windowed velocity variable from the two inputs and assigns it to the Average
 * output.
 */
#include "packages/gestures/nodes/temporal/AverageVelocityFloatVariableNode.h"

#include "packages/gestures/variables/windows/AverageVelocityVariableExtensions.h"

namespace Verrin::Gestures {

void AverageVelocityFloatVariableNode::Process() {
    Average = AverageVelocityVariableExtensions::AverageVelocity(Value, Duration);
}

} // namespace Verrin::Gestures
