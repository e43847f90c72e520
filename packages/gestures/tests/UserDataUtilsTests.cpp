// Body estimates: the same bodies given as a frame of the history and as the live user rig, measured
// by the same operations; heights at the edges of the hand measures; hand picking, look-backs and bad
// hand values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserDataUtils.h"
#include "packages/gestures/UserFrame.h"
#include "packages/gestures/UserFrameExtensions.h"
#include "packages/gestures/UserTrackingPoint.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace UserDataUtilsTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;
using Verrin::Common::PoseData;

// It serves as a distance for points and directions and as a plain difference for the two hand
// measures. It leaves room for float rounding and for table values typed to six or seven decimals,
// yet stays far below body offsets such as 0.132.
constexpr float UserDataEps = 1e-5f;
// Two numbers that name neither hand, one of them negative, so that a check covering just one end
// of the range still fails the tests.
const Hand UnknownHands[] = {static_cast<Hand>(2), static_cast<Hand>(-1)};

::testing::AssertionResult UserDataNear(Vector3 actual, Vector3 expected) {
    // Success needs the comparison to hold, so a NaN component, whose distance compares false,
    // ends in the failure below with both points printed.
    if (Vector3::Distance(actual, expected) <= UserDataEps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A history that answers every look-back with one of two frames and remembers the offsets asked.
class StubHistory final : public IUserHistory {
public:
    float CurrentTimestamp() const override { return now; }
    const UserFrame& GetFrame(float offsetFromNow) const override {
        // Noted before the choice is made, so look-backs to the newest frame count as well. The
        // list is mutable because the contract makes this method const.
        asked.push_back(offsetFromNow);
        // Just an offset of exactly zero gives the newest frame. The two frames are separate
        // objects, so a test can tell from the address of the result which kind of look-back was
        // made.
        return offsetFromNow == 0.0f ? latest : past;
    }
    IUserFrameEnumerator& GetFrames(float, bool) const override { return UserFrameEnumerator::Empty(); }
    const UserFrame& GetFrameAt(int32_t) const override { return latest; }
    const AdditionalFrameDataArray* FindAdditionalData(Engine::TypeId) const override { return nullptr; }
    float Height() const override { return height; }

    // What Height() reports. Arm span and arm length are derived from it, so the tests by height
    // change this field and leave the poses alone.
    float height = Human::AverageHeight;
    float now = 0.0f;
    UserFrame latest;
    UserFrame past;
    mutable std::vector<float> asked;
};

// A standing user: head 1.6 m up, hands given per case.
struct Body {
    // At this height with no rotation the head centre is (0, 1.6, -0.132) and the upper chest (0,
    // 1.37, -0.132). The expected numbers in the tables below rest on that.
    PoseData head{Vector3(0, 1.6f, 0), Quaternion::identity()};
    PoseData left = PoseData::Identity();
    PoseData right = PoseData::Identity();
};

// The body as a frame of a history, whose height it reports.
class FrameUser {
public:
    // The frame points at the history held in this same object, so a FrameUser has to stay where
    // it was built: a copy's frame would still ask the first one's history.
    FrameUser() { frame.UserHistory = &history; }
    // Just the three poses are replaced. The timestamp and the link to the history survive, so Set
    // can be called again and again on one user.
    void Set(const Body& body) {
        frame.LocalHead = body.head;
        frame.LocalLeft = body.left;
        frame.LocalRight = body.right;
    }
    const UserFrame& user() const { return frame; }

    StubHistory history;
    // Starts as a copy of the identity frame, which the constructor and Set then change without
    // touching the shared one.
    UserFrame frame = UserFrame::Identity();
};

// The body as the live rig (root at the origin, so rig-local and world poses agree), read through the
// user's contract.
class LiveUser {
public:
    // The order matters: the application is reset before the rig's objects are made, and info has
    // to be loaded from the rig before user() can answer with hands.
    LiveUser() {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        rig = Verrin::Scene::User::Testing::UserRig::Make(info);
        rig.Load(info);
    }
    ~LiveUser() { Engine::Application::Reset(); }
    // Moves the rig's scene objects themselves. The user info is not told about it, so the
    // estimates have to read the transforms at the time of the call to see the new body.
    void Set(const Body& body) {
        Place(*rig.head, body.head);
        Place(*rig.left, body.left);
        Place(*rig.right, body.right);
    }
    const Verrin::Scene::User::IUserInfo& user() const { return info; }

    Verrin::Scene::User::UserInfo info;
    Verrin::Scene::User::Testing::UserRig rig;

private:
    static void Place(Engine::SceneObject& object, const PoseData& pose) {
        object.transform().SetLocalPosition(pose.Position);
        object.transform().SetLocalRotation(pose.Rotation);
    }
};

template <class TKind>
class BodyEstimates : public ::testing::Test {
protected:
    // A kind needs a default constructor, Set(Body) and user(). The type that user() returns picks
    // the UserDataUtils overloads, so one test body covers both the frame and the live versions.
    // GoogleTest builds a new fixture, and so a new kind, for each test.
    TKind kind;
};

using UserKinds = ::testing::Types<FrameUser, LiveUser>;
// Has to stand before the first TYPED_TEST of the suite. Each test below then runs once with
// FrameUser and once with LiveUser, against the same expected numbers.
TYPED_TEST_SUITE(BodyEstimates, UserKinds);

TYPED_TEST(BodyEstimates, HeadAndChestPointsFollowTheHeadButStayLevel) {
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 headCenter, chestForward, chestRight, leftShoulder, rightShoulder;
    };
    // The head centre lies 0.132 behind the head along its forward axis. Looking down 45 degrees,
    // forward is (0, -0.7071, 0.7071), so the centre moves by (0, 0.0933, -0.0933) to (0, 1.6933,
    // -0.0933). The shoulders sit 0.23 below that centre and 0.195 to either side along the
    // chest's right: 1.6933 - 0.23 = 1.4633. A sideways tilt leaves forward alone and so gives the
    // same row as looking ahead.
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {0, 1.6f, -0.132f}, {0, 0, 1}, {1, 0, 0}, {-0.195f, 1.37f, -0.132f},
         {0.195f, 1.37f, -0.132f}},
        {"turned right", {0, 90, 0}, {-0.132f, 1.6f, 0}, {1, 0, 0}, {0, 0, -1}, {-0.132f, 1.37f, 0.195f},
         {-0.132f, 1.37f, -0.195f}},
        {"turned round", {0, 180, 0}, {0, 1.6f, 0.132f}, {0, 0, -1}, {-1, 0, 0}, {0.195f, 1.37f, 0.132f},
         {-0.195f, 1.37f, 0.132f}},
        // The head centre moves with the whole head axis; the chest only turns with its level part.
        {"looking down 45", {45, 0, 0}, {0, 1.6933381f, -0.0933381f}, {0, 0, 1}, {1, 0, 0},
         {-0.195f, 1.4633381f, -0.0933381f}, {0.195f, 1.4633381f, -0.0933381f}},
        {"head tilted sideways", {0, 0, 90}, {0, 1.6f, -0.132f}, {0, 0, 1}, {1, 0, 0}, {-0.195f, 1.37f, -0.132f},
         {0.195f, 1.37f, -0.132f}},
        // Straight up or down there is no level direction: both shoulders fall on the upper chest.
        {"straight up", {-90, 0, 0}, {0, 1.468f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1.238f, 0}, {0, 1.238f, 0}},
        {"straight up, turned", {-90, 30, 0}, {0, 1.468f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1.238f, 0}, {0, 1.238f, 0}},
        {"straight down", {90, 0, 0}, {0, 1.732f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1.502f, 0}, {0, 1.502f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body body;
        body.head.Rotation = Quaternion::Euler(c.euler);
        this->kind.Set(body);
        const auto& user = this->kind.user();
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetEstimatedHeadCenter(user), c.headCenter));
        // The upper chest and the chest hang straight down in world space, 0.23 and 0.345 below
        // the head centre, whatever way the head is turned. Both are therefore derived from the
        // one table column.
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetEstimatedUpperChestPosition(user), c.headCenter - Vector3(0, 0.23f, 0)));
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetEstimatedChestPosition(user), c.headCenter - Vector3(0, 0.345f, 0)));
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetEstimatedChestForwardDirection(user), c.chestForward));
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetEstimatedChestRightDirection(user), c.chestRight));
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetEstimatedShoulderPosition(user, Hand::Left), c.leftShoulder));
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetEstimatedShoulderPosition(user, Hand::Right), c.rightShoulder));
        // Filled with a point that no case expects, so an end that the call leaves unwritten shows
        // up. The line has to run from the left shoulder to the right one.
        Vector3 lineStart(9, 9, 9);
        Vector3 lineEnd(9, 9, 9);
        UserDataUtils::GetEstimatedShoulderLine(user, lineStart, lineEnd);
        EXPECT_TRUE(UserDataNear(lineStart, c.leftShoulder));
        EXPECT_TRUE(UserDataNear(lineEnd, c.rightShoulder));
    }
}

