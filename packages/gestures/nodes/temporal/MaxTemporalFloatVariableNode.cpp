/*
 * Builds one windowed maximum that feeds both outputs.
 */
#include "packages/gestures/nodes/temporal/MaxTemporalFloatVariableNode.h"

#include <utility>

#include "packages/gestures/variables/windows/MaxVariableExtensions.h"

namespace Verrin::Gestures {

void MaxTemporalFloatVariableNode::Process() {
    auto max = MaxVariableExtensions::Max(Value, Duration);
    // Must come before the move below, after which max may be empty.
    OffsetWhenReached = max->OffsetWhenReached();
    Max = std::move(max);
}

} // namespace Verrin::Gestures
