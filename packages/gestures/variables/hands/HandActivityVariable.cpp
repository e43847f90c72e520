/*
 * Scores how actively a hand is used by adding gaze, raised and palm scores. The hand is evaluated
 * first, since it selects both the pose and the raised amount.
 */
#include "packages/gestures/variables/hands/HandActivityVariable.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/UserDataUtils.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"

namespace Verrin::Gestures {

namespace {
// 1 within the range's start, 0 beyond its end, linear between.
float AngleScore(Common::Range range, Common::Direction axis, Common::Position from, Common::Position to) {
    // With the range 20 to 90, an angle of 55 gives 1 - 35/70 = 0.5.
    const float angle = Common::Direction::Angle(axis, Common::Direction::BetweenNormalized(from, to));
    return 1.0f - Common::InverseLerp(range, angle);
}
} // namespace

// Palm receives the member, as the parameter has been moved from; _hand must therefore stay
// declared before _palm.
HandActivityVariable::HandActivityVariable(VariablePtr<Common::Hand> hand)
    : _hand(std::move(hand)), _palm(HandPoseVariableExtensions::Palm(_hand)) {}

float HandActivityVariable::Compute(const UserFrame& frame) {
    const Common::Hand hand = Detail::Input(_hand).GetValue(frame);
    const Common::PoseData& handPose = UserDataUtils::GetHandPose(frame, hand);
    // Returns before the palm is evaluated.
    if (handPose.LostTracking) return 0.0f;

    const Common::PoseData& head = frame.LocalHead;
    const float gaze = AngleScore(_headGazeAngleRange, head.Forward(), head.Position, handPose.Position);
    // A raised amount of 0.3 gives 0.6; from 0.5 up the score is 1.
    const float raised = Engine::Mathf::Clamp01(2.0f * UserDataUtils::GetHandRaisedAmount(frame, hand));
    const Common::PoseData& palm = Detail::Input(_palm).GetValue(frame);
    const float palmFacing = AngleScore(_headGazeAngleRange, palm.Forward(), palm.Position, head.Position);
    return gaze + raised + 0.5f * palmFacing;
}

} // namespace Verrin::Gestures