// Head ahead at 1.6 m, height 1.7: upper chest (0, 1.37, -0.132), shoulders 0.195 to either side,
// arm length 0.655.
TYPED_TEST(BodyEstimates, ExtendednessAndRaisedAmountAtKnownPoses) {
    struct Case {
        const char* name;
        Hand hand;
        Vector3 position;
        float extendedness, raised;
    };
    // Extendedness is (distance - 0.15) / (0.655 - 0.15), held to 0..1, with 0.505 as the divisor.
    // The distance is taken to the nearest point between the upper chest and the hand's own
    // shoulder: the left hand at x = 0.495 is 0.495 from the chest, giving 0.345 / 0.505, while
    // the right hand there is 0.3 from its shoulder. Raised is 0.5 + (y - 1.37) / (2 * 0.655),
    // held to 0..1: at y = 1.6975 it is 0.5 + 0.25 = 0.75.
    const Case cases[] = {
        {"at its shoulder", Hand::Right, {0.195f, 1.37f, -0.132f}, 0, 0.5f},
        {"close in front of the chest", Hand::Right, {0.1f, 1.37f, -0.032f}, 0, 0.5f},
        {"0.4 ahead of the shoulder", Hand::Right, {0.195f, 1.37f, 0.268f}, 0.25f / 0.505f, 0.5f},
        {"left, 0.4 ahead of its shoulder", Hand::Left, {-0.195f, 1.37f, 0.268f}, 0.25f / 0.505f, 0.5f},
        {"arm straight ahead", Hand::Right, {0.195f, 1.37f, 0.523f}, 1, 0.5f},
        {"0.3 out to the side", Hand::Right, {0.495f, 1.37f, -0.132f}, 0.15f / 0.505f, 0.5f},
        // Measured from its own shoulder line: the left hand on the right side is further out.
        {"left hand across on the right", Hand::Left, {0.495f, 1.37f, -0.132f}, 0.345f / 0.505f, 0.5f},
        {"half an arm up", Hand::Right, {0.195f, 1.6975f, -0.132f}, 0.1775f / 0.505f, 0.75f},
        {"arm straight up", Hand::Right, {0.195f, 2.025f, -0.132f}, 1, 1},
        {"arm straight down", Hand::Left, {0, 0.715f, -0.132f}, 1, 0},
        {"far above", Hand::Left, {-0.195f, 3.0f, -0.132f}, 1, 1},
        {"at the floor", Hand::Right, {0.195f, 0, -0.132f}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body body;
        (c.hand == Hand::Left ? body.left : body.right).Position = c.position;
        // The other hand somewhere else entirely, so that reading the wrong one shows.
        (c.hand == Hand::Left ? body.right : body.left).Position = Vector3(0, 5, 5);
        this->kind.Set(body);
        const auto& user = this->kind.user();
        // The span equals the height, 1.7 for both kinds as they are set up here. The arm length
        // is half of what remains after the shoulder width: (1.7 - 0.39) / 2 = 0.655.
        EXPECT_FLOAT_EQ(UserDataUtils::GetEstimatedArmSpan(user), 1.7f);
        EXPECT_NEAR(UserDataUtils::GetEstimatedArmLength(user), 0.655f, 1e-6f);
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetHandPose(user, c.hand).Position, c.position));
        EXPECT_NEAR(UserDataUtils::GetHandExtendedness(user, c.hand), c.extendedness, UserDataEps);
        EXPECT_NEAR(UserDataUtils::GetHandRaisedAmount(user, c.hand), c.raised, UserDataEps);
    }
}

