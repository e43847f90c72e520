/*
 * Process hands both output fields to one MinMax call, which fills them together.
 */
#include "packages/gestures/nodes/temporal/MinMaxTemporalVariableNode.h"

#include "packages/gestures/variables/windows/MinMaxFloatVariable.h"

namespace Verrin::Gestures {

void MinMaxTemporalVariableNode::Process() {
    MinMaxVariableExtensions::MinMax(Value, Duration, Min, Max);
}

} // namespace Verrin::Gestures
