#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "packages/input/actions/testing/InputActionTestSupport.h"

namespace InputActionTests {

using namespace InputTest;
using Verrin::Input::InputSource;

namespace {

// A listener that records "<tag>:<source>[:<state>]"; each tag is its own owner key, so listeners with
// different tags are different delegates and the same tag makes an equal one.
BooleanInputChangeHandler Change(const char* tag) {
    return BooleanInputChangeHandler::FromLambda(tag, [tag](IInputAction_Boolean&, InputSource s, bool state) {
        Log().push_back(std::string(tag) + ":" + std::to_string(static_cast<int>(s)) + (state ? ":1" : ":0"));
    });
}
BooleanInputEventHandler Event(const char* tag) {
    return BooleanInputEventHandler::FromLambda(tag, [tag](IInputAction_Boolean&, InputSource s) {
        Log().push_back(std::string(tag) + ":" + std::to_string(static_cast<int>(s)));
    });
}

std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(Log());
    return out;
}

} // namespace

TEST(BooleanInputAction, APressNotifiesInTheFixedOrder) {
    TestBoolean action;
    action.SubscribeOnChange(Change("change"));
    action.SubscribeOnDown(Event("down"));
    action.SubscribeOnUp(Event("up"));
    action.AddListenerOnChange(Change("rightChange"), InputSource::RightHand);
    action.AddListenerOnChange(Change("anyChange"), InputSource::Any);
    action.AddListenerOnDown(Event("rightDown"), InputSource::RightHand);
    action.AddListenerOnDown(Event("anyDown"), InputSource::Any);
    action.AddListenerOnUp(Event("anyUp"), InputSource::Any);

    action.Set(InputSource::RightHand, true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"change:1:1", "rightChange:1:1", "anyChange:1:1", "down:1",
                                                "rightDown:1", "anyDown:1"}));
    action.Set(InputSource::RightHand, false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"change:1:0", "rightChange:1:0", "anyChange:1:0", "up:1", "anyUp:1"}));
}

TEST(BooleanInputAction, ListenersHearOnlyTheirSourceAndAnyHearsEachOnce) {
    TestBoolean action;
    action.AddListenerOnChange(Change("left"), InputSource::LeftHand);
    action.AddListenerOnChange(Change("any"), InputSource::Any);
    action.Set(InputSource::RightHand, true);
    action.Set(InputSource::LeftHand, true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"any:1:1", "left:0:1", "any:0:1"}));
}

TEST(BooleanInputAction, AChangeForAnyReachesOnlyTheAnyListeners) {
    TestBoolean action;
    action.SubscribeOnChange(Change("change"));
    action.SubscribeOnDown(Event("down"));
    action.AddListenerOnChange(Change("anyChange"), InputSource::Any);
    action.AddListenerOnDown(Event("anyDown"), InputSource::Any);
    action.Set(InputSource::Any, true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"anyChange:3:1", "anyDown:3"}));
}

TEST(BooleanInputAction, RemovingTakesOneRegistrationOfThatSource) {
    TestBoolean action;
    action.AddListenerOnChange(Change("twice"), InputSource::RightHand);
    action.AddListenerOnChange(Change("twice"), InputSource::RightHand);
    action.RemoveListenerOnChange(Change("twice"), InputSource::LeftHand); // not there: nothing happens
    action.RemoveListenerOnChange(Change("never"), InputSource::RightHand);
    action.Set(InputSource::RightHand, true);
    EXPECT_EQ(Take().size(), 2u);
    action.RemoveListenerOnChange(Change("twice"), InputSource::RightHand);
    action.Set(InputSource::RightHand, false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"twice:1:0"}));
}

TEST(BooleanInputAction, AFailingListenerEndsTheNotificationButTheStateIsStored) {
    TestBoolean action;
    action.AddListenerOnChange(
        BooleanInputChangeHandler::FromLambda(
            &action, [](IInputAction_Boolean&, InputSource, bool) { throw std::runtime_error("listener failed"); }),
        InputSource::RightHand);
    action.AddListenerOnChange(Change("any"), InputSource::Any);
    action.SubscribeOnDown(Event("down"));
    EXPECT_THROW(action.Set(InputSource::RightHand, true), std::runtime_error);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(action.GetState(InputSource::RightHand));
    EXPECT_TRUE(action.GetDown(InputSource::RightHand));
}