TYPED_TEST(BodyEstimates, DirectionsToTheHandAreUnitOrZero) {
    struct Case {
        const char* name;
        Hand hand;
        Vector3 position;
        Vector3 fromShoulder, fromUpperChest, fromHeadCenter;
    };
    const Vector3 zero = Vector3::zero();
    // From the head centre to the right shoulder the offset is (0.195, -0.23, 0) with length
    // 0.3015, which gives (0.6467, -0.7628, 0). Where the hand lies on the starting point itself
    // the result is the zero vector, not NaN, so callers have to expect a direction of no length.
    const Case cases[] = {
        {"at its shoulder", Hand::Right, {0.195f, 1.37f, -0.132f}, zero, {1, 0, 0}, {0.646685f, -0.762757f, 0}},
        {"left at its shoulder", Hand::Left, {-0.195f, 1.37f, -0.132f}, zero, {-1, 0, 0},
         {-0.646685f, -0.762757f, 0}},
        {"at the upper chest", Hand::Right, {0, 1.37f, -0.132f}, {-1, 0, 0}, zero, {0, -1, 0}},
        {"at the head centre", Hand::Right, {0, 1.6f, -0.132f}, {-0.646685f, 0.762757f, 0}, {0, 1, 0}, zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body body;
        (c.hand == Hand::Left ? body.left : body.right).Position = c.position;
        this->kind.Set(body);
        const auto& user = this->kind.user();
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetShoulderToHandDirection(user, c.hand), c.fromShoulder));
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetUpperChestToHandDirection(user, c.hand), c.fromUpperChest));
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetHeadToHandDirection(user, c.hand), c.fromHeadCenter));
    }
    // Within 1e-5 of the shoulder counts as on it; twice that does not.
    const std::pair<float, Vector3> nearShoulder[] = {{0.5e-5f, zero}, {2e-5f, {0, 0, 1}}};
    // Steps the right hand forward from its shoulder by a distance on either side of the limit,
    // 0.000005 and 0.00002, so that moving the limit by much in either direction fails one of the
    // two.
    for (const auto& [ahead, direction] : nearShoulder) {
        Body body;
        body.right.Position = Vector3(0.195f, 1.37f, -0.132f + ahead);
        this->kind.Set(body);
        EXPECT_TRUE(UserDataNear(UserDataUtils::GetShoulderToHandDirection(this->kind.user(), Hand::Right), direction))
            << ahead;
    }
}

