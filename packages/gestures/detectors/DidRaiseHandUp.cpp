/*
 * Builds a condition for one hand out of a raised amount and a palm direction. The raised amount
 * is created once and feeds the present-value test, the two window extremes and the least
 * velocity, so those tests all judge the same quantity. The members are filled first because the
 * comparisons below take them as input.
 */
#include "packages/gestures/detectors/DidRaiseHandUp.h"

#include "packages/common/transforms/Direction.h"
#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/variables/vectors/DirectionSimilarityVariable.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/hands/HandRaisedAmountVariable.h"
#include "packages/gestures/variables/windows/MaxVariableExtensions.h"
#include "packages/gestures/variables/windows/MinVariableExtensions.h"
#include "packages/gestures/variables/windows/MinVelocityFloatVariable.h"
#include "packages/gestures/variables/transforms/PoseVariableExtensions.h"

namespace Verrin::Gestures {

using Compare = FloatVariableCompareConditionExtensions;

ConditionPtr DidRaiseHandUp::BuildCondition() {
    const VariablePtr<float> raised = HandRaisedAmountVariableExtensions::RaisedAmount(_hand);

    // A low minimum shows that the hand came up recently: going from 0.1 to 0.6 within the window
    // passes, while a hand held at 0.6 throughout gives 0.6 and fails the limit of 0.2.
    _handRaisedAmountMin = MinVariableExtensions::Min(raised, RaiseWindow);
    _handRaisedAmountMax = MaxVariableExtensions::Max(raised, RaiseWindow);
    // A hand that only rises during the window has no negative rate and is not yet accepted; a
    // slip from 0.60 to 0.58 between two frames is enough.
    _minVelocity = MinVelocityVariable::MinVelocity(raised, VelocityWindow);
    _handPalmUpSimilarity = Vector3SimilarityVariableExtensions::SimilarityTo(
        PoseVariableExtensions::Forward(HandPoseVariableExtensions::Palm(_hand)), Common::Direction::up());

    return Condition::All({Compare::IsGreaterThan(raised, MinRaisedAmount),
                           Compare::IsGreaterThan(_handPalmUpSimilarity, MinPalmUpSimilarity),
                           Compare::IsLessThan(_handRaisedAmountMin, MaxLowRaisedAmount),
                           Compare::IsGreaterThan(_handRaisedAmountMax, MinRaisedAmount),
                           Compare::IsLessThan(_minVelocity, 0.0f)});
}

} // namespace Verrin::Gestures
