/*
 * Assembles four variables for one hand and a condition over two of them. The members that tools
 * read are the same ones handed to the comparisons, so the numbers shown and the decision come
 * from the same sources. BuildCondition must therefore set the members before it composes the
 * condition.
 */
#include "packages/gestures/detectors/DidMoveHandStraightFromChest.h"

#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/variables/CachedVariable.h"
#include "packages/gestures/variables/vectors/DirectionToVariable.h"
#include "packages/gestures/variables/hands/HandExtendednessVariable.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/windows/MinVariableExtensions.h"
#include "packages/gestures/variables/vectors/NormalizedVariableExtensions.h"
#include "packages/gestures/variables/windows/PathStraightnessVariable.h"
#include "packages/gestures/variables/vectors/PositionDistanceVariable.h"
#include "packages/gestures/variables/user/User.h"

namespace Verrin::Gestures {

using Compare = FloatVariableCompareConditionExtensions;

ConditionPtr DidMoveHandStraightFromChest::BuildCondition() {
    const auto& chest = User::UpperChestPosition();
    const auto hand = HandPoseVariableExtensions::Position(_hand);

    _handExtendedness = CachedVariableExtensions::AsCached(HandExtendednessVariableExtensions::Extendedness(_hand));
    // Normalizing drops the distance from the chest, so the path followed is that of the direction
    // alone: a hand moving straight away from the chest keeps nearly the same direction.
    _handPathStraightnessRelativeToChest =
        CachedVariableExtensions::AsCached(PathStraightnessVariableExtensions::PathStraightness(
            NormalizedVariableExtensions::Normalized(Vector3DirectionToVariableExtensions::DirectionTo(chest, hand)),
            StraightnessWindow, StraightnessSensitivity));
    _handVelocity = CachedVariableExtensions::AsCached(HandPoseVariableExtensions::AverageVelocity(_hand, VelocityWindow));
    // The minimum remembers that the hand was near after it has left: a hand that goes from 0.2 m
    // to 0.6 m within the window still gives 0.2, below the limit of 0.3.
    _minDistanceFromChest = CachedVariableExtensions::AsCached(
        MinVariableExtensions::Min(Vector3DistanceVariableExtensions::DistanceFrom(chest, hand), ChestWindow));

    // The two tests look at different times, extendedness at the present and distance at the
    // recent past; together they describe a movement without measuring its speed.
    return Condition::All({Compare::IsGreaterThan(_handExtendedness, MinExtendedness),
                           Compare::IsLessThan(_minDistanceFromChest, MaxDistanceFromChest)});
}

} // namespace Verrin::Gestures
