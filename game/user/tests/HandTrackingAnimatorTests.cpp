// The tracked hand skeleton: following joints, freezing in the play space, handing back to animation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/CallbackList.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "game/user/HandTrackingAnimator.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/input/hand-tracking/HandTrackingData.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;
using Verrin::WildWeave::User::HandTrackingAnimator;

namespace {

// Checks that tracked joints drive a hand skeleton at the high tracking level, that the low level
// holds the skeleton in place, and that losing tracking gives the bones back to the animator.
// Build makes a 25-bone model under the left anchor, fills the scripted tracking data and
// activates the driver. Each test then changes the level, or raises the change event itself, and
// steps a frame where a new pose is needed. Near allows a ten-thousandth of a unit, since world
// positions pass through float transforms.
bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }

class HandTrackingAnimatorTest : public Verrin::WildWeave::Tests::UserScene {
protected:
    void Build(InputSource source) {
        LoadUser();
        // The source must be stored before Data is called, because Data picks its slot by it. The
        // model hangs under the left anchor for either source; only the data slot and the source
        // given to the driver differ.
        hand = source;
        Data().RootPose() = Verrin::Common::PoseScale(Verrin::Common::Position::zero(), Quaternion::identity(), 1.2f);
        // Gives every joint its own pose, so a bone driven by the wrong joint shows up: joint 7
        // sits at (0.08, 0.02, -0.035), turned 21 degrees about z.
        for (int j = 0; j < 25; ++j)
            Data().Joints()[j].Pose = Engine::Pose(Vector3(0.01f * (j + 1), 0.02f, -0.005f * j),
                                                           Quaternion::Euler(0, 0, 3.0f * j));
        // The hand model follows the hand anchor, which sits under the user root.
        Engine::SceneObject* model = Engine::SceneObject::Create("Hand model", &left->transform());
        // Kept inactive until the services and references are set, so the driver does not go live
        // half wired.
        model->SetActive(false);
        skeletonRoot = &Engine::SceneObject::Create("Skeleton", &model->transform())->transform();
        scale = &Engine::SceneObject::Create("Scale", &model->transform())->transform();
        scale->SetLocalScale({0.5f, 0.5f, 0.5f});
        std::vector<Engine::Handle<Engine::Transform>> bones;
        for (int j = 0; j < 25; ++j) {
            Engine::Transform& bone = Engine::SceneObject::Create("Bone", skeletonRoot)->transform();
            // This rest pose is what the bones must return to when tracking ends; bone 12, for
            // instance, rests at y 1.2.
            bone.SetLocalPositionAndRotation(Vector3(0, 0.1f * j, 0), Quaternion::Euler(10, 0, 0));
            bones.emplace_back(&bone);
        }
        auto* renderer = model->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer->SetBones(bones);
        animator = model->AddComponent<Engine::Animator>();
        driver = model->AddComponent<HandTrackingAnimator>();
        driver->SetServices(tracking, user);
        driver->SetReferences(skeletonRoot, scale, animator, renderer, source);
        model->SetActive(true);
        // The local list hides the member of the same name, so it has to be copied out for Bone to
        // index it.
        this->bones = bones;
    }
    Engine::Transform& Bone(int j) const { return *bones[j].Get(); }
    // The built hand's data and level.
    Verrin::Input::HandTrackingData& Data() { return tracking->data[hand]; }
    void Set(HandTrackingLevel level) { tracking->SetLevel(hand, level); }

    std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> tracking =
        std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    InputSource hand = InputSource::LeftHand;
    Engine::Transform* skeletonRoot = nullptr;
    Engine::Transform* scale = nullptr;
    Engine::Animator* animator = nullptr;
    HandTrackingAnimator* driver = nullptr;
    std::vector<Engine::Handle<Engine::Transform>> bones;
};

