/*
 * Process builds the deviation variable from Value and Duration through the averaging helpers and
 * stores it in Deviation.
 */
#include "packages/gestures/nodes/temporal/StandardDeviationVariableNode.h"

#include "packages/gestures/variables/windows/AverageVariableExtensions.h"

namespace Verrin::Gestures {

void StandardDeviationVariableNode::Process() {
    Deviation = AverageVariableExtensions::StandardDeviation(Value, Duration);
}

} // namespace Verrin::Gestures
