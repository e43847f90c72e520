#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/File.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/FrameLoop.h"
#include "engine/testing/TempFolder.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserHandTrackingFrame.h"
#include "packages/gestures/detectors/DidMoveHandStraightFromChest.h"
#include "packages/gestures/detectors/DidRaiseHandUp.h"
#include "packages/gestures/recording/BehaviorRecording.h"
#include "packages/gestures/recording/BehaviorReplay.h"
#include "packages/gestures/recording/RecordingFiles.h"
#include "packages/gestures/testing/BodyMotionSupport.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;
using Verrin::Gestures::BehaviorRecording;
using Verrin::Gestures::BehaviorReplay;
using Verrin::Gestures::RuntimeUserHistory;
using Verrin::Gestures::UserFingerCurlsFrame;
using Verrin::Gestures::UserFrame;
using Verrin::Gestures::UserHandTrackingFrame;

// A frame time that puts no window edge of the detectors (0.05, 0.3, 0.4, 0.5, 0.75 s) near a frame,
// so that a replay's own rounding of the times cannot move a frame across one. 900 frames are 11 s.
constexpr float OffEdgeStep = 0.0123f;

class RecordingTest : public BodyMotion::ScriptedBody {
protected:
    // Appends a frame whose finger curls and (when `tracked`) wrist positions name the frame's number.
    void AppendNumbered(bool tracked) {
        Append(OffEdgeStep);
        ++number;
        UserFingerCurlsFrame& curls = history->GetCurrentAdditionalFrameRef<UserFingerCurlsFrame>();
        curls.LeftFingerCurls.ThumbCurl() = static_cast<float>(number);
        UserHandTrackingFrame& joints = history->GetCurrentAdditionalFrameRef<UserHandTrackingFrame>();
        if (!tracked) return;
        joints.Scale = 1.1f;
        joints.LeftJoints.Wrist().Pose.position.x = static_cast<float>(number);
        joints.IsValid = true;
    }

    const EngineTesting::TempFolder root{"ww-replay"};
    int number = 0;
};

// The first frame of the window decides whether the records carry joints; a later frame without
// tracking then carries what its slot holds, and curls are written whether valid or not.
TEST_F(RecordingTest, TheFirstFrameOfTheWindowDecidesTheHandJointBlocks) {
    for (int i = 0; i < 1000; ++i) AppendNumbered(i >= 950);
    BehaviorRecording late = BehaviorRecording::FromHistory(*history, 0.0f);
    EXPECT_FALSE(late.HasHandJoints);
    ASSERT_FALSE(late.Frames.empty());
    EXPECT_EQ(late.Encode().size(), 16 + late.Frames.size() * 235);
    EXPECT_EQ(late.Frames.back().LeftFingerCurls.ThumbCurl(), 1000.0f);
    EXPECT_EQ(late.Height, history->Height());

    for (int i = 0; i < 1000; ++i) AppendNumbered(i < 990);
    BehaviorRecording early = BehaviorRecording::FromHistory(*history, 0.0f);
    ASSERT_TRUE(early.HasHandJoints);
    EXPECT_EQ(early.Encode().size(), 16 + early.Frames.size() * 1639);
    // 10 s at 0.0123 s a frame: the window reaches back 813 frames and starts just before that.
    ASSERT_EQ(early.Frames.size(), 814u);
    EXPECT_EQ(early.Frames.front().Time, 0.0f);
    EXPECT_EQ(early.Frames.front().LeftJoints.Wrist().Pose.position.x, 2000.0f - 813.0f);
    EXPECT_NEAR(early.Frames.back().Time, 813 * OffEdgeStep, 1e-4f);
    // The last ten frames had no tracking: their slots still hold the records of 900 frames before.
    EXPECT_EQ(early.Frames.back().LeftJoints.Wrist().Pose.position.x, 2000.0f - 900.0f);
    EXPECT_EQ(early.Frames.back().HandScale, 1.1f);

    // An offset moves the window's end back.
    const BehaviorRecording offset = BehaviorRecording::FromHistory(*history, 0.5f);
    EXPECT_EQ(offset.Frames.back().LeftFingerCurls.ThumbCurl(), 2000.0f - 41.0f);
}

// The ring holds 900 frames: when they cover less than 10 s the recording starts at the oldest one.
TEST_F(RecordingTest, AShortRingIsRecordedFromItsOldestFrame) {
    for (int i = 0; i < 1000; ++i) {
        Append(0.005f);
        history->GetCurrentAdditionalFrameRef<UserFingerCurlsFrame>().LeftFingerCurls.ThumbCurl() = static_cast<float>(i);
    }
    const BehaviorRecording recording = BehaviorRecording::FromHistory(*history, 0.0f);
    ASSERT_EQ(recording.Frames.size(), 900u);
    EXPECT_EQ(recording.Frames.front().LeftFingerCurls.ThumbCurl(), 100.0f);
}

// ---- recordings as fixtures: a gesture recorded live and played back gives the same detections ----

const Vector3 ChestHand{0.15f, 1.3f, 0.0f};
const Vector3 ArmOut{0.2f, 1.37f, 0.55f};
const Vector3 HandLow{0.25f, 0.9f, 0.3f};
const Vector3 HandHigh{0.25f, 1.6f, 0.3f};
const Vector3 HandSettled{0.25f, 1.55f, 0.3f};
const Quaternion PalmUp = Quaternion::Euler(0, 0, 180);

