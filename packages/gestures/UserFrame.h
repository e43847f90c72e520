#pragma once
// One stored frame of the tracked body: the rig's play-space pose and scale, and the head and both
// hands relative to the rig, at a moment of unscaled application time.
#include <cstdint>

#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/PoseScale.h"

namespace Verrin::Gestures {

class IUserHistory;

struct UserFrame {
    // The history that holds the frame; null for a frame made on its own.
    const IUserHistory* UserHistory = nullptr;
    float Timestamp = 0.0f;
    Common::PoseScale PlaySpace;
    Common::PoseData LocalHead;
    Common::PoseData LocalLeft;
    Common::PoseData LocalRight;
    // The ring slot that holds the frame.
    int32_t Index = 0;

    static UserFrame Identity() {
        UserFrame frame;
        frame.PlaySpace = Common::PoseScale::Identity();
        frame.LocalHead = frame.LocalLeft = frame.LocalRight = Common::PoseData::Identity();
        return frame;
    }
};

} // namespace Verrin::Gestures
