// Hand and user variables: the user's shared variables (one object each, referring into the frame,
// computed once per frame whoever reads them), the hand as a variable read per frame and bad hands,
// the palm, how active a hand looks and which hand is the most active.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IUserFrameEnumerator.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserDataUtils.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/tests/RuleTestSupport.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/hands/HandActivityVariable.h"
#include "packages/gestures/variables/hands/HandExtendednessVariable.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/hands/HandRaisedAmountVariable.h"
#include "packages/gestures/variables/hands/MostActiveHandVariable.h"
#include "packages/gestures/variables/hands/OppositeHandVariable.h"
#include "packages/gestures/variables/hands/ShoulderPositionVariable.h"
#include "packages/gestures/variables/user/User.h"

namespace HandAndUserVariableTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;
using Verrin::Common::PoseData;
using Verrin::Common::Direction;
using Verrin::Common::Position;

constexpr float HandEps = 1e-4f;
const Hand BadHands[] = {static_cast<Hand>(2), static_cast<Hand>(-1)};

::testing::AssertionResult HandNear(Vector3 actual, Vector3 expected) {
    if (Vector3::Distance(actual, expected) <= HandEps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A history that only reports a height, for frames that name it.
class HeightHistory final : public IUserHistory {
public:
    explicit HeightHistory(float height) : _height(height) {}
    float CurrentTimestamp() const override { return 0.0f; }
    const UserFrame& GetFrame(float) const override { return UserFrame::Identity(); }
    IUserFrameEnumerator& GetFrames(float, bool) const override { return UserFrameEnumerator::Empty(); }
    const UserFrame& GetFrameAt(int32_t) const override { return UserFrame::Identity(); }
    const AdditionalFrameDataArray* FindAdditionalData(Engine::TypeId) const override { return nullptr; }
    float Height() const override { return _height; }

private:
    float _height;
};

// A standing user at time t: head 1.6 m up looking along +z (upper chest at 1.37 m, arm length
// 0.655 m), hands as given.
UserFrame Standing(float t, PoseData left, PoseData right) {
    UserFrame frame = RuleTest::At(t);
    frame.LocalHead = PoseData(Vector3(0, 1.6f, 0), Quaternion::identity());
    frame.LocalLeft = left;
    frame.LocalRight = right;
    return frame;
}

PoseData Lost(PoseData pose) {
    pose.LostTracking = true;
    return pose;
}

// Ahead of the eyes and above the chest, the palm facing the head: as active as a hand looks.
const PoseData Presenting(Vector3(0, 1.5f, 0.5f), Quaternion::Euler(90, 0, 0));
// Low behind the back, the palm facing the floor: as idle as a hand looks.
const PoseData Idle(Vector3(0, 0.5f, -0.5f), Quaternion::identity());

TEST(UserVariables, EachIsOneSharedObjectAndHandPicksOneOfTheTwo) {
    EXPECT_EQ(User::Head(), User::Head());
    EXPECT_EQ(User::PlaySpace(), User::PlaySpace());
    EXPECT_EQ(User::Height(), User::Height());
    EXPECT_EQ(User::UpperChestPosition(), User::UpperChestPosition());
    EXPECT_EQ(User::Gaze(), User::Gaze());
    EXPECT_EQ(User::Hand(Hand::Left), User::LeftHand());
    EXPECT_EQ(User::Hand(Hand::Left), User::Hand(Hand::Left));
    EXPECT_EQ(User::Hand(Hand::Right), User::RightHand());
    EXPECT_NE(User::LeftHand(), User::RightHand());
    for (Hand bad : BadHands) {
        try {
            User::Hand(bad);
            ADD_FAILURE() << "no failure for hand " << static_cast<int>(bad);
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "hand");
        }
    }
}

TEST(UserVariables, PosesReferIntoTheFrameAndHeightFallsBackToTheAverage) {
    UserFrame frame = Standing(1.0f, PoseData(Vector3(-0.2f, 1, 0.3f), Quaternion::identity()),
                               PoseData(Vector3(0.2f, 1, 0.3f), Quaternion::identity()));
    EXPECT_EQ(&User::Head()->GetValue(frame), &frame.LocalHead);
    EXPECT_EQ(&User::LeftHand()->GetValue(frame), &frame.LocalLeft);
    EXPECT_EQ(&User::RightHand()->GetValue(frame), &frame.LocalRight);
    EXPECT_EQ(&User::PlaySpace()->GetValue(frame), &frame.PlaySpace);

    EXPECT_EQ(User::Height()->GetValue(UserFrame::Identity()), 1.7f);
    const HeightHistory history(1.55f);
    frame.UserHistory = &history;
    EXPECT_EQ(User::Height()->GetValue(frame), 1.55f);
}

TEST(UserVariables, SharedValuesAreComputedOncePerFrameWhoeverReadsThem) {
    // Two frames of one moment, the second with the head elsewhere and a shorter user: a value that
    // was computed again would show the second frame.
    const HeightHistory tall(1.9f), shortUser(1.5f);
    UserFrame first = Standing(1.0f, PoseData::Identity(), PoseData::Identity());
    first.UserHistory = &tall;
    UserFrame second = first;
    second.LocalHead = PoseData(Vector3(0, 1.0f, 0), Quaternion::Euler(0, 90, 0));
    second.UserHistory = &shortUser;

    // Rules built apart from each other, each reading the shared variables in its own way.
    auto chestY = ExtractVariableExtensions::Extract(User::UpperChestPosition(), [](const Position& p) { return p.y; });
    auto chestX = ExtractVariableExtensions::Extract(User::UpperChestPosition(), [](const Position& p) { return p.x; });
    auto gazeX = ExtractVariableExtensions::Extract(User::Gaze(), [](const Direction& d) { return d.x; });
    auto armSpan = ExtractVariableExtensions::Extract(User::Height(), [](const float& h) { return h; });

    EXPECT_FLOAT_EQ(chestY->GetValue(first), 1.37f);
    EXPECT_FLOAT_EQ(gazeX->GetValue(first), 0.0f);
    EXPECT_FLOAT_EQ(armSpan->GetValue(first), 1.9f);

    EXPECT_FLOAT_EQ(chestX->GetValue(second), 0.0f); // the second frame's head centre would be at x -0.132
    EXPECT_FALSE(User::UpperChestPosition()->UpdateIfOutdated(second));
    EXPECT_FALSE(User::Gaze()->UpdateIfOutdated(second));
    EXPECT_FALSE(User::Height()->UpdateIfOutdated(second));
    EXPECT_FLOAT_EQ(User::Gaze()->GetValue(second).x, 0.0f);
    EXPECT_FLOAT_EQ(User::Height()->GetValue(second), 1.9f);

    // Another moment computes again, for every reader.
    UserFrame later = second;
    later.Timestamp = 2.0f;
    EXPECT_FLOAT_EQ(chestY->GetValue(later), 0.77f);
    EXPECT_NEAR(chestX->GetValue(later), -0.132f, HandEps);
    EXPECT_NEAR(gazeX->GetValue(later), 1.0f, HandEps);
    EXPECT_FLOAT_EQ(armSpan->GetValue(later), 1.5f);
}

TEST(HandVariables, TheHandIsAVariableReadOnEachFrame) {
    // Left before t = 2, right from then on.
    auto hand =
        Variable::Create([](const UserFrame& frame) { return frame.Timestamp < 2.0f ? Hand::Left : Hand::Right; });
    auto pose = HandPoseVariableExtensions::Pose(hand);
    auto position = HandPoseVariableExtensions::Position(hand);
    auto extendedness = HandExtendednessVariableExtensions::Extendedness(hand);
    auto raised = HandRaisedAmountVariableExtensions::RaisedAmount(hand);
    auto shoulder = std::make_shared<ShoulderPositionVariable>(hand);
    auto opposite = std::make_shared<OppositeHandVariable>(hand);

    // The left arm straight up, the right hand at its shoulder.
    const PoseData left(Vector3(-0.195f, 2.025f, -0.132f), Quaternion::identity());
    const PoseData right(Vector3(0.195f, 1.37f, -0.132f), Quaternion::identity());
    for (float t : {1.0f, 3.0f}) {
        SCOPED_TRACE(t);
        const UserFrame frame = Standing(t, left, right);
        const Hand picked = t < 2.0f ? Hand::Left : Hand::Right;
        const PoseData& expected = picked == Hand::Left ? frame.LocalLeft : frame.LocalRight;
        EXPECT_EQ(&pose->GetValue(frame), &expected);
        EXPECT_TRUE(HandNear(position->GetValue(frame), expected.Position));
        EXPECT_FLOAT_EQ(extendedness->GetValue(frame), picked == Hand::Left ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(raised->GetValue(frame), picked == Hand::Left ? 1.0f : 0.5f);
        EXPECT_TRUE(HandNear(shoulder->GetValue(frame), UserDataUtils::GetEstimatedShoulderPosition(frame, picked)));
        EXPECT_EQ(opposite->GetValue(frame), picked == Hand::Left ? Hand::Right : Hand::Left);
    }

    // A plain hand is a constant; velocities refer into the frame's own hand.
    const UserFrame frame = Standing(5.0f, left, right);
    EXPECT_TRUE(HandNear(HandPoseVariableExtensions::Position(Hand::Right)->GetValue(frame), right.Position));
    EXPECT_EQ(&HandPoseVariableExtensions::Velocity(Hand::Left)->GetValue(frame), &frame.LocalLeft.Velocity);
    EXPECT_EQ(&HandPoseVariableExtensions::AngularVelocity(Hand::Right)->GetValue(frame),
              &frame.LocalRight.AngularVelocity);
}

TEST(HandVariables, AHandOtherThanLeftOrRightFailsNamingHandExceptForTheOppositeHand) {
    const UserFrame frame = Standing(1.0f, Presenting, Presenting);
    for (Hand bad : BadHands) {
        SCOPED_TRACE(static_cast<int>(bad));
        const std::vector<std::pair<const char*, std::function<void()>>> cases = {
            {"pose", [&] { HandPoseVariableExtensions::Pose(bad)->GetValue(frame); }},
            {"position", [&] { HandPoseVariableExtensions::Position(bad)->GetValue(frame); }},
            {"palm", [&] { HandPoseVariableExtensions::Palm(bad)->GetValue(frame); }},
            {"extendedness", [&] { HandExtendednessVariableExtensions::Extendedness(bad)->GetValue(frame); }},
            {"raised amount", [&] { HandRaisedAmountVariableExtensions::RaisedAmount(bad)->GetValue(frame); }},
            {"shoulder", [&] { std::make_shared<ShoulderPositionVariable>(Variable::Create(bad))->GetValue(frame); }},
            {"activity", [&] { std::make_shared<HandActivityVariable>(Variable::Create(bad))->GetValue(frame); }},
        };
        for (const auto& [name, evaluate] : cases) {
            SCOPED_TRACE(name);
            try {
                evaluate();
                ADD_FAILURE() << "no failure";
            } catch (const Engine::ArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.ParamName(), "hand");
            }
        }
        // Only Right counts as right: anything else has Right as its opposite.
        EXPECT_EQ(std::make_shared<OppositeHandVariable>(Variable::Create(bad))->GetValue(frame), Hand::Right);
    }
    auto oppositeOfLeft = std::make_shared<OppositeHandVariable>(Variable::Create(Hand::Left));
    for (float t : {0.0f, 1.0f, 2.0f}) EXPECT_EQ(oppositeOfLeft->GetValue(RuleTest::At(t)), Hand::Right);
}

TEST(Palm, LiesAheadOfTheHandAndFacesDownOutOfIt) {
    struct Case {
        const char* name;
        PoseData hand;
        Vector3 position, forward;
    };
    const Case cases[] = {
        {"level", PoseData(Vector3(0, 1, 0), Quaternion::identity()), {0, 1, 0.06f}, {0, -1, 0}},
        {"turned right", PoseData(Vector3(1, 1, 1), Quaternion::Euler(0, 90, 0)), {1.06f, 1, 1}, {0, -1, 0}},
        {"pointing down", PoseData(Vector3(0, 1, 0), Quaternion::Euler(90, 0, 0)), {0, 0.94f, 0}, {0, 0, -1}},
        {"rolled onto its side", PoseData(Vector3(0, 1, 0), Quaternion::Euler(0, 0, 90)), {0, 1, 0.06f}, {1, 0, 0}},
    };
    auto palm = HandPoseVariableExtensions::Palm(Hand::Right);
    float t = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserFrame frame = Standing(t += 1.0f, PoseData::Identity(), c.hand);
        const PoseData& value = palm->GetValue(frame);
        EXPECT_TRUE(HandNear(value.Position, c.position));
        EXPECT_TRUE(HandNear(value.Forward(), c.forward));
    }

    // The hand's motion, never its lost tracking.
    const PoseData moving(Vector3(0, 1, 0), Quaternion::Euler(0, 90, 0), Vector3(1, 2, 3), Vector3(4, 5, 6), true);
    const PoseData& value = palm->GetValue(Standing(10.0f, PoseData::Identity(), moving));
    EXPECT_TRUE(HandNear(value.Velocity, {1, 2, 3}));
    EXPECT_TRUE(HandNear(value.AngularVelocity, {4, 5, 6}));
    EXPECT_FALSE(value.LostTracking);
}

