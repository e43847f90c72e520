/*
 * Checks what a DetectionDebugger lists after gesture tests have run against hand motion scripted
 * into a user history. The fixture appends one frame at a time, then calls TestState, which judges
 * the newest frame and registers or writes labelled values on the debugger. GetValues returns
 * those values for a frame, and Listed turns them into a map so that a test can look them up by
 * label. Ages come from a manual clock shared through Engine::Time, so the expected seconds are
 * exact. Labels must be unique on a debugger, which is why each fixture has its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "packages/gestures/UserDataUtils.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detectors/DetectionDebugger.h"
#include "packages/gestures/detectors/HandRaisedAmountTest.h"
#include "packages/gestures/detectors/RightHandMovingStraightFromChestTest.h"
#include "packages/gestures/detectors/RightHandRaisingUpTest.h"
#include "packages/gestures/testing/BodyMotionSupport.h"

namespace DetectionDebuggerTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;
using namespace Verrin::Gestures;

using BodyMotion::HandHigh;
using BodyMotion::HandLow;
using BodyMotion::HandSettled;
using BodyMotion::PalmUp;

// Walking the values reads them as they stand at that moment, so the map is a snapshot that does
// not age. A repeated label would overwrite the earlier entry, so a size check on the map counts
// distinct labels.
std::map<std::string, DebugValue> Listed(const DebugValues& values) {
    std::map<std::string, DebugValue> listed;
    for (const DebugValue value : values) listed[value.Label] = value;
    return listed;
}

class DetectorTestsTest : public BodyMotion::ScriptedBody {
protected:
    void SetUp() override {
        ScriptedBody::SetUp();
        clock = std::make_shared<Engine::ManualClock>();
        // Real time moves only when the test says.
        clock->SetFollowFrames(false);
        Engine::Time::SetClock(clock);
    }

    // Moves one hand over `frames` frames, the other resting low, and judges the test after each.
    int Raise(Hand hand, IDetectorTest& test, IDetectionDebugWriter& writer) {
        // The motion positions are given for the right hand. For the left hand x is negated, so
        // both hands make the same movement on their own side.
        const Hand other = hand == Hand::Left ? Hand::Right : Hand::Left;
        const Vector3 mirror{-1, 1, 1};
        const auto place = [&](Hand h, Vector3 p) { SetHand(h, h == Hand::Left ? Vector3::Scale(p, mirror) : p, PalmUp); };
        int detected = 0;
        const auto move = [&](Vector3 from, Vector3 to, int frames) {
            // Counting from 1 makes the last step land exactly on `to`. The starting point is not
            // replayed, because the previous move already ended there.
            for (int i = 1; i <= frames; ++i) {
                place(hand, Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
                place(other, HandLow);
                Append();
                // Judging must follow Append, as the test looks at the newest frame. The result is
                // the number of frames judged true, out of 60 + 18 + 9 + 20 = 107.
                if (test.TestState(writer)) ++detected;
            }
        };
        // The long rest at the start also separates this raise from one already in the same
        // history.
        move(HandLow, HandLow, 60);
        move(HandLow, HandHigh, 18);
        move(HandHigh, HandSettled, 9);
        move(HandSettled, HandSettled, 20);
        return detected;
    }

    std::shared_ptr<Engine::ManualClock> clock;
    DetectionDebugger debugger;
};

} // namespace

// The right-hand raising test is made for the right hand: a raised right hand is detected, a raised left
// hand is not.
TEST_F(DetectorTestsTest, TheRightHandRaisingTestJudgesTheRightHand) {
    RightHandRaisingUpTest right;
    right.SetUserHistory(history);
    // The detector is not built by the constructor or by SetUserHistory; it exists only once
    // TestState has run.
    EXPECT_EQ(right.Detector(), nullptr);
    EXPECT_EQ(Raise(Hand::Left, right, debugger), 0);
    ASSERT_NE(right.Detector(), nullptr);
    EXPECT_EQ(right.Detector()->Hand(), Hand::Right);
    // The same test runs on the same debugger for another 107 frames without a label clash, so it
    // registers its watches once and not on each call.
    EXPECT_GT(Raise(Hand::Right, right, debugger), 0);

    const auto listed = Listed(debugger.GetValues(history->GetFrame(0.0f)));
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_GT(listed.at("Hand Raised Amount Max").Value, 0.55f);
    EXPECT_LT(listed.at("Hand Raised Amount Min").Value, 0.55f);
    EXPECT_NEAR(listed.at("Hand Palm Up Similarity").Value, 1.0f, 1e-4f);
    EXPECT_TRUE(listed.contains("Min Velocity"));
}

TEST_F(DetectorTestsTest, TheChestPushTestWatchesItsFourValuesOnTheRightHand) {
    RightHandMovingStraightFromChestTest push;
    push.SetUserHistory(history);
    SetHand(Hand::Right, {0.2f, 1.37f, 0.55f});
    SetVelocity({0, 0, 2});
    Append();
    // The verdict is ignored here. The call is needed because it builds the detector and registers
    // the four watches.
    push.TestState(debugger);
    ASSERT_NE(push.Detector(), nullptr);
    EXPECT_EQ(push.Detector()->Hand(), Hand::Right);
    const auto listed = Listed(debugger.GetValues(history->GetFrame(0.0f)));
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_GT(listed.at("Extendedness").Value, 0.9f);
    // Compared with the detector's own velocity variable on the same frame, not with the scripted
    // speed of 2.
    EXPECT_FLOAT_EQ(listed.at("Velocity").Value,
                    push.Detector()->HandVelocity()->GetValue(history->GetFrame(0.0f)).magnitude());
    EXPECT_TRUE(listed.contains("MinDistanceFromChest"));
    EXPECT_TRUE(listed.contains("Straightness"));
}

TEST_F(DetectorTestsTest, TwoTestsWatchingOneLabelOnOneDebuggerFailOnTheSecond) {
    Append();
    RightHandRaisingUpTest first;
    RightHandRaisingUpTest second;
    first.SetUserHistory(history);
    second.SetUserHistory(history);
    EXPECT_NO_THROW(first.TestState(debugger));
    EXPECT_THROW(second.TestState(debugger), Engine::ArgumentException);
    // "Spare" is a free label, so the exception can only be about the null variable.
    EXPECT_THROW(debugger.Watch("Spare", nullptr), Engine::ArgumentNullException);
    // The labels are already taken on this debugger, yet the missing history is what gets
    // reported, so it is noticed before any label is registered.
    EXPECT_THROW(RightHandRaisingUpTest().TestState(debugger), Engine::NullReferenceException);
}

TEST_F(DetectorTestsTest, TheRaisedAmountTestWritesTheRightHandsRaise) {
    HandRaisedAmountTest test;
    test.SetUserHistory(history);
    SetHand(Hand::Right, HandHigh);
    SetHand(Hand::Left, HandLow);
    const UserFrame& frame = Append();
    EXPECT_TRUE(test.TestState(debugger));
    const auto listed = Listed(debugger.GetValues(frame));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FLOAT_EQ(listed.at("Right Hand Raised").Value, UserDataUtils::GetHandRaisedAmount(frame, Hand::Right));
    EXPECT_GT(listed.at("Right Hand Raised").Value, 0.55f);
}

// Written entries age until written again or cleared; watched values are sampled on each GetValues,
// and only then: walking the same result again shows them older.
TEST_F(DetectorTestsTest, TheDebuggerAgesItsEntriesAndSamplesWatchesOnlyWhenAsked) {
    int samples = 0;
    debugger.Watch("Watched", Variable::Create([&samples](const UserFrame& frame) {
                       ++samples;
                       return frame.Timestamp;
                   }));
    // Time passes before the write so that an age counted from the start (1.5 s) could not pass
    // for one counted from the write (0.5 s).
    clock->Advance(1.0);
    debugger.Write("Written", 7.0f);
    clock->Advance(0.5);
    const UserFrame& frame = Append();

    // The result is a live view of the debugger's entries: the later Write and Clear both show
    // through it.
    const DebugValues values = debugger.GetValues(frame);
    EXPECT_EQ(samples, 1);
    auto listed = Listed(values);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed.at("Written").Value, 7.0f);
    EXPECT_NEAR(listed.at("Written").TimeSinceUpdated, 0.5f, 1e-5f);
    EXPECT_EQ(listed.at("Watched").Value, frame.Timestamp);
    EXPECT_NEAR(listed.at("Watched").TimeSinceUpdated, 0.0f, 1e-5f);

    clock->Advance(0.25);
    listed = Listed(values);
    EXPECT_EQ(samples, 1);
    EXPECT_NEAR(listed.at("Written").TimeSinceUpdated, 0.75f, 1e-5f);
    EXPECT_NEAR(listed.at("Watched").TimeSinceUpdated, 0.25f, 1e-5f);

    debugger.Write("Written", 8.0f);
    EXPECT_NEAR(Listed(values).at("Written").TimeSinceUpdated, 0.0f, 1e-5f);
    EXPECT_EQ(Listed(values).at("Written").Value, 8.0f);

    // After Clear only the watched value is listed, sampled afresh.
    debugger.Clear();
    EXPECT_EQ(values.size(), 0u);
    clock->Advance(0.25);
    listed = Listed(debugger.GetValues(Append()));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NEAR(listed.at("Watched").TimeSinceUpdated, 0.0f, 1e-5f);
    // Two GetValues calls gave two samples. The repeated walks in between added none, and the
    // watch itself survived Clear.
    EXPECT_EQ(samples, 2);
}

} // namespace DetectionDebuggerTests
