// The golem's attack on real articulation bodies: when the arms are pulled and where to, when their
// collision damage is on (also when the attack is cut short), the glow without sounds, a wind-up of
// no length; the dash's fan of spots against the walls; and the tasks that refuse the wrong parts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/GraphOwner.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/files/BinaryAsset.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/math/Quaternion.h"
#include "game/agents/actions/FleeFromTransform.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/golem/attack/GolemAttack.h"
#include "game/agents/golem/attack/GolemAttackFieldTables.h"
#include "game/agents/golem/attack/GolemAttackTasks.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/damage/UserCollisionDamage.h"
#include "game/dungeon/volumes/BakedSceneVolume.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "packages/ai/actions/navigation/NavigationActions.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/rendering/probes/SceneProbeUtility.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace GolemAttackTests {

using Engine::Color;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Golem::DashDirection;
using Verrin::WildWeave::Agents::Golem::GolemAttack;
using Verrin::WildWeave::Agents::Golem::GolemAttackScriptableObject;
using Verrin::WildWeave::Agents::Golem::GolemBehavior;
using Verrin::WildWeave::Damage::UserCollisionDamage;
namespace Interfaces = Verrin::AI::Interfaces;

namespace {

// Red is 0 and blue is 1, so a change towards the attack's glow shows up in the red channel that
// the glow test reads.
const Color StartEmission{0, 0.3f, 1, 1};

// Lets a test choose the threat by assigning a field, so no sensing has to happen before an attack
// or a dash has a target.
class ThreatPerception : public AgentTests::TestPerception {
public:
    Entity CurrentThreat() override { return threat; }
    Entity threat;
};

// A golem at the origin looking along +z, its two arms free links of its articulation, a player 3 m
// ahead. Gravity is off for the arms so any motion is the attack's.
class GolemAttackTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The order matters: the golem's entity exists before the arms join it, the arms' damage
    // components exist before they are bound, and the behaviour is injected after all the bindings
    // are made.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        golem = Node("Golem", {0, 1, 0});
        golem->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
        auto* root = golem->AddComponent<Engine::ArticulationBody>();
        // A fixed root keeps the golem at (0, 1, 0) however hard its arms are pulled, so the
        // positions the tests expect stay valid.
        root->SetImmovable(true);
        golemEntity = EntityOf(golem);
        // Arm fills the damages list as a side effect, and the binding loop below depends on that.
        for (float side : {-1.0f, 1.0f}) arms.push_back(Arm({side * 0.8f, 1, 0}, true));
        behaviour = golem->AddComponent<GolemBehavior>();
        perception = golem->AddComponent<ThreatPerception>();
        motion = golem->AddComponent<AgentTests::RecordingMotion>();
        gaze = golem->AddComponent<AgentTests::RecordingGaze>();
        host = golem->AddComponent<AgentTests::RoutineHost>();
        player = Node("Player", {0, 1, 3});
        player->AddComponent<Engine::BoxCollider>();
        playerEntity = EntityOf(player);
        perception->threat = playerEntity;

        renderer = golem->AddComponent<Engine::MeshRenderer>();
        auto* material = new Engine::Material("Golem");
        // The colour is set before the combiner is given the renderer, and the glow test checks
        // that the combiner reports it as its start colour.
        material->SetColor("_EmissionColor", StartEmission);
        renderer->SetSharedMaterial(material);
        Engine::SceneObject* combinerObject = Node("Combiner", {}, golem);
        combiner = combinerObject->AddComponent<WildWeave::CombineMaterialsToSingleInstance>();
        combiner->SetRenderers({renderer});

