// A rope of jointed rigid segments holding a bucket: it hangs and holds, stretches when its segments
// are scaled at run time, follows anchors moved at run time, and breaks above its break force.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/testing/PhysicsFixture.h"

namespace RopeTests {

using namespace Engine;

namespace {

constexpr int kSegments = 6;
constexpr float kSegmentLength = 0.4f;
constexpr float kTop = 6.0f;
constexpr float kBucketMass = 4.0f;
// How far the loaded rope may give: at its foot, and at any one joint.
constexpr float kSag = 0.07f;
constexpr float kGap = 0.025f;

class Rope : public PhysicsTest::PhysicsFixture {
protected:
    // A kinematic hook at kTop; below it kSegments segments, each hung by a ball joint at its top end
    // from the bottom end of the one above (the first from the hook); below them a bucket on a fixed
    // joint, its handle at the last segment's bottom end.
    void MakeRope() {
        hook = Box("Hook", Vector3(0.0f, kTop + 0.05f, 0.0f), Vector3(0.1f, 0.1f, 0.1f))->AddComponent<RigidBody>();
        hook->SetIsKinematic(true);
        RigidBody* above = hook;
        for (int i = 0; i < kSegments; ++i) {
            const float y = kTop - (static_cast<float>(i) + 0.5f) * kSegmentLength;
            SceneObject* o = Box("Segment " + std::to_string(i), Vector3(0.0f, y, 0.0f),
                                 Vector3(0.05f, kSegmentLength, 0.05f));
            auto* body = o->AddComponent<RigidBody>();
            body->SetMass(0.2f);
            auto* joint = o->AddComponent<ConfigurableJoint>();
            joint->SetXMotion(ConfigurableJointMotion::Locked);
            joint->SetYMotion(ConfigurableJointMotion::Locked);
            joint->SetZMotion(ConfigurableJointMotion::Locked);
            joint->SetAnchor(Vector3(0.0f, 0.5f * kSegmentLength, 0.0f)); // its top end
            joint->SetConnectedBody(above);
            segments.push_back(body);
            joints.push_back(joint);
            above = body;
        }
        SceneObject* bucketObject =
            Box("Bucket", Vector3(0.0f, BottomOfRope() - 0.15f, 0.0f), Vector3(0.3f, 0.3f, 0.3f));
        bucket = bucketObject->AddComponent<RigidBody>();
        bucket->SetMass(kBucketMass);
        handle = bucketObject->AddComponent<FixedJoint>();
        handle->SetAnchor(Vector3(0.0f, 0.15f, 0.0f));
        handle->SetConnectedBody(above);
    }

    static float BottomOfRope(float stretch = 1.0f) {
        return kTop - static_cast<float>(kSegments) * kSegmentLength * stretch;
    }

    // The gap between each joint's two anchors, in world space; the largest of the rope's.
    float LargestGap() const {
        float largest = 0.0f;
        for (const ConfigurableJoint* joint : joints) {
            const Vector3 own = joint->transform().TransformPoint(joint->anchor());
            const Vector3 other = joint->connectedBody()->transform().TransformPoint(joint->connectedAnchor());
            largest = std::max(largest, (own - other).magnitude());
        }
        return largest;
    }

    RigidBody* hook = nullptr;
    std::vector<RigidBody*> segments;
    std::vector<ConfigurableJoint*> joints;
    RigidBody* bucket = nullptr;
    FixedJoint* handle = nullptr;
};

TEST_F(Rope, TheRopeHangsAndHoldsTheBucket) {
    MakeRope();
    Steps(300);
    // Joints solved one after another give a little under a load twenty times a segment's weight: the
    // rope hangs within a centimetre or two of each joint, and stays there.
    const Vector3 at = bucket->position();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y, BottomOfRope() - 0.15f, kSag);
    EXPECT_LT(bucket->velocity().magnitude(), 0.01f);
    EXPECT_LT(LargestGap(), kGap);
    Steps(300);
    EXPECT_NEAR(bucket->position().y, at.y, 1e-3f);

    // Swung hard aside, it swings on its full length and no further.
    bucket->SetVelocity(Vector3(3.0f, 0.0f, 0.0f));
    const float length = kTop - (BottomOfRope() - 0.15f);
    float farthest = 0.0f, largestGap = 0.0f, leftmost = 0.0f, rightmost = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        const Vector3 p = bucket->position();
        farthest = std::max(farthest, (p - Vector3(0.0f, kTop, 0.0f)).magnitude());
        largestGap = std::max(largestGap, LargestGap());
        leftmost = std::min(leftmost, p.x);
        rightmost = std::max(rightmost, p.x);
    }
    EXPECT_LT(farthest, length + 2.0f * kSag);
    EXPECT_LT(largestGap, 2.0f * kGap);
    EXPECT_GT(rightmost, 0.5f);
    EXPECT_LT(leftmost, -0.3f) << "it swung back through the middle";
}

