#include "packages/gestures/nodes/conditions/IsWithinRangeConditionNode.h"

#include <algorithm>

#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

ConditionPtr IsWithinRangeConditionNode::BuildCondition() {
    return Condition::Dynamic([range = Range, value = Value](const UserFrame& frame) {
        // Copied before the value is read, which may evaluate what the range reads.
        const Common::Range bounds = Detail::Input(range).GetValue(frame);
        const float v = Detail::Input(value).GetValue(frame);
        return std::min(bounds.min, bounds.max) < v && v < std::max(bounds.min, bounds.max);
    });
}

} // namespace Verrin::Gestures