        container = Engine::DI::DiContainer::Create();
        container->Bind<Entity>().FromInstance(golemEntity);
        container->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
        container->Bind<Interfaces::IMotion>().FromInstance(static_cast<Interfaces::IMotion*>(motion));
        container->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(gaze));
        container->Bind<Interfaces::IAttackingBehavior>().FromInstance(static_cast<Interfaces::IAttackingBehavior*>(behaviour));
        container->Bind<Interfaces::IBehavior>().WithId("Actions").FromInstance(static_cast<Interfaces::IBehavior*>(behaviour));
        container->Bind<WildWeave::CombineMaterialsToSingleInstance>().FromInstance(combiner);
        // Only the two arms made above are bound. An arm that a test adds later joins the damages
        // list but not the container.
        for (UserCollisionDamage* damage : damages) container->Bind<UserCollisionDamage>().FromInstance(damage);
        container->Inject(*behaviour);

        settings = std::make_unique<GolemAttackScriptableObject>();
        // The times add up to a schedule the tests' waits rely on: wind-up from 0.2 to 0.5 s,
        // strike to 0.8 s, fade to 1.0 s and end delay to 1.2 s.
        settings->_tempAnimationForceAttractionTime = {0.2f, 0.5f}; // W0 0.2, W 0.3
        settings->_tempAnimationMaxForceAttraction = 40.0f;
        settings->_tempAnimationUpwardsRatio = 0.5f;
        settings->_forceAttractionTime = {0.0f, 0.3f}; // S 0.3
        settings->_maxForceAttraction = 40.0f;
        settings->_forceAttractionFadeOutTime = 0.2f;
        settings->_endDelay = 0.2f;
        // Test bodies begin on a scene that has already run two steps, not on one that was just
        // assembled.
        Steps(2);
    }
    // One arm: a free articulation body beside the golem without a collider (so only forces change its
    // velocity), part of the golem's entity or a severed one with a root of its own.
    Engine::ArticulationBody* Arm(Vector3 position, bool attached) {
        Engine::SceneObject* arm = Node(attached ? "Arm" : "Severed Arm", position);
        auto* body = arm->AddComponent<Engine::ArticulationBody>();
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        // Without damping an arm that nothing pulls keeps its velocity, which is what lets the
        // interruption test treat a change of velocity as a pull.
        body->SetLinearDamping(0.0f);
        body->SetAngularDamping(0.0f);
        const Entity entity = EntityOf(arm);
        // Without this link the arm's entity remains a root of its own, which is how the severed
        // arm differs from the golem's.
        if (attached) entity.MakeChildOf(golemEntity);
        auto* damage = arm->AddComponent<UserCollisionDamage>();
        damage->SetOptionalVelocityPoint(&arm->transform());
        // Damage starts switched off, so a component found running later was switched on during
        // the test.
        damage->SetDONotRunCode(true);
        damages.push_back(damage);
        return body;
    }

    // Builds the attack by hand, without the task. Unlike GolemAttackNC it sets no fingertips, and
    // it adds the fixture's arms to the bodies that the behaviour supplies.
    std::shared_ptr<GolemAttack> Attack() {
        auto attack = std::make_shared<GolemAttack>();
        // The pointer is taken when the attack is built, so a test that changes or drops the
        // settings object must do so before calling this.
        attack->settings = settings.get();
        attack->BodiesToAttract = behaviour->BodiesToAttract();
        for (Engine::ArticulationBody* arm : arms) attack->BodiesToAttract.emplace_back(arm);
        attack->SetTarget(playerEntity);
        container->Inject(*attack);
        return attack;
    }
    // The returned pointer keeps the attack alive, so a test can still read its status after the
    // behaviour has finished with it.
    std::shared_ptr<GolemAttack> Start() {
        auto attack = Attack();
        host->StartRoutine(behaviour->StartAction(attack, false));
        return attack;
    }
    // Adding 0.5 before the cast rounds to the nearest step: were the fixed step 0.02 s, 0.7 s
    // would be 35 steps even if the division gave 34.9999.
    void Seconds(float s) { Steps(static_cast<int>(s / Engine::Time::fixedDeltaTime() + 0.5f)); }
    // The flag is inverted: a component does damage while DONotRunCode is false. Every arm made by
    // Arm counts here, bound or not.
    bool AnyDamageOn() const {
        for (UserCollisionDamage* d : damages)
            if (!d->DONotRunCode()) return true;
        return false;
    }
    // Reads the combiner's material rather than the one SetUp gave the renderer, because the
    // combiner is what the container offers to the attack.
    Color Emission() const { return combiner->GetSharedMaterial()->GetColor("_EmissionColor"); }
    // Linear speed only; an arm that spins in place counts as still.
    static float Speed(const Engine::ArticulationBody* body) { return body->velocity().magnitude(); }

    // The raw pointers come from Node and AddComponent and are not deleted here. Only the
    // container and the settings are owned by the fixture itself.
    Engine::SceneObject* golem = nullptr;
    Entity golemEntity;
    // Index 0 is the arm at x = -0.8 and index 1 the one at 0.8. The interruption test relies on
    // this order to put them back.
    std::vector<Engine::ArticulationBody*> arms;
    std::vector<UserCollisionDamage*> damages;
    GolemBehavior* behaviour = nullptr;
    ThreatPerception* perception = nullptr;
    AgentTests::RecordingMotion* motion = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    AgentTests::RoutineHost* host = nullptr;
    Engine::SceneObject* player = nullptr;
    Entity playerEntity;
    Engine::MeshRenderer* renderer = nullptr;
    WildWeave::CombineMaterialsToSingleInstance* combiner = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::unique_ptr<GolemAttackScriptableObject> settings;
};

} // namespace

