// The spell projectile's timing, the animation events' positions and effects, and the timed spawner.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace ProjectileAttacksTests {

using Engine::Vector3;
using namespace Verrin::WildWeave::Agents;
namespace Interfaces = Verrin::AI::Interfaces;

namespace {

// The attack flag is stored as given and only full timer resets are counted. CanAttack is
// constantly true and the other cooldown calls do nothing, so no cooldown can hold a test back.
class CountingAttacker : public Engine::SceneComponent, public Interfaces::IAttackingBehavior {
public:
    bool IsAttacking() const override { return attacking; }
    void SetIsAttacking(bool value) override { attacking = value; }
    bool CanAttack() override { return true; }
    void IncrementNextAttackTime(float) override {}
    void ResetAttackTimer() override { ++resets; }
    void ResetAttackTimerByHalf() override {}
    bool attacking = false;
    int resets = 0;
};

// A perception whose floor is there only near the origin and whose threat the test sets.
class ThreatPerception : public AgentTests::TestPerception {
public:
    // The floor is a unit ball around the origin: (0, 0, 0) gives a hit at height 0, while (5, 0,
    // 0) has length 5, fails and leaves floorPos untouched. That lets a test switch between the
    // two outcomes just by moving the motion.
    bool SampleFloorPos(Vector3 point, Vector3& floorPos) override {
        if (point.magnitude() > 1.0f) return false;
        floorPos = {point.x, 0.0f, point.z};
        return true;
    }
    Verrin::Entities::Entity CurrentThreat() override { return threat; }
    Verrin::Entities::Entity threat;
};

// The agent carries each AI part as a component, and the container hands those same instances out
// by interface, so a test can read from its own pointers what the injected code did to them.
class AttacksTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Level");
        Engine::SceneObject* agent = Engine::SceneObject::Create("Agent");
        attacker = agent->AddComponent<CountingAttacker>();
        gaze = agent->AddComponent<AgentTests::RecordingGaze>();
        motion = agent->AddComponent<AgentTests::RecordingMotion>();
        perception = agent->AddComponent<ThreatPerception>();
        container = Engine::DI::DiContainer::Create();
        // The casts select the interface part of each component, which is the type that the
        // binding is made for.
        container->Bind<Interfaces::IAttackingBehavior>().FromInstance(static_cast<Interfaces::IAttackingBehavior*>(attacker));
        container->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(gaze));
        container->Bind<Interfaces::IMotion>().FromInstance(static_cast<Interfaces::IMotion*>(motion));
        container->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
        bolt = Engine::ObjectTemplate::Create("Bolt");
        bolt->root().AddComponent<Verrin::Entities::EntityBehavior>();
    }
    // Adding 0.5 before the cast rounds to the nearest frame; plain truncation could lose a frame
    // when the division lands just under a whole number. 0.9 s becomes 45 frames.
    static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }

    CountingAttacker* attacker = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    AgentTests::RecordingMotion* motion = nullptr;
    ThreatPerception* perception = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
    Engine::ObjectTemplate* bolt = nullptr;
};

} // namespace