// No body is set first: the hand has to be refused whatever the poses are. Several of these calls
// work through others, and the parameter name is checked so that the error still speaks of the
// caller's own argument.
TYPED_TEST(BodyEstimates, ABadHandThrowsNamingHand) {
    const auto& user = this->kind.user();
    using Call = std::function<void(Hand)>;
    const std::vector<std::pair<std::string, Call>> calls = {
        {"GetHandPose", [&](Hand h) { UserDataUtils::GetHandPose(user, h); }},
        {"GetEstimatedShoulderPosition", [&](Hand h) { UserDataUtils::GetEstimatedShoulderPosition(user, h); }},
        {"GetHandExtendedness", [&](Hand h) { UserDataUtils::GetHandExtendedness(user, h); }},
        {"GetHandRaisedAmount", [&](Hand h) { UserDataUtils::GetHandRaisedAmount(user, h); }},
        {"GetShoulderToHandDirection", [&](Hand h) { UserDataUtils::GetShoulderToHandDirection(user, h); }},
        {"GetUpperChestToHandDirection", [&](Hand h) { UserDataUtils::GetUpperChestToHandDirection(user, h); }},
        {"GetHeadToHandDirection", [&](Hand h) { UserDataUtils::GetHeadToHandDirection(user, h); }},
        {"AsUserTrackingPoint", [](Hand h) { UserDataUtils::AsUserTrackingPoint(h); }},
    };
    for (const auto& [name, call] : calls) {
        for (Hand bad : UnknownHands) {
            try {
                call(bad);
                // Reached just when the call returned normally. An exception of another type
                // passes the catch below and is reported by GoogleTest as a failure of the test.
                ADD_FAILURE() << name << " accepted hand " << static_cast<int>(bad);
            } catch (const Engine::ArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.ParamName(), "hand") << name;
            }
        }
    }
}

