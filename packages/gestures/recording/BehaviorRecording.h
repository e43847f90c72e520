#pragma once
// A saved stretch of the body history, and its ".behavior" file form (version 2): a 16-byte header
// (version, hand-joint flag, frame count, the user's height) and one fixed-size record per frame, all
// little-endian without padding:
//
//   header        uint32 version 2 | int32 hand-joint flag 0/1 | int32 frame count | float32 height
//   frame record  float32 time since the first record
//                 float32 x 8 play space: position xyz, rotation xyzw, scale
//                 pose block x 3 (head, left hand, right hand), each 13 float32 (position xyz, rotation
//                   xyzw, velocity xyz, angular velocity xyz) and one lost-tracking byte 0/1
//                 float32 x 5 left finger curls, then x 5 right (thumb to little)
//                 with the flag only: float32 hand scale, then 25 left and 25 right joints of float32 x 7
//                   (position xyz, rotation xyzw), wrist first, in the hand-joint order
//
// Reading checks everything before it keeps anything: the version, the flag, a count that matches the
// length exactly and is no more than a body history holds, the lost-tracking bytes, and times that are
// finite and never go back. Any failure is a FormatException saying what is wrong; a file longer than
// the largest valid one is refused before it is read. Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/hand-tracking/FingerCurls.h"
#include "packages/input/hand-tracking/HandJoints.h"

namespace Verrin::Gestures {

struct RecordedFrame {
    // Seconds since the recording's first frame.
    float Time = 0.0f;
    Common::PoseScale PlaySpace;
    Common::PoseData Head;
    Common::PoseData Left;
    Common::PoseData Right;
    Input::FingerCurls LeftFingerCurls;
    Input::FingerCurls RightFingerCurls;
    // Kept only in a recording with hand joints.
    float HandScale = 0.0f;
    Input::HandJoints LeftJoints;
    Input::HandJoints RightJoints;
};

struct BehaviorRecording {
    static constexpr uint32_t Version = 2;
    static constexpr std::size_t HeaderSize = 16;
    static constexpr std::size_t PoseBlockSize = 13 * 4 + 1;
    static constexpr std::size_t FrameRecordSize = 4 + 8 * 4 + 3 * PoseBlockSize + 10 * 4;
    static constexpr std::size_t HandJointBlockSize = 4 + 2 * 25 * 7 * 4;
    static constexpr std::size_t FrameRecordWithHandJointsSize = FrameRecordSize + HandJointBlockSize;
    // A recording holds at most the frames of one body history.
    static constexpr int32_t MaxFrameCount = 900;
    static constexpr std::size_t MaxFileSize = HeaderSize + MaxFrameCount * FrameRecordWithHandJointsSize;
    // How far back a recording reaches.
    static constexpr float Duration = 10.0f;

    bool HasHandJoints = false;
    float Height = 0.0f;
    std::vector<RecordedFrame> Frames;

    // The frames of the Duration window that ends `offset` seconds before the history's now, oldest
    // first. The first frame's hand-joint record decides whether every frame carries its joints (stale
    // or zero ones for frames without tracking); finger curls are taken whether valid or not.
    static BehaviorRecording FromHistory(const IUserHistory& history, float offset);

    std::size_t RecordSize() const noexcept { return HasHandJoints ? FrameRecordWithHandJointsSize : FrameRecordSize; }
    std::string Encode() const;
    static BehaviorRecording Decode(std::string_view bytes);
    // Engine::FileNotFoundException / IOException for the file, FormatException for its content.
    static BehaviorRecording Read(const std::filesystem::path& path);
};

static_assert(BehaviorRecording::FrameRecordSize == 235);
static_assert(BehaviorRecording::FrameRecordWithHandJointsSize == 1639);

} // namespace Verrin::Gestures
