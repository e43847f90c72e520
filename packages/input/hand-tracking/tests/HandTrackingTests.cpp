/*
 * Checks finger curls, joint tables, joint indexing, local bend angles and the empty hand
 * services. The curl tests write joint rotations straight into a scripted tracking source and read
 * them back as curls through a small subclass that supplies the controller side. The fixture
 * rebuilds both objects before each test, since curls are cached per frame and would otherwise
 * carry over. The remaining tests need no fixture and work on plain values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "packages/input/hand-tracking/BaseFingerCurlsInput.h"
#include "packages/input/hand-tracking/EmptyFingerCurlsInput.h"
#include "packages/input/hand-tracking/EmptyHandTrackingInput.h"
#include "packages/input/hand-tracking/HandJointTypeExtensions.h"
#include "packages/input/hand-tracking/HandJointsExtensions.h"
#include "packages/input/hand-tracking/HandTrackingDataExtensions.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"

namespace HandTrackingTests {

using namespace Verrin::Input;
using Verrin::Common::Finger;

namespace {

// Stands in for a controller with a fixed answer, whatever the source. Its index curl of 0.5 and
// its Partial level differ from what the joint path gives in these tests, so a result shows which
// path produced it.
class TestCurls final : public BaseFingerCurlsInput {
public:
    explicit TestCurls(std::shared_ptr<IHandTrackingInput> input) : BaseFingerCurlsInput(std::move(input)) {
        controller.IndexCurl() = 0.5f;
    }
    const FingerCurls& TryGetStateController(InputSource, bool& isValid) override {
        isValid = true;
        return controller;
    }
    FingerCurlsTrackingLevel GetTrackingLevelController(InputSource) const override {
        return FingerCurlsTrackingLevel::Partial;
    }
    FingerCurls controller;
};

Engine::Quaternion Bend(float degrees) { return Engine::Quaternion::Euler(degrees, 0, 0); }

// Each joint of the finger after the metacarpal bent by `each` degrees against the one before.
void BendFinger(HandJoints& joints, Finger finger, float each) {
    // Joint rotations share the hand root as their frame, so the bends have to add up along the
    // finger: 40 degrees each is stored as 40, 80 and 120.
    float total = 0;
    // The thumb has no intermediate joint and asking for one throws, so its middle slot repeats
    // the proximal joint as a filler that the loop skips.
    const HandJointType chain[] = {HandJointTypeExtensions::Proximal(finger),
                                   finger == Finger::Thumb ? HandJointTypeExtensions::Proximal(finger)
                                                           : HandJointTypeExtensions::Intermediate(finger),
                                   HandJointTypeExtensions::Distal(finger)};
    for (int i = 0; i < 3; ++i) {
        // Skipping before the sum grows keeps the thumb at two bends: 30 degrees each gives 30 at
        // the proximal joint and 60 at the distal one.
        if (i == 1 && finger == Finger::Thumb) continue;
        total += each;
        joints[chain[i]].Pose.rotation = Bend(total);
    }
}

class FingerCurlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        tracking = std::make_shared<Tests::ScriptedHandTracking>();
        curls = std::make_unique<TestCurls>(tracking);
        // Every source tracked well, with valid data.
        for (InputSource s : {InputSource::LeftHand, InputSource::RightHand, InputSource::Head}) {
            tracking->levels[s] = HandTrackingLevel::High;
            tracking->valid[s] = true;
            tracking->data[s] = {};
        }
        // A straight right hand: with every rotation at identity, no joint is bent against another
        // until a test bends it.
        for (int i = 0; i < 25; ++i) Joints()[i] = HandJoint::Identity();
    }
    const FingerCurls& Read(bool& valid) { return curls->TryGetState(InputSource::RightHand, valid); }
    // Gives the scripted source's own storage, so an edit is visible to the next read that reaches
    // the tracking.
    HandJoints& Joints() { return tracking->data[InputSource::RightHand].Joints(); }

    std::shared_ptr<Tests::ScriptedHandTracking> tracking;
    std::unique_ptr<TestCurls> curls;
};

} // namespace

// A full curl is 235 degrees summed over the finger's joints, 0.9 of that (211.5) for the little
// finger and half (117.5) for the thumb. So three joints of 40 give 120 / 235, about 0.51, and the
// little finger at 60 each gives 180 / 211.5, about 0.85.
TEST_F(FingerCurlsTest, CurlsFollowTheJointBends) {
    struct Case {
        Finger finger;
        float eachDegrees;
        float expected;
    };
    const Case cases[] = {
        {Finger::Index, 0.0f, 0.0f},             // straight
        {Finger::Index, 40.0f, 120.0f / 235.0f}, // three joints of 40
        {Finger::Middle, 80.0f, 1.0f},           // 240 / 235, clamped
        {Finger::Little, 70.5f, 1.0f},           // 211.5 in total reaches 1
        {Finger::Little, 60.0f, 180.0f / (235.0f * 0.9f)},
        {Finger::Thumb, 30.0f, 60.0f / 117.5f}, // two joints over half the angle
        {Finger::Ring, -30.0f, 0.0f},           // bent backwards: no curl
    };
    for (const Case& c : cases) {
        // All cases run in the same frame, so each needs a new curls object; the old one would
        // answer with the curls cached for the case before.
        SetUp();
        BendFinger(Joints(), c.finger, c.eachDegrees);
        bool valid = false;
        const FingerCurls& result = Read(valid);
        EXPECT_TRUE(valid);
        EXPECT_NEAR(result[static_cast<int>(c.finger)], c.expected, 1e-4f)
            << static_cast<int>(c.finger) << " at " << c.eachDegrees;
    }
}

TEST_F(FingerCurlsTest, OneComputationPerFrameAndInvalidJointsKeepThePreviousCurls) {
    BendFinger(Joints(), Finger::Index, 40.0f);
    bool valid = false;
    // Copied as a number, because TryGetState returns a reference into storage that a later read
    // may overwrite.
    const float first = Read(valid).IndexCurl();
    EXPECT_EQ(tracking->reads, 1);
    // Straightening the finger makes the cache visible: a fresh computation would now give 0, not
    // 120 / 235.
    BendFinger(Joints(), Finger::Index, 0.0f);
    EXPECT_EQ(Read(valid).IndexCurl(), first); // same frame: cached
    EXPECT_TRUE(valid);
    EXPECT_EQ(tracking->reads, 1);

    // A new frame ends the cache, so the next read goes back to the joints and finds them invalid.
    Engine::FrameLoop::Step(0.02f);
    tracking->valid[InputSource::RightHand] = false;
    EXPECT_EQ(Read(valid).IndexCurl(), first);
    EXPECT_FALSE(valid);

    tracking->valid[InputSource::RightHand] = true;
    // No frame step since the failed read, yet the joints are read again and give the 0 of the
    // finger straightened above.
    EXPECT_EQ(Read(valid).IndexCurl(), 0.0f); // the failed read did not stamp the frame
    EXPECT_TRUE(valid);
}

TEST_F(FingerCurlsTest, HeadIsNoHandAndUntrackedHandsUseTheController) {
    bool valid = true;
    // The fixture gives the head a High level and valid data, so the refusal comes from the source
    // not being a hand.
    curls->TryGetState(InputSource::Head, valid);
    EXPECT_FALSE(valid);
    EXPECT_EQ(curls->GetTrackingLevel(InputSource::RightHand), FingerCurlsTrackingLevel::Full);

    // Written straight into the map, without SetLevel, so no change event is raised: the switch to
    // the controller must come from asking for the level.
    tracking->levels[InputSource::RightHand] = HandTrackingLevel::None;
    EXPECT_EQ(Read(valid).IndexCurl(), 0.5f);
    EXPECT_EQ(curls->GetTrackingLevel(InputSource::RightHand), FingerCurlsTrackingLevel::Partial);
}

TEST(HandJointTypes, NavigationTables) {
    using namespace HandJointTypeExtensions;
    EXPECT_EQ(GetParent(HandJointType::Wrist), -1);
    EXPECT_EQ(GetParent(HandJointType::IndexMetacarpal), 0);
    EXPECT_EQ(GetParent(HandJointType::ThumbProximal), static_cast<int>(HandJointType::ThumbMetacarpal));
    EXPECT_EQ(GetParent(HandJointType::IndexTip), static_cast<int>(HandJointType::IndexDistal));
    EXPECT_EQ(Distal(Finger::Thumb), HandJointType::ThumbDistal);
    EXPECT_EQ(Tip(Finger::Little), HandJointType::LittleTip);
    EXPECT_EQ(Metacarpal(Finger::Ring), HandJointType::RingMetacarpal);
    EXPECT_EQ(Intermediate(Finger::Middle), HandJointType::MiddleIntermediate);
    // A joint that does not exist is refused, not replaced by a neighbouring one.
    EXPECT_THROW(Intermediate(Finger::Thumb), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Tip(Finger::Count), Engine::ArgumentOutOfRangeException);
}

TEST(HandJoints, IndexingAndThePad) {
    HandJoints joints;
    EXPECT_THROW(joints[25], Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(joints[-1], Engine::ArgumentOutOfRangeException);
    joints.IndexDistal().Pose = Engine::Pose({0, 0, 1}, Engine::Quaternion::identity());
    joints[HandJointType::IndexTip].Pose.position = {0, 0, 2};
    const HandJointsReadOnly& view = joints;
    EXPECT_EQ(view[9].Pose.position.z, 2.0f);
    // The tip is at z 2 and the distal joint at z 1, so a quarter of the way back is 2 - 0.25 =
    // 1.75; with an unrotated distal joint, 5 mm against its up axis is y -0.005.
    const Engine::Vector3 pad = HandJointsExtensions::GetPulp(view, Finger::Index);
    EXPECT_NEAR(pad.z, 1.75f, 1e-6f);
    EXPECT_NEAR(pad.y, -0.005f, 1e-6f);
}

TEST(HandJoints, LocalCurlAngleIsSignedAndNeedsALowerJoint) {
    HandTrackingData data;
    data.Joints().IndexProximal().Pose.rotation = Bend(10);
    data.Joints().IndexIntermediate().Pose.rotation = Bend(-20);
    // From 10 to -20 is -30, and the sign is kept here, unlike in the clamped chain used for
    // curls.
    EXPECT_NEAR(HandTrackingDataExtensions::GetJointLocalCurlAngle(data, HandJointType::IndexIntermediate), -30.0f,
                1e-3f);
    EXPECT_THROW(HandTrackingDataExtensions::GetJointLocalCurlAngle(data, HandJointType::Wrist),
                 Engine::ArgumentOutOfRangeException);
}

TEST(NullHandServices, AnswerNotAvailable) {
    EmptyHandTrackingInput hands;
    bool valid = true;
    EXPECT_FALSE(hands.TryGetData(InputSource::LeftHand, valid).IsTracked());
    EXPECT_FALSE(valid);
    EXPECT_EQ(hands.GetTrackingLevel(InputSource::RightHand), HandTrackingLevel::None);
    EmptyFingerCurlsInput curls;
    // Set back to true, so that the false below has to come from the curls service.
    valid = true;
    EXPECT_EQ(curls.TryGetState(InputSource::LeftHand, valid).ThumbCurl(), 0.0f);
    EXPECT_FALSE(valid);
    EXPECT_EQ(curls.GetTrackingLevel(InputSource::LeftHand), FingerCurlsTrackingLevel::Estimated);
}

} // namespace HandTrackingTests