// Height only changes through the history, so these go through a frame.
TEST(BodyEstimatesByHeight, ArmSpanIsTheHeightAndArmLengthWhatTheShouldersLeave) {
    struct Case {
        float height, armLength;
    };
    // Arm length is (height - 0.39) / 2: for 1.39 it is 0.5, for 0.69 it is 0.15, and for 0.39,
    // where the shoulders take up the whole span, it is 0.
    const Case cases[] = {{1.7f, 0.655f}, {1.39f, 0.5f}, {0.69f, 0.15f}, {0.39f, 0}, {2.0f, 0.805f}};
    for (const Case& c : cases) {
        FrameUser user;
        user.history.height = c.height;
        EXPECT_FLOAT_EQ(UserDataUtils::GetEstimatedArmSpan(user.user()), c.height);
        EXPECT_NEAR(UserDataUtils::GetEstimatedArmLength(user.user()), c.armLength, 1e-6f) << c.height;
    }
    // A frame of no history stands for the average user.
    UserFrame alone = UserFrame::Identity();
    EXPECT_FLOAT_EQ(UserDataUtils::GetEstimatedArmSpan(alone), Human::AverageHeight);
    EXPECT_NEAR(UserDataUtils::GetEstimatedArmLength(alone), 0.655f, 1e-6f);
}

TEST(BodyEstimatesByHeight, DegenerateArmLengthsGiveZeroWhereverTheHandIs) {
    // The points lie on the right shoulder, in front of it, far out to the side, below the floor
    // and high above, so that a numerator of zero and numerators of either sign all meet the zero
    // divisor.
    const Vector3 positions[] = {{0.195f, 1.37f, -0.132f}, {0.195f, 1.37f, 0.2f}, {0.195f, 1.37f, 0.523f},
                                 {3, 1.37f, -0.132f},      {0, -4, 0},            {0, 9, 9}};
    FrameUser arm015;
    arm015.history.height = 0.69f; // arm length exactly 0.15, the extendedness dead zone
    FrameUser arm0;
    // With no arm length the raised amount would divide by 2 * 0. In the same way an arm length of
    // 0.15 leaves nothing to divide by in the extendedness.
    arm0.history.height = Human::AverageShoulderWidth; // arm length 0
    for (const Vector3& p : positions) {
        for (Hand hand : {Hand::Left, Hand::Right}) {
            Body body;
            (hand == Hand::Left ? body.left : body.right).Position = p;
            arm015.Set(body);
            arm0.Set(body);
            // Compared exactly, since a NaN or an infinity from the division would fail here, and
            // so would a result of 1 for the far points.
            EXPECT_EQ(UserDataUtils::GetHandExtendedness(arm015.user(), hand), 0.0f) << p.x << " " << p.y << " " << p.z;
            EXPECT_EQ(UserDataUtils::GetHandRaisedAmount(arm0.user(), hand), 0.0f) << p.x << " " << p.y << " " << p.z;
        }
    }
}

TEST(BodyEstimatesByHeight, AHandLevelWithTheUpperChestIsHalfRaisedAtAnyHeight) {
    for (float height : {0.69f, 1.2f, 1.7f, 2.1f}) {
        FrameUser user;
        user.history.height = height;
        Body body;
        body.right.Position = Vector3(0.4f, 0, 0.3f);
        user.Set(body);
        // The hand is first set at y = 0 just to have a user to ask, then lifted to the estimated
        // chest height and set again. The chest follows from the head, which stays put, so the
        // second Set does not move the target.
        body.right.Position.y = UserDataUtils::GetEstimatedUpperChestPosition(user.user()).y;
        user.Set(body);
        // The height offset is exactly zero, so the result is exactly one half, with no tolerance
        // needed. The smallest height used, 0.69, still leaves an arm length to divide by.
        EXPECT_EQ(UserDataUtils::GetHandRaisedAmount(user.user(), Hand::Right), 0.5f) << height;
    }
}

