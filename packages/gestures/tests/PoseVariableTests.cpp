// Pose variables and frame transforms: parts of poses that refer into the frame, the conversions and
// their buffers, the axes of a pose, transforms between a parent's space and the world (round trips,
// a collapsed parent, inputs read before a look-back), and rig-local values carried to the world on
// a real user rig.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/FrameLoop.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/tests/RuleTestSupport.h"
#include "packages/gestures/variables/windows/DelayVariable.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/transforms/PoseAngularVelocityVariable.h"
#include "packages/gestures/variables/transforms/PoseDataToPoseScaleVariable.h"
#include "packages/gestures/variables/transforms/PoseDataToPoseVariable.h"
#include "packages/gestures/variables/transforms/PoseDataToRayVariable.h"
#include "packages/gestures/variables/transforms/PosePositionVariable.h"
#include "packages/gestures/variables/transforms/PoseRotationVariable.h"
#include "packages/gestures/variables/transforms/PoseScaleVariableExtensions.h"
#include "packages/gestures/variables/transforms/PoseToPoseDataVariable.h"
#include "packages/gestures/variables/transforms/PoseToRayVariable.h"
#include "packages/gestures/variables/transforms/PoseVariable.h"
#include "packages/gestures/variables/transforms/PoseVariableExtensions.h"
#include "packages/gestures/variables/transforms/PoseVelocityVariable.h"
#include "packages/gestures/variables/transforms/RayToPoseDataVariable.h"
#include "packages/gestures/variables/transforms/RayToPoseVariable.h"
#include "packages/gestures/variables/transforms/TransformByPoseVariable.h"
#include "packages/gestures/variables/transforms/TransformDirectionVariable.h"
#include "packages/gestures/variables/transforms/TransformPositionVariable.h"
#include "packages/gestures/variables/transforms/TransformVectorVariable.h"
#include "packages/gestures/variables/user/User.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserInfoInstaller.h"
#include "packages/scene/user/testing/UserRig.h"

namespace PoseVariableTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Pose;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Direction;
using Verrin::Common::Hand;
using Verrin::Common::PoseData;
using Verrin::Common::PoseScale;
using Verrin::Common::Position;
using Verrin::Common::RayData;
using DirectionTransforms = TransformDirectionVariableExtensions;
using PositionTransforms = TransformPositionVariableExtensions;
using VectorTransforms = TransformVectorVariableExtensions;

// Largest distance two points may lie apart and still count as equal, which leaves room for float
// rounding in rotations. Tests pass 0.0f instead where a value must arrive untouched or be a true
// zero.
constexpr float PoseEps = 1e-4f;

