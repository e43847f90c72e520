// Spent objects tidied away: listed objects shrunk some seconds after their entity's death (a pause
// holds the wait), and an object shrunk away once it has come to rest.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/HealthComponent.h"
#include "game/explosive/grenade/ScaleDownAfterDelay.h"
#include "game/explosive/grenade/StartDespawnObjectsOnDeath.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace BreakUpTests {

using Engine::Vector3;
using Verrin::Entities::Entity;

namespace {

constexpr float Delta = 0.02f;

// Base for both tests: a user scene on a manual clock, stepped in frames of 0.02 s, so that waits
// of several seconds pass in fixed steps.
class BreakUpTest : public Verrin::WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Common::CoroutineStarter::Initialize();
    }
    void TearDown() override {
        // The pause is set through a static call and is not tied to the scene, so a test that
        // ended while paused would hand it on to the next one.
        Verrin::Common::VerrinTime::SetPause(false);
        UserScene::TearDown();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    // The added half rounds to the nearest frame, as a quotient just below a whole number would
    // otherwise lose one: 2.9 s is 145 frames, not 144.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / Delta + 0.5f)); }
};

// Shrinking starts 5 s of play after the kill (the pause's second later) and the object is gone 1 s after.
TEST_F(BreakUpTest, ListedObjectsShrinkFiveSecondsOfPlayAfterTheKillAndAreGoneASecondLater) {
    Engine::SceneObject* corpse = EntityObject("Corpse");
    Engine::SceneObject* limb = Engine::SceneObject::Create("Limb");
    auto* despawn = corpse->AddComponent<WildWeave::StartDespawnObjectsOnDeath>();
    // The empty handle stands for a listed object that no longer exists; the despawn has to pass
    // over it and still treat the limb.
    despawn->_gameObjectsToDespawn = {limb, Engine::Handle<Engine::SceneObject>()};
    corpse->SetActive(true);
    // The raw pointer cannot tell whether the limb has been destroyed, while the handle then reads
    // null.
    const Engine::Handle<Engine::SceneObject> handle(limb);
    Entity entity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*corpse, entity));
    Frames(1);
    entity.Event(WildWeave::EntityKilledEvent{}).From(Entity::Null).Invoke();
    Seconds(2.0f);
    Verrin::Common::VerrinTime::SetPause(true);
    Seconds(1.0f);
    Verrin::Common::VerrinTime::SetPause(false);
    // Play time since the kill is 2 s before the pause and 2.9 s after it, so 4.9 s at the next
    // check. The later steps bring it to 5.2, 5.7 and 6.1 s, on both sides of the shrink's start
    // and of the limb's removal.
    Seconds(2.9f);
    EXPECT_EQ(limb->transform().localScale(), Vector3::one()) << "not before 5 s of play";
    Seconds(0.3f);
    EXPECT_NE(limb->transform().localScale(), Vector3::one()) << "swelling before it shrinks";
    Seconds(0.5f);
    // An assertion that ends the test, since the next line reads the limb's transform.
    ASSERT_NE(handle.Get(), nullptr) << "shrunk, then kept another half second";
    EXPECT_NEAR(limb->transform().localScale().x, WildWeave::StartDespawnObjectsOnDeath::DespawnedScale, 1e-6f);
    Seconds(0.4f);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(BreakUpTest, ARollingObjectShrinksOnlyOnceAtRestAndReachesZeroInTenFrames) {
    Engine::SceneObject* shard = Engine::SceneObject::Create("Shard");
    shard->SetActive(false);
    auto* body = shard->AddComponent<Engine::RigidBody>();
    // Without gravity the body moves just as the test sets it, and its speed alone decides when
    // the shrink may start.
    body->SetUseGravity(false);
    auto* shrink = shard->AddComponent<WildWeave::ScaleDownAfterDelay>();
    shrink->SetDelayTime(1.0f);
    shard->SetActive(true);
    Frames(1);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Seconds(1.5f);
    EXPECT_FALSE(shrink->IsScalingDown()) << "still rolling";
    EXPECT_EQ(shard->transform().localScale(), Vector3::one());
    // The 1 s delay has already run out, so motion is all that held the shrink back. A slow drift
    // of 0.05 is enough to count as rest.
    body->SetVelocity({0.05f, 0.0f, 0.0f});
    // Nine steps of 0.1 leave about 0.1 of the scale, and the tenth takes it to zero. Repeated
    // float steps need not land exactly on 0, so the checks below ask for at most zero.
    Frames(9);
    EXPECT_TRUE(shrink->IsScalingDown());
    EXPECT_GT(shard->transform().localScale().x, 0.0f);
    const Engine::Handle<WildWeave::ScaleDownAfterDelay> live(shrink);
    Frames(1);
    EXPECT_LE(shard->transform().localScale().x, 0.0f) << "ten steps of 0.1";
    Frames(1);
    EXPECT_EQ(live.Get(), nullptr) << "removed itself";
    EXPECT_LE(shard->transform().localScale().x, 0.0f) << "the object stays at that scale";
}

} // namespace

} // namespace BreakUpTests
