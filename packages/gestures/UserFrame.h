#pragma once
// One stored frame of the tracked body: the rig's play-space pose and scale, and the head and both
// hands relative to the rig, at a moment of unscaled application time. A default frame is the zero
// frame a never-written ring slot holds (every field zero, scale 0).
//
// A frame is also the history seen from its own moment: GetFrame and GetFrames look back from the
// frame's Timestamp, so a rule evaluated on an older frame reads the past of that frame. A frame
// without a history answers every such call from Identity().
#include <cstdint>

#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/gestures/TimeFrame.h"
#include "packages/scene/user/IUserDescriptor.h"

namespace Verrin::Gestures {

class IUserHistory;
class IUserFrameEnumerator;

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

    // The height of a frame without a history: the average human height.
    static constexpr float AverageHeight = 1.7f;

    UserFrame() = default;
    UserFrame(const Scene::User::IUserDescriptor& descriptor, float timestamp, const IUserHistory* history)
        : UserHistory(history), Timestamp(timestamp) {
        Copy(descriptor);
    }
    UserFrame(const Common::PoseData& head, const Common::PoseData& left, const Common::PoseData& right,
              const Common::PoseScale& playSpace, float timestamp, const IUserHistory* history)
        : UserHistory(history), Timestamp(timestamp), PlaySpace(playSpace), LocalHead(head), LocalLeft(left),
          LocalRight(right) {}

    static const UserFrame& Identity() {
        static const UserFrame identity = [] {
            UserFrame frame;
            frame.PlaySpace = Common::PoseScale::Identity();
            frame.LocalHead = frame.LocalLeft = frame.LocalRight = Common::PoseData::Identity();
            return frame;
        }();
        return identity;
    }

    // Overwrites the four poses; time, index and history stay.
    template <class TUserDescriptor>
    void Copy(const TUserDescriptor& descriptor) {
        PlaySpace = descriptor.PoseScale();
        LocalHead = descriptor.HeadPose();
        LocalLeft = descriptor.LeftHandPose();
        LocalRight = descriptor.RightHandPose();
    }

    // Blends a towards b by t clamped to 0..1: positions, angular velocities, scale and time linearly,
    // rotations and velocities spherically; the lost-tracking flags, history and index come from b.
    static void Lerp(const UserFrame& a, const UserFrame& b, float t, UserFrame& frame);

    // The descriptor view of the frame.
    const Common::PoseScale& PoseScale() const noexcept { return PlaySpace; }
    const Common::PoseData& HeadPose() const noexcept { return LocalHead; }
    const Common::PoseData& LeftHandPose() const noexcept { return LocalLeft; }
    const Common::PoseData& RightHandPose() const noexcept { return LocalRight; }
    float Height() const;

    // The history seen from this frame's moment.
    float CurrentTimestamp() const noexcept { return Timestamp; }
    // The frame offset seconds before this one; offset 0 is the newest frame strictly older than it
    // (or, for the newest frame in the frame loop step it was stored in, the frame itself).
    const UserFrame& GetFrame(float offset) const;
    // From the frame offset seconds before this one: reverse false walks towards this frame and stops
    // before any newer one; reverse true walks to the oldest slot.
    IUserFrameEnumerator& GetFrames(float offset, bool reverse) const;
    // The window's frames, its offset counted back from this frame.
    IUserFrameEnumerator& GetFrames(TimeFrame timeFrame, bool reverse) const;
    const UserFrame& GetFrameAt(int32_t absoluteIndex) const;
};

} // namespace Verrin::Gestures