TEST_F(AttacksTest, AChargedShotFliesAfterTheChargeAndTheAttackSucceedsAfterItsDuration) {
    auto attack = std::make_shared<SpellProjectileAttack>();
    container->Inject(*attack);
    Engine::Transform& spawn = Engine::SceneObject::Create("Hand")->transform();
    Engine::Transform& target = Engine::SceneObject::Create("Player")->transform();
    target.SetPosition({0, 0, 10});
    attack->SpawnPoint = &spawn;
    attack->Target = &target;
    attack->ProjectilePrefab = Verrin::Common::Prefab(bolt);
    attack->StartingForce = 8.0f;
    attack->ChargeAttackDuration = 1.0f;
    attack->AttackDuration = 0.5f;
    attack->Begin();
    EXPECT_TRUE(attacker->attacking);
    // The checks stay five frames clear of each deadline, so rounding can't tip them: frame 45 is
    // before the shot due at frame 50, frame 55 is after it, and frame 80 is past the end due at
    // frame 75.
    Seconds(0.9f);
    EXPECT_TRUE(attack->Projectile().IsNull()) << "still charging";
    Seconds(0.2f);
    EXPECT_FALSE(attack->Projectile().IsNull()) << "shot at 1 s";
    EXPECT_TRUE(attacker->attacking);
    EXPECT_TRUE(attack->IsRunning());
    Seconds(0.5f);
    EXPECT_EQ(attack->CurrentStatus, Verrin::AI::Actions::ActionStatus::Success) << "1.5 s after the start";
    EXPECT_FALSE(attacker->attacking);
    // The count covers the whole run, so an extra gaze reset at the shot would show up as 2.
    EXPECT_EQ(gaze->resets, 1);

    // Interrupted while charging: nothing is shot.
    auto early = std::make_shared<SpellProjectileAttack>();
    container->Inject(*early);
    early->SpawnPoint = &spawn;
    early->Target = &target;
    early->ProjectilePrefab = Verrin::Common::Prefab(bolt);
    early->ChargeAttackDuration = 1.0f;
    early->Begin();
    Seconds(0.5f);
    early->ForceStop();
    // The stop came at 0.5 s, so this runs on to 1.5 s, well past the 1 s mark where a sequence
    // that survived the stop would have fired.
    Seconds(1.0f);
    EXPECT_TRUE(early->Projectile().IsNull());
    EXPECT_FALSE(attacker->attacking);
}

TEST_F(AttacksTest, EventPositionsFallBackToTheHeadAndAnEffectNeedsAThreat) {
    Engine::SceneObject* body = Engine::SceneObject::Create("Body");
    // The body is inactive while the component is added, wired and injected, so that nothing run
    // by activation meets it half set up.
    body->SetActive(false);
    auto* events = body->AddComponent<AnimationEventManager>();
    Engine::Transform& head = Engine::SceneObject::Create("Head", &body->transform())->transform();
    // The head is 2 up so that its position can't be mistaken for the floor point (0, 0, 0).
    head.SetPosition({0, 2, 0});
    events->_head = &head;
    // One effect is listed so that the missing threat, not an empty list, is what holds the spawn
    // back.
    events->_effectsToSpawn = {Verrin::Common::Prefab(bolt)};
    container->Inject(*events);
    body->SetActive(true);
    Engine::AnimationEvent floor;
    floor.stringParameter = "FLOOR";
    EXPECT_EQ(events->GetPosition(floor), Vector3(0, 0, 0)) << "below the motion, case aside";
    motion->transform().SetPosition({5, 0, 0});  // over a hole
    EXPECT_EQ(events->GetPosition(floor), Vector3(0, 2, 0)) << "the head";

    Engine::AnimationEvent spawn;
    spawn.functionName = "SpawnEffect";
    spawn.floatParameter = 4.0f;
    events->SpawnEffect(spawn);
    EXPECT_EQ(attacker->resets, 0) << "no threat: nothing spawned, the timer left";
}

TEST_F(AttacksTest, TwoCollidersInTheTriggerRunItsTimerTwiceAsFastAndOneLeavingResetsIt) {
    Engine::SceneObject* gate = Engine::SceneObject::Create("Gate");
    // The layer mask keeps its default ~0, so both colliders count whatever layer they are on.
    auto* spawner = gate->AddComponent<EnemySpawnTimeBased>();
    // The interval stays above the 0.4 s that the loop adds up, so no spawn comes due while the
    // timer is being measured.
    spawner->_timeBetweenSpawns = 1.0f;
    auto* a = Engine::SceneObject::Create("A")->AddComponent<Engine::BoxCollider>();
    auto* b = Engine::SceneObject::Create("B")->AddComponent<Engine::BoxCollider>();
    for (int i = 0; i < 10; ++i) {
        Frames(1, 0.02f);
        // Calling the handler directly keeps the count independent of real contacts. Each call
        // adds the current frame's 0.02 s, so one pass of the loop adds 0.04 s.
        spawner->OnTriggerStay(*a);
        spawner->OnTriggerStay(*b);
    }
    EXPECT_NEAR(spawner->Timer(), 0.4f, 1e-4f) << "ten frames of 0.02 s, counted twice";
    // Collider a has not left, yet the timer drops to exactly 0, because there is one timer for
    // the whole trigger and not one per collider.
    spawner->OnTriggerExit(*b);
    EXPECT_EQ(spawner->Timer(), 0.0f);
}

} // namespace ProjectileAttacksTests
