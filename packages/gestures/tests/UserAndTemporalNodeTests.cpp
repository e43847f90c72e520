// The gesture-graph nodes that read the tracked user and those that look back over past frames:
// what each builds, judged on frames of a real body history (finger curls and hand joints written
// into its records), their fixed settings and titles, and that stored graphs name them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/Node.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserHandTrackingFrame.h"
#include "packages/gestures/nodes/SerializedFloatVariable.h"
#include "packages/gestures/nodes/SerializedHandVariable.h"
#include "packages/gestures/nodes/temporal/AverageFloatVariable.h"
#include "packages/gestures/nodes/temporal/DelayPoseVariableNode.h"
#include "packages/gestures/nodes/temporal/DirectionAngleSumVariableNode.h"
#include "packages/gestures/nodes/temporal/MaxTemporalFloatVariableNode.h"
#include "packages/gestures/nodes/temporal/MinMaxTemporalVariableNode.h"
#include "packages/gestures/nodes/temporal/MinTemporalFloatVariableNode.h"
#include "packages/gestures/nodes/temporal/StandardDeviationVariableNode.h"
#include "packages/gestures/nodes/user/ArmSpanNode.h"
#include "packages/gestures/nodes/user/DifferenceBetweenHandsVariableNode.h"
#include "packages/gestures/nodes/user/FingerCurlsNode.h"
#include "packages/gestures/nodes/user/FingerPulpPoseVariableNode.h"
#include "packages/gestures/nodes/user/HandDirectionVariableNode.h"
#include "packages/gestures/nodes/user/HandJointCurlAngleVariableNode.h"
#include "packages/gestures/nodes/user/HandJointVariableNode.h"
#include "packages/gestures/nodes/user/OppositeHandVariableNode.h"
#include "packages/gestures/nodes/user/UserHandVariableNode.h"
#include "packages/gestures/nodes/user/UserHeadVariableNode.h"
#include "packages/gestures/nodes/user/UserPalmVariableNode.h"
#include "packages/gestures/nodes/user/UserWristVariableNode.h"
#include "packages/gestures/nodes/user/WristToFingersRayVariableNode.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/gestures/testing/NodeGraph.h"
#include "packages/gestures/testing/BodyMotionSupport.h"
#include "packages/input/hand-tracking/HandJointType.h"

namespace UserAndTemporalNodeTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Pose;
using Engine::Quaternion;
using Engine::Vector3;
using GestureTest::NodeGraph;
using Verrin::Common::Hand;
using Verrin::Common::PoseData;
using Verrin::Input::HandJointType;

// Compares by the length of the difference, so the tolerance is a radius around the expected
// point: 1e-4 is 0.1 mm for positions. The same measure serves directions and velocities in their
// own units. A NaN in either vector makes the comparison false, so the check fails instead of
// passing unnoticed.
bool TemporalNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return (a - b).magnitude() <= tolerance; }

// Ties a scripted body to a graph of nodes under test. A test adds and connects nodes, calls
// nodes.Process(), and then reads outputs on a frame that Append returned or that the history
// holds. Nodes added later need a further Process() before their outputs are read, as several
// tests do.
class UserNodeTest : public BodyMotion::ScriptedBody {
protected:
    // The base class is set up first because it provides the body and history the tests write to.
    // The type registration runs again for every test of the fixture, so it has to bear being
    // repeated.
    void SetUp() override {
        ScriptedBody::SetUp();
        GestureTest::RegisterTestTypes();
    }
    // A node whose Hand input holds a typed-in hand.
    template <class T>
    T& AddFor(Hand hand) {
        // The reference is kept by the tests while further nodes are added, so the graph must not
        // move its nodes as it grows.
        T& node = nodes.template Add<T>();
        node.template TypeIn<SerializedHandVariable>("Hand", hand);
        return node;
    }
    // Appends a frame with a hand-joint record of the given scale; the joints are set by `fill`.
    template <class Fill>
    const UserFrame& AppendWithJoints(float scale, Fill&& fill) {
        // The frame has to be appended first: the record fetched next belongs to the history's
        // current frame, so fetching it earlier would write the joints into the frame before.
        const UserFrame& frame = Append();
        auto& record = history->GetCurrentAdditionalFrameRef<UserHandTrackingFrame>();
        record.Scale = scale;
        fill(record);
        // Set after the fill, so a record written through this helper counts as tracked whatever
        // the fill did. A later plain Append does not inherit this, which the lost-tracking test
        // relies on.
        record.IsValid = true;
        return frame;
    }
    NodeGraph nodes;
};