TEST_F(HandTrackingAnimatorTest, ALeftHandFollowsItsJointsMirroredInPositionOnly) {
    left->transform().SetLocalPositionAndRotation({-0.2f, 1, 0.3f}, Quaternion::Euler(0, 30, 0));
    Build(InputSource::LeftHand);
    EXPECT_FALSE(driver->IsActive());
    Set(HandTrackingLevel::High);
    // The level change alone takes over from the animator; no frame has run yet.
    EXPECT_TRUE(driver->IsActive());
    EXPECT_FALSE(animator->enabled());
    Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(driver->IsTracking());
    for (int j : {0, 7, 24}) {
        const Engine::Pose& joint = Data().Joints()[j].Pose;
        // Only x changes sign: joint 7 at x 0.08 puts its bone at x -0.08 in skeleton space, while
        // the rotation is compared unmirrored.
        const Vector3 mirrored(-joint.position.x, joint.position.y, joint.position.z);
        EXPECT_TRUE(Near(Bone(j).position(), skeletonRoot->TransformPoint(mirrored))) << j;
        EXPECT_LT(Quaternion::Angle(Bone(j).rotation(), skeletonRoot->rotation() * joint.rotation), 1e-2f) << j;
    }
    // The rest scale of 0.5 times the tracked root scale of 1.2 gives 0.6.
    EXPECT_TRUE(Near(scale->localScale(), Vector3(0.6f, 0.6f, 0.6f)));
}

TEST_F(HandTrackingAnimatorTest, ARightHandIsNotMirrored) {
    Build(InputSource::RightHand);
    Set(HandTrackingLevel::High);
    Engine::FrameLoop::Step(0.02f);
    const Engine::Pose& joint = Data().Joints()[5].Pose;
    EXPECT_TRUE(Near(Bone(5).position(), skeletonRoot->TransformPoint(joint.position)));
}

TEST_F(HandTrackingAnimatorTest, PoorTrackingFreezesTheHandInThePlaySpaceAndNoneHandsBackToAnimation) {
    Build(InputSource::LeftHand);
    Set(HandTrackingLevel::High);
    left->transform().SetPosition({0.3f, 1.1f, 0.4f});
    Engine::FrameLoop::Step(0.02f);
    // Taken after a tracked frame, so it is the place the skeleton must hold once the level drops.
    const Vector3 frozenAt = skeletonRoot->position();

    Set(HandTrackingLevel::Low);
    // The anchor drifts away, the user walks: the frozen hand keeps its place relative to the root.
    left->transform().SetPosition({5, 5, 5});
    Engine::FrameLoop::Step(0.02f);
    EXPECT_FALSE(driver->IsTracking());
    EXPECT_TRUE(Near(skeletonRoot->position(), frozenAt));
    root->transform().SetPosition({2, 0, 1});
    Engine::FrameLoop::Step(0.02f);
    // The root is only translated, so its offset adds directly to the frozen position.
    EXPECT_TRUE(Near(skeletonRoot->position(), frozenAt + Vector3(2, 0, 1)));

    // No frame is stepped after this, so the level change itself must restore the animator, the
    // bones and the scale.
    Set(HandTrackingLevel::None);
    EXPECT_FALSE(driver->IsActive());
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(skeletonRoot->localPosition(), Vector3::zero());
    for (int j : {0, 12, 24}) {
        EXPECT_TRUE(Near(Bone(j).localPosition(), Vector3(0, 0.1f * j, 0))) << j;
        EXPECT_LT(Quaternion::Angle(Bone(j).localRotation(), Quaternion::Euler(10, 0, 0)), 1e-2f);
    }
    EXPECT_TRUE(Near(scale->localScale(), Vector3(0.5f, 0.5f, 0.5f)));
}

TEST_F(HandTrackingAnimatorTest, OtherHandsLevelsAreIgnored) {
    Build(InputSource::LeftHand);
    // Raises the event directly instead of through SetLevel, so the source argument is what tells
    // the driver that the change is not for its left hand.
    tracking->changed.Invoke(InputSource::RightHand, HandTrackingLevel::High);
    EXPECT_FALSE(driver->IsActive());
}

} // namespace
