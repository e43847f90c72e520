/*
 * Selects a hand's pose from the frame.
 */
#include "packages/gestures/variables/hands/HandPoseVariable.h"

#include <utility>

#include "packages/gestures/UserFrameExtensions.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

HandPoseVariable::HandPoseVariable(VariablePtr<Common::Hand> hand) : _hand(std::move(hand)) {}

// Returns a reference into the frame, so the result must not outlive it.
const Common::PoseData& HandPoseVariable::GetValue(const UserFrame& frame) {
    return UserFrameExtensions::GetPose(frame, Detail::Input(_hand).GetValue(frame));
}

} // namespace Verrin::Gestures