// Checks the whole pose and its separate parts against the same frame, so an output that is wired
// to the wrong field shows up. The nodes are processed before the body is posed, since their
// values are worked out per frame on reading.
TEST_F(UserNodeTest, HeadWristAndPalmGiveTheirPosesAndTheirParts) {
    auto& head = nodes.Add<UserHeadVariableNode>();
    auto& wrist = AddFor<UserWristVariableNode>(Hand::Right);
    auto& palm = AddFor<UserPalmVariableNode>(Hand::Left);
    nodes.Process();
    SetHead({0, 1.6f, 0}, Quaternion::Euler(0, 90, 0));
    SetHand(Hand::Right, {0.2f, 1.2f, 0.3f}, Quaternion::Euler(0, 0, 90));
    SetHand(Hand::Left, {-0.2f, 1.1f, 0.3f});
    SetVelocity({0, 0, 2});
    const UserFrame& frame = Append();

    // The expected position comes from the frame's own local head, so the check holds whatever
    // conversion the body applies when it records a frame.
    EXPECT_TRUE(TemporalNear(head.Position->GetValue(frame), frame.LocalHead.Position));
    EXPECT_NEAR(Quaternion::Angle(head.Rotation->GetValue(frame), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
    EXPECT_TRUE(TemporalNear(wrist.Pose->GetValue(frame).Position, {0.2f, 1.2f, 0.3f}));
    EXPECT_TRUE(TemporalNear(wrist.Position->GetValue(frame), {0.2f, 1.2f, 0.3f}));
    // The velocities are compared with what the frame recorded for the right hand, not with a
    // literal, so this tests that the node picks the right field and not how velocities are
    // derived.
    EXPECT_TRUE(TemporalNear(wrist.Velocity->GetValue(frame), frame.LocalRight.Velocity));
    EXPECT_TRUE(TemporalNear(wrist.AngularVelocity->GetValue(frame), frame.LocalRight.AngularVelocity));
    // The palm lies 6 cm along the hand's forward axis.
    EXPECT_TRUE(TemporalNear(palm.Position->GetValue(frame), {-0.2f, 1.1f, 0.36f}));
}

// The hand reaches a node in two ways here, through a connection and as a typed-in value, and both
// must lead to the same kind of result. Three direction nodes differ in their hand and in whether
// a rotation is connected.
TEST_F(UserNodeTest, HandNodesNameTheirHandAndTheOppositeAndTheOutwardDirection) {
    auto& right = nodes.Add<RightHandVariableNode>();
    auto& left = nodes.Add<LeftHandVariableNode>();
    auto& opposite = nodes.Add<OppositeHandVariableNode>();
    auto& rightSide = nodes.Add<HandDirectionVariableNode>();
    auto& leftSide = AddFor<HandDirectionVariableNode>(Hand::Left);
    auto& turnedSide = nodes.Add<HandDirectionVariableNode>();
    auto& head = nodes.Add<UserHeadVariableNode>();
    nodes.Connect(right, "Hand", opposite, "Hand");
    nodes.Connect(right, "Hand", rightSide, "Hand");
    nodes.Connect(right, "Hand", turnedSide, "Hand");
    // Of the three direction nodes this is the one with a rotation connected. The other two keep
    // the plain sideways axis, x = 1 for right and x = -1 for left, although the head is turned on
    // the same frame.
    nodes.Connect(head, "Rotation", turnedSide, "Rotation");
    nodes.Process();
    SetHead({0, 1.6f, 0}, Quaternion::Euler(0, 90, 0));
    const UserFrame& frame = Append();

    EXPECT_STREQ(RightHandVariableNode::Title, "Right Hand");
    EXPECT_STREQ(LeftHandVariableNode::Title, "Left Hand");
    EXPECT_EQ(right.HandOutput->GetValue(frame), Hand::Right);
    EXPECT_EQ(left.HandOutput->GetValue(frame), Hand::Left);
    EXPECT_EQ(opposite.Opposite->GetValue(frame), Hand::Left);
    EXPECT_TRUE(TemporalNear(rightSide.Direction->GetValue(frame), {1, 0, 0}));
    EXPECT_TRUE(TemporalNear(leftSide.Direction->GetValue(frame), {-1, 0, 0}));
    // Turned by the head's quarter turn about the vertical.
    EXPECT_TRUE(TemporalNear(turnedSide.Direction->GetValue(frame), {0, 0, -1}));
}

TEST_F(UserNodeTest, HandDifferenceIsWhatTradingTheHandsChanges) {
    // The height of each hand, their difference and the arm span, which reads no hand.
    auto& leftHand = AddFor<UserWristVariableNode>(Hand::Left);
    auto& rightHand = AddFor<UserWristVariableNode>(Hand::Right);
    auto& leftHeight = nodes.Add<GestureTest::HeightNode>();
    auto& rightHeight = nodes.Add<GestureTest::HeightNode>();
    auto& apart = nodes.Add<GestureTest::SubtractNode>();
    auto& span = nodes.Add<ArmSpanNode>();
    nodes.Connect(leftHand, "Position", leftHeight, "Vector");
    nodes.Connect(rightHand, "Position", rightHeight, "Vector");
    nodes.Connect(leftHeight, "Height", apart, "A");
    nodes.Connect(rightHeight, "Height", apart, "B");
    // With the left hand at 1.5 m and the right at 1.1 m, trading them changes the left height by
    // 0.4. The subtraction goes from 0.4 to -0.4, a change of 0.8. The arm span reads no hand and
    // stays the same.
    auto& ofLeft = nodes.Add<DifferenceBetweenHandsVariableNode>();
    auto& ofApart = nodes.Add<DifferenceBetweenHandsVariableNode>();
    auto& ofSpan = nodes.Add<DifferenceBetweenHandsVariableNode>();
    nodes.Connect(leftHeight, "Height", ofLeft, "Value");
    nodes.Connect(apart, "Result", ofApart, "Value");
    nodes.Connect(span, "Span", ofSpan, "Value");
    nodes.Process();

    SetHand(Hand::Left, {-0.2f, 1.5f, 0.3f});
    SetHand(Hand::Right, {0.2f, 1.1f, 0.3f});
    const UserFrame& frame = Append();
    EXPECT_NEAR(ofLeft.Difference->GetValue(frame), 0.4f, 1e-5f);
    EXPECT_NEAR(ofApart.Difference->GetValue(frame), 0.8f, 1e-5f);
    // Exact equality is possible because the span gives the same number before and after the
    // trade, so the two cancel without rounding.
    EXPECT_EQ(ofSpan.Difference->GetValue(frame), 0.0f);
    // The input's cache was not fooled by the copy: on the frame it still reads the real hands.
    EXPECT_NEAR(leftHeight.Height->GetValue(frame), 1.5f, 1e-5f);

    // Raises the right hand alone; the left keeps its 1.5 m from the earlier call, as the scripted
    // body holds a pose until it is set again. At equal heights the trade changes nothing.
    SetHand(Hand::Right, {0.2f, 1.5f, 0.3f});
    const UserFrame& level = Append();
    EXPECT_NEAR(ofLeft.Difference->GetValue(level), 0.0f, 1e-5f);
}

TEST_F(UserNodeTest, FingerCurlsReadTheFramesOwnRecordOfTheHand) {
    auto& right = AddFor<FingerCurlsNode>(Hand::Right);
    auto& left = AddFor<FingerCurlsNode>(Hand::Left);
    nodes.Process();

    // This frame is judged before any curl record has been written, so the node has to cope with a
    // missing record without failing.
    const UserFrame& bare = Append();
    EXPECT_EQ(right.Average->GetValue(bare), 0.0f) << "no record: the shared all-zero one";

    const UserFrame& frame = Append();
    // Fetched after the second Append, so the values land in the record of `frame` and not in that
    // of the bare frame before it.
    auto& record = history->GetCurrentAdditionalFrameRef<UserFingerCurlsFrame>();
    // The values run from thumb to little finger, which puts the ring finger at 0.75. Their mean
    // is (0 + 0.25 + 0.5 + 0.75 + 1) / 5 = 0.5.
    record.RightFingerCurls.Values = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // The left hand falls where the right hand rises, so its largest value comes first and its
    // smallest last. A node that read the wrong hand, or took the ends for minimum and maximum,
    // would fail.
    record.LeftFingerCurls.Values = {0.9f, 0.8f, 0.7f, 0.6f, 0.2f};
    // Its validity plays no part.
    record.IsValid = false;
    EXPECT_EQ(right.FingerCurls->GetValue(frame).RingCurl(), 0.75f);
    EXPECT_NEAR(right.Average->GetValue(frame), 0.5f, 1e-6f);
    EXPECT_EQ(right.Min->GetValue(frame), 0.0f);
    EXPECT_EQ(right.Max->GetValue(frame), 1.0f);
    EXPECT_EQ(left.Min->GetValue(frame), 0.2f);
    EXPECT_EQ(left.Max->GetValue(frame), 0.9f);
}

// Covers two ways of having no joints: no record written so far, and a valid record on the
// previous frame but none on the newest. The nodes must answer with zero or identity in both and
// must not reach back to older data.
TEST_F(UserNodeTest, WithHandTrackingLostTheJointNodesGiveTheirNeutralValues) {
    auto& joint = AddFor<HandJointVariableNode>(Hand::Right);
    joint.JointType = HandJointType::IndexTip;
    joint.Space = SpaceType::User;
    auto& pulp = AddFor<FingerPulpPoseVariableNode>(Hand::Right);
    auto& curl = AddFor<HandJointCurlAngleVariableNode>(Hand::Right);
    curl.HandJointType = HandJointType::IndexProximal;
    auto& ray = AddFor<WristToFingersRayVariableNode>(Hand::Right);
    nodes.Process();
    // The hand is placed away from the origin on purpose for the user-space joint: if the node
    // still applied the hand's pose while tracking is lost, it would give (0.2, 1.2, 0.3) and not
    // zero.
    SetHand(Hand::Right, {0.2f, 1.2f, 0.3f});

    const auto lost = [&](const UserFrame& frame, const char* what) {
        const Pose jointPose = joint.JointPose->GetValue(frame);
        // For unit quaternions a dot product of exactly 1 with the identity means no turn at all,
        // so this asks for the neutral value itself and not for something close to it.
        EXPECT_TRUE(TemporalNear(jointPose.position, Vector3::zero()) && Quaternion::Dot(jointPose.rotation, Quaternion::identity()) == 1.0f) << what;
        const Pose pulpPose = pulp.Pose->GetValue(frame);
        EXPECT_TRUE(TemporalNear(pulpPose.position, Vector3::zero()) && Quaternion::Dot(pulpPose.rotation, Quaternion::identity()) == 1.0f) << what;
        EXPECT_EQ(curl.CurlAngle->GetValue(frame), 0.0f) << what;
        // The neutral ray has a zero direction as well as a zero origin, so code that uses the ray
        // must not normalise its direction without a check.
        const Verrin::Common::RayData r = ray.Ray->GetValue(frame);
        EXPECT_TRUE(TemporalNear(r.Origin, Vector3::zero()) && TemporalNear(r.Direction, Vector3::zero())) << what;
    };
    lost(Append(), "no record ever written");
    // Bends the index finger by 30 degrees on a valid frame that is not judged. If the curl node
    // reused this record on the next frame it would report 30 and not 0.
    AppendWithJoints(1.0f, [](UserHandTrackingFrame& record) {
        record.RightJoints[HandJointType::IndexProximal].Pose.rotation = Quaternion::AngleAxis(30, {1, 0, 0});
    });
    lost(Append(), "a newer frame whose record is not valid");
}

// Reads the same joints in both spaces on the same frames. Hand space gives the recorded offset
// untouched; user space multiplies it by the record's scale, turns it by the hand's rotation and
// adds the hand's position, in that order.
TEST_F(UserNodeTest, AJointInHandSpaceIsAsRecordedAndInUserSpaceMovesWithTheHand) {
    auto& inHand = AddFor<HandJointVariableNode>(Hand::Right);
    inHand.JointType = HandJointType::MiddleDistal;
    auto& inUser = AddFor<HandJointVariableNode>(Hand::Right);
    inUser.JointType = HandJointType::MiddleDistal;
    inUser.Space = SpaceType::User;
    auto& pulpInHand = AddFor<FingerPulpPoseVariableNode>(Hand::Right);
    pulpInHand.Finger = FingerType::Index;
    auto& pulpInUser = AddFor<FingerPulpPoseVariableNode>(Hand::Right);
    pulpInUser.Finger = FingerType::Index;
    pulpInUser.Space = SpaceType::User;
    auto& ray = AddFor<WristToFingersRayVariableNode>(Hand::Right);
    nodes.Process();

    // Offsets are in the hand's own space, before scaling. The distal joint and the tip differ by
    // 4 cm, which gives the pulp node a segment to place its point on.
    const auto joints = [](UserHandTrackingFrame& record) {
        record.RightJoints[HandJointType::MiddleDistal].Pose.position = {0, 0, 0.1f};
        record.RightJoints[HandJointType::IndexDistal].Pose.position = {0, 0, 0.08f};
        record.RightJoints[HandJointType::IndexTip].Pose.position = {0, 0, 0.12f};
        // The left hand's joints are never read for the right hand.
        record.LeftJoints[HandJointType::MiddleDistal].Pose.position = {5, 5, 5};
    };
    // A quarter turn about the vertical takes forward (z) to x, so offsets along the fingers come
    // out along x in user space.
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // Two positions are tried with the same nodes, so a value kept from the first frame would be
    // caught on the second.
    for (const Vector3 at : {Vector3(0.2f, 1.2f, 0.3f), Vector3(0.1f, 1.4f, 0.5f)}) {
        SetHand(Hand::Right, at, quarter);
        const UserFrame& frame = AppendWithJoints(2.0f, joints);
        // The record's scale of 2 leaves this value at 0.1 m: scaling belongs to the step into
        // user space.
        EXPECT_TRUE(TemporalNear(inHand.JointPose->GetValue(frame).position, {0, 0, 0.1f}));
        // Placed by the hand's pose, scaled by the record's scale: 0.2 m along the turned forward axis.
        EXPECT_TRUE(TemporalNear(inUser.JointPose->GetValue(frame).position, at + Vector3(0.2f, 0, 0)));
        EXPECT_NEAR(Quaternion::Angle(inUser.JointPose->GetValue(frame).rotation, quarter), 0.0f, 0.01f);
        // The pulp: three quarters from the distal joint to the tip, 5 mm down, facing out of the pad.
        const Pose pulp = pulpInHand.Pose->GetValue(frame);
        // Traced with the joints above: 0.08 + 0.75 * (0.12 - 0.08) = 0.11 along the finger, and
        // 0.005 down.
        EXPECT_TRUE(TemporalNear(pulp.position, {0, -0.005f, 0.11f}));
        EXPECT_TRUE(TemporalNear(pulp.rotation * Vector3::forward(), {0, -1, 0}));
        // The 5 mm drop is scaled together with the rest: (0, -0.005, 0.11) doubled is (0, -0.01,
        // 0.22), which the quarter turn makes (0.22, -0.01, 0) before the hand's position is
        // added.
        EXPECT_TRUE(TemporalNear(pulpInUser.Pose->GetValue(frame).position, at + quarter * (Vector3(0, -0.005f, 0.11f) * 2.0f)));
        const Verrin::Common::RayData r = ray.Ray->GetValue(frame);
        EXPECT_TRUE(TemporalNear(r.Origin, at));
        // The length carries meaning: the recorded 0.1 m of the middle distal joint, doubled by
        // the scale, gives 0.2 along x. A normalised ray would have length 1.
        EXPECT_TRUE(TemporalNear(r.Direction, {0.2f, 0, 0})) << "not normalised";
    }

    auto& badSpace = AddFor<HandJointVariableNode>(Hand::Right);
    badSpace.Space = static_cast<SpaceType>(7);
    // Processed again because the node was added after the first call. The bad space passes here
    // without an error; it is reported when the pose is read.
    nodes.Process();
    // The record is valid, so the node cannot take the lost-tracking way out and has to deal with
    // the space value.
    const UserFrame& frame = AppendWithJoints(1.0f, joints);
    EXPECT_THROW(badSpace.JointPose->GetValue(frame), Engine::ArgumentOutOfRangeException);
}

// The reference joint is found by index and not by anatomy, so the first joint of a finger is
// measured against the tip of the finger before it. The wrist has no lower index and gives 0,
// although it is turned here.
TEST_F(UserNodeTest, CurlAngleMeasuresAJointAgainstTheJointOneIndexLower) {
    struct Case {
        HandJointType joint;
        float expected;
    };
    // The index proximal bent 30 degrees down from its metacarpal; the thumb's metacarpal turned 10
    // degrees up from the wrist; the index metacarpal measured against the thumb tip, bent 20 down.
    const Case cases[] = {{HandJointType::IndexProximal, 30.0f},
                          {HandJointType::ThumbMetacarpal, -10.0f},
                          {HandJointType::IndexMetacarpal, -20.0f},
                          {HandJointType::Wrist, 0.0f}};
    for (const Case& c : cases) {
        auto& curl = AddFor<HandJointCurlAngleVariableNode>(Hand::Left);
        curl.HandJointType = c.joint;
        nodes.Process();
        // The same rotations are written on every pass, so the results differ through the chosen
        // joint alone.
        const UserFrame& frame = AppendWithJoints(1.0f, [](UserHandTrackingFrame& record) {
            // The wrist and the thumb's metacarpal share this 50 degree turn. Measured relative to
            // the wrist it cancels and leaves -10; an angle taken without the reference joint
            // would be affected by it.
            record.LeftJoints[HandJointType::Wrist].Pose.rotation = Quaternion::AngleAxis(50, {0, 1, 0});
            record.LeftJoints[HandJointType::ThumbMetacarpal].Pose.rotation =
                Quaternion::AngleAxis(50, {0, 1, 0}) * Quaternion::AngleAxis(-10, {1, 0, 0});
            record.LeftJoints[HandJointType::ThumbTip].Pose.rotation = Quaternion::AngleAxis(20, {1, 0, 0});
            // The index metacarpal is not written and stays unturned. That gives 30 - 0 = 30 for
            // the proximal joint and 0 - 20 = -20 for the metacarpal against the thumb tip.
            record.LeftJoints[HandJointType::IndexProximal].Pose.rotation = Quaternion::AngleAxis(30, {1, 0, 0});
        });
        EXPECT_NEAR(curl.CurlAngle->GetValue(frame), c.expected, 0.01f) << static_cast<int>(c.joint);
    }
}

// ---- time windows ----

class TemporalNodeTest : public UserNodeTest {
protected:
    // Turns the head's yaw by `degrees` over `frames` frames.
    void Yaw(float degrees, int frames) {
        // The start is kept apart because `yaw` changes inside the loop; adding to the running
        // value would make the steps pile up. From 90, a turn of -20 over 10 frames goes 88, 86
        // and so on to 70.
        const float from = yaw;
        for (int i = 1; i <= frames; ++i) {
            yaw = from + degrees * static_cast<float>(i) / static_cast<float>(frames);
            SetHead({0, 1.6f, 0}, Quaternion::Euler(0, yaw, 0));
            Append();
        }
    }
    // Carried from one call to the next, so a turn starts where the last one ended and the joins
    // add no jump to the sums.
    float yaw = 0.0f;
};

TEST_F(TemporalNodeTest, DirectionAngleSumAddsEveryTurnOfTheWindow) {
    auto& head = nodes.Add<UserHeadVariableNode>();
    auto& sum = nodes.Add<DirectionAngleSumVariableNode>();
    // The turns below have to fit inside this half second, and the still stretches between them
    // have to outlast it.
    sum.TypeIn<SerializedFloatVariable>("Duration", 0.5f);
    // The head's rotation reaches the direction input as its forward axis.
    nodes.Connect(head, "Rotation", sum, "Direction");
    nodes.Process();

    // A turn of 0 degrees appends still frames. Sixty of them fill the window, so the first sum is
    // judged on a full window without movement.
    Yaw(0, 60);
    EXPECT_EQ(sum.AngleSum->GetValue(history->GetFrame(0)), 0.0f);
    Yaw(90, 30);
    // Thirty steps of 3 degrees add up to 90. The tolerance leaves room for the rounding that
    // builds up over the separate angles.
    EXPECT_NEAR(sum.AngleSum->GetValue(history->GetFrame(0)), 90.0f, 0.05f);
    // Holds still until the 90 degree turn has left the window; otherwise it would be counted in
    // the next sum.
    Yaw(0, 60);
    // Away and back again: both turns add.
    Yaw(-20, 10);
    // Ten steps of 2 degrees away and ten back leave the head where it began. Signed angles, or a
    // comparison of the window's two ends, would give 0 where the sum of sizes gives 40.
    Yaw(20, 10);
    EXPECT_NEAR(sum.AngleSum->GetValue(history->GetFrame(0)), 40.0f, 0.05f);
    // A window shorter than one step holds a single frame.
    auto& brief = nodes.Add<DirectionAngleSumVariableNode>();
    brief.TypeIn<SerializedFloatVariable>("Duration", 0.0f);
    nodes.Connect(head, "Rotation", brief, "Direction");
    nodes.Process();
    // The head does turn here, 2 degrees a frame, but a single frame has no neighbour to be
    // compared with, so the sum stays 0.
    Yaw(10, 5);
    EXPECT_EQ(brief.AngleSum->GetValue(history->GetFrame(0)), 0.0f);
}

// Feeds one signal, the left wrist's height, to five window nodes of the same duration, so their
// results can be checked against each other on one frame.
TEST_F(TemporalNodeTest, WindowNodesReportTheWindowOfTheirDuration) {
    auto& hand = AddFor<UserWristVariableNode>(Hand::Left);
    auto& height = nodes.Add<GestureTest::HeightNode>();
    nodes.Connect(hand, "Position", height, "Vector");
    // The return type is spelled out as a reference so that the caller gets the node inside the
    // graph. A plain `auto` would return by value, and the outputs read later would not be those
    // of the connected node.
    const auto window = [&](auto& node) -> auto& {
        node.template TypeIn<SerializedFloatVariable>("Duration", 0.2f);
        nodes.Connect(height, "Height", node, "Value");
        return node;
    };
    auto& average = window(nodes.Add<Nodes::AverageFloatVariable>());
    auto& max = window(nodes.Add<MaxTemporalFloatVariableNode>());
    auto& min = window(nodes.Add<MinTemporalFloatVariableNode>());
    auto& minMax = window(nodes.Add<MinMaxTemporalVariableNode>());
    auto& deviation = window(nodes.Add<StandardDeviationVariableNode>());
    nodes.Process();

    // Steady at 1 m, then a peak of 1.4 m three frames back, then back at 1 m.
    for (int i = 0; i < 60; ++i) {
        SetHand(Hand::Left, {-0.2f, 1.0f, 0.3f});
        Append();
    }
    SetHand(Hand::Left, {-0.2f, 1.4f, 0.3f});
    Append();
    // Three more frames make the peak three steps old on the newest frame, which is what the
    // offset of the maximum is checked against.
    for (int i = 0; i < 3; ++i) {
        SetHand(Hand::Left, {-0.2f, 1.0f, 0.3f});
        Append();
    }
    const UserFrame& frame = history->GetFrame(0);
    EXPECT_NEAR(max.Max->GetValue(frame), 1.4f, 1e-5f);
    EXPECT_NEAR(max.OffsetWhenReached->GetValue(frame), 3 * BodyMotion::Dt, 1e-4f);
    EXPECT_NEAR(min.Min->GetValue(frame), 1.0f, 1e-5f);
    EXPECT_NEAR(minMax.Min->GetValue(frame), 1.0f, 1e-5f);
    EXPECT_NEAR(minMax.Max->GetValue(frame), 1.4f, 1e-5f);
    // The limits are loose because the peak's share depends on how many frames the window holds.
    // With 15 equally weighted frames, for example, the mean would be 1 + 0.4 / 15, about 1.027,
    // and the deviation about 0.1.
    const float mean = average.Average->GetValue(frame);
    EXPECT_GT(mean, 1.0f);
    EXPECT_LT(mean, 1.1f);
    EXPECT_GT(deviation.Deviation->GetValue(frame), 0.05f);

    // Once the peak has left the window, all is steady.
    for (int i = 0; i < 30; ++i) Append();
    // The newest frame is fetched afresh after the steady appends, which repeated the last hand
    // height of 1 m.
    const UserFrame& later = history->GetFrame(0);
    EXPECT_NEAR(max.Max->GetValue(later), 1.0f, 1e-5f);
    EXPECT_NEAR(average.Average->GetValue(later), 1.0f, 1e-5f);
    // The bound is wider than for the mean because a square root enlarges small rounding errors: a
    // variance of 1e-10 already gives a deviation of 1e-5.
    EXPECT_NEAR(deviation.Deviation->GetValue(later), 0.0f, 1e-4f);
}

TEST_F(TemporalNodeTest, DelayGivesThePoseOfAnEarlierFrame) {
    auto& hand = AddFor<UserWristVariableNode>(Hand::Right);
    auto& delayed = nodes.Add<DelayPoseVariableNode>();
    delayed.TypeIn<SerializedFloatVariable>("Delay", 0.1f);
    nodes.Connect(hand, "Pose", delayed, "Variable");
    nodes.Process();
    for (int i = 0; i < 60; ++i) {
        // The hand moves 1 cm along x per frame, so every frame has its own position and a delay
        // that lands on the wrong frame can be seen.
        SetHand(Hand::Right, {0.01f * static_cast<float>(i), 1.0f, 0.3f});
        Append();
    }
    const UserFrame& frame = history->GetFrame(0);
    EXPECT_TRUE(TemporalNear(delayed.Delayed->GetValue(frame).Position, frame.GetFrame(0.1f).LocalRight.Position));
    // A check that does not lean on the history's own lookup: the newest x is 0.59, so the delayed
    // one must lie below 0.51, more than eight frames back. A delay that returned the newest frame
    // would fail here.
    EXPECT_LT(delayed.Delayed->GetValue(frame).Position.x, 0.59f - 0.08f);
}

// ---- stored graphs ----

TEST(UserNodeStorageTest, StoredGraphsNameEveryNodeByItsClassAndTheAngleSumAlsoByItsFormerName) {
    // This test stands outside the fixture, so it has to register the node types itself before it
    // can create any by name.
    GestureTest::RegisterTestTypes();
    // These are the names that stored graphs hold, without their common prefix. Three averaging
    // nodes carry an extra "Nodes." part, which belongs to their stored name.
    const char* names[] = {
        "UserHeadVariableNode", "UserWristVariableNode", "UserPalmVariableNode", "RightHandVariableNode",
        "LeftHandVariableNode", "OppositeHandVariableNode", "MostActiveHandVariableNode", "HandActivityVariableNode",
        "HandExtendednessVariableNode", "HandDirectionVariableNode", "ShoulderVariableNode", "ArmSpanNode",
        "UserGazeVariableNode", "HandsMirrorPlaneVariableNode", "DifferenceBetweenHandsVariableNode", "FingerCurlsNode",
        "HandJointVariableNode", "FingerPulpPoseVariableNode", "HandJointCurlAngleVariableNode",
        "WristToFingersRayVariableNode", "Nodes.AverageFloatVariable", "Nodes.AverageVector3Variable",
        "Nodes.AverageRayVariable", "AverageVelocityFloatVariableNode", "MaxVelocityFloatVariableNode",
        "MaxTemporalFloatVariableNode", "MinTemporalFloatVariableNode", "MinMaxTemporalVariableNode",
        "StandardDeviationVariableNode", "DelayFloatVariableNode", "DelayVector3VariableNode",
        "DelayFingerCurlsVariableNode", "DelayPoseVariableNode", "DirectionAngleSumVariableNode", "CompareCondition",
        "HandIsInFrontOfUserConditionNode", "IsHandTrackingConditionNode", "IsTrackingConditionNode",
        "IsWithinRangeConditionNode", "SuddenlyStoppedConditionNode", "SubGraphConditionNode"};
    for (const char* name : names) {
        const std::string stored = std::string("Verrin.Gestures.") + name;
        EXPECT_NE(Engine::Graphs::NodeTypes::Create(stored), nullptr) << stored;
    }
    std::unique_ptr<Engine::Graphs::Node> former =
        Engine::Graphs::NodeTypes::Create("Verrin.Gestures.DirectionalVelocityVariableNode");
    // Also fails if nothing was created, since a dynamic cast of a null pointer gives null. The
    // former name must lead to the present class, or graphs stored under it would lose their node.
    EXPECT_NE(dynamic_cast<DirectionAngleSumVariableNode*>(former.get()), nullptr);

    // A stored graph with settings, typed-in values and the former name loads and keeps them.
    auto* graph = Engine::Graphs::GraphAsset::Load(nlohmann::json::parse(R"({
      "nodes": [
        {"type": "Verrin.Gestures.HandJointVariableNode", "guid": "joint", "fields": {"JointType": 9, "Space": 1}},
        {"type": "Verrin.Gestures.FingerPulpPoseVariableNode", "guid": "pulp", "fields": {"Finger": 13}},
        {"type": "Verrin.Gestures.DirectionalVelocityVariableNode", "guid": "turns", "serializedVariables": [
          {"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "Duration", "value": 0.5}]}
      ]})"), "Stored", BehaviorGraphAsset::StoredTypeName);
    ASSERT_NE(graph, nullptr);
    const auto* joint = dynamic_cast<const HandJointVariableNode*>(graph->FindNode("joint"));
    ASSERT_NE(joint, nullptr);
    // Enum settings are stored as plain numbers: 9 must stay the index tip, 1 user space and 13
    // the middle finger. Renumbering these enums would silently change the meaning of stored
    // graphs.
    EXPECT_EQ(joint->JointType, HandJointType::IndexTip);
    EXPECT_EQ(joint->Space, SpaceType::User);
    EXPECT_EQ(dynamic_cast<const FingerPulpPoseVariableNode*>(graph->FindNode("pulp"))->Finger, FingerType::Middle);
    const auto* turns = dynamic_cast<const DirectionAngleSumVariableNode*>(graph->FindNode("turns"));
    ASSERT_NE(turns, nullptr);
    ASSERT_NE(turns->Duration, nullptr);
    // A typed-in value does not depend on the body, so an identity frame is enough to read it and
    // no history is needed.
    EXPECT_EQ(turns->Duration->GetValue(UserFrame::Identity()), 0.5f);
    // A new pulp node starts at the thumb, in hand space.
    EXPECT_EQ(FingerPulpPoseVariableNode().Finger, FingerType::Thumb);
    EXPECT_EQ(FingerPulpPoseVariableNode().Space, SpaceType::Hand);
    // The loaded graph is held by a raw pointer, so it is destroyed here by hand. The nodes found
    // in it must not be used after this.
    Engine::Object::DestroyImmediate(graph);
}

} // namespace

} // namespace UserAndTemporalNodeTests