TEST_F(GolemAttackTest, WindsUpThenStrikesAtTheTargetWithDamageOnlyDuringTheStrike) {
    auto attack = Start();
    Steps(1);
    EXPECT_TRUE(behaviour->IsAttacking());
    ASSERT_FALSE(gaze->looks.empty());
    EXPECT_EQ(gaze->looks.back(), player->transform().position());

    // Together with the first step this stays short of the 0.2 s at which the wind-up begins.
    Seconds(0.15f);
    for (auto* arm : arms) EXPECT_LT(Speed(arm), 1e-4f) << "nothing before W0";
    EXPECT_FALSE(AnyDamageOn());

    // Now a little over 0.4 s in, inside the wind-up that lasts until 0.5 s.
    Seconds(0.25f);
    // Up and ahead: the aim is 3 m from the eyes along lerp(forward, up, 0.5).
    for (auto* arm : arms) {
        EXPECT_GT(arm->velocity().y, 0.01f);
        EXPECT_GT(arm->velocity().z, 0.01f);
    }
    EXPECT_FALSE(AnyDamageOn()) << "the wind-up does no damage";
    EXPECT_FALSE(attack->StrikeStarted());

    // Past 0.6 s, so the strike that begins at 0.5 s is under way but its 0.3 s are not over.
    Seconds(0.2f);
    EXPECT_TRUE(attack->StrikeStarted());
    EXPECT_TRUE(AnyDamageOn());
    // The wind-up has already given the arms some forward speed, so a positive z would prove
    // nothing about the strike; only a gain over this value does.
    const float zBefore = arms[0]->velocity().z;
    Seconds(0.1f);
    EXPECT_GT(arms[0]->velocity().z, zBefore) << "the strike pulls towards the player";

    // Brings the total to about 1.4 s, beyond the 1.2 s that wind-up, strike, fade and end delay
    // take together.
    Seconds(0.7f);
    EXPECT_EQ(attack->CurrentStatus, Verrin::AI::Actions::ActionStatus::Success);
    EXPECT_FALSE(AnyDamageOn());
    EXPECT_FALSE(behaviour->IsAttacking());
    // A lower bound, since the test does not fix how many times the gaze may be reset over the
    // whole attack.
    EXPECT_GE(gaze->resets, 1) << "the strike's end resets the gaze";
    ASSERT_FALSE(motion->sent.empty());
    EXPECT_EQ(motion->sent.back(), player->transform().position()) << "it resumes its approach";
}

TEST_F(GolemAttackTest, ArmsThatAreGoneOrNoLongerTheGolemsAreNotPulled) {
    Engine::ArticulationBody* severed = Arm({0, 2.5f, -1}, false);
    auto attack = Attack();
    attack->BodiesToAttract.emplace_back(severed);
    // A null body takes the place of an arm that is gone; the attack has to run past it without
    // touching it.
    attack->BodiesToAttract.emplace_back(nullptr);
    host->StartRoutine(behaviour->StartAction(attack, false));
    // Long enough to cover the whole wind-up and strike, so both phases have had their chance to
    // pull the severed arm.
    Seconds(0.8f);
    // Shows that pulling did happen, without which the stillness of the severed arm would mean
    // nothing.
    EXPECT_GT(Speed(arms[0]), 0.05f);
    EXPECT_LT(Speed(severed), 1e-4f);
}

TEST_F(GolemAttackTest, AWindUpOfNoLengthPullsNothingAndStrikesOnTheNextStep) {
    // Equal ends make a wind-up of length 0 at 0.2 s, the case in which progress measured as time
    // over length would divide by zero.
    settings->_tempAnimationForceAttractionTime = {0.2f, 0.2f};
    auto attack = Start();
    int steps = 0;
    // The cap of 100 stops the loop when no strike ever starts; the step count checked afterwards
    // then reports the failure.
    while (!attack->StrikeStarted() && steps < 100) {
        // Checked ahead of each step, so the arms are known to be still right up to the step in
        // which the strike begins.
        for (auto* arm : arms) ASSERT_LT(Speed(arm), 1e-4f) << steps;
        Steps(1);
        ++steps;
    }
    const int w0 = static_cast<int>(0.2f / Engine::Time::fixedDeltaTime() + 0.5f);
    // Allows two steps beyond the start time: with a fixed step of 0.02 s, w0 is 10 and the strike
    // must have begun by step 12.
    EXPECT_LE(steps, w0 + 2);
    EXPECT_TRUE(AnyDamageOn());
}

