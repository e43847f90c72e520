// Ray, plane and circular-motion variables: the angle of a point off a ray and of two rays facing
// each other, a point's side of a plane and a vector mirrored in it, the chest plane and the hands'
// mirror plane of a frame, and the circle a hand sweeps, estimated from a scripted history.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IUserFrameEnumerator.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/testing/BodyMotionSupport.h"
#include "packages/gestures/tests/RuleTestSupport.h"
#include "packages/gestures/variables/vectors/AsVector3VariableExtensions.h"
#include "packages/gestures/variables/user/ChestPlaneVariable.h"
#include "packages/gestures/variables/ConstantVariable.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/hands/HandsMirrorPlaneVariable.h"
#include "packages/gestures/variables/vectors/PlaneDistanceVariable.h"
#include "packages/gestures/variables/vectors/PlaneReflectVariable.h"
#include "packages/gestures/variables/transforms/PoseCircularMotionVariable.h"
#include "packages/gestures/variables/transforms/RayAngleVariable.h"
#include "packages/gestures/variables/transforms/RaysFacingAngleVariable.h"
#include "packages/gestures/variables/user/User.h"

namespace RayPlaneAndCircleVariableTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Plane;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Direction;
using Verrin::Common::Hand;
using Verrin::Common::PoseData;
using Verrin::Common::Position;
using Verrin::Common::RayData;

constexpr float RayEps = 1e-4f;