// The right-hand detectors, judged on every frame they are given.
struct Detectors {
    std::shared_ptr<Verrin::Gestures::DidRaiseHandUp> raise = std::make_shared<Verrin::Gestures::DidRaiseHandUp>(Hand::Right);
    std::shared_ptr<Verrin::Gestures::DidMoveHandStraightFromChest> push =
        std::make_shared<Verrin::Gestures::DidMoveHandStraightFromChest>(Hand::Right);
    // One letter per frame: 'r' raised, 'p' pushed, 'b' both, '.' neither.
    char Judge(const UserFrame& frame) {
        const bool raised = raise->Evaluate(frame);
        const bool pushed = push->Evaluate(frame);
        return raised && pushed ? 'b' : raised ? 'r' : pushed ? 'p' : '.';
    }
};

class GestureFixtureTest : public RecordingTest {
protected:
    void Move(Vector3 from, Vector3 to, int frames, Quaternion rotation = Quaternion::identity()) {
        for (int i = 1; i <= frames; ++i) {
            SetHand(Hand::Right, Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)), rotation);
            live.push_back(detectors.Judge(Append(OffEdgeStep)));
            if (live.size() > 900) live.pop_front();
        }
    }

    // The live gestures: a right hand raised palm up, then lowered and pushed out from the chest.
    void PerformGestures() {
        SetHand(Hand::Left, {-0.15f, 1.3f, 0.0f});
        Move(HandLow, HandLow, 700, PalmUp);
        Move(HandLow, HandHigh, 15, PalmUp);
        Move(HandHigh, HandSettled, 8, PalmUp);
        Move(HandSettled, HandSettled, 60, PalmUp);
        Move(HandSettled, ChestHand, 40);
        Move(ChestHand, ChestHand, 60);
        Move(ChestHand, ArmOut, 15);
        Move(ArmOut, ArmOut, 60);
    }

    // Plays the recording into a history of its own (no rig) and judges new detectors on each frame.
    std::string Replay(const BehaviorRecording& recording) {
        RuntimeUserHistory replayed;
        BehaviorReplay replay(recording);
        Detectors fresh;
        std::string judged;
        while (!replay.AtEnd()) {
            Engine::FrameLoop::Step(replay.NextDelta());
            judged.push_back(fresh.Judge(replay.AppendNext(replayed)));
        }
        EXPECT_EQ(replayed.Height(), recording.Height);
        return judged;
    }

    Detectors detectors;
    std::deque<char> live;
};

TEST_F(GestureFixtureTest, AGestureRecordedToAFileReplaysIntoTheSameDetections) {
    PerformGestures();
    const std::string bytes = BehaviorRecording::FromHistory(*history, 0.0f).Encode();
    const std::filesystem::path path =
        Verrin::Gestures::RecordingFiles::SaveNew(root.path(), "fixture", bytes);
    const BehaviorRecording recording = BehaviorRecording::Read(path);
    ASSERT_EQ(recording.Frames.size(), 814u);

    const std::string expected(live.end() - static_cast<std::ptrdiff_t>(recording.Frames.size()), live.end());
    ASSERT_NE(expected.find('r'), std::string::npos) << "the live raise was not detected";
    ASSERT_NE(expected.find('p'), std::string::npos) << "the live push was not detected";
    // The first second's windows reach back before the recording: live they saw the frames before
    // it, replayed they see the new history's never-written slots. From then on every frame agrees.
    const std::size_t warmUp = static_cast<std::size_t>(1.0f / OffEdgeStep);
    EXPECT_EQ(Replay(recording).substr(warmUp), expected.substr(warmUp));
}

TEST_F(GestureFixtureTest, AReplayFollowsTheRecordedTimesCurlsAndJoints) {
    for (int i = 0; i < 1000; ++i) AppendNumbered(true);
    const BehaviorRecording recording = BehaviorRecording::FromHistory(*history, 0.0f);
    ASSERT_TRUE(recording.HasHandJoints);
    RuntimeUserHistory replayed;
    BehaviorReplay replay(recording);
    const float start = Engine::Time::unscaledTime();
    const UserFrame* last = nullptr;
    while (!replay.AtEnd()) {
        Engine::FrameLoop::Step(replay.NextDelta());
        last = &replay.AppendNext(replayed);
    }
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->Timestamp - start, recording.Frames.back().Time, 1e-5f);
    EXPECT_EQ(last->LocalRight.Position, history->GetFrame(0.0f).LocalRight.Position);
    bool valid = false;
    const UserFingerCurlsFrame& curls = replayed.TryGetAdditionalData<UserFingerCurlsFrame>(last->Index, valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(curls.LeftFingerCurls.ThumbCurl(), 1000.0f);
    const UserHandTrackingFrame& joints = replayed.TryGetAdditionalData<UserHandTrackingFrame>(last->Index, valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(joints.LeftJoints.Wrist().Pose.position.x, 1000.0f);
    EXPECT_EQ(joints.Scale, 1.1f);
    EXPECT_THROW(replay.AppendNext(replayed), Engine::InvalidOperationException);
}

} // namespace