TEST(HandActivity, AddsGazeRaisedAndHalfThePalmScore) {
    struct Case {
        const char* name;
        PoseData hand;
        float activity;
    };
    // 55 degrees to the right of the line of sight, level with the eyes, the palm at right angles to the head.
    const PoseData aside(Vector3(0.5f * 0.81915204f, 1.6f, 0.5f * 0.57357644f), Quaternion::identity());
    // Straight ahead, a quarter of an arm below the upper chest, the palm down.
    const PoseData lowAhead(Vector3(0, 1.37f - 0.16375f, 2.0f), Quaternion::identity());
    // At eye level 1 m ahead, tipped forward by 45 degrees: the palm 47.33 degrees off the direction
    // to the head.
    const PoseData tipped(Vector3(0, 1.6f, 1.0f), Quaternion::Euler(45, 0, 0));
    const Case cases[] = {
        {"presenting", Presenting, 2.5f},
        {"presenting, lost", Lost(Presenting), 0.0f},
        {"idle", Idle, 0.0f},
        {"idle, lost", Lost(Idle), 0.0f},
        {"aside: half the gaze score, raised, palm away", aside, 1.5f},
        {"low ahead: gaze, three quarters raised, palm down", lowAhead, 1.75f},
        {"tipped: gaze, raised, part of the palm", tipped, 2.0f + 0.5f * (1.0f - (47.33063f - 20.0f) / 70.0f)},
    };
    for (Hand hand : {Hand::Left, Hand::Right}) {
        auto activity = std::make_shared<HandActivityVariable>(Variable::Create(hand));
        float t = 0.0f;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (hand == Hand::Left ? ", left" : ", right"));
            // The other hand presents, so that reading the wrong one shows.
            const UserFrame frame =
                hand == Hand::Left ? Standing(t += 1.0f, c.hand, Presenting) : Standing(t += 1.0f, Presenting, c.hand);
            EXPECT_NEAR(activity->GetValue(frame), c.activity, HandEps);
        }
    }
}