// With no strike, fade or end delay the action ends on the wind-up's last second, a step before the
// strike would begin: the strike must not switch the damage on after the end.
TEST_F(GolemAttackTest, AnAttackThatEndsBeforeItsStrikeLeavesTheDamageOff) {
    settings->_forceAttractionTime = {0.0f, 0.0f};
    settings->_forceAttractionFadeOutTime = 0.0f;
    settings->_endDelay = 0.0f;
    auto attack = Start();
    // The wind-up still ends at 0.5 s, so the rest of the wait would reveal a strike that switched
    // the damage on late.
    Seconds(1.0f);
    EXPECT_EQ(attack->CurrentStatus, Verrin::AI::Actions::ActionStatus::Success);
    EXPECT_FALSE(AnyDamageOn());
    EXPECT_FALSE(behaviour->IsAttacking());
}

TEST_F(GolemAttackTest, WithoutSettingsTheAttackFailsAndLeavesNothingOn) {
    // Has to come before Start, because Attack takes the settings pointer while it builds the
    // action and here must receive null.
    settings.reset();
    auto attack = Start();
    Seconds(0.5f);
    EXPECT_EQ(attack->CurrentStatus, Verrin::AI::Actions::ActionStatus::Failed);
    EXPECT_FALSE(AnyDamageOn());
    EXPECT_FALSE(behaviour->IsAttacking());
}

