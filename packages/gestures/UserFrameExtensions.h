#pragma once
// Helpers over one frame of the body history.
#include "packages/common/transforms/PoseData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/UserDataUtils.h"
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures::UserFrameExtensions {

// The frame's own LocalLeft or LocalRight; ArgumentOutOfRangeException ("hand") for any other value.
inline const Common::PoseData& GetPose(const UserFrame& frame, Common::Hand hand) {
    return UserDataUtils::GetHandPose(frame, hand);
}

} // namespace Verrin::Gestures::UserFrameExtensions