TEST(MostActiveHand, PicksTheHigherActivityAndRightOnATie) {
    auto mostActive = std::make_shared<MostActiveHandVariable>();
    const VariablePtr<float> activity = mostActive->Activity();
    struct Case {
        const char* name;
        PoseData left, right;
        Hand hand;
        float activity;
    };
    const Case cases[] = {
        {"left presents", Presenting, Idle, Hand::Left, 2.5f},
        {"right presents", Idle, Presenting, Hand::Right, 2.5f},
        {"both present", Presenting, Presenting, Hand::Right, 2.5f},
        {"both lost", Lost(Presenting), Lost(Presenting), Hand::Right, 0.0f},
        {"left present, right lost", Presenting, Lost(Presenting), Hand::Left, 2.5f},
    };
    float t = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserFrame frame = Standing(t += 1.0f, c.left, c.right);
        EXPECT_EQ(mostActive->GetValue(frame), c.hand);
        EXPECT_NEAR(activity->GetValue(frame), c.activity, HandEps);
    }
}

TEST(MostActiveHand, ActivityReadFirstOnAFrameIsThatFramesAndOutlivesTheHand) {
    auto mostActive = std::make_shared<MostActiveHandVariable>();
    EXPECT_EQ(mostActive->GetValue(Standing(1.0f, Presenting, Idle)), Hand::Left);

    // A new frame, the left hand lost and the right one low ahead: Activity is read before the hand.
    const PoseData lowAhead(Vector3(0, 1.37f - 0.16375f, 2.0f), Quaternion::identity());
    const UserFrame next = Standing(2.0f, Lost(Presenting), lowAhead);
    const VariablePtr<float> activity = mostActive->Activity();
    const float expected = HandActivityVariable(Variable::Create(Hand::Right)).GetValue(next);
    EXPECT_GT(expected, 0.0f);
    EXPECT_FLOAT_EQ(activity->GetValue(next), expected);
    EXPECT_EQ(mostActive->GetValue(next), Hand::Right);

    // A rule may keep the activity alone; it keeps the variable it reports on.
    mostActive.reset();
    EXPECT_FLOAT_EQ(activity->GetValue(Standing(3.0f, Presenting, Idle)), 2.5f);

    // Only a variable held by a shared_ptr can hand it out.
    MostActiveHandVariable unshared;
    EXPECT_THROW(unshared.Activity(), Engine::InvalidOperationException);
}

// The left hand rises by 1 m every 0.1 s, the right one stays where it is.
class HandVelocityOverHistory : public RuleTest::RecordedHistory {};

TEST_F(HandVelocityOverHistory, AverageVelocityIsTheHandsMeanVelocityOverTheWindow) {
    for (int k = 1; k <= 20; ++k) Append(0.1f, static_cast<float>(k));
    const UserFrame& now = history.GetFrame(0.0f);
    EXPECT_TRUE(HandNear(HandPoseVariableExtensions::AverageVelocity(Hand::Left, 0.5f)->GetValue(now), {0, 10, 0}));
    EXPECT_TRUE(HandNear(HandPoseVariableExtensions::AverageVelocity(Hand::Right, 0.5f)->GetValue(now), {0, 0, 0}));
    // The hand stops: the steps since it stopped count as still. From 1.7 s: three steps up, two still.
    Append(0.1f, 20.0f);
    Append(0.1f, 20.0f);
    EXPECT_TRUE(HandNear(HandPoseVariableExtensions::AverageVelocity(Hand::Left, 0.45f)->GetValue(history.GetFrame(0.0f)),
                     {0, 6, 0}));
}

} // namespace

} // namespace HandAndUserVariableTests