TEST(BooleanInputAction, AListenerMayAddListenersWhileNotified) {
    TestBoolean action;
    const char* tags[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    int added = 0;
    action.AddListenerOnChange(BooleanInputChangeHandler::FromLambda(
                                   &action,
                                   [&](IInputAction_Boolean& sender, InputSource, bool) {
                                       // Growing the list being walked reallocates it.
                                       if (added < 8)
                                           sender.AddListenerOnChange(Change(tags[added++]), InputSource::RightHand);
                                   }),
                               InputSource::RightHand);
    action.Set(InputSource::RightHand, true);
    EXPECT_GE(added, 1);
}

TEST(AxisInputActions, ChangesForAnyStillRaiseTheGlobalEvent) {
    int global = 0;
    int any = 0;
    TestVector1 one;
    one.SubscribeOnChange(
        Vector1InputChangeHandler::FromLambda(&global, [&](IInputAction_Vector1&, InputSource, float) { ++global; }));
    one.AddListenerOnChange(
        Vector1InputChangeHandler::FromLambda(&any, [&](IInputAction_Vector1&, InputSource, float) { ++any; }),
        InputSource::Any);
    one.Set(InputSource::Any, 0.5f);
    one.Set(InputSource::RightHand, 0.25f);
    EXPECT_EQ(global, 2);
    EXPECT_EQ(any, 2); // once for Any itself, once for the right hand

    TestVector2 two;
    Engine::Vector2 seen;
    two.SubscribeOnChange(Vector2InputChangeHandler::FromLambda(
        &seen, [&](IInputAction_Vector2&, InputSource, Engine::Vector2 v) { seen = v; }));
    two.Set(InputSource::Any, Engine::Vector2(1, 2));
    EXPECT_EQ(seen.y, 2.0f);

    TestPose pose;
    int poseGlobal = 0;
    pose.SubscribeOnChange(PoseInputChangeHandler::FromLambda(
        &poseGlobal, [&](IInputAction_Pose&, InputSource, const Verrin::Common::PoseData&) { ++poseGlobal; }));
    pose.Report(InputSource::Any, {1, 0, 0});
    EXPECT_EQ(poseGlobal, 1);
}

TEST(PoseInputAction, ListenersSeeTheNewStepAlreadyInTheHistory) {
    TestPose pose;
    Engine::Vector3 seen;
    pose.AddListenerOnChange(PoseInputChangeHandler::FromLambda(
                                 &seen,
                                 [&](IInputAction_Pose& sender, InputSource s, const Verrin::Common::PoseData&) {
                                     Engine::Vector3 angular;
                                     sender.GetEstimatedPeakVelocities(s, seen, angular);
                                 }),
                             InputSource::RightHand);
    pose.Report(InputSource::RightHand, {2, 0, 0});
    EXPECT_EQ(seen.x, 2.0f);
}

struct PeakCase {
    const char* name;
    std::vector<float> speedsOldestFirst;
    float expected;
};

TEST(PoseInputAction, PeakVelocityAveragesTheFastestWithTheStepBefore) {
    const std::vector<PeakCase> cases = {
        {"newest first 1, 4, 2", {2, 4, 1}, 3.0f},
        {"equal fastest: the newer wins", {1, 4, 3, 4, 0.5f}, 3.5f},
        {"fastest is the oldest written", {6, 1}, 6.0f},
        {"fast step 11 reports ago is ignored", {50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, 1.5f},
        {"a ring that wrapped", std::vector<float>(40, 1.0f), 1.0f},
    };
    for (const PeakCase& c : cases) {
        TestPose pose;
        for (float speed : c.speedsOldestFirst) pose.Report(InputSource::LeftHand, {speed, 0, 0}, {0, speed * 2, 0});
        Engine::Vector3 velocity, angular;
        pose.GetEstimatedPeakVelocities(InputSource::LeftHand, velocity, angular);
        EXPECT_FLOAT_EQ(velocity.x, c.expected) << c.name;
        EXPECT_FLOAT_EQ(angular.y, c.expected * 2) << c.name;
    }
}

TEST(PoseInputAction, PeakVelocityIsZeroWithoutAMovingStep) {
    // Never reported; reported only at rest; and at rest for the searched steps while an old fast step
    // still sits in the ring's next write slot (30 reports ago), which must not be read.
    TestPose never;
    TestPose atRest;
    for (int i = 0; i < 5; ++i) atRest.Report(InputSource::RightHand, Engine::Vector3::zero());
    TestPose staleFast;
    staleFast.Report(InputSource::RightHand, {9, 0, 0}, {9, 0, 0});
    for (int i = 0; i < 29; ++i) staleFast.Report(InputSource::RightHand, Engine::Vector3::zero());

    for (TestPose* pose : {&never, &atRest, &staleFast}) {
        Engine::Vector3 velocity{7, 7, 7}, angular{7, 7, 7};
        pose->GetEstimatedPeakVelocities(InputSource::RightHand, velocity, angular);
        EXPECT_TRUE(velocity.ExactlyEquals(Engine::Vector3::zero())) << velocity.ToString();
        EXPECT_TRUE(angular.ExactlyEquals(Engine::Vector3::zero())) << angular.ToString();
    }
}

TEST(PoseInputAction, HistoriesAreKeptPerSource) {
    TestPose pose;
    pose.Report(InputSource::LeftHand, {3, 0, 0});
    Engine::Vector3 velocity, angular;
    pose.GetEstimatedPeakVelocities(InputSource::RightHand, velocity, angular);
    EXPECT_EQ(velocity.x, 0.0f);
    pose.GetEstimatedPeakVelocities(InputSource::LeftHand, velocity, angular);
    EXPECT_EQ(velocity.x, 3.0f);
}

} // namespace InputActionTests