::testing::AssertionResult PoseNear(Vector3 actual, Vector3 expected, float eps = PoseEps) {
    // A NaN component makes the distance NaN and this comparison false, so a result that is not a
    // number is reported as a failure.
    if (Vector3::Distance(actual, expected) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult PoseNear(Quaternion actual, Quaternion expected) {
    // q and -q are one rotation.
    if (std::abs(Quaternion::Dot(actual, expected)) >= 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    // For unit quaternions the dot product is the cosine of half the angle between them, so
    // getting here means the two rotations differ by more than about half a degree.
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                         << ") is not (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ", " << expected.w << ")";
}

// A frame of no history at time t whose head and play space the test sets.
UserFrame Frame(float t, PoseData head = PoseData::Identity(), PoseScale playSpace = PoseScale::Identity()) {
    // The time matters as much as the poses: two frames built with the same t stand for one
    // moment, for which a caching variable keeps its first value, while a new t makes it compute
    // again.
    UserFrame frame = RuleTest::At(t);
    frame.LocalHead = head;
    frame.PlaySpace = playSpace;
    return frame;
}

// Wraps a plain value in a variable that gives the same value on every frame, for constructors
// called through make_shared, which are handed variables here rather than values.
template <class T>
VariablePtr<T> Constant(T value) {
    return Variable::Create(std::move(value));
}

TEST(PoseParts, RotationAndVelocitiesReferIntoTheFrameAndThePositionIsACachedCopy) {
    UserFrame frame = Frame(1.0f, PoseData(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(4, 5, 6),
                                           Vector3(7, 8, 9), false));
    frame.PlaySpace = PoseScale(Vector3(0, 1, 0), Quaternion::Euler(30, 0, 0), 2.0f);

    // Comparing addresses rather than values shows that GetValue hands out the frame's own field.
    // Such a reference costs no copy but is only good for as long as the frame itself lives.
    EXPECT_EQ(&PoseRotationVariableExtensions::Rotation(User::Head())->GetValue(frame), &frame.LocalHead.Rotation);
    EXPECT_EQ(&PoseVelocityVariableExtensions::Velocity(User::Head())->GetValue(frame), &frame.LocalHead.Velocity);
    EXPECT_EQ(&PoseAngularVelocityVariableExtensions::AngularVelocity(User::Head())->GetValue(frame),
              &frame.LocalHead.AngularVelocity);
    EXPECT_EQ(&PoseScaleVariableExtensions::Rotation(User::PlaySpace())->GetValue(frame), &frame.PlaySpace.Rotation);

    auto position = PosePositionVariableExtensions::Position(User::Head());
    // The variable is kept in a local because this reference points at storage outside the frame;
    // the address check below fails if the position ever becomes a direct reference like the
    // rotation.
    const Position& value = position->GetValue(frame);
    EXPECT_NE(&value, &frame.LocalHead.Position);
    EXPECT_TRUE(PoseNear(value, {1, 2, 3}));
    // Cached: the same moment with the head elsewhere still reads the first position.
    UserFrame moved = frame;
    // The copied frame keeps time 1, so only the head differs. A variable without a cache would
    // answer (9, 9, 9) on the next line.
    moved.LocalHead.Position = Vector3(9, 9, 9);
    EXPECT_TRUE(PoseNear(position->GetValue(moved), {1, 2, 3}));
    // Another time ends the cached value's life: the same variable now reads the head again and
    // gives (9, 9, 9).
    EXPECT_TRUE(PoseNear(position->GetValue(Frame(2.0f, moved.LocalHead)), {9, 9, 9}));
}

TEST(PoseConversions, BufferVariablesRewriteTheirBufferOnEveryEvaluation) {
    // Two frames of one moment: a cache would keep the first, a buffer follows the pose it is given.
    const UserFrame a = Frame(1.0f, PoseData(Vector3(1, 0, 0), Quaternion::Euler(0, 90, 0)));
    const UserFrame b = Frame(1.0f, PoseData(Vector3(0, 2, 0), Quaternion::Euler(90, 0, 0)));

    auto pose = std::make_shared<PoseDataToPoseVariable>(User::Head());
    // This is a reference into the variable's buffer, so its position has to be checked before the
    // variable is evaluated for b. After that, first and second are one object and both read (0,
    // 2, 0).
    const Pose& first = pose->GetValue(a);
    EXPECT_TRUE(PoseNear(first.position, {1, 0, 0}));
    const Pose& second = pose->GetValue(b);
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(PoseNear(second.position, {0, 2, 0}));
    EXPECT_TRUE(PoseNear(second.rotation, Quaternion::Euler(90, 0, 0)));

    // The same sequence for the conversion to a PoseScale: read a, check it, read b, then compare
    // the addresses. Moving the check of scaleA below the second read would make it fail.
    auto poseScale = PoseDataToPoseScaleVariableExtensions::AsPoseScale(User::Head());
    const PoseScale& scaleA = poseScale->GetValue(a);
    EXPECT_TRUE(PoseNear(scaleA.Position, {1, 0, 0}));
    const PoseScale& scaleB = poseScale->GetValue(b);
    EXPECT_EQ(&scaleA, &scaleB);
    EXPECT_TRUE(PoseNear(scaleB.Position, {0, 2, 0}));
    EXPECT_TRUE(PoseNear(scaleB.Rotation, Quaternion::Euler(90, 0, 0)));

    // Two buffers in a chain: each evaluation first has the inner variable rewrite its Pose from
    // the frame given, then fills the PoseData from it. If either link cached by time, frame b
    // would still give (1, 0, 0).
    auto poseData = std::make_shared<PoseToPoseDataVariable>(pose);
    const PoseData& dataA = poseData->GetValue(a);
    EXPECT_TRUE(PoseNear(dataA.Position, {1, 0, 0}));
    EXPECT_TRUE(PoseNear(poseData->GetValue(b).Position, {0, 2, 0}));
}

TEST(PoseConversions, AsPoseScaleAlwaysReportsScaleOne) {
    // Whatever the pose, and also when the play space it might be confused with has another scale.
    for (float playSpaceScale : {0.0f, 0.5f, 3.0f}) {
        SCOPED_TRACE(playSpaceScale);
        // The scale doubles as the frame's time, so the three rounds are three different moments:
        // 0, 0.5 and 3.
        const UserFrame frame = Frame(playSpaceScale, PoseData(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30)),
                                      PoseScale(Vector3(5, 5, 5), Quaternion::identity(), playSpaceScale));
        EXPECT_EQ(PoseDataToPoseScaleVariableExtensions::AsPoseScale(User::Head())->GetValue(frame).Scale, 1.0f);
        // A fixed pose can be passed where a variable is expected, and it must get scale 1 just as
        // the head's pose does, independent of the frame.
        const PoseData fixed(Vector3(0, 0, 0), Quaternion::identity());
        EXPECT_EQ(PoseDataToPoseScaleVariableExtensions::AsPoseScale(fixed)->GetValue(frame).Scale, 1.0f);
    }
}

TEST(PoseConversions, BetweenPosesPlainPosesAndRays) {
    const Quaternion turned = Quaternion::Euler(0, 90, 0); // forward (0, 0, 1) becomes (1, 0, 0)
    // Velocity, angular velocity and lost tracking are all set to something other than their
    // resting values, so that the checks after the round trip can tell whether they were dropped
    // or carried along.
    const PoseData moving(Vector3(1, 2, 3), turned, Vector3(4, 0, 0), Vector3(0, 5, 0), true);
    const UserFrame frame = Frame(1.0f, moving);

    // A plain pose keeps position and rotation; back to PoseData it is still and tracked.
    auto plain = std::make_shared<PoseDataToPoseVariable>(User::Head());
    auto toPoseData = std::make_shared<PoseToPoseDataVariable>(plain);
    const PoseData& back = toPoseData->GetValue(frame);
    EXPECT_TRUE(PoseNear(back.Position, {1, 2, 3}));
    EXPECT_TRUE(PoseNear(back.Rotation, turned));
    // A plain pose has no room for motion, so nothing of the head's (4, 0, 0) and (0, 5, 0) can
    // come back; zero is demanded without tolerance.
    EXPECT_TRUE(PoseNear(back.Velocity, Vector3::zero(), 0.0f));
    EXPECT_TRUE(PoseNear(back.AngularVelocity, Vector3::zero(), 0.0f));
    EXPECT_FALSE(back.LostTracking);

    // Taken by value because the variable is a temporary that is gone at the end of this
    // statement, and a reference into it would dangle.
    const Pose built = std::make_shared<PoseVariable>(Constant(Vector3(1, 2, 3)), Constant(turned))->GetValue(frame);
    EXPECT_TRUE(PoseNear(built.position, {1, 2, 3}));
    EXPECT_TRUE(PoseNear(built.rotation, turned));

    // Rays start at the position and point along the forward axis.
    for (const RayData& ray : {std::make_shared<PoseDataToRayVariable>(User::Head())->GetValue(frame),
                               std::make_shared<PoseToRayVariable>(plain)->GetValue(frame)}) {
        // Both routes, straight from the PoseData and by way of the plain pose, must give the same
        // ray. The turn of 90 degrees about y takes forward (0, 0, 1) to (1, 0, 0), and the origin
        // is not turned.
        EXPECT_TRUE(PoseNear(ray.Origin, {1, 2, 3}));
        EXPECT_TRUE(PoseNear(ray.Direction, {1, 0, 0}));
    }

    // And back: the look rotation of the ray's direction, level up axis; a long direction looks the same.
    struct Case {
        const char* name;
        Vector3 direction, forward, up;
    };
    // The expected up axis is (0, 1, 0) less its part along the forward axis. For (0, 1, 1) that
    // part is (0, 0.5, 0.5), which leaves (0, 0.5, -0.5), the direction of (0, 1, -1). A zero
    // direction has nothing to look along and gives the unturned axes.
    const Case cases[] = {
        {"ahead", {0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
        {"right, long", {5, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"up and ahead", {0, 1, 1}, Vector3(0, 1, 1).normalized(), Vector3(0, 1, -1).normalized()},
        {"zero", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ray = Constant(RayData(Vector3(7, 8, 9), c.direction));
        // The result is copied, as the converting variable does not outlive the statement. The ray
        // variable is shared with the conversion to a plain pose further down, so both start from
        // the same input.
        const PoseData data = std::make_shared<RayToPoseDataVariable>(ray)->GetValue(frame);
        EXPECT_TRUE(PoseNear(data.Position, {7, 8, 9}));
        EXPECT_TRUE(PoseNear(data.Forward(), c.forward));
        EXPECT_TRUE(PoseNear(data.Up(), c.up));
        EXPECT_FALSE(data.LostTracking);
        EXPECT_TRUE(PoseNear(data.Velocity, Vector3::zero(), 0.0f));
        const Pose pose = std::make_shared<RayToPoseVariable>(ray)->GetValue(frame);
        EXPECT_TRUE(PoseNear(pose.position, {7, 8, 9}));
        EXPECT_TRUE(PoseNear(pose.forward(), c.forward));
        EXPECT_TRUE(PoseNear(pose.up(), c.up));
    }
}

TEST(PoseAxes, EachAxisIsTheMatchingDirectionTurnedByThePoseAndExtendedForwardFollowsOne) {
    const UserFrame frame = Frame(1.0f);
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 right, up, forward;
    };
    // Each row can be checked by hand with the turn of its rotation: 90 degrees about y takes +z
    // to +x and +x to -z, about x it takes +z to -y and +y to +z, and about z it takes +x to +y
    // and +y to -x.
    const Case cases[] = {
        {"identity", Quaternion::identity(), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"turned so forward is +x", Quaternion::Euler(0, 90, 0), {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {"looking down", Quaternion::Euler(90, 0, 0), {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {"rolled", Quaternion::Euler(0, 0, 90), {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Far from the origin: axes are directions, the position plays no part.
        const PoseData pose(Vector3(10, -4, 7), c.rotation);
        EXPECT_TRUE(PoseNear(PoseVariableExtensions::Right(pose)->GetValue(frame), c.right));
        EXPECT_TRUE(PoseNear(PoseVariableExtensions::Up(pose)->GetValue(frame), c.up));
        EXPECT_TRUE(PoseNear(PoseVariableExtensions::Forward(pose)->GetValue(frame), c.forward));
        // The opposite axes have no columns of their own in the table: each must be the exact
        // reverse of its partner, in every orientation.
        EXPECT_TRUE(PoseNear(PoseVariableExtensions::Left(pose)->GetValue(frame), -c.right));
        EXPECT_TRUE(PoseNear(PoseVariableExtensions::Down(pose)->GetValue(frame), -c.up));
        EXPECT_TRUE(PoseNear(PoseVariableExtensions::Back(pose)->GetValue(frame), -c.forward));
    }
    // A point ahead along the forward axis, moved with the pose.
    EXPECT_TRUE(PoseNear(
        PoseVariableExtensions::ExtendedForwardBy(PoseData(Vector3(0, 1, 0), Quaternion::identity()), 0.1f)
            ->GetValue(frame),
        {0, 1, 0.1f}));
    // One variable is read on two frames, each with its own time, so the second answer has to be
    // computed afresh. Turned to +x, the head at x = 1 gives 1 + 0.5 = 1.5.
    auto ahead = PoseVariableExtensions::ExtendedForwardBy(User::Head(), 0.5f);
    EXPECT_TRUE(PoseNear(ahead->GetValue(Frame(3.0f, PoseData(Vector3(1, 1.6f, 2), Quaternion::Euler(0, 90, 0)))),
                     {1.5f, 1.6f, 2}));
    // Looking straight down, the half metre is taken off the height: 1.6 - 0.5 = 1.1. Extending
    // along the world's z axis instead of the head's own would leave the height at 1.6.
    EXPECT_TRUE(PoseNear(ahead->GetValue(Frame(4.0f, PoseData(Vector3(0, 1.6f, 0), Quaternion::Euler(90, 0, 0)))),
                     {0, 1.1f, 0}));

    // Gaze is the head's forward axis on each frame.
    const UserFrame turned = Frame(2.0f, PoseData(Vector3(0, 1.6f, 0), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(PoseNear(User::Gaze()->GetValue(turned), {1, 0, 0}));
}

// Parents of every kind: moved, turned, scaled up, down and mirrored.
const PoseScale Parents[] = {
    PoseScale::Identity(),
    PoseScale(Vector3(3, 0, -2), Quaternion::identity(), 1.0f),
    PoseScale(Vector3(3, 0, -2), Quaternion::Euler(0, 90, 0), 1.0f),
    PoseScale(Vector3(-1, 2, 5), Quaternion::Euler(20, -70, 45), 2.0f),
    PoseScale(Vector3(0.5f, 0.5f, 0.5f), Quaternion::Euler(0, 180, 0), 0.25f),
    PoseScale(Vector3(1, 1, 1), Quaternion::Euler(90, 0, 0), -1.5f),
};

TEST(FrameTransforms, PositionsVectorsAndDirectionsGoToTheWorldAndBack) {
    const UserFrame frame = Frame(1.0f);
    // Deliberately not of unit length (about 1.47), and different on each axis, so that a lost
    // scale, a swapped axis or an unwanted normalisation shows up in the results.
    const Vector3 local(0.3f, 1.2f, -0.8f);
    for (const PoseScale& parent : Parents) {
        SCOPED_TRACE(parent.Scale);
        // The order is scale, turn, move. For the third parent, (0.3, 1.2, -0.8) turns to (-0.8,
        // 1.2, -0.3) and lands at (2.2, 1.2, -2.3) once (3, 0, -2) is added. Moving before turning
        // would swing the parent's own position around the origin.
        const Vector3 worldPoint = parent.Position.AsVector3() + parent.Rotation * (local * parent.Scale);
        // A vector is an offset, so the parent's position is left out. The scale is one number for
        // all axes, which is why it may be applied before or after the turn.
        const Vector3 worldVector = (parent.Rotation * local) * parent.Scale;
        const Vector3 worldDirection = parent.Rotation * local;

        auto toWorldPosition = PositionTransforms::ToWorldPosition(Position(local), parent);
        EXPECT_TRUE(PoseNear(toWorldPosition->GetValue(frame), worldPoint));
        // The world variable itself is the input of the way back, so the two transforms must be
        // inverses of each other, including for the scale of -1.5, where the division has to undo
        // the mirroring too.
        EXPECT_TRUE(PoseNear(PositionTransforms::ToLocalPosition(toWorldPosition, parent)->GetValue(frame), local));

        auto toWorld = VectorTransforms::ToWorld(local, parent);
        EXPECT_TRUE(PoseNear(toWorld->GetValue(frame), worldVector));
        EXPECT_TRUE(PoseNear(VectorTransforms::ToLocal(toWorld, parent)->GetValue(frame), local));

        // Directions turn but are never scaled.
        auto toWorldDirection = DirectionTransforms::ToWorldDirection(Direction(local), parent.Rotation);
        // The expected value keeps the input's length of about 1.47, so a direction is not
        // normalised on the way either.
        EXPECT_TRUE(PoseNear(toWorldDirection->GetValue(frame), worldDirection));
        EXPECT_TRUE(
            PoseNear(DirectionTransforms::ToLocalDirection(toWorldDirection, parent.Rotation)->GetValue(frame), local));
    }
}

TEST(FrameTransforms, IntoACollapsedParentEverythingIsZero) {
    // A parent of scale 0 maps its whole space to one point; going back there is no inverse, and both
    // the position and the vector transform give zero rather than an infinity or NaN.
    const UserFrame frame = Frame(1.0f);
    // Position and rotation are still set, so a result of zero can come only from the scale and
    // not from an identity parent.
    const PoseScale collapsed(Vector3(3, 1, -2), Quaternion::Euler(0, 90, 0), 0.0f);
    const Vector3 a(1, 2, 3), b(-4, 0.5f, 2);

    // Any offset times 0 vanishes, so the point ends exactly on the parent's position, with no
    // tolerance needed.
    EXPECT_TRUE(PoseNear(PositionTransforms::ToWorldPosition(Position(a), collapsed)->GetValue(frame), {3, 1, -2}, 0.0f));
    EXPECT_TRUE(PoseNear(VectorTransforms::ToWorld(a, collapsed)->GetValue(frame), Vector3::zero(), 0.0f));
    const Vector3 localPosition = PositionTransforms::ToLocalPosition(Position(a), collapsed)->GetValue(frame);
    const Vector3 localVector = VectorTransforms::ToLocal(a - b, collapsed)->GetValue(frame);
    EXPECT_TRUE(localPosition.ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(localVector.ExactlyEquals(Vector3::zero()));
    // Directions ignore the scale, so they still turn back.
    EXPECT_TRUE(PoseNear(DirectionTransforms::ToLocalDirection(Direction(1, 0, 0), collapsed.Rotation)->GetValue(frame),
                     {0, 0, 1}));

    // The local offset between two points is the difference of their local positions, also here.
    for (const PoseScale& parent : {Parents[3], Parents[5], collapsed}) {
        SCOPED_TRACE(parent.Scale);
        // Each local position is the turned-back (p - parent position) / scale. In the difference
        // of two of them the parent's position cancels, leaving the turned-back (a - b) / scale,
        // which is what the vector transform computes. For the collapsed parent both sides are
        // zero.
        const Vector3 pa = PositionTransforms::ToLocalPosition(Position(a), parent)->GetValue(frame);
        const Vector3 pb = PositionTransforms::ToLocalPosition(Position(b), parent)->GetValue(frame);
        EXPECT_TRUE(PoseNear(VectorTransforms::ToLocal(a - b, parent)->GetValue(frame), pa - pb));
    }
}

TEST(FrameTransforms, WithoutAParentTheyUseThePlaySpaceOfTheFrame) {
    const PoseScale playSpace(Vector3(3, 0, -2), Quaternion::Euler(0, 90, 0), 2.0f);
    // No parent is passed to the transforms below, so this play space has to be picked up from the
    // frame. The head sits at (0, 1.5, 0.5), which scaled is (0, 3, 1), turned is (1, 3, 0) and
    // moved is (4, 3, -2).
    const UserFrame frame = Frame(1.0f, PoseData(Vector3(0, 1.5f, 0.5f), Quaternion::identity()), playSpace);
    auto head = PosePositionVariableExtensions::Position(User::Head());

    // Rig-local (0, 1.5, 0.5) scaled by 2 and turned so that +z is +x, then moved.
    EXPECT_TRUE(PoseNear(PositionTransforms::ToWorldPosition(head)->GetValue(frame), {4, 3, -2}));
    EXPECT_TRUE(PoseNear(PositionTransforms::ToLocalPosition(Position(4, 3, -2))->GetValue(frame), {0, 1.5f, 0.5f}));
    // The same parent without its position: (0, 0, 1) turns to (1, 0, 0) and doubles to (2, 0, 0).
    // The direction two lines below gets the turn but not the doubling.
    EXPECT_TRUE(PoseNear(VectorTransforms::ToWorld(Vector3(0, 0, 1))->GetValue(frame), {2, 0, 0}));
    EXPECT_TRUE(PoseNear(VectorTransforms::ToLocal(Vector3(2, 0, 0))->GetValue(frame), {0, 0, 1}));
    EXPECT_TRUE(PoseNear(DirectionTransforms::ToWorldDirection(User::Gaze())->GetValue(frame), {1, 0, 0}));
    EXPECT_TRUE(PoseNear(DirectionTransforms::ToLocalDirection(Direction(1, 0, 0))->GetValue(frame), {0, 0, 1}));

    // The play space is read on each frame, not kept from the first.
    UserFrame later = frame;
    // The time changes together with the play space, so that a value cached for the first moment
    // cannot be taken for this one. Under an identity play space the head's local position is also
    // its world position.
    later.Timestamp = 2.0f;
    later.PlaySpace = PoseScale::Identity();
    EXPECT_TRUE(PoseNear(PositionTransforms::ToWorldPosition(head)->GetValue(later), {0, 1.5f, 0.5f}));
}

TEST(FrameTransforms, TransformedByCarriesPositionAndRotationAndKeepsTheChildsMotion) {
    const UserFrame frame = Frame(1.0f);
    const PoseData child(Vector3(0, 0, 1), Quaternion::Euler(0, 90, 0), Vector3(1, 2, 3), Vector3(4, 5, 6), true);
    const PoseScale parent(Vector3(0, 1, 0), Quaternion::Euler(0, 90, 0), 2.0f);

    auto byPoseScale = TransformByPoseVariableExtensions::TransformedBy(child, parent);
    const PoseData& world = byPoseScale->GetValue(frame);
    // The child's (0, 0, 1) becomes (0, 0, 2) by the scale, (2, 0, 0) by the turn and (2, 1, 0) by
    // the move. The two turns of 90 degrees about y add up to 180.
    EXPECT_TRUE(PoseNear(world.Position, {2, 1, 0}));
    EXPECT_TRUE(PoseNear(world.Rotation, Quaternion::Euler(0, 180, 0)));
    // The parent moves and turns the pose, not its motion or its tracking.
    EXPECT_TRUE(PoseNear(world.Velocity, {1, 2, 3}, 0.0f));
    // Neither velocity is turned or scaled by the parent, so both stay expressed in the child's
    // original space; a caller who needs them in the world must transform them separately.
    EXPECT_TRUE(PoseNear(world.AngularVelocity, {4, 5, 6}, 0.0f));
    EXPECT_TRUE(world.LostTracking);

    // A PoseData parent counts with scale 1, whatever its own motion and tracking.
    const PoseData poseParent(Vector3(0, 1, 0), Quaternion::Euler(0, 90, 0), Vector3(9, 9, 9), Vector3(9, 9, 9), false);
    auto byPose = TransformByPoseVariableExtensions::TransformedBy(child, poseParent);
    const PoseData& fromPose = byPose->GetValue(frame);
    // With scale 1 the child lies one unit along the turned forward axis instead of two. The
    // parent's velocities of 9 and its intact tracking differ from the child's, so mixing them in
    // would be noticed below.
    EXPECT_TRUE(PoseNear(fromPose.Position, {1, 1, 0}));
    EXPECT_TRUE(PoseNear(fromPose.Velocity, {1, 2, 3}, 0.0f));
    EXPECT_TRUE(fromPose.LostTracking);
    EXPECT_EQ(&byPose->GetValue(frame), &fromPose); // its own buffer
}

TEST(FrameTransforms, AMissingInputFailsWhereItIsFirstEvaluated) {
    const UserFrame frame = Frame(1.0f);
    // A parent given as nullptr is not the same as one left out: leaving it out selects the
    // frame's play space, while nullptr is a missing input and must throw. The lambdas hold the
    // frame by reference and run in the loop below, while it is still alive.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"position", [&] { PositionTransforms::ToWorldPosition(nullptr)->GetValue(frame); }},
        {"position's parent", [&] { PositionTransforms::ToLocalPosition(Position(), nullptr)->GetValue(frame); }},
        {"vector", [&] { VectorTransforms::ToLocal(nullptr)->GetValue(frame); }},
        {"direction's rotation", [&] { DirectionTransforms::ToWorldDirection(Direction(), nullptr)->GetValue(frame); }},
        {"child pose",
         [&] { TransformByPoseVariableExtensions::TransformedBy(nullptr, User::PlaySpace())->GetValue(frame); }},
        {"pose of an axis", [&] { PoseVariableExtensions::Forward(nullptr)->GetValue(frame); }},
        {"pose of a rotation", [&] { PoseRotationVariableExtensions::Rotation(nullptr)->GetValue(frame); }},
        {"pose scale of a rotation", [&] { PoseScaleVariableExtensions::Rotation(nullptr)->GetValue(frame); }},
    };
    for (const auto& [name, evaluate] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(evaluate(), Engine::NullReferenceException);
    }
}

// The left hand rises by 1 per frame: a value read now and the same value looked back at differ.
class TransformsOverHistory : public RuleTest::RecordedHistory {};

TEST_F(TransformsOverHistory, TheTransformedValueIsReadBeforeAParentThatLooksBackAtIt) {
    // Ten frames 0.1 s apart with the hand at heights 1 to 10, so the newest frame has height 10.
    for (int k = 1; k <= 10; ++k) Append(0.1f, static_cast<float>(k));
    const UserFrame& now = history.GetFrame(0.0f);

    // The parent sits where the same hand was 0.35 s before, so the local position is the rise since.
    auto hand = HandPoseVariableExtensions::Position(Hand::Left);
    // Looking back 0.35 s falls between the frames 0.3 s and 0.4 s ago. The expected results below
    // rest on the older one being taken, where the hand was at height 6.
    auto past = ExtractVariableExtensions::Extract(DelayVariableExtensions::Delay(hand, 0.35f), [](const Position& p) {
        return PoseScale(p, Quaternion::identity(), 1.0f);
    });
    // The point and its parent depend on one and the same hand variable, evaluated on two frames.
    // The point must be read first: 10 - 6 = 4. If the look-back replaced it before it was used,
    // the result would be 6 - 6 = 0.
    EXPECT_TRUE(PoseNear(PositionTransforms::ToLocalPosition(hand, past)->GetValue(now), {0, 4, 0}));

    auto handVector = ExtractVariableExtensions::Extract(hand, [](const Position& p) { return p.AsVector3(); });
    auto pastScale =
        ExtractVariableExtensions::Extract(DelayVariableExtensions::Delay(handVector, 0.35f), [](const Vector3& p) {
            return PoseScale(Position(), Quaternion::identity(), p.y);
        });
    // The same trap for vectors, with the past height as the scale: 10 * 6 = 60, whereas a vector
    // read after the look-back would give 6 * 6 = 36.
    EXPECT_TRUE(PoseNear(VectorTransforms::ToWorld(handVector, pastScale)->GetValue(now), {0, 60, 0}));
}

// A rig whose play space stands away from the world's origin, turned and scaled, with its poses
// taken from a raw pose action as on a headset (so that the frames hold rig-local poses).
class TransformsOnTheUserRig : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        // With a manual clock, time moves by the step given below and not by how long the test
        // takes.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        container = Engine::DI::DiContainer::Create();
        // The action is bound before UserInfo is resolved, so it is already in the container when
        // the user is put together.
        container->Bind<Verrin::Input::IInputAction_Pose>().WithId("default/RawPose").FromInstance(
            std::make_shared<InputTest::TestPose>());
        container->Install<Verrin::Scene::User::UserInfoInstaller>();
        user = container->Resolve<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        history.SetUserInfo(user);

        // The play space is placed in the world, while the head and hands below are placed
        // relative to it. Changing one of these numbers moves every expected world position, since
        // the tests compare with the scene rather than with constants.
        rig.playSpace->transform().SetPosition({3, 0, -2});
        rig.playSpace->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        user->SetScale(2.0f);
        rig.head->transform().SetLocalPosition({0, 1.6f, 0.1f});
        rig.head->transform().SetLocalRotation(Quaternion::Euler(20, -30, 0));
        rig.left->transform().SetLocalPosition({-0.3f, 1.1f, 0.4f});
        rig.right->transform().SetLocalPosition({0.25f, 1.3f, 0.5f});
        rig.right->transform().SetLocalRotation(Quaternion::Euler(0, 45, 10));
        // The step comes after all transforms are set and before the history's tick, so the one
        // recorded frame describes the rig as placed above.
        Engine::FrameLoop::Step(0.1f);
        history.Tick();
    }
    // The fixture's members are destroyed only after this has run, so the rig, the user and the
    // history outlive the reset.
    void TearDown() override { Engine::Application::Reset(); }

    const UserFrame& frame() const { return history.GetFrame(0.0f); }

    // Members are destroyed in reverse order of declaration: the history goes before the user it
    // was given, and the container goes last.
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    RuntimeUserHistory history;
};

TEST_F(TransformsOnTheUserRig, RigLocalValuesOfAFrameGoToTheWorldTheSceneShows) {
    const Engine::Transform& head = rig.head->transform();
    const Engine::Transform& left = rig.left->transform();
    const Engine::Transform& right = rig.right->transform();
    // The frame holds rig-local poses, not the world's.
    ASSERT_TRUE(PoseNear(frame().LocalHead.Position, {0, 1.6f, 0.1f}));
    // Guards the comparisons that follow: were the rig's local and world positions the same, a
    // transform that does nothing would pass. Here the head's (0, 1.6, 0.1) is at about (3.2, 3.2,
    // -2) in the world.
    ASSERT_FALSE(PoseNear(head.position(), {0, 1.6f, 0.1f}));

    auto headPosition = PosePositionVariableExtensions::Position(User::Head());
    EXPECT_TRUE(PoseNear(PositionTransforms::ToWorldPosition(headPosition)->GetValue(frame()), head.position()));
    EXPECT_TRUE(
        PoseNear(PositionTransforms::ToWorldPosition(HandPoseVariableExtensions::Position(Hand::Left))->GetValue(frame()),
             left.position()));
    EXPECT_TRUE(PoseNear(DirectionTransforms::ToWorldDirection(User::Gaze())->GetValue(frame()), head.forward()));

    // An offset between two rig-local points is the offset between them in the world.
    auto headToRight = ExtractVariableExtensions::Extract(
        HandPoseVariableExtensions::Position(Hand::Right),
        [head = frame().LocalHead.Position](const Position& p) { return p.AsVector3() - head.AsVector3(); });
    // The head's position is captured when the variable is built, so it suits only this frame. The
    // offset (0.25, -0.3, 0.4) doubles and turns to (0.8, -0.6, -0.5); the play space's position
    // must not be added.
    EXPECT_TRUE(PoseNear(VectorTransforms::ToWorld(headToRight)->GetValue(frame()), right.position() - head.position()));

    // The whole hand pose.
    auto rightInWorld = TransformByPoseVariableExtensions::TransformedBy(User::RightHand(), User::PlaySpace());
    const PoseData& rightWorld = rightInWorld->GetValue(frame());
    EXPECT_TRUE(PoseNear(rightWorld.Position, right.position()));
    // The world rotation is the play space's turn applied on top of the hand's own, so the order
    // of the two matters for this hand, which is both turned and rolled.
    EXPECT_TRUE(PoseNear(rightWorld.Rotation, right.rotation()));
}

TEST_F(TransformsOnTheUserRig, WorldPointsAndDirectionsComeBackRigLocal) {
    const Engine::Transform& head = rig.head->transform();
    const Engine::Transform& right = rig.right->transform();
    // The reverse of the previous test, starting from the scene's world values: the right hand at
    // about (4, 2.6, -2.5) must come back as the frame's (0.25, 1.3, 0.5).
    EXPECT_TRUE(PoseNear(PositionTransforms::ToLocalPosition(Position(right.position()))->GetValue(frame()),
                     frame().LocalRight.Position));
    EXPECT_TRUE(PoseNear(DirectionTransforms::ToLocalDirection(Direction(head.forward()))->GetValue(frame()),
                     User::Gaze()->GetValue(frame())));
    // The world offset has to be turned back and halved, without subtracting the play space's
    // position, to match the difference of the two local positions.
    EXPECT_TRUE(PoseNear(VectorTransforms::ToLocal(right.position() - head.position())->GetValue(frame()),
                     frame().LocalRight.Position - frame().LocalHead.Position));
}

} // namespace

} // namespace PoseVariableTests
