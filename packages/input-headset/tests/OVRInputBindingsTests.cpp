/*
 * Checks the functions that OVRInputBindings builds, which take an input source and the previous
 * state and return the new button state or axis value. Controller input comes from the fixture's
 * feed and is visible after Frame(), while hand levels, joints and curls come from scripted inputs
 * that a test changes directly. Bindings differ in what they do with the previous state: a fist
 * and a stick direction depend on it, while a pinch and the menu gesture ignore it. A stick
 * direction also remembers a push inside the binding, so reusing one binding or building a new one
 * makes a difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/testing/HeadsetFixture.h"
#include "packages/common/types/Finger.h"
#include "packages/input-headset/OVRInputBindings.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/input/hand-tracking/testing/ScriptedFingerCurls.h"

namespace Verrin::Input {
namespace {

using Engine::HeadsetButton;
using Engine::Vector2;
using Engine::Vector3;
using B = OVRInputBindings;
constexpr InputSource L = InputSource::LeftHand;
constexpr InputSource R = InputSource::RightHand;

// A stick pushed `magnitude` far at `degrees` clockwise from straight up.
Vector2 StickAt(float degrees, float magnitude) {
    // Sine gives x and cosine y, so 0 degrees is (0, 1), straight up, and 90 degrees is (1, 0), to
    // the right.
    const float radians = degrees * 3.14159265f / 180.0f;
    return Vector2(std::sin(radians), std::cos(radians)) * magnitude;
}

class OVRInputBindingsTest : public HeadsetTest::HeadsetFixture {
protected:
    void SetUp() override {
        HeadsetFixture::SetUp();
        Feed().leftTouch.connected = true;
        Feed().rightTouch.connected = true;
    }

    // Sets both sticks at once, so that a push left over from an earlier step cannot stay on the
    // other hand.
    static void Sticks(Vector2 left, Vector2 right) {
        Feed().leftTouch.thumbstick = left;
        Feed().rightTouch.thumbstick = right;
        Frame();
    }

    std::shared_ptr<Tests::ScriptedHandTracking> hands = std::make_shared<Tests::ScriptedHandTracking>();
    std::shared_ptr<Tests::ScriptedFingerCurls> curls = std::make_shared<Tests::ScriptedFingerCurls>();
};

TEST_F(OVRInputBindingsTest, AHandTrackedAsAHandReportsNoButtonButStillItsAxes) {
    const auto grip = B::Button(hands, HeadsetButton::PrimaryHandTrigger);
    const auto gripAxis = B::Axis(Engine::HeadsetAxis1D::PrimaryHandTrigger);
    const auto stick = B::Stick();
    Feed().leftTouch.buttons = HeadsetButton::PrimaryHandTrigger;
    Feed().leftTouch.handTrigger = 0.8f;
    Feed().leftTouch.thumbstick = Vector2(0.1f, 0.2f);
    Frame();
    // Each hand reads its own controller.
    EXPECT_TRUE(grip(L, false));
    EXPECT_FALSE(grip(R, false));
    // Any is not a shorthand for either hand here: the grip is pressed on the left, and the answer
    // is still false.
    EXPECT_FALSE(grip(InputSource::Any, false));
    // Even Lost silences the button, since the source is then still a hand and not a controller.
    // None, the level in force above, lets it through.
    for (HandTrackingLevel level : {HandTrackingLevel::Lost, HandTrackingLevel::Low, HandTrackingLevel::High}) {
        SCOPED_TRACE(static_cast<int>(level));
        hands->SetLevel(L, level);
        EXPECT_FALSE(grip(L, true));
        EXPECT_FLOAT_EQ(gripAxis(L, 0.0f), 0.8f);
        EXPECT_EQ(stick(L, Vector2()), Vector2(0.1f, 0.2f));
    }
    EXPECT_FLOAT_EQ(gripAxis(R, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(gripAxis(InputSource::Head, 0.0f), 0.0f);
}

TEST_F(OVRInputBindingsTest, ARawButtonCountsForItsOwnControllersHandOnly) {
    // The hand given at the end is the one source the button answers for; asking for another
    // source gives false even while the button is down.
    const auto pushToTalk = B::RawButton(hands, Engine::HeadsetRawButton::B, R);
    Feed().rightTouch.buttons = HeadsetButton::Two;
    Frame();
    EXPECT_TRUE(pushToTalk(R, false));
    EXPECT_FALSE(pushToTalk(L, false));
    EXPECT_FALSE(pushToTalk(InputSource::Any, false));
    // Y of the left controller is not B.
    Feed().rightTouch.buttons = 0;
    Feed().leftTouch.buttons = HeadsetButton::Two;
    Frame();
    EXPECT_FALSE(pushToTalk(R, false));
    hands->SetLevel(R, HandTrackingLevel::High);
    // The button is pressed again here, so the false below comes from the tracked hand and not
    // from a released button.
    Feed().rightTouch.buttons = HeadsetButton::Two;
    Frame();
    EXPECT_FALSE(pushToTalk(R, false));
}

// From rest the stick must pass 0.75, while held 0.6, and point within the cone of the direction.
TEST_F(OVRInputBindingsTest, AStickDirectionNeedsTheCone_AndThePushFromRest) {
    const struct {
        float degrees;
        float magnitude;
        bool prevState;
        // The cone is 40 degrees to either side, so 39 passes and 41 fails in both directions. The
        // case at 0.65 passes because the previous state is true; from rest it would fall short of
        // 0.75.
        bool expected;
    } cases[] = {
        {0, 0.9f, false, true},    {39, 0.9f, false, true},  {41, 0.9f, false, false}, {-39, 0.9f, false, true},
        {-41, 0.9f, false, false}, {0, 0.74f, false, false}, {0, 0.76f, false, true},  {0, 0.65f, true, true},
        {0, 0.55f, true, false},   {90, 1.0f, false, false}, {180, 1.0f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees, " + std::to_string(c.magnitude));
        const auto up = B::StickDirection(Vector2::up(), 40.0f); // a fresh latch
        Sticks(StickAt(c.degrees, c.magnitude), Vector2());
        EXPECT_EQ(up(L, c.prevState), c.expected);
    }
}

TEST_F(OVRInputBindingsTest, APushedStickStaysPushedUntilItRests_WhateverTheOtherStickDoes) {
    // One binding serves both hands for the whole test, so a push remembered for one hand must not
    // be cleared by asking about the other.
    const auto up = B::StickDirection(Vector2::up(), 40.0f);
    // Both hands asked every tick, left first, as the action does.
    const auto tick = [&](bool& left, bool& right) {
        left = up(L, left);
        right = up(R, right);
    };
    bool left = false;
    bool right = false;
    Sticks(StickAt(0, 0.9f), Vector2());
    tick(left, right);
    EXPECT_TRUE(left);
    EXPECT_FALSE(right);
    // Out of the cone, the right stick at rest all along: the left push holds.
    Sticks(StickAt(90, 0.8f), Vector2());
    tick(left, right);
    EXPECT_TRUE(left);
    EXPECT_FALSE(right);
    // Pointing away at 0.3, the stick fails both the cone and the 0.6 limit for a held push. A
    // remembered push needs neither: it lasts until the stick is at rest, which 0.3 is not yet and
    // 0.2 below is.
    Sticks(StickAt(150, 0.3f), Vector2());
    tick(left, right);
    EXPECT_TRUE(left);
    // Back at rest, then out of the cone again: no push.
    Sticks(StickAt(90, 0.2f), Vector2());
    tick(left, right);
    EXPECT_FALSE(left);
    Sticks(StickAt(90, 0.8f), Vector2());
    tick(left, right);
    EXPECT_FALSE(left);

    // The right hand's push and rest leave the left hand's push alone.
    Sticks(StickAt(0, 0.9f), StickAt(0, 0.9f));
    tick(left, right);
    EXPECT_TRUE(left && right);
    // The left stick is at 120 degrees and 0.5, which could not start a push, so a true answer
    // here can come just from the push it remembers.
    Sticks(StickAt(120, 0.5f), Vector2());
    tick(left, right);
    EXPECT_TRUE(left);
    EXPECT_FALSE(right);
}

TEST_F(OVRInputBindingsTest, AFistDependsOnTheCurlsThePalmAndTheStateSoFar) {
    // Head at the origin, the hand 0.5 in front of it.
    B::HandPlacement palmAway{Vector3::zero(), {0, 0, 0.5f}, {0, 0, 1}};
    B::HandPlacement palmTowardTheHead{Vector3::zero(), {0, 0, 0.5f}, {0, 0, -1}};
    B::HandPlacement palmDown{Vector3::zero(), {0, 0, 0.5f}, {0, -1, 0}};
    B::HandPlacement nowhere{};
    // The threshold falls as the palm turns away from the head. With the hand straight ahead, a
    // palm facing along that line needs 0.7, one facing back 0.9, and one at right angles to it
    // the middle, 0.8.
    EXPECT_FLOAT_EQ(B::FistThresholdAt(palmAway), 0.7f);
    EXPECT_FLOAT_EQ(B::FistThresholdAt(palmTowardTheHead), 0.9f);
    EXPECT_FLOAT_EQ(B::FistThresholdAt(palmDown), 0.8f);
    EXPECT_FLOAT_EQ(B::FistThresholdAt(nowhere), 0.8f); // no direction: the middle

    B::HandPlacement placement;
    // The placement is captured by reference, so one binding sees the new placement of each case
    // below.
    const auto fist = B::Fist(hands, curls, [&](InputSource) { return placement; });
    const struct {
        const char* name;
        HandTrackingLevel level;
        bool curlsValid;
        float curl;
        B::HandPlacement at;
        bool prevState;
        // With the level None the fist is released even if it was held; a lost hand or invalid
        // curls instead keep the previous state, so a short dropout does not drop what is being
        // held.
        bool expected;
    } cases[] = {
        {"controllers", HandTrackingLevel::None, true, 1.0f, palmAway, true, false},
        {"lost keeps held", HandTrackingLevel::Lost, true, 0.0f, palmAway, true, true},
        {"lost keeps open", HandTrackingLevel::Lost, true, 1.0f, palmAway, false, false},
        {"no curls keep held", HandTrackingLevel::High, false, 0.0f, palmAway, true, true},
        {"no curls keep open", HandTrackingLevel::Low, false, 1.0f, palmAway, false, false},
        {"closed", HandTrackingLevel::High, true, 0.95f, palmTowardTheHead, false, true},
        {"nearly closed", HandTrackingLevel::High, true, 0.85f, palmTowardTheHead, false, false},
        {"nearly closed, palm away", HandTrackingLevel::High, true, 0.75f, palmAway, false, true},
        {"palm away, too open", HandTrackingLevel::High, true, 0.65f, palmAway, false, false},
        {"held down to 90 %", HandTrackingLevel::High, true, 0.82f, palmTowardTheHead, true, true},
        {"held, below 90 %", HandTrackingLevel::High, true, 0.80f, palmTowardTheHead, true, false},
        {"held, palm away", HandTrackingLevel::Low, true, 0.64f, palmAway, true, true},
    };
    // A held fist gets 10 % slack. Toward the head the limit goes from 0.9 to 0.81, so 0.82 holds
    // and 0.80 lets go; with the palm away it goes from 0.7 to 0.63, so 0.64 still holds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hands->SetLevel(R, c.level);
        curls->SetGrip(R, c.curl);
        curls->valid[R] = c.curlsValid;
        placement = c.at;
        EXPECT_EQ(fist(R, c.prevState), c.expected);
    }
    // A source that is not a hand has no fist, and a previous state of true does not carry over.
    EXPECT_FALSE(fist(InputSource::Head, true));
}

TEST_F(OVRInputBindingsTest, APinchNeedsATrackedHandWithThePadsTogether) {
    const auto ringPinch = B::Pinch(hands, Common::Finger::Ring);
    // Identity joints: a pad lies 5 mm below where its distal joint and tip meet.
    const auto place = [&](float ringX) {
        HandJoints& joints = hands->data[L].Joints();
        joints[HandJointType::ThumbDistal].Pose.position = joints[HandJointType::ThumbTip].Pose.position = Vector3::zero();
        joints[HandJointType::RingDistal].Pose.position = joints[HandJointType::RingTip].Pose.position =
            Vector3(ringX, 0, 0);
    };
    hands->SetLevel(L, HandTrackingLevel::High);
    place(0.029f);
    // 29 mm counts as touching and 31 mm does not. The previous state gives no slack: asked with
    // true at 31 mm, the pinch still ends.
    EXPECT_TRUE(ringPinch(L, false));
    place(0.031f);
    EXPECT_FALSE(ringPinch(L, true));
    place(0.01f);
    EXPECT_FALSE(ringPinch(R, false)); // the right hand's pads are elsewhere, its level None
    hands->SetLevel(L, HandTrackingLevel::Low);
    EXPECT_TRUE(ringPinch(L, false));
    hands->SetLevel(L, HandTrackingLevel::Lost);
    // Unlike a fist, a pinch is released as soon as the hand is lost or its data is invalid, even
    // when it was held.
    EXPECT_FALSE(ringPinch(L, true));
    hands->SetLevel(L, HandTrackingLevel::High);
    hands->valid[L] = false;
    EXPECT_FALSE(ringPinch(L, true));
    // The middle finger's pad is its own.
    hands->valid[L] = true;
    // The middle finger is moved 5 cm from the thumb while the ring finger stays at 1 cm, so the
    // two bindings must give different answers for the same hand.
    HandJoints& joints = hands->data[L].Joints();
    joints[HandJointType::MiddleDistal].Pose.position = joints[HandJointType::MiddleTip].Pose.position =
        Vector3(0, 0, 0.05f);
    EXPECT_TRUE(ringPinch(L, false));
    EXPECT_FALSE(B::Pinch(hands, Common::Finger::Middle)(L, false));
}

TEST_F(OVRInputBindingsTest, TheMenuGestureIsTheRuntimesMenuStatusOfTheHand) {
    const auto menu = B::MenuGesture();
    Engine::HeadsetHandState pressed;
    pressed.status = Engine::HeadsetHandState::HandTracked | Engine::HeadsetHandState::MenuPressed;
    Engine::HeadsetHandState tracked;
    tracked.status = Engine::HeadsetHandState::HandTracked;
    Feed().leftHandState = pressed;
    Feed().rightHandState = tracked;
    Frame();
    EXPECT_FALSE(menu(L, false)); // hand tracking off: the runtime has no hand state
    Feed().handTrackingEnabled = true;
    Frame();
    EXPECT_TRUE(menu(L, false));
    EXPECT_FALSE(menu(R, false));
    Feed().leftHandState = tracked;
    Feed().rightHandState = pressed;
    Frame();
    // The status is on the other hand now, and a previous state of true does not keep the gesture
    // going.
    EXPECT_FALSE(menu(L, true));
    // Any source but the left hand asks the right hand.
    EXPECT_TRUE(menu(R, false));
    EXPECT_TRUE(menu(InputSource::Head, false));
    Feed().rightHandState.reset();
    Frame();
    // With the hand's state gone there is no status to read, which counts as not pressed.
    EXPECT_FALSE(menu(R, true));
}

TEST_F(OVRInputBindingsTest, EitherAsksTheSecondOnlyWhenTheFirstIsFalse) {
    std::vector<std::string> asked;
    bool first = true;
    // Both parts note that they were asked, which shows more than the result: the second returns
    // true, so a needless call to it would not change the answer. It also records the previous
    // state passed on to it.
    const auto either = B::Either(
        [&](InputSource, bool) {
            asked.push_back("first");
            return first;
        },
        [&](InputSource, bool prev) {
            asked.push_back(prev ? "second, held" : "second");
            return true;
        });
    EXPECT_TRUE(either(L, false));
    first = false;
    EXPECT_TRUE(either(L, true));
    EXPECT_EQ(asked, (std::vector<std::string>{"first", "first", "second, held"}));
    EXPECT_FALSE(B::Never()(L, true));
}

// Arguments are checked when a binding is built, so a wrong setup fails there and not at some
// later press.
TEST_F(OVRInputBindingsTest, MissingInputsAndMeaninglessSettingsAreRefused) {
    const std::shared_ptr<IHandTrackingInput> noHands;
    EXPECT_THROW(B::Button(noHands, HeadsetButton::One), Engine::ArgumentNullException);
    EXPECT_THROW(B::RawButton(noHands, Engine::HeadsetRawButton::B, R), Engine::ArgumentNullException);
    // A raw button belongs to one controller, so Any is not accepted as its hand.
    EXPECT_THROW(B::RawButton(hands, Engine::HeadsetRawButton::B, InputSource::Any), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(B::Fist(hands, nullptr, [](InputSource) { return B::HandPlacement{}; }), Engine::ArgumentNullException);
    EXPECT_THROW(B::Fist(hands, curls, nullptr), Engine::ArgumentNullException);
    // A pinch is measured against the thumb, so the thumb cannot be the other finger, and Count is
    // the end of the enumeration and not a finger.
    EXPECT_THROW(B::Pinch(hands, Common::Finger::Thumb), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(B::Pinch(hands, Common::Finger::Count), Engine::ArgumentOutOfRangeException);
    // A zero vector has no direction to measure a cone from, and a NaN angle would make every
    // comparison with it false.
    EXPECT_THROW(B::StickDirection(Vector2(), 40.0f), Engine::ArgumentException);
    EXPECT_THROW(B::StickDirection(Vector2::up(), std::nanf("")), Engine::ArgumentException);
    EXPECT_THROW(B::Either(nullptr, B::Never()), Engine::ArgumentNullException);
}

} // namespace
} // namespace Verrin::Input
