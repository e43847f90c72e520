// The wall-eye creature in a small scene: two eye meshes (one eyelid, the pulse and the hit shape each)
// with their eyeballs, a trigger round the creature and kinematic visitors moved into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/LookAtAnimator.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/courtyard/wall-eye/EyeBlinking.h"
#include "game/courtyard/wall-eye/WallEyeCreature.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WallEyeCreatureTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using WildWeave::EyeBlinking;
using WildWeave::WallEyeCreature;

// Builds a creature with two eyes, looking at a resting point 5 m away, and gives the tests
// helpers to bring visitors, pass time, deal damage and count popped eyeballs. Time moves only
// through Steps, so the tests check the creature's delays by stepping just short of them or just
// past them.
class WallEyeTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        mesh = new Engine::Mesh("Eye Mesh");
        // The order matters: lids count from the front, so Lid is index 0, while the pulse is 3 -
        // 2 = 1 and the hit shape 3 - 1 = 2.
        for (const char* shape : {"Lid", "Pulse", "Hit"}) mesh->AddBlendShape(shape);
        root = Node("Wall Eyes", Vector3(0, 1, 0));
        // Kept inactive while it is built, so the creature starts with its eyes, layers and look
        // targets already in place.
        root->SetActive(false);
        entity = EntityOf(root);
        auto* trigger = root->AddComponent<Engine::SphereCollider>();
        trigger->SetRadius(3.0f);
        trigger->SetIsTrigger(true);
        rest = &Node("Eye Rest", Vector3(0, 1, 5))->transform(); // 5 m away
        creature = root->AddComponent<WallEyeCreature>();
        // Bit 0 alone, the default layer, on which Visitor makes its spheres.
        creature->_layersToUse = Engine::LayerMask(1);
        for (int i = 0; i < 2; ++i) {
            Engine::SceneObject* eyeMesh = Node(i == 0 ? "Eye Mesh A" : "Eye Mesh B", Vector3(i * 0.3f, 1, 0), root);
            eyeMesh->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMesh(mesh);
            auto* look = eyeMesh->AddComponent<Engine::LookAtAnimator>();
            // Set before activation, because Start records this as the target to return to.
            look->Follow(rest);
            look->SetRandomMovementPreset(Engine::LookAtAnimator::RandomMovementPreset::Subtle);
            Engine::SceneObject* ball = Node(i == 0 ? "Eyeball A" : "Eyeball B", Vector3(i * 0.3f, 1, 0.05f), eyeMesh);
            auto* blinker = eyeMesh->AddComponent<EyeBlinking>();
            blinker->_connenctedEye = Engine::Handle<Engine::SceneObject>(ball);
            creature->_eyes.emplace_back(ball);
            blinkers.push_back(blinker);
            balls.push_back(ball);
        }
        root->SetActive(true);
        // One step lets Start run before a test looks at the creature.
        Steps(1);
    }
    // A kinematic sphere on the default layer.
    Engine::SceneObject* Visitor(const char* name, Vector3 at) {
        Engine::RigidBody* body = PhysicsTest::PhysicsFixture::Ball(name, at, 0.1f);
        body->SetIsKinematic(true);
        return &body->sceneObject();
    }
    // Rounds up to whole steps, so at least the asked time passes: at 50 steps a second, 0.45 s
    // becomes 23 steps.
    void For(float seconds) { Steps(static_cast<int>(std::ceil(seconds / Engine::Time::fixedDeltaTime()))); }
    bool AllFollow(const Engine::Transform* t) const {
        // A destroyed animator counts as a failure, but an empty list would pass.
        return std::all_of(creature->Animators().begin(), creature->Animators().end(),
                           [t](const auto& a) { return a.Get() != nullptr && a.Get()->followTarget() == t; });
    }
    float Lid(int blinker) const { return blinkers[static_cast<std::size_t>(blinker)]->skinnedMeshRenderer()->GetBlendShapeWeight(0); }
    // Goes through the damage system, so the creature's subscription is tested along with its
    // handler.
    void Hit() { WildWeave::EntityDamageExtensions::DirectDamage(Entity::Null, entity, 1.0f, WildWeave::DamageType::Kinetic); }
    int Popped() const {
        // Popping detaches the ball from its eye mesh, so a ball without a parent is a popped one.
        return static_cast<int>(std::count_if(balls.begin(), balls.end(), [](const Engine::SceneObject* b) { return b->transform().parent() == nullptr; }));
    }

    Engine::Mesh* mesh = nullptr;
    Engine::SceneObject* root = nullptr;
    Entity entity;
    Engine::Transform* rest = nullptr;
    WallEyeCreature* creature = nullptr;
    std::vector<EyeBlinking*> blinkers;
    std::vector<Engine::SceneObject*> balls;
};

} // namespace