// An attack cut short at any moment switches the damage off and stops pulling the arms.
TEST_F(GolemAttackTest, AnInterruptedAttackEndsItsDamageAndItsPull) {
    struct Case {
        const char* when;
        float seconds;
        bool strikeStarted;
    };
    // The times fall in successive phases of the fixture's schedule: 0.1 lies before 0.2, 0.35
    // before 0.5, 0.65 before 0.8 and 0.9 before 1.0.
    const Case cases[] = {{"before the wind-up", 0.1f, false},
                          {"in the wind-up", 0.35f, false},
                          {"in the strike", 0.65f, true},
                          {"in the fade", 0.9f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        auto attack = Start();
        Seconds(c.seconds);
        EXPECT_EQ(attack->StrikeStarted(), c.strikeStarted);
        // One flag serves for both checks because the damage stays on through the fade: at 0.9 s
        // the pull is ending, yet the arms can still hurt.
        EXPECT_EQ(AnyDamageOn(), c.strikeStarted);
        behaviour->ForceStopCurrentAction();
        EXPECT_EQ(attack->CurrentStatus, Verrin::AI::Actions::ActionStatus::Failed);
        EXPECT_FALSE(AnyDamageOn());
        EXPECT_FALSE(behaviour->IsAttacking());
        // A force added in the step before still acts in the next one.
        Steps(1);
        // The reference is taken after the leftover force has acted. With no gravity or damping on
        // the arms, any later change must come from a new pull.
        const Vector3 velocity = arms[0]->velocity();
        // For the case stopped at 0.35 s this wait runs past 0.5 s, when its strike would have
        // begun; for the one stopped at 0.1 s it reaches into the wind-up.
        Seconds(0.3f);
        EXPECT_FALSE(AnyDamageOn()) << "no strike starts after the interruption";
        EXPECT_LT((arms[0]->velocity() - velocity).magnitude(), 0.05f) << "no more pull";
        EXPECT_EQ(attack->CurrentStatus, Verrin::AI::Actions::ActionStatus::Failed);
        // All cases share one golem. The arms would keep drifting at the speed they gained, so
        // each goes back to its place from SetUp, at rest, before the next attack.
        for (std::size_t i = 0; i < arms.size(); ++i) {
            arms[i]->TeleportRoot({i == 0 ? -0.8f : 0.8f, 1, 0}, Engine::Quaternion::identity());
            arms[i]->SetVelocity(Vector3::zero());
            arms[i]->SetAngularVelocity(Vector3::zero());
        }
        Steps(1);
    }
}

TEST_F(GolemAttackTest, TheGlowRunsWithoutSoundsAndReturnsToTheStartColour) {
    // These three are preconditions: with a sound set or another start colour, the checks below
    // would no longer test what the name says.
    ASSERT_EQ(settings->AttackAudio(), nullptr);
    ASSERT_EQ(settings->ChargeAttackAudio(), nullptr);
    ASSERT_EQ(combiner->GetEmissionStartColor(), StartEmission);
    // The returned pointer is not kept, as this test reads only the material and not the attack.
    Start();
    // The wind-up colour is reached W seconds in, the strike colour S later.
    Seconds(0.3f);
    // The tolerance is wide because the colour is sampled near the moment it is reached, not
    // exactly on it.
    EXPECT_NEAR(Emission().r, GolemAttack::WindUpGlow.r, 0.15f);
    EXPECT_NEAR(Emission().a, GolemAttack::WindUpGlow.a, 0.15f);
    Seconds(0.3f);
    EXPECT_NEAR(Emission().r, GolemAttack::StrikeGlow.r, 0.15f);
    EXPECT_NEAR(Emission().g, 0.0f, 0.05f);
    // The reading comes 2.2 s after the start, a full second after the action's own 1.2 s, which
    // leaves the glow time to return.
    Seconds(0.25f + 1.25f + 0.1f);
    EXPECT_NEAR(Emission().r, StartEmission.r, 1e-3f);
    EXPECT_NEAR(Emission().b, StartEmission.b, 1e-3f);
}

// ---- Dash ----

TEST(GolemDashTest, NineSpotsInAFanAroundTheDashDirection) {
    namespace G = Verrin::WildWeave::Agents::Golem;
    struct Case {
        DashDirection direction;
        float r;
        float base;
    };
    // The second sideways case sits exactly on the limit: 0.5 is not above 0.5, so it gives 270,
    // while 0.7 gives 90.
    const Case cases[] = {{DashDirection::Back, 0.3f, 0.0f},
                          {DashDirection::Forward, 0.3f, 180.0f},
                          {DashDirection::Sideways, 0.7f, 90.0f},
                          {DashDirection::Sideways, 0.5f, 270.0f}};
    const Vector3 position(1, 0, 2);
    const Vector3 eyeForward(0, 0.5f, 1); // tilted down: only its flat part counts
    const Vector3 back(0, 0, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const float base = G::DashBaseAngle(c.direction, c.r);
        EXPECT_EQ(base, c.base);
        std::vector<Vector3> tried;
        // A value that no spot can have, so the check after the search shows that a failed one did
        // not write to it.
        Vector3 target{9, 9, 9};
        // A score of 0 never wins, so the callback serves purely to record the spots in the order
        // they are tried.
        const bool found = G::FindDashTarget(position, eyeForward, base, 180.0f, 5.0f, [&](Vector3 p) {
            tried.push_back(p);
            return 0.0f;
        }, target);
        EXPECT_FALSE(found) << "every spot against a wall";
        EXPECT_EQ(target, Vector3(9, 9, 9));
        ASSERT_EQ(tried.size(), 9u);
        for (int i = 0; i < 9; ++i) {
            // Index 0 here matches i = -4 in the search: base - 90 + 22.5 * 0 equals base + 180 /
            // 8 * -4. The middle spot, index 4, lies exactly at base.
            const Vector3 expected =
                position + (Engine::Quaternion::AngleAxis(base - 90.0f + 22.5f * static_cast<float>(i), Vector3::up()) * back) * 5.0f;
            EXPECT_LT((tried[i] - expected).magnitude(), 1e-3f) << i;
        }
    }
    // The value 3 is one past the last direction, reachable only through a cast such as this.
    EXPECT_THROW(G::DashBaseAngle(static_cast<DashDirection>(3), 0.0f), Engine::InvalidOperationException);
}

TEST(GolemDashTest, TheFreestSpotWinsAndTiesKeepTheEarlierOne) {
    namespace G = Verrin::WildWeave::Agents::Golem;
    struct Case {
        const char* name;
        // One score for each spot in the order of the fan, so the winner is an index into both the
        // scores and the recorded spots.
        std::vector<float> scores;
        int winner; // -1: none
    };
    // In the tie case spots 1, 3 and 6 all score 4 and spot 1 must win; in the one before it, 2.9
    // at spot 5 must not displace 3 at spot 3.
    const Case cases[] = {{"AllInsideWalls", {-1, -2, -0.5f, -1, -1, -3, -1, -1, -1}, -1},
                          {"ZeroIsAWall", {0, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
                          {"LargestWins", {0.5f, 2, 1, 3, 0.2f, 2.9f, 0, -1, 1}, 3},
                          {"TieKeepsEarlier", {1, 4, 2, 4, 0, 0, 4, 0, 0}, 1},
                          {"OnlyTheLast", {-1, -1, -1, -1, -1, -1, -1, -1, 0.01f}, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector3> tried;
        Vector3 target;
        const bool found = G::FindDashTarget(Vector3::zero(), Vector3::forward(), 0.0f, 180.0f, 5.0f, [&](Vector3 p) {
            tried.push_back(p);
            // The spot has just been stored, so the size less one is the index of the current
            // call.
            return c.scores[tried.size() - 1];
        }, target);
        EXPECT_EQ(found, c.winner >= 0);
        // Exact equality is right here, since the target must be the very spot passed to the
        // callback and not one calculated again.
        if (c.winner >= 0) EXPECT_EQ(target, tried[c.winner]);
    }
}

// ---- Tasks ----

class GolemTaskTest : public GolemAttackTest {
protected:
    void SetUp() override {
        GolemAttackTest::SetUp();
        Verrin::WildWeave::Agents::Golem::RegisterGolemAttackFieldTables();
        owner = golem->AddComponent<Engine::BT::BehaviourTreeOwner>();
        // The owner is there to supply what Initialize needs; tests call Execute on their tasks
        // directly, so no tree should start by itself.
        owner->startOnStart = false;
        Engine::Log::AddListener(listener);
        Steps(1);
    }
    void TearDown() override {
        // The listener writes into this fixture, so it must be gone before the fixture is.
        // Removing it first also keeps messages from the scene's teardown out of the list.
        Engine::Log::RemoveListener(listener);
        GolemAttackTest::TearDown();
    }
    template <class T>
    std::unique_ptr<T> Task(Engine::DI::DiContainer& from) {
        // Follows one fixed order: create, inject, initialise. The container passed in decides
        // which behaviour, motion and perception the task will see.
        auto task = std::make_unique<T>();
        from.Inject(*task);
        task->Initialize(*owner, owner->blackboard());
        return task;
    }
    // A container like the golem's, but with a plain behaviour and motion.
    std::shared_ptr<Engine::DI::DiContainer> PlainAgent() {
        auto other = Engine::DI::DiContainer::Create();
        // The golem now carries two behaviours. The tasks tell them apart only by which one the
        // container binds under "Actions".
        plain = golem->AddComponent<Verrin::AI::Behavior::AgentBehavior>();
        other->Bind<Interfaces::IBehavior>().WithId("Actions").FromInstance(static_cast<Interfaces::IBehavior*>(plain));
        other->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
        other->Bind<Interfaces::IMotion>().FromInstance(static_cast<Interfaces::IMotion*>(motion));
        other->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(gaze));
        return other;
    }

    Engine::BT::BehaviourTreeOwner* owner = nullptr;
    Verrin::AI::Behavior::AgentBehavior* plain = nullptr;
    std::vector<std::string> exceptions;
    Engine::LogListener listener = Engine::LogListener::FromLambda(this, [this](const Engine::LogEntry& e) {
        // An exception thrown in a task does not reach the test: Execute returns Failure and the
        // message arrives through the log, so it is collected here.
        if (e.type == Engine::LogType::Exception) exceptions.push_back(e.message);
    });
};

TEST_F(GolemTaskTest, TheAttackTaskRunsAGolemAttackAtTheThreatAndEndsWithIt) {
    auto task = Task<Verrin::WildWeave::Agents::Golem::GolemAttackNC>(*container);
    task->_actionSettings = settings.get();
    EXPECT_EQ(task->Execute(), Engine::BT::Status::Running);
    // Gives the behaviour time to take up the action that Execute handed over before it is looked
    // up.
    Steps(2);
    auto* attack = dynamic_cast<GolemAttack*>(behaviour->CurrentAction().get());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->Target(), playerEntity);
    // The task passes on just the behaviour's own bodies; the two arms that the fixture's Attack
    // adds are not among them.
    EXPECT_EQ(attack->BodiesToAttract.size(), behaviour->BodiesToAttract().size());
    // Longer than the 1.2 s the attack takes, so the next Execute finds it finished and reports
    // its result.
    Seconds(1.5f);
    EXPECT_EQ(task->Execute(), Engine::BT::Status::Success);
}

TEST_F(GolemTaskTest, TasksOnTheWrongPartsFailWithAnInvalidCastBeforeStartingAnything) {
    auto other = PlainAgent();
    auto attack = Task<Verrin::WildWeave::Agents::Golem::GolemAttackNC>(*other);
    attack->_actionSettings = settings.get();
    auto flee = Task<Verrin::AI::Actions::Navigation::FleeFromTransformNC>(*other);
    for (Engine::BT::ActionTask* task : std::vector<Engine::BT::ActionTask*>{attack.get(), flee.get()}) {
        SCOPED_TRACE(task->info());
        // Both tasks log to the same list, so it is emptied to make the count of one hold for each
        // separately.
        exceptions.clear();
        EXPECT_EQ(task->Execute(), Engine::BT::Status::Failure);
        ASSERT_EQ(exceptions.size(), 1u);
        // This part is common to both messages, "needs a GolemBehavior" and "needs a GolemMover",
        // so a single check fits either task.
        EXPECT_NE(exceptions[0].find("needs a Golem"), std::string::npos) << exceptions[0];
        // A step in which an action started in spite of the exception would have the chance to
        // appear.
        Steps(1);
        EXPECT_EQ(plain->CurrentAction(), nullptr);
    }
}

TEST_F(GolemTaskTest, TheFleeTaskTunesTheMoverAndRunsAFlight) {
    // The recording motion stays on the golem as well; the separate container below makes the
    // mover the one that is injected.
    auto* mover = golem->AddComponent<Verrin::WildWeave::Agents::Golem::GolemMover>();
    auto flightContainer = Engine::DI::DiContainer::Create();
    flightContainer->Bind<Interfaces::IBehavior>().WithId("Actions").FromInstance(static_cast<Interfaces::IBehavior*>(behaviour));
    flightContainer->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
    flightContainer->Bind<Interfaces::IMotion>().FromInstance(static_cast<Interfaces::IMotion*>(mover));
    flightContainer->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(gaze));
    auto fleeSettings = std::make_unique<Verrin::AI::Actions::FleeFromTransformScriptableObject>();
    auto flee = Task<Verrin::AI::Actions::Navigation::FleeFromTransformNC>(*flightContainer);
    flee->_actionSettings = fleeSettings.get();
    EXPECT_EQ(flee->Execute(), Engine::BT::Status::Running);
    // Read straight after Execute, before any step, so the values must come from the task itself
    // and not from the running flight.
    EXPECT_EQ(mover->SlowDownDistance(), 0.0f);
    EXPECT_TRUE(std::isinf(mover->MaxVelLerpSpeed()));
    EXPECT_EQ(mover->DistanceToFinish(), 1.0f);
    Steps(2);
    EXPECT_NE(dynamic_cast<Verrin::AI::Actions::Navigation::FleeFromTransform*>(behaviour->CurrentAction().get()), nullptr);
    // Ends the flight while its settings, a local of this test, still exist.
    behaviour->ForceStopCurrentAction();
}

TEST_F(GolemTaskTest, ADashWithoutAFreeSpotFailsAtOnceWithoutMoving) {
    // No scene volume system: every spot counts as a wall.
    auto dash = Task<Verrin::WildWeave::Agents::Golem::GolemDashNC>(*container);
    EXPECT_EQ(dash->info(), "Golem Dash: Back");
    EXPECT_EQ(dash->Execute(), Engine::BT::Status::Failure);
    Steps(1);
    EXPECT_EQ(behaviour->CurrentAction(), nullptr);
    EXPECT_TRUE(motion->sent.empty());
    // Finding no spot is an ordinary failure by EndAction(false), unlike the casts in the other
    // tasks, which leave an exception in the log.
    EXPECT_TRUE(exceptions.empty());
}

// Real baked volumes around the golem: inside geometry every spot scores below 0; in the open the nine
// spots tie and the first one of the fan wins.
TEST_F(GolemTaskTest, ADashAsksTheDungeonsWallsAndGoesToTheFirstFreestSpot) {
    struct Case {
        const char* name;
        float wall;
        Engine::BT::Status status;
    };
    // With -0.4 no spot gets above the starting score of 0, so the search fails; with 0.4 all nine
    // are equal and the first is kept.
    const Case cases[] = {{"IntoWalls", -0.4f, Engine::BT::Status::Failure}, {"InTheOpen", 0.4f, Engine::BT::Status::Running}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject* room = Node("Room", {0, 0, 0});
        auto* volume = room->AddComponent<WildWeave::BakedSceneVolume>();
        volume->_boundsVolume = Engine::Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2));
        Verrin::PrefabLighting::BakedSceneProbeGrid grid(Engine::Vector3Int(3, 3, 3));
        // Every grid point gets the same distance, so the result does not depend on where between
        // the points a spot falls.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) grid(i, j, k).SignedDistance.WallDistanceRay.Distance = c.wall;
        auto* asset = new Engine::BinaryAsset("grid", Verrin::PrefabLighting::SceneProbeUtility::WriteToBinary(grid, room->transform()));
        volume->SetDataAsset(asset);
        auto volumes = std::make_shared<WildWeave::SceneVolumeSystem>();
        volumes->AddVolume(*volume);
        // A child container adds the volume system for this round alone and takes the other
        // bindings from the fixture's container, which stays without one.
        auto dungeon = container->CreateSubContainer();
        dungeon->Bind<WildWeave::SceneVolumeSystem>().FromInstance(volumes);

        auto dash = Task<Verrin::WildWeave::Agents::Golem::GolemDashNC>(*dungeon);
        dash->_DashDirection = DashDirection::Forward;
        // The default radius of 5 would put the spots outside this small room, where its grid says
        // nothing about them.
        dash->_MoveRadius = 0.8f;
        EXPECT_EQ(dash->Execute(), c.status);
        Steps(2);
        // The behaviour holds the action, so this pointer is used only until the action is stopped
        // below.
        auto* move = dynamic_cast<Verrin::AI::Actions::Navigation::PhysicalMoveToPos*>(behaviour->CurrentAction().get());
        if (c.status == Engine::BT::Status::Failure) {
            EXPECT_EQ(move, nullptr);
        } else {
            ASSERT_NE(move, nullptr);
            // Forward is 180 from straight back; the fan's first spot is 90 short of it.
            const Vector3 first = Vector3(0, 1, 0) + (Engine::Quaternion::AngleAxis(90.0f, Vector3::up()) * Vector3(0, 0, -1)) * 0.8f;
            EXPECT_LT((move->Target() - first).magnitude(), 1e-3f);
            ASSERT_FALSE(gaze->looks.empty());
            EXPECT_EQ(gaze->looks.back(), player->transform().position()) << "it keeps its eyes on the threat";
            behaviour->ForceStopCurrentAction();
        }
        // Both cases build a room in the same place, so this one and its data are removed before
        // the next round begins.
        Engine::Object::DestroyImmediate(room);
        Engine::Object::DestroyImmediate(asset);
        Steps(1);
    }
}

