/*
 * Builds a condition that asks whether the frame has hand-tracking data attached.
 */
#include "packages/gestures/nodes/conditions/IsHandTrackingConditionNode.h"

#include "packages/gestures/UserHandTrackingFrame.h"
#include "packages/gestures/UserHistoryExtensions.h"
#include "packages/gestures/conditions/Condition.h"

namespace Verrin::Gestures {

const UserFramePredicate& IsHandTrackingConditionNode::SharedPredicate() {
    // A function-local static is initialised once and lives until program exit, so the returned
    // reference stays valid; capturing nothing lets all nodes share it.
    static const UserFramePredicate predicate = [](const UserFrame& frame) {
        return AdditionalFrameDataExtensions::HasAdditionalData<UserHandTrackingFrame>(frame);
    };
    return predicate;
}

ConditionPtr IsHandTrackingConditionNode::BuildCondition() { return Condition::Dynamic(SharedPredicate()); }

} // namespace Verrin::Gestures
