/*
 * Composes the condition from existing variables: the hand's position, as a plain vector, is
 * measured against the chest plane, and that distance is compared with zero.
 */
#include "packages/gestures/nodes/conditions/HandIsInFrontOfUserConditionNode.h"

#include <memory>

#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/variables/vectors/AsVector3VariableExtensions.h"
#include "packages/gestures/variables/user/ChestPlaneVariable.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/vectors/PlaneDistanceVariable.h"

namespace Verrin::Gestures {

ConditionPtr HandIsInFrontOfUserConditionNode::BuildCondition() {
    auto distance = std::make_shared<PlaneDistanceVariable>(
        std::make_shared<ChestPlaneVariable>(),
        AsVector3VariableExtensions::AsVector3(VariablePtr<Common::Position>(HandPoseVariableExtensions::Position(Hand))));
    // The comparison is strict, so a hand exactly on the plane does not count: 0.02 passes, 0 and
    // -0.02 fail.
    return FloatVariableCompareConditionExtensions::IsGreaterThan(distance, 0.0f);
}

} // namespace Verrin::Gestures