TEST(GolemAttackAssetTest, ReadsEveryFieldAndRefusesASoundThatIsNotLoaded) {
    Verrin::Audio::AudioClipAsset charge("Charge");
    // The loader finds a sound by its registered name, so this has to happen before the JSON that
    // mentions "Charge" is read.
    Verrin::Common::AssetRegistry::Register("Charge", charge);
    Verrin::Common::DataAssetLoader loader;
    loader.AddType<GolemAttackScriptableObject>(GolemAttackScriptableObject::AssetTypeName);
    const auto good = loader.LoadText(R"({"type": "GolemAttackScriptableObject", "name": "Golem Attack",
        "_attackAudio": null, "_chargeAttackAudio": "Charge", "_attackDuration": 1.5,
        "_forceAttractionTime": {"min": 0.1, "max": 0.4}, "_forceAttractionFadeOutTime": 0.3, "_maxForceAttraction": 80,
        "_hitDistanceRequired": 1.2, "_endDelay": 0.5, "_tempAnimationForceAttractionTime": {"min": 0.2, "max": 0.9},
        "_tempAnimationMaxForceAttraction": 30, "_tempAnimationUpwardsRatio": 0.6})", "golem.json");
    ASSERT_EQ(good.size(), 1u);
    const auto* s = dynamic_cast<GolemAttackScriptableObject*>(good[0]);
    ASSERT_NE(s, nullptr);
    // An explicit null is a valid way to have no sound, in contrast to the unknown name tried
    // below.
    EXPECT_EQ(s->AttackAudio(), nullptr);
    EXPECT_EQ(s->ChargeAttackAudio(), static_cast<Verrin::Audio::AudioAsset*>(&charge));
    EXPECT_FLOAT_EQ(s->AttackDuration(), 1.5f);
    EXPECT_FLOAT_EQ(s->ForceAttractionTime().max, 0.4f);
    EXPECT_FLOAT_EQ(s->ForceAttractionFadeOutTime(), 0.3f);
    EXPECT_FLOAT_EQ(s->MaxForceAttraction(), 80.0f);
    EXPECT_FLOAT_EQ(s->HitDistanceRequired(), 1.2f);
    EXPECT_FLOAT_EQ(s->EndDelay(), 0.5f);
    EXPECT_FLOAT_EQ(s->TempAnimationForceAttractionTime().min, 0.2f);
    EXPECT_FLOAT_EQ(s->TempAnimationMaxForceAttraction(), 30.0f);
    EXPECT_FLOAT_EQ(s->TempAnimationUpwardsRatio(), 0.6f);
    // The name "Nowhere" was never registered. The result is an empty list, not an asset whose
    // sound is silently missing.
    const auto bad = loader.LoadText(R"({"type": "GolemAttackScriptableObject", "name": "Mute", "_attackAudio": "Nowhere"})", "mute.json");
    EXPECT_TRUE(bad.empty());
    for (Engine::Object* asset : good) Engine::Object::DestroyImmediate(asset);
    // The registry outlives this test while the clip is a local, so the entry is cleared before
    // the clip goes out of scope.
    Verrin::Common::AssetRegistry::Clear();
}

} // namespace GolemAttackTests
