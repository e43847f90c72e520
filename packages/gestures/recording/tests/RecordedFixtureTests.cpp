// A stored recording as a test fixture: "raise-right-hand.behavior" holds a right hand raised palm up,
// written by our writer from scripted frames (1.5 s of the window, at 0.0213 s a frame). Replayed, the
// right hand's raise is detected once it comes to rest, and the left hand's never. The file pins the
// format as it was written by an earlier build, beside the tests that build its bytes by hand.
//
// To write it again: verrin_gestures_recording_write_fixture (tools/WriteRaiseFixture.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/FrameLoop.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/detectors/DidRaiseHandUp.h"
#include "packages/gestures/recording/BehaviorRecording.h"
#include "packages/gestures/recording/BehaviorReplay.h"
#include "packages/gestures/testing/BodyMotionSupport.h"

namespace {

using Verrin::Common::Hand;
using Verrin::Gestures::BehaviorRecording;
using Verrin::Gestures::BehaviorReplay;
using Verrin::Gestures::DidRaiseHandUp;
using Verrin::Gestures::RuntimeUserHistory;

const std::filesystem::path Fixture = std::filesystem::path(WW_RECORDING_TEST_DATA) / "raise-right-hand.behavior";

// A clean engine on a manual clock.
using RecordedFixtureTest = BodyMotion::ScriptedBody;

} // namespace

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