TEST_F(Rope, ReSettingTheAnchorsEveryFrameLeavesTheRopeAsItHangs) {
    MakeRope();
    Steps(300);
    const float hanging = bucket->position().y;
    // As a machine that re-places its rope's anchors each frame does, with the same values.
    for (int frame = 0; frame < 300; ++frame) {
        for (ConfigurableJoint* joint : joints) joint->SetAnchor(joint->anchor());
        Steps(1);
    }
    EXPECT_NEAR(bucket->position().y, hanging, 0.005f) << "the rope crept";
    EXPECT_LT(LargestGap(), kGap);
}

TEST_F(Rope, SegmentsScaledAlongTheirLengthLowerTheBucket) {
    MakeRope();
    Steps(300);
    // Wound out over two seconds to twice its length: each segment's Y scale grows every frame and its
    // anchor is set again, as the well's crank does; the joints follow the anchors and the scale.
    constexpr int kFrames = 100;
    for (int frame = 1; frame <= kFrames; ++frame) {
        const float stretch = 1.0f + static_cast<float>(frame) / kFrames;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            segments[i]->transform().SetLocalScale(Vector3(1.0f, stretch, 1.0f));
            joints[i]->SetAnchor(Vector3(0.0f, 0.5f * kSegmentLength, 0.0f));
        }
        Steps(1);
    }
    Steps(300);
    EXPECT_NEAR(bucket->position().y, BottomOfRope(2.0f) - 0.15f, kSag);
    EXPECT_NEAR(bucket->position().x, 0.0f, 0.01f);
    EXPECT_LT(LargestGap(), kGap);
    // Each segment is centred on its stretched length.
    for (std::size_t i = 0; i < segments.size(); ++i)
        EXPECT_NEAR(segments[i]->position().y, kTop - (static_cast<float>(i) + 0.5f) * kSegmentLength * 2.0f, kSag);

    // Wound back in.
    for (int frame = kFrames - 1; frame >= 0; --frame) {
        const float stretch = 1.0f + static_cast<float>(frame) / kFrames;
        for (RigidBody* segment : segments) segment->transform().SetLocalScale(Vector3(1.0f, stretch, 1.0f));
        Steps(1);
    }
    Steps(300);
    EXPECT_NEAR(bucket->position().y, BottomOfRope() - 0.15f, kSag);
}

TEST_F(Rope, AnAnchorMovedAtRunTimeMovesWhereTheJointHolds) {
    MakeRope();
    Steps(300);
    const float before = bucket->position().y;
    // The bucket's handle, its connected anchor held where it is, moved 0.2 m up the bucket: the bucket
    // hangs 0.2 m lower. Automatic anchors would follow instead: the bucket stays.
    handle->SetAutoConfigureConnectedAnchor(false);
    handle->SetAnchor(Vector3(0.0f, 0.15f + 0.2f, 0.0f));
    Steps(300);
    EXPECT_NEAR(bucket->position().y, before - 0.2f, 0.01f);

    ConfigurableJoint* last = joints.back();
    const float lowered = bucket->position().y;
    last->SetAnchor(Vector3(0.0f, 0.0f, 0.0f)); // automatic: the connected anchor follows
    Steps(300);
    EXPECT_NEAR(bucket->position().y, lowered, 0.01f);
}

TEST_F(Rope, ARopeJointBreaksAboveItsForceAndReadsAsDestroyed) {
    MakeRope();
    // The third joint carries the bucket and four segments: about (4 + 0.8) * 9.81 = 47 N at rest, and
    // more while the rope first takes up the load.
    ConfigurableJoint* weak = joints[2];
    weak->SetBreakForce(90.0f);
    Handle<ConfigurableJoint> weakHandle(weak);
    Steps(300);
    ASSERT_FALSE(weakHandle.IsNull()) << "it holds the bucket at rest";
    const float hanging = bucket->position().y;

    // A tug of 80 N more on the bucket, over a few steps.
    for (int i = 0; i < 10 && !weakHandle.IsNull(); ++i) {
        bucket->AddForce(Vector3(0.0f, -80.0f, 0.0f), ForceMode::Force);
        Steps(1);
    }
    EXPECT_TRUE(weakHandle.IsNull()) << "the joint broke and was destroyed";
    EXPECT_EQ(segments[2]->sceneObject().GetComponent<Joint>(), nullptr);
    Steps(50);
    EXPECT_LT(bucket->position().y, hanging - 1.0f) << "the bucket fell with the rope below the break";
    // The rope above the break still hangs from the hook.
    for (int i = 0; i < 2; ++i) {
        Handle<ConfigurableJoint> kept(joints[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(kept.IsNull());
        EXPECT_NEAR(segments[static_cast<std::size_t>(i)]->position().y,
                    kTop - (static_cast<float>(i) + 0.5f) * kSegmentLength, 0.05f);
    }
}

} // namespace

} // namespace RopeTests
