/*
 * Runs both body-tracking components through whole frames and checks the resulting transforms. The
 * rig tests feed made-up body states to a HeadsetBody and compare bones with the same joint poses
 * converted by hand; the attachment tests publish a skeleton through HeadsetRuntime and watch the
 * parent change. The fixtures build their hierarchy before adding the component under test,
 * because its Awake searches that hierarchy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/HeadsetBody.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/HeadsetSkeletonComponent.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/HeadsetFixture.h"
#include "game/snippets/body-tracking/AnimateRigWithOVRBody.h"
#include "game/snippets/body-tracking/SetOVRParentBone.h"

namespace Snippets {
namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

using HeadsetTest::ExpectNear;
using HeadsetTest::ExpectSameRotation;

// The runtime's z-flip into the engine's convention.
Vector3 FromRuntime(Vector3 p) { return {p.x, p.y, -p.z}; }
// Mirroring the z axis reverses turns about x and y and leaves turns about z alone: 30 degrees
// about y becomes -30, while 40 about z stays 40.
Quaternion FromRuntime(Quaternion q) { return {-q.x, -q.y, q.z, q.w}; }

// The headset fixture, with a helper that makes a named transform.
class SnippetsFixture : public HeadsetTest::HeadsetFixture {
protected:
    static Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return SceneObject::Create(name, parent)->transform();
    }
};

// Holds a small rig under a player that is both moved and turned, so a result left in world space
// instead of the rig's frame would not match.
class AnimateRigTest : public SnippetsFixture {
protected:
    // Gives each id its own x position and yaw, so a bone that reads a neighbour's joint fails the
    // comparison. Id 5 gets x = 0.05 and a yaw of 5 degrees.
    static Engine::Pose JointPose(int id) {
        return Engine::Pose(Vector3(0.01f * static_cast<float>(id), 1.2f, 0.5f),
                            Quaternion::Euler(10, static_cast<float>(id), 5));
    }
    // Fills ids 0 to joints - 1 in order; a smaller count stands for a runtime that reports only
    // the first part of the body.
    static Engine::HeadsetBodyState Body(std::size_t joints = 70) {
        Engine::HeadsetBodyState state;
        for (std::size_t id = 0; id < joints; ++id) {
            Engine::BodyJointLocation joint;
            joint.pose = JointPose(static_cast<int>(id));
            state.jointLocations.push_back(joint);
        }
        return state;
    }
    // The animator comes last because it maps bones when it is created; names added afterwards
    // would be missing from Bones(). "Arm" is no joint name, so the hand bones also check that the
    // search passes through unmatched transforms.
    void MakeRig() {
        player = &Make("Player");
        player->SetPosition({1, 0, 2});
        player->SetRotation(Quaternion::Euler(0, 90, 0));
        rig = &Make("Rig", player);
        rig->SetLocalPosition({0.3f, 0, 0});
        Transform& hips = Make("Hips", rig);
        chest = &Make("Chest", &hips);
        head = &Make("Head", chest);
        head->SetLocalPosition({0, 0.3f, 0});
        Transform& arm = Make("Arm", rig);
        palm = &Make("RightHandPalm", &arm);
        rightWrist = &Make("RightHandWrist", &arm);
        leftWrist = &Make("LeftHandWrist", &arm);
        body = SceneObject::Create("Body")->AddComponent<Engine::HeadsetBody>();
        animator = rig->sceneObject().AddComponent<AnimateRigWithOVRBody>();
        animator->SetBody(body);
    }
    // The joint's pose as the rig shows it: in the rig's frame, which sits at the player's origin.
    Quaternion ExpectedRotation(int id, Quaternion fix = Quaternion::identity()) const {
        // After Update the rig has no local rotation, so the player's rotation alone carries the
        // rig's frame into the world. The correction stands to the right of the joint's rotation,
        // as in Update.
        return player->rotation() * (FromRuntime(JointPose(id).rotation) * fix);
    }

    Transform* player = nullptr;
    Transform* rig = nullptr;
    Transform *chest = nullptr, *head = nullptr, *palm = nullptr, *rightWrist = nullptr, *leftWrist = nullptr;
    Engine::HeadsetBody* body = nullptr;
    AnimateRigWithOVRBody* animator = nullptr;
};

TEST_F(AnimateRigTest, NamedBonesFollowTheirJointsAndOnlyTheChestMoves) {
    MakeRig();
    std::vector<std::pair<std::string, int>> mapped;
    for (const auto& [bone, id] : animator->Bones()) mapped.emplace_back(bone->sceneObject().name(), id);
    // The order is depth first: the chain below Hips is finished before the hand bones, which
    // follow in the order MakeRig created them. Arm yields no entry.
    EXPECT_EQ(mapped, (std::vector<std::pair<std::string, int>>{{"Hips", 1},
                                                                {"Chest", 5},
                                                                {"Head", 7},
                                                                {"RightHandPalm", 44},
                                                                {"RightHandWrist", 45},
                                                                {"LeftHandWrist", 19}}));

    body->SetBodyState(Body());
    Frame();

    EXPECT_EQ(rig->parent(), player);
    // MakeRig placed the rig 0.3 to the side; a single frame brings it to the player's origin.
    EXPECT_EQ(rig->localPosition(), Vector3::zero());
    ExpectNear(chest->position(), player->TransformPoint(FromRuntime(JointPose(5).position)));
    ExpectSameRotation(chest->rotation(), ExpectedRotation(5, AnimateRigWithOVRBody::_correctiveChestRotation));
    ExpectSameRotation(head->rotation(), ExpectedRotation(7));
    EXPECT_EQ(head->localPosition(), Vector3(0, 0.3f, 0)); // rotated only
    // The palm's id 44 lies just below FirstCorrectedHandId and the wrist's 45 just on it, so this
    // pair pins the boundary. The left wrist, 19, takes no correction either.
    ExpectSameRotation(palm->rotation(), ExpectedRotation(44));
    ExpectSameRotation(rightWrist->rotation(), ExpectedRotation(45, AnimateRigWithOVRBody::_correctiveHandRotation));
    ExpectSameRotation(leftWrist->rotation(), ExpectedRotation(19));
    EXPECT_EQ(palm->localPosition(), Vector3::zero());
    ExpectSameRotation(AnimateRigWithOVRBody::_correctiveChestRotation, Quaternion::Euler(-90, 180, 0));
}

TEST_F(AnimateRigTest, BonesKeepTheirPosesWithoutAStateOrAJoint) {
    MakeRig();
    body->SetBodyState(Body());
    Frame();
    // The state is cleared after one posed frame, so these are tracked poses rather than the rig's
    // initial ones.
    const Quaternion chestBefore = chest->rotation();
    const Quaternion wristBefore = rightWrist->rotation();

    body->ClearBodyState();
    Frame();
    ExpectSameRotation(chest->rotation(), chestBefore);
    ExpectSameRotation(rightWrist->rotation(), wristBefore);

    // An upper-body state (no hand joints): the hands stay as they were, the rest follows.
    Engine::HeadsetBodyState upper = Body(18);
    // Gives the chest a rotation it did not have before, which proves that the short state is
    // applied. The wrist hangs below Arm, not below the chest, so the chest's turn cannot carry it
    // along.
    upper.jointLocations[5].pose.rotation = Quaternion::Euler(0, 0, 40);
    body->SetBodyState(upper);
    Frame();
    ExpectSameRotation(chest->rotation(), player->rotation() * (FromRuntime(Quaternion::Euler(0, 0, 40)) *
                                                                AnimateRigWithOVRBody::_correctiveChestRotation));
    ExpectSameRotation(rightWrist->rotation(), wristBefore);
}

// The parent's scale of 2 and the later sibling "After" make the detach visible: without restoring
// them, the rig would come back with its world scale of 3 and at index 1.
TEST_F(AnimateRigTest, ARigWithoutKnownNamesOnlyReturnsToItsParentsOrigin) {
    Transform& parent = Make("Parent");
    parent.SetLocalScale({2, 2, 2});
    Transform& rig = Make("Rig", &parent);
    Make("After", &parent);
    rig.SetLocalScale({1.5f, 1.5f, 1.5f});
    rig.SetLocalPosition({1, 2, 3});
    Transform& limb = Make("Limb", &rig);
    limb.SetLocalPosition({0, 1, 0});
    limb.SetLocalRotation(Quaternion::Euler(0, 0, 30));
    auto* animator = rig.sceneObject().AddComponent<AnimateRigWithOVRBody>();
    auto* body = SceneObject::Create("Body")->AddComponent<Engine::HeadsetBody>();
    animator->SetBody(body);
    body->SetBodyState(Body());
    EXPECT_TRUE(animator->Bones().empty());

    // Several frames are needed to see compounding: an unrestored local scale of 1.5 would double
    // each time, to 3, 6 and then 12.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(rig.parent(), &parent);
    EXPECT_EQ(rig.GetSiblingIndex(), 0u);
    EXPECT_EQ(rig.localPosition(), Vector3::zero());
    ExpectNear(rig.localScale(), Vector3(1.5f, 1.5f, 1.5f)); // not compounded frame after frame
    ExpectNear(limb.localPosition(), Vector3(0, 1, 0));
    ExpectSameRotation(limb.localRotation(), Quaternion::Euler(0, 0, 30));
}

// Builds bones with ids 0 to 23, so 20 can be found and 99 cannot. Bone 0 is the root, marked by
// parent index -1, and the others hang directly from it.
Engine::HeadsetSkeleton RightHandSkeleton() {
    Engine::HeadsetSkeleton skeleton;
    skeleton.type = Engine::SkeletonType::HandRight;
    for (int16_t i = 0; i < 24; ++i) {
        Engine::SkeletonBone bone;
        bone.id = i;
        bone.parentBoneIndex = static_cast<int16_t>(i == 0 ? -1 : 0);
        bone.pose.position = Vector3(0.02f, 0, 0.01f * i);
        skeleton.bones.push_back(bone);
    }
    return skeleton;
}

class ParentBoneTest : public SnippetsFixture {
protected:
    // The skeleton has to be on the hand before SetOVRParentBone is added, since that component
    // looks for it in Awake. The bone id may be set afterwards because only Update reads it.
    void MakeHand(int32_t boneId) {
        Transform& hand = Make("Hand");
        skeleton = hand.sceneObject().AddComponent<Engine::HeadsetSkeletonComponent>();
        skeleton->SetSkeletonType(Engine::SkeletonType::HandRight);
        attachment = &Make("Attachment", &hand);
        attachment->SetLocalPosition({0.1f, 0, 0});
        attachment->SetLocalRotation(Quaternion::Euler(0, 45, 0));
        // An offset, a turn and a scale that all differ from the defaults show whether the move to
        // the bone keeps each local value.
        attachment->SetLocalScale({0.5f, 0.5f, 0.5f});
        parentBone = attachment->sceneObject().AddComponent<SetOVRParentBone>();
        parentBone->SetParentBone(boneId);
    }

    Engine::HeadsetSkeletonComponent* skeleton = nullptr;
    Transform* attachment = nullptr;
    SetOVRParentBone* parentBone = nullptr;
};

TEST_F(ParentBoneTest, WaitsForTheSkeletonThenAttachesOnceKeepingItsLocalPose) {
    MakeHand(20);
    EXPECT_EQ(parentBone->Skeleton(), skeleton);
    // No skeleton has been published yet, so each of these frames ends at the IsInitialized check,
    // with the component still enabled.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(attachment->parent()->sceneObject().name(), "Hand");
    EXPECT_TRUE(parentBone->enabled());

    Engine::HeadsetRuntime::SetSkeleton(RightHandSkeleton());
    // Two frames let the test pass even if the skeleton becomes ready only after the attachment's
    // Update has run in the first.
    Frame();
    Frame();
    Transform* bone = skeleton->BoneTransform(20);
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(attachment->parent(), bone);
    EXPECT_EQ(attachment->localPosition(), Vector3(0.1f, 0, 0));
    ExpectSameRotation(attachment->localRotation(), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(attachment->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(parentBone->enabled());

    // Were the component still active, the next Update would put the object back under the bone.
    attachment->SetParent(nullptr);
    Frame();
    EXPECT_EQ(attachment->parent(), nullptr); // once only
}

TEST_F(ParentBoneTest, WithoutASkeletonOrItsBoneItReportsAndStops) {
    Engine::LogCapture log;
    Transform& loose = Make("Loose");
    auto* orphan = loose.sceneObject().AddComponent<SetOVRParentBone>();
    // Bone 99 covers the second failure: the skeleton exists and becomes ready but has no such
    // bone, while the orphan has no skeleton at all.
    MakeHand(99);
    Engine::HeadsetRuntime::SetSkeleton(RightHandSkeleton());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(orphan->enabled());
    EXPECT_FALSE(parentBone->enabled());
    EXPECT_EQ(attachment->parent()->sceneObject().name(), "Hand");
    // One error from each component over three frames; a component that failed to disable itself
    // would add another every frame.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

} // namespace
} // namespace Snippets
