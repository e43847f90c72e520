// A stored recording as a test fixture: "raise-right-hand.behavior" holds a right hand raised palm up,
// written by our writer from scripted frames (1.5 s of the window, at 0.0213 s a frame). Replayed, the
// right hand's raise is detected once it comes to rest, and the left hand's never. The file pins the
// format as it was written by an earlier build, beside the tests that build its bytes by hand.
//
// To write it again: run this test program with --gtest_also_run_disabled_tests
// --gtest_filter='*WritesTheRaiseFixture'.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/files/File.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/FrameLoop.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/detectors/DidRaiseHandUp.h"
#include "packages/gestures/recording/BehaviorRecording.h"
#include "packages/gestures/recording/BehaviorReplay.h"
#include "packages/gestures/testing/BodyMotionSupport.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;
using Verrin::Gestures::BehaviorRecording;
using Verrin::Gestures::BehaviorReplay;
using Verrin::Gestures::DidRaiseHandUp;
using Verrin::Gestures::RuntimeUserHistory;

constexpr float Step = 0.0213f;
constexpr float Kept = 1.5f;
const std::filesystem::path Fixture = std::filesystem::path(WW_RECORDING_TEST_DATA) / "raise-right-hand.behavior";

using RecordedFixtureTest = BodyMotion::ScriptedBody;

} // namespace

TEST_F(RecordedFixtureTest, DISABLED_WritesTheRaiseFixture) {
    const Quaternion palmUp = Quaternion::Euler(0, 0, 180);
    const auto move = [&](Vector3 from, Vector3 to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            SetHand(Hand::Right, Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)), palmUp);
            SetHand(Hand::Left, {-0.15f, 1.3f, 0.0f});
            Append(Step);
        }
    };
    move({0.25f, 0.9f, 0.3f}, {0.25f, 0.9f, 0.3f}, 900);
    move({0.25f, 0.9f, 0.3f}, {0.25f, 1.6f, 0.3f}, 9);
    move({0.25f, 1.6f, 0.3f}, {0.25f, 1.55f, 0.3f}, 5);
    move({0.25f, 1.55f, 0.3f}, {0.25f, 1.55f, 0.3f}, 20);

    // Only the last 1.5 s, their times counted from the first kept frame.
    BehaviorRecording recording = BehaviorRecording::FromHistory(*history, 0.0f);
    const float from = recording.Frames.back().Time - Kept;
    std::erase_if(recording.Frames, [from](const auto& frame) { return frame.Time < from; });
    const float t0 = recording.Frames.front().Time;
    for (auto& frame : recording.Frames) frame.Time -= t0;
    Engine::File::WriteAllText(Fixture, recording.Encode());
}

TEST_F(RecordedFixtureTest, AStoredRecordingOfARaisedRightHandReplaysIntoItsDetection) {
    const BehaviorRecording recording = BehaviorRecording::Read(Fixture);
    ASSERT_FALSE(recording.HasHandJoints);
    ASSERT_EQ(recording.Frames.size(), 71u);
    EXPECT_EQ(recording.Height, 1.7f);

    RuntimeUserHistory replayed;
    BehaviorReplay replay(recording);
    DidRaiseHandUp right(Hand::Right);
    DidRaiseHandUp left(Hand::Left);
    std::string judged;
    while (!replay.AtEnd()) {
        Engine::FrameLoop::Step(replay.NextDelta());
        const Verrin::Gestures::UserFrame& frame = replay.AppendNext(replayed);
        judged.push_back(right.Evaluate(frame) ? 'r' : '.');
        EXPECT_FALSE(left.Evaluate(frame)) << "frame " << judged.size() - 1;
    }
    // Raised over frames 37 to 45, settling over 46 to 50: detected from the first settling frame until
    // the last low frame is more than 0.5 s back.
    EXPECT_EQ(judged, std::string(46, '.') + std::string(15, 'r') + std::string(10, '.'));
}
