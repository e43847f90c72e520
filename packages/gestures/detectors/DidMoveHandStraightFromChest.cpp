#include "packages/gestures/detectors/DidMoveHandStraightFromChest.h"

#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/variables/CachedVariable.h"
#include "packages/gestures/variables/DirectionToVariable.h"
#include "packages/gestures/variables/HandExtendednessVariable.h"
#include "packages/gestures/variables/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/MinVariableExtensions.h"
#include "packages/gestures/variables/NormalizedVariableExtensions.h"
#include "packages/gestures/variables/PathStraightnessVariable.h"
#include "packages/gestures/variables/PositionDistanceVariable.h"
#include "packages/gestures/variables/User.h"

namespace Verrin::Gestures {

using Compare = FloatVariableCompareConditionExtensions;

ConditionPtr DidMoveHandStraightFromChest::BuildCondition() {
    const auto& chest = User::UpperChestPosition();
    const auto hand = HandPoseVariableExtensions::Position(_hand);

    _handExtendedness = CachedVariableExtensions::AsCached(HandExtendednessVariableExtensions::Extendedness(_hand));
    _handPathStraightnessRelativeToChest =
        CachedVariableExtensions::AsCached(PathStraightnessVariableExtensions::PathStraightness(
            NormalizedVariableExtensions::Normalized(Vector3DirectionToVariableExtensions::DirectionTo(chest, hand)),
            StraightnessWindow, StraightnessSensitivity));
    _handVelocity = CachedVariableExtensions::AsCached(HandPoseVariableExtensions::AverageVelocity(_hand, VelocityWindow));
    _minDistanceFromChest = CachedVariableExtensions::AsCached(
        MinVariableExtensions::Min(Vector3DistanceVariableExtensions::DistanceFrom(chest, hand), ChestWindow));

    return Condition::All({Compare::IsGreaterThan(_handExtendedness, MinExtendedness),
                           Compare::IsLessThan(_minDistanceFromChest, MaxDistanceFromChest)});
}

} // namespace Verrin::Gestures