TEST(FrameHandPoses, AreTheFramesOwnPoses) {
    UserFrame frame = UserFrame::Identity();
    frame.LocalLeft.Position = Vector3(-1, 1, 0);
    frame.LocalRight.Position = Vector3(1, 1, 0);
    // Addresses are compared: the result refers into the frame and is no copy, so it lives no
    // longer than the frame and shows later changes to it.
    EXPECT_EQ(&UserDataUtils::GetHandPose(frame, Hand::Left), &frame.LocalLeft);
    EXPECT_EQ(&UserDataUtils::GetHandPose(frame, Hand::Right), &frame.LocalRight);
    EXPECT_EQ(&UserFrameExtensions::GetPose(frame, Hand::Left), &frame.LocalLeft);
    EXPECT_EQ(&UserFrameExtensions::GetPose(frame, Hand::Right), &frame.LocalRight);
    for (Hand bad : UnknownHands) {
        try {
            UserFrameExtensions::GetPose(frame, bad);
            ADD_FAILURE() << "GetPose accepted hand " << static_cast<int>(bad);
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "hand");
        }
    }
}

TEST(FrameLookBacks, DelayLooksBackFromTheFrameAndTheLatestIsTheNewest) {
    StubHistory history;
    history.now = 10.0f;
    UserFrame frame = UserFrame::Identity();
    frame.UserHistory = &history;
    frame.Timestamp = 9.5f; // half a second older than the history's now

    // The offset asked of the history counts from its own now, so the age of the frame is added to
    // the delay: (10 - 9.5) + 0.25 = 0.75.
    EXPECT_EQ(&UserDataUtils::Delay(frame, 0.25f), &history.past);
    // Stops the test if nothing was asked, before the list is indexed. It also shows that one
    // Delay costs a single look-back.
    ASSERT_EQ(history.asked.size(), 1u);
    EXPECT_FLOAT_EQ(history.asked[0], 0.75f);

    EXPECT_EQ(&UserDataUtils::GetLatestFrame(history), &history.latest);
    ASSERT_EQ(history.asked.size(), 2u);
    EXPECT_EQ(history.asked[1], 0.0f);

    // A frame without a history looks back to Identity.
    EXPECT_EQ(&UserDataUtils::Delay(UserFrame(), 0.25f), &UserFrame::Identity());
}

TEST(RigHands, PicksTheRigsHandObjectsAndTrackingPoints) {
    LiveUser live;
    EXPECT_EQ(UserDataUtils::GetUserHand(live.user(), Hand::Left), live.info.LeftHand());
    EXPECT_EQ(UserDataUtils::GetUserHand(live.user(), Hand::Right), live.info.RightHand());
    // Guards the two lines above: if the rig had not loaded, both hands would be null and those
    // comparisons would still hold.
    EXPECT_NE(live.info.LeftHand(), live.info.RightHand());
    EXPECT_EQ(UserDataUtils::AsUserTrackingPoint(Hand::Left), UserTrackingPoint::LeftHand);
    EXPECT_EQ(UserDataUtils::AsUserTrackingPoint(Hand::Right), UserTrackingPoint::RightHand);
    for (Hand bad : UnknownHands) {
        try {
            UserDataUtils::GetUserHand(live.user(), bad);
            ADD_FAILURE() << "GetUserHand accepted hand " << static_cast<int>(bad);
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "hand");
        }
    }
    // A rig that is not loaded yet has no hands.
    Verrin::Scene::User::UserInfo unloaded;
    // A valid hand on an unloaded rig gives null and no exception, unlike a bad hand value, so
    // callers have to check the result.
    EXPECT_EQ(UserDataUtils::GetUserHand(unloaded, Hand::Left), nullptr);
}

} // namespace

} // namespace UserDataUtilsTests