TEST_F(WallEyeTest, EveryEyelidBlinksShutAndOpenWithinEightSecondsAndThePulseMoves) {
    float widest[2] = {0, 0};
    float pulseLow = 1e9f, pulseHigh = -1e9f;
    // Eight seconds at 50 steps each. The longest wait is 7 s and shutting takes about 0.1 s, so
    // even the slowest first blink is fully down in time.
    for (int step = 0; step < 8 * 50; ++step) {
        Steps(1);
        for (int b = 0; b < 2; ++b) widest[b] = std::max(widest[b], Lid(b));
        const float pulse = blinkers[0]->skinnedMeshRenderer()->GetBlendShapeWeight(1);
        pulseLow = std::min(pulseLow, pulse);
        pulseHigh = std::max(pulseHigh, pulse);
    }
    // Blink counts past 100 before it stops, so an exact 100 also shows that the renderer caps the
    // weight.
    EXPECT_EQ(widest[0], 100.0f);
    EXPECT_EQ(widest[1], 100.0f);
    // Checks that the pulse moves and not how far, as the range of the noise in 8 s is not fixed.
    EXPECT_GT(pulseHigh - pulseLow, 1.0f);
}

TEST_F(WallEyeTest, TheEyesTurnToTheLaterListedNearerVisitorOneByOneAndBackWhenTheTriggerEmpties) {
    ASSERT_EQ(creature->FollowedTransform(), rest);
    // The first is nearer still, but the walk compares each with what is followed: the later one wins.
    Engine::SceneObject* near = Visitor("Near", Vector3(0, 1, 0.5f));
    Engine::SceneObject* farther = Visitor("Farther", Vector3(0, 1, 1.5f));
    Steps(2);
    ASSERT_EQ(creature->CloseTransforms().size(), 2u);
    ASSERT_EQ(creature->CloseTransforms().front().Get(), &near->transform()) << "listed in the order they came";
    // Both visitors are nearer than the 5 m resting point, so the later one is taken although it
    // is 1.5 m away against 0.5 m.
    EXPECT_EQ(creature->FollowedTransform(), &farther->transform());
    EXPECT_TRUE(creature->IsChangingTarget());
    EXPECT_TRUE(AllFollow(rest)) << "the first eye turns 0.5 to 1 s later";
    // Stops short of 0.5 s, the earliest moment at which an eye may turn.
    For(0.45f);
    EXPECT_TRUE(AllFollow(rest));
    // Brings the total past 2 s, the longest two eyes can take at up to 1 s each.
    For(1.6f);
    EXPECT_TRUE(AllFollow(&farther->transform()));
    // Now the nearer one is nearer than what is followed.
    For(2.2f);
    EXPECT_TRUE(AllFollow(&near->transform()));

    // Both leave: the eyes go back to their starting target at once.
    near->GetComponent<Engine::RigidBody>()->SetPosition(Vector3(0, 1, 20));
    farther->GetComponent<Engine::RigidBody>()->SetPosition(Vector3(0, 1, 21));
    // A few steps for the physics to report both exits, after which the list is empty.
    Steps(3);
    EXPECT_TRUE(creature->CloseTransforms().empty());
    EXPECT_EQ(creature->FollowedTransform(), rest);
    For(2.1f);
    // The followed target changed at once, but the animators needed up to 2 s more to turn back.
    EXPECT_TRUE(AllFollow(rest));
}