::testing::AssertionResult RayNear(Vector3 actual, Vector3 expected, float eps = RayEps) {
    if (Vector3::Distance(actual, expected) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

template <class T>
VariablePtr<T> Fixed(T value) {
    return std::make_shared<ConstantVariable<T>>(value);
}

RayData Ray(Vector3 origin, Vector3 direction) { return RayData(origin, direction); }

// A frame of no history: head 1.6 m up with the given rotation, hands where given.
UserFrame Body(Quaternion head, Vector3 left = {}, Vector3 right = {}) {
    UserFrame frame = RuleTest::At(1.0f);
    frame.LocalHead = PoseData(Vector3(0, 1.6f, 0), head);
    frame.LocalLeft.Position = left;
    frame.LocalRight.Position = right;
    return frame;
}

// ---- rays ----

TEST(RayAngleVariableTest, HowFarAPointLiesOffTheRaysLineOfSight) {
    struct Case {
        RayData ray;
        Vector3 point;
        float degrees;
    };
    const RayData ray = Ray({1, 0, 0}, {0, 0, 2});
    const Case cases[] = {
        {ray, {1, 0, 5}, 0.0f},   {ray, {2, 0, 0}, 90.0f}, {ray, {1, 0, -3}, 180.0f}, {ray, {1, 1, 1}, 45.0f},
        // A point on the origin and a ray without a direction have no angle.
        {ray, {1, 0, 0}, 0.0f}, {Ray({1, 0, 0}, {0, 0, 0}), {2, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        RayAngleVariable angle(Fixed(c.ray), Fixed(Position(c.point)));
        EXPECT_NEAR(angle.GetValue(RuleTest::At(1.0f)), c.degrees, 1e-3f)
            << c.ray.ToString() << " to " << c.point.ToString();
    }
}

TEST(RaysFacingAngleVariableTest, ZeroWhenEachRayPointsAtTheOtherAndTheLargerLookAwayOtherwise) {
    const Vector3 turned30 = Quaternion::Euler(0, 30, 0) * Vector3(0, 0, 1);
    const Vector3 backTurned10 = Quaternion::Euler(0, 10, 0) * Vector3(0, 0, -1);
    struct Case {
        RayData a, b;
        float degrees;
    };
    const Case cases[] = {
        {Ray({0, 0, 0}, {0, 0, 1}), Ray({0, 0, 2}, {0, 0, -1}), 0.0f},
        {Ray({0, 0, 0}, turned30), Ray({0, 0, 2}, {0, 0, -1}), 30.0f},
        {Ray({0, 0, 0}, {0, 0, 1}), Ray({0, 0, 2}, Quaternion::Euler(0, 30, 0) * Vector3(0, 0, -1)), 30.0f},
        {Ray({0, 0, 0}, turned30), Ray({0, 0, 2}, backTurned10), 30.0f},
        {Ray({0, 0, 0}, {0, 0, -1}), Ray({0, 0, 2}, {0, 0, 1}), 180.0f},
        // Rays from one origin have no offset between them to look along.
        {Ray({1, 1, 1}, {0, 0, 1}), Ray({1, 1, 1}, {1, 0, 0}), 0.0f},
    };
    for (const Case& c : cases) {
        RaysFacingAngleVariable angle(Fixed(c.a), Fixed(c.b));
        EXPECT_NEAR(angle.GetValue(RuleTest::At(1.0f)), c.degrees, 1e-3f) << c.a.ToString() << " / " << c.b.ToString();
    }
}

// ---- planes ----

TEST(PlaneDistanceVariableTest, SignedDistanceIsPositiveOnTheNormalsSide) {
    const Plane floor(Vector3(0, 1, 0), Vector3(0, 2, 0));
    struct Case {
        Plane plane;
        Vector3 point;
        float distance;
    };
    const Case cases[] = {
        {floor, {5, 2, -3}, 0.0f}, {floor, {0, 3, 0}, 1.0f}, {floor, {7, 0, 1}, -2.0f},
        // A plane of zero normal and distance has every point on it.
        {Plane(), {4, 5, 6}, 0.0f},
    };
    for (const Case& c : cases) {
        PlaneDistanceVariable distance(Fixed(c.plane), Fixed(c.point));
        EXPECT_NEAR(distance.GetValue(RuleTest::At(1.0f)), c.distance, RayEps) << c.point.ToString();
    }
}

TEST(PlaneReflectVariableTest, MirrorsInThePlanesOrientationWhateverItsDistance) {
    struct Case {
        Plane plane;
        Vector3 vector, mirrored;
    };
    const Case cases[] = {
        {Plane(Vector3(1, 0, 0), 0.0f), {1, 2, 3}, {-1, 2, 3}},
        {Plane(Vector3(1, 0, 0), 5.0f), {1, 2, 3}, {-1, 2, 3}},
        {Plane(Vector3(0, 1, 0), Vector3(9, 9, 9)), {1, 2, 3}, {1, -2, 3}},
        // A vector lying in the plane stays.
        {Plane(Vector3(0, 0, 1), 1.0f), {4, -1, 0}, {4, -1, 0}},
        {Plane(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        PlaneReflectVariable reflect(Fixed(c.plane), Fixed(c.vector));
        EXPECT_TRUE(RayNear(reflect.GetValue(RuleTest::At(1.0f)), c.mirrored)) << c.plane.ToString();
    }
}

TEST(ChestPlaneVariableTest, AVerticalPlaneThroughTheUpperChestFacingWhereTheHeadLooks) {
    struct Case {
        Quaternion head;
        Vector3 normal;
    };
    const Case cases[] = {
        {Quaternion::identity(), {0, 0, 1}},
        {Quaternion::Euler(30, 0, 0), {0, 0, 1}},
        {Quaternion::Euler(-40, 90, 0), {1, 0, 0}},
        {Quaternion::Euler(0, 180, 20), {0, 0, -1}},
    };
    for (const Case& c : cases) {
        auto plane = std::make_shared<ChestPlaneVariable>();
        const UserFrame frame = Body(c.head);
        const Plane value = plane->GetValue(frame);
        EXPECT_TRUE(RayNear(value.normal(), c.normal));
        const Vector3 chest = User::UpperChestPosition()->GetValue(frame);
        EXPECT_NEAR(value.GetDistanceToPoint(chest), 0.0f, RayEps);
        // A hand 0.4 m ahead of the chest is in front of it, one 0.2 m behind is not.
        PlaneDistanceVariable ahead(plane, Fixed(chest + c.normal * 0.4f + Vector3(0, -0.3f, 0)));
        PlaneDistanceVariable behind(plane, Fixed(chest - c.normal * 0.2f));
        EXPECT_NEAR(ahead.GetValue(frame), 0.4f, RayEps);
        EXPECT_NEAR(behind.GetValue(frame), -0.2f, RayEps);
    }
}

TEST(ChestPlaneVariableTest, AHeadLookingStraightUpOrDownHasEveryPointOnTheChestPlane) {
    for (const float pitch : {-90.0f, 90.0f}) {
        auto plane = std::make_shared<ChestPlaneVariable>();
        const UserFrame frame = Body(Quaternion::Euler(pitch, 0, 0));
        const Plane value = plane->GetValue(frame);
        EXPECT_EQ(value.normal().sqrMagnitude(), 0.0f) << pitch;
        EXPECT_EQ(value.distance(), 0.0f) << pitch;
        for (const Vector3 point : {Vector3(0, 1.4f, 0.5f), Vector3(-3, 0, -2), Vector3(0, 1.6f, 0)}) {
            PlaneDistanceVariable distance(plane, Fixed(point));
            EXPECT_EQ(distance.GetValue(frame), 0.0f) << pitch;
        }
    }
}

TEST(HandsMirrorPlaneVariableTest, SymmetricHandsGiveTheHeadsRightAxisAndTheirMirrorImages) {
    struct Case {
        Quaternion head;
        Vector3 left, right;
    };
    const Case cases[] = {
        {Quaternion::identity(), {-0.3f, 1.2f, 0.4f}, {0.3f, 1.2f, 0.4f}},
        // Hands level with the head and held high: the halfway direction turns the vertical with it.
        {Quaternion::identity(), {-0.5f, 1.6f, 0.1f}, {0.5f, 1.6f, 0.1f}},
        {Quaternion::identity(), {-0.2f, 2.0f, 0.3f}, {0.2f, 2.0f, 0.3f}},
        {Quaternion::Euler(0, 90, 0), {0.4f, 1.2f, 0.3f}, {0.4f, 1.2f, -0.3f}},
    };
    for (const Case& c : cases) {
        auto plane = std::make_shared<HandsMirrorPlaneVariable>();
        const UserFrame frame = Body(c.head, c.left, c.right);
        const Vector3 headRight = c.head * Vector3::right();
        const Plane value = plane->GetValue(frame);
        EXPECT_TRUE(RayNear(value.normal(), headRight));
        EXPECT_NEAR(value.GetDistanceToPoint(frame.LocalHead.Position), 0.0f, RayEps);

        PlaneDistanceVariable left(plane, AsVector3VariableExtensions::AsVector3(HandPoseVariableExtensions::Position(Hand::Left)));
        PlaneDistanceVariable right(plane, AsVector3VariableExtensions::AsVector3(HandPoseVariableExtensions::Position(Hand::Right)));
        EXPECT_LT(left.GetValue(frame), 0.0f);
        EXPECT_GT(right.GetValue(frame), 0.0f);
        EXPECT_NEAR(left.GetValue(frame), -right.GetValue(frame), RayEps);

        const Vector3 leftOffset = c.left - Vector3(0, 1.6f, 0);
        PlaneReflectVariable mirrored(plane, Fixed(leftOffset));
        EXPECT_TRUE(RayNear(Vector3(0, 1.6f, 0) + mirrored.GetValue(frame), c.right));
    }
}

// ---- circular motion ----

class CircularMotionTest : public BodyMotion::ScriptedBody {
protected:
    // The right hand on a vertical circle facing the user, counter-clockwise seen from the front
    // (+z), `framesPerTurn` frames to a turn, starting at angle `start`; the velocity is the circle's.
    void Circle(int frames, float framesPerTurn, float start = 0.0f) {
        const float omega = 2.0f * Engine::Mathf::PI / (framesPerTurn * BodyMotion::Dt);
        for (int i = 0; i < frames; ++i) {
            const float theta = start + 2.0f * Engine::Mathf::PI * static_cast<float>(i) / framesPerTurn;
            SetHand(Hand::Right, centre + radius * Vector3(std::cos(theta), std::sin(theta), 0));
            SetVelocity(radius * omega * Vector3(-std::sin(theta), std::cos(theta), 0));
            Append();
        }
    }

    const Vector3 centre{0.1f, 1.3f, 0.4f};
    const float radius = 0.2f;
};

TEST_F(CircularMotionTest, AHandCirclingAboutOneTurnPer40FramesGivesTheCircle) {
    Circle(200, 40.0f);
    auto circle = PoseCircularMotionVariableExtensions::CircularMotion(User::RightHand());
    const RayData value = circle->GetValue(history->GetFrame(0.0f));
    EXPECT_TRUE(RayNear(value.Origin, centre, 1e-3f));
    EXPECT_NEAR(value.Direction.magnitude(), radius, 1e-3f);
    // The points are found going back in time, clockwise seen from the front: the axis points back.
    EXPECT_TRUE(RayNear(value.Direction, {0, 0, -radius}, 1e-3f));
}

TEST_F(CircularMotionTest, AFrameOfThePastReadsTheCircleOfItsOwnPast) {
    Circle(120, 40.0f);
    // Then straight to the side for longer than a turn may take to be found.
    for (int i = 0; i < 60; ++i) {
        SetHand(Hand::Right, centre + Vector3(radius, 0.01f * static_cast<float>(i), 0));
        SetVelocity({0, 0.9f, 0});
        Append();
    }
    auto circle = PoseCircularMotionVariableExtensions::CircularMotion(User::RightHand());
    const UserFrame& newest = history->GetFrame(0.0f);
    EXPECT_EQ(circle->GetValue(newest), RayData());
    const UserFrame& duringTheCircle = history->GetFrameAt(newest.Index - 61);
    EXPECT_NEAR(circle->GetValue(duringTheCircle).Direction.magnitude(), radius, 1e-3f);
}

TEST_F(CircularMotionTest, MotionWithoutACircleGivesTheAllZeroRay) {
    // Straight on in one direction: no turn at all.
    for (int i = 0; i < 100; ++i) {
        SetHand(Hand::Right, {0.01f * static_cast<float>(i), 1.2f, 0.4f});
        SetVelocity({0.9f, 0, 0});
        Append();
    }
    EXPECT_EQ(PoseCircularMotionVariableExtensions::CircularMotion(User::RightHand())->GetValue(history->GetFrame(0.0f)),
              RayData());
    // A pose that never moves (a fixed one).
    EXPECT_EQ(PoseCircularMotionVariableExtensions::CircularMotion(PoseData(Vector3(0, 1, 0), Quaternion::identity()))
                  ->GetValue(history->GetFrame(0.0f)),
              RayData());

    // Swinging back and forth along a line turns every half swing, but the turning points lie on
    // one line: no circle through them.
    for (int i = 0; i < 100; ++i) {
        const float theta = 2.0f * Engine::Mathf::PI * static_cast<float>(i) / 30.0f;
        SetHand(Hand::Right, {0.3f * std::sin(theta), 1.2f, 0.4f});
        SetVelocity({std::cos(theta), 0, 0});
        Append();
    }
    const RayData swing =
        PoseCircularMotionVariableExtensions::CircularMotion(User::RightHand())->GetValue(history->GetFrame(0.0f));
    EXPECT_EQ(swing, RayData());

    // A frame with no history has no frames to look back at.
    EXPECT_EQ(PoseCircularMotionVariableExtensions::CircularMotion(User::RightHand())->GetValue(RuleTest::At(3.0f)),
              RayData());
}

// Velocities scripted by how many frames back from the newest they are: +x up to the first turn, -x
// from it to the second, +x again beyond; positions on a circle of 0.3 m whatever the velocity.
class CircularMotionFrameLimitTest : public CircularMotionTest {
protected:
    void Script(int firstTurn, int secondTurn) {
        const int frames = firstTurn + secondTurn + 20;
        for (int i = 0; i < frames; ++i) {
            const int back = frames - 1 - i;
            const bool between = back >= firstTurn && back < firstTurn + secondTurn;
            const float theta = 0.05f * static_cast<float>(back);
            SetHand(Hand::Right, centre + 0.3f * Vector3(std::cos(theta), std::sin(theta), 0));
            SetVelocity(between ? Vector3(-1, 0, 0) : Vector3(1, 0, 0));
            Append();
        }
    }
    int reads = 0;
    std::shared_ptr<PoseCircularMotionVariable> Counting() {
        return PoseCircularMotionVariableExtensions::CircularMotion(
            Variable::Create([this](const UserFrame& frame) -> const PoseData& {
                ++reads;
                return frame.LocalRight;
            }));
    }
};

TEST_F(CircularMotionFrameLimitTest, EachTurnIsLookedForOverAtMost41Frames) {
    struct Case {
        int firstTurn, secondTurn;
        bool found;
        int reads;
    };
    // The turn n frames after the previous point is the n-th frame examined for it.
    const Case cases[] = {
        {13, 13, true, 27}, {41, 41, true, 83}, {42, 1, false, 42}, {1, 42, false, 43}, {41, 42, false, 83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "turns after " << c.firstTurn << " and " << c.secondTurn << " frames");
        Script(c.firstTurn, c.secondTurn);
        reads = 0;
        auto circle = Counting();
        const UserFrame& newest = history->GetFrame(0.0f);
        const RayData value = circle->GetValue(newest);
        EXPECT_EQ(reads, c.reads);
        if (c.found) {
            EXPECT_TRUE(RayNear(value.Origin, centre, 1e-3f));
            EXPECT_NEAR(value.Direction.magnitude(), 0.3f, 1e-3f);
        } else {
            EXPECT_EQ(value, RayData());
        }
        // Computed once per frame, however often it is read.
        circle->GetValue(newest);
        EXPECT_EQ(reads, c.reads);
    }
}

TEST_F(CircularMotionTest, TheWalkBackIsGivenBackAlsoWhenThePoseFails) {
    Circle(100, 40.0f);
    using Pool = UserFrameEnumeratorPool<RuntimeUserHistory::Enumerator>;
    auto circle = PoseCircularMotionVariableExtensions::CircularMotion(User::RightHand());
    circle->GetValue(history->GetFrame(0.0f));
    const std::size_t free = Pool::FreeCount();
    EXPECT_EQ(free, Pool::MadeCount());

    const float newest = history->GetFrame(0.0f).Timestamp;
    auto failing = PoseCircularMotionVariableExtensions::CircularMotion(
        Variable::Create([newest](const UserFrame& frame) -> const PoseData& {
            if (frame.Timestamp < newest - 0.05f) throw std::runtime_error("tracking lost");
            return frame.LocalRight;
        }));
    EXPECT_THROW(failing->GetValue(history->GetFrame(0.0f)), std::runtime_error);
    EXPECT_EQ(Pool::FreeCount(), free);

    // A missing pose fails where it is evaluated, before any walk is taken.
    PoseCircularMotionVariable none(nullptr);
    EXPECT_THROW(none.GetValue(history->GetFrame(0.0f)), Engine::NullReferenceException);
    EXPECT_EQ(Pool::FreeCount(), free);
}

} // namespace

} // namespace RayPlaneAndCircleVariableTests
