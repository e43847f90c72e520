/*
 * Builds a condition that reads the pose on evaluation and negates its lost-tracking flag.
 */
#include "packages/gestures/nodes/conditions/IsTrackingConditionNode.h"

#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

ConditionPtr IsTrackingConditionNode::BuildCondition() {
    // Copying Pose into the lambda avoids capturing the node itself.
    return Condition::Dynamic([pose = Pose](const UserFrame& frame) { return !Detail::Input(pose).GetValue(frame).LostTracking; });
}

} // namespace Verrin::Gestures