TEST_F(WallEyeTest, ANewCandidateWaitsForTheRunningChangeButLeavingRestartsAtOnce) {
    Engine::SceneObject* first = Visitor("First", Vector3(0, 1, 2));
    Steps(2);
    ASSERT_EQ(creature->FollowedTransform(), &first->transform());
    // At 1 m it beats the first visitor's 2 m, so only the running change keeps it from being
    // followed.
    Engine::SceneObject* second = Visitor("Second", Vector3(0, 1, 1));
    Steps(3);
    EXPECT_EQ(creature->FollowedTransform(), &first->transform()) << "held back while the change runs";
    // The first change is over within 2 s, and the next Update then takes the waiting candidate.
    For(2.1f);
    EXPECT_EQ(creature->FollowedTransform(), &second->transform());
    EXPECT_TRUE(creature->IsChangingTarget());
    // Sent away while the second change is still running, to show that an emptied trigger does not
    // wait for it.
    first->GetComponent<Engine::RigidBody>()->SetPosition(Vector3(0, 1, 20));
    second->GetComponent<Engine::RigidBody>()->SetPosition(Vector3(0, 1, 21));
    Steps(3);
    EXPECT_EQ(creature->FollowedTransform(), rest) << "the empty trigger restarts the change";
}

TEST_F(WallEyeTest, HitsPopOneEyeAtATimePassRecoveringBlinkersByAndStopAfterTheLast) {
    Hit();
    ASSERT_EQ(Popped(), 1);
    // The creature picks the eye at random, so the test finds out which one went and names the
    // pair from that.
    const int poppedIndex = balls[0]->transform().parent() == nullptr ? 0 : 1;
    EyeBlinking* shut = blinkers[static_cast<std::size_t>(poppedIndex)];
    EyeBlinking* other = blinkers[static_cast<std::size_t>(1 - poppedIndex)];
    Engine::SceneObject* ball = balls[static_cast<std::size_t>(poppedIndex)];
    EXPECT_TRUE(shut->Dead());
    EXPECT_FALSE(shut->animator()->enabled());
    EXPECT_TRUE(other->Recovering());
    EXPECT_NE(ball->GetComponent<Engine::RigidBody>(), nullptr);
    EXPECT_NE(ball->GetComponent<Engine::SphereCollider>(), nullptr);
    EXPECT_NE(ball->GetComponent<Verrin::Interaction::Interactables::Grabbable>(), nullptr);
    EXPECT_EQ(ball->layer(), WallEyeCreature::PoppedEyeLayer);
    EXPECT_NEAR(ball->transform().localScale().x, 0.65f, 1e-5f);
    Steps(1);
    const float speed = ball->GetComponent<Engine::RigidBody>()->velocity().magnitude();
    EXPECT_GT(speed, 1.5f); // 2 to 4 N s on a 1 kg ball, less a step of gravity's pull sideways
    // Enough for both lids: shutting at 900 per second takes about 0.11 s, and squinting to 60 at
    // 250 per second about 0.24 s.
    For(0.3f);
    EXPECT_EQ(Lid(poppedIndex), 100.0f) << "the popped eye's lid is shut";
    EXPECT_GT(Lid(1 - poppedIndex), 30.0f) << "the other squints";

    Hit(); // the only eye left belongs to a recovering blinker
    EXPECT_EQ(Popped(), 1);
    // With the 0.3 s before, this passes the 1 s in which hits are ignored, though the 6 s shake
    // is still running.
    For(1.0f);
    EXPECT_FALSE(other->Recovering());
    Hit();
    // One eye was left in the list, so the pick is certain and its blinker can be hit again.
    EXPECT_EQ(Popped(), 2);
    EXPECT_TRUE(creature->IsDead());
    // With no eyes left the handler returns at once, so the count stays at 2.
    Hit();
    EXPECT_EQ(Popped(), 2);
}

} // namespace WallEyeCreatureTests
