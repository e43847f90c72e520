/*
 * Builds one windowed minimum that feeds both outputs.
 */
#include "packages/gestures/nodes/temporal/MinTemporalFloatVariableNode.h"

#include <utility>

#include "packages/gestures/variables/windows/MinVariableExtensions.h"

namespace Verrin::Gestures {

void MinTemporalFloatVariableNode::Process() {
    auto min = MinVariableExtensions::Min(Value, Duration);
    // Must come before the move below, after which min may be empty.
    OffsetWhenReached = min->OffsetWhenReached();
    Min = std::move(min);
}

} // namespace Verrin::Gestures
