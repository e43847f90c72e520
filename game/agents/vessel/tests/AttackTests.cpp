// The Observer Vessel's attack on a real blending player: the clip at its speed, the attack flag from
// start to end, the gaze on the target, and an interruption that stops the clip's effects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "game/agents/vessel/ObserverVesselAttack.h"
#include "game/agents/vessel/ObserverVesselBehavior.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace VesselAttackTests {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselAttack;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselAttackNC;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselAttackScriptableObject;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselBehavior;
namespace Interfaces = Verrin::AI::Interfaces;

namespace {

// Answers with whatever threat the test has put in the field, so no real sensing is involved.
class ThreatPerception : public AgentTests::TestPerception {
public:
    Entity CurrentThreat() override { return threat; }
    Entity threat;
};

// A vessel with a half-second strike clip, an effect shown by its animation events, and a player.
class VesselAttackTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        vessel = Node("Vessel", {0, 1, 0});
        behaviour = vessel->AddComponent<ObserverVesselBehavior>();
        perception = vessel->AddComponent<ThreatPerception>();
        gaze = vessel->AddComponent<AgentTests::RecordingGaze>();
        player = vessel->AddComponent<Engine::AnimationPlayer>();
        events = vessel->AddComponent<Verrin::WildWeave::Agents::AnimationEventManager>();
        effect = Node("Effect", {}, vessel);
        // Listed with the event manager, so resetting its effects can switch this object off.
        events->_objectsToToggle.emplace_back(effect);
        host = vessel->AddComponent<AgentTests::RoutineHost>();
        target = Node("Player", {0, 1, 4});
        perception->threat = EntityOf(target);
        clip = Engine::AnimationClip::Create("Strike", 0.5f);
        settings = std::make_unique<ObserverVesselAttackScriptableObject>();
        settings->_animationClipSettings = Verrin::WildWeave::AnimationPlayContainer(clip, 0.0f, 0.1f);

        container = Engine::DI::DiContainer::Create();
        // The casts pick the interface part of each component, so the pointer handed over has the
        // type being bound.
        container->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
        container->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(gaze));
        container->Bind<Interfaces::IAttackingBehavior>().FromInstance(static_cast<Interfaces::IAttackingBehavior*>(behaviour));
        // The same behaviour is bound a second time under an id, for consumers that ask for
        // IBehavior by that id.
        container->Bind<Interfaces::IBehavior>().WithId("Actions").FromInstance(static_cast<Interfaces::IBehavior*>(behaviour));
        container->Bind<Engine::AnimationPlayer>().FromInstance(player);
        container->Bind<Verrin::WildWeave::Agents::AnimationEventManager>().FromInstance(events);
        Steps(1);
    }
    void TearDown() override {
        // The clip is not part of the scene, so the test destroys it itself before the base
        // fixture cleans up the rest.
        Engine::Object::DestroyImmediate(clip);
        SceneEntityFixture::TearDown();
    }
    // Injection comes after the settings, target and speed are set and before the action starts,
    // since the attack gets its player, gaze and behaviour from the container. One step lets it
    // begin. The attack is returned so that a test can read its status after it has ended.
    std::shared_ptr<ObserverVesselAttack> Start(float speed) {
        auto attack = std::make_shared<ObserverVesselAttack>();
        attack->settings = settings.get();
        attack->SetTarget(perception->threat);
        attack->AnimationSpeed = speed;
        container->Inject(*attack);
        host->StartRoutine(behaviour->StartAction(attack, false));
        Steps(1);
        return attack;
    }

    // The scene owns the objects and components behind these raw pointers; the test itself looks
    // after the settings, the container and the clip.
    Engine::SceneObject* vessel = nullptr;
    Engine::SceneObject* target = nullptr;
    Engine::SceneObject* effect = nullptr;
    ObserverVesselBehavior* behaviour = nullptr;
    ThreatPerception* perception = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    Engine::AnimationPlayer* player = nullptr;
    Verrin::WildWeave::Agents::AnimationEventManager* events = nullptr;
    AgentTests::RoutineHost* host = nullptr;
    Engine::AnimationClip* clip = nullptr;
    std::unique_ptr<ObserverVesselAttackScriptableObject> settings;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

TEST_F(VesselAttackTest, PlaysTheClipAtItsSpeedAndSucceedsWhenItEnds) {
    auto attack = Start(2.0f);
    EXPECT_TRUE(behaviour->IsAttacking());
    auto state = player->GetState(clip);
    // Fatal, because the next line dereferences the state.
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->speed(), 2.0f);
    ASSERT_FALSE(gaze->looks.empty());
    EXPECT_EQ(gaze->looks.back(), target->transform().position());
    // Half a second of clip at double speed.
    Steps(static_cast<int>(0.3f / Engine::Time::fixedDeltaTime()) + 2);
    // The clip takes 0.5 / 2 = 0.25 seconds, so 0.3 seconds of steps go past its end; the two
    // extra steps cover the fraction the cast drops.
    EXPECT_EQ(attack->CurrentStatus, Verrin::AI::Actions::ActionStatus::Success);
    EXPECT_FALSE(behaviour->IsAttacking());
}

TEST_F(VesselAttackTest, AnInterruptionStopsTheEffectsAndTheAttack) {
    auto attack = Start(1.0f);
    // Switched on by hand, as the fixture gives the clip no event to do it; the interruption then
    // has something to turn off.
    effect->SetActive(true);
    behaviour->ForceStopCurrentAction();
    EXPECT_EQ(attack->CurrentStatus, Verrin::AI::Actions::ActionStatus::Failed);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(behaviour->IsAttacking());
}

TEST_F(VesselAttackTest, WithoutAClipItFailsAtOnceAndLeavesTheGateOpen) {
    // Start hands over a pointer to these settings, so emptying them beforehand is enough.
    settings->_animationClipSettings = {};
    auto attack = Start(1.0f);
    EXPECT_EQ(attack->CurrentStatus, Verrin::AI::Actions::ActionStatus::Failed);
    // A failed start must not leave the attack flag raised, or the behaviour would still report an
    // attack.
    EXPECT_FALSE(behaviour->IsAttacking());
}

TEST_F(VesselAttackTest, TheTaskNamesItsClip) {
    ObserverVesselAttackNC task;
    // Without settings the label has to fall back to a fixed text and not read through a null
    // pointer.
    EXPECT_EQ(task.info(), "Observer Attack (Empty)");
    task._actionSettings = settings.get();
    EXPECT_EQ(task.info(), "Observer Attack: Strike");
}

} // namespace VesselAttackTests
