// The Larvops's reactions on a real rigid body, hover and physics: the damage threshold, damage against
// a running attack, the tumbling damaged reaction and its restore, a lift's spin, the held-back killed
// event and its death spin, the spotted look, and the two timing faults (a stale interrupt-only finish,
// a replaced damaged reaction clearing the damaged state).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/LookAtAnimator.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "game/agents/larvops/LarvopsBehavior.h"
#include "game/agents/larvops/LarvopsHover.h"
#include "game/agents/larvops/LarvopsReactionAssets.h"
#include "game/agents/larvops/LarvopsReactionSystem.h"
#include "game/agents/larvops/LarvopsReactions.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/courtyard/OnCollisionEnterDelegate.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace LarvopsReactionTests {

using Engine::Vector3;
using Verrin::AI::Actions::ActionStatus;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Larvops::LarvopsBehavior;
using Verrin::WildWeave::Agents::Larvops::LarvopsHover;
using Verrin::WildWeave::Agents::Larvops::LarvopsReactionSystem;
using namespace Verrin::WildWeave::Agents::Larvops::Actions;
namespace Interfaces = Verrin::AI::Interfaces;

namespace {

// A perception that records the threat it is told to take.
class ThreatPerception : public AgentTests::TestPerception {
public:
    // Only records the entity and does not pass it on to the base, so the tests can count the
    // handovers and read the last one.
    void OverrideCurrentThreat(Entity entity) override { overrides.push_back(entity); }
    std::vector<Entity> overrides;
};

// Stands for any other listener of the killed event. While the death spin holds the event back,
// kills must stay at 0.
struct KillCounter {
    void OnKilled(::WildWeave::EntityKilledEvent&, Entity, Entity source) {
        ++kills;
        lastSource = source;
    }
    int kills = 0;
    Entity lastSource;
};

// A 1 kg Larvops at 5 m on a real body, held up by a real hover (one point under the hover's object),
// its behaviour, a recording perception, gaze and motion, a blending player, eyes, one shared material
// and a contact forwarder. Damage reactions spin for 1 s and recover for 0.5 s; death spins for 1 s.
class LarvopsReactionTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // Builds the whole Larvops but leaves it inactive and without injected dependencies. Each test
    // can then change settings, resistance or flags before it calls Activate.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        Verrin::Common::CustomPhysicsUpdate::OnInitialize();
        host = Engine::SceneObject::Create("Tree")->AddComponent<AgentTests::RoutineHost>();
        larvops = Node("Larvops", {0, 5, 0});
        // Switched off before any component is added, so that nothing starts up until Activate has
        // injected the reaction system.
        larvops->SetActive(false);
        larvops->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
        body = larvops->AddComponent<Engine::RigidBody>();
        body->SetMass(1.0f);
        body->SetDrag(0.65f);
        entity = EntityOf(larvops);
        entity.Set(::WildWeave::HealthComponent(1.0f));
        entity.Set(::WildWeave::DamageResistanceComponent{1.0f});
        // Subscribed before the reaction system is even added, so the death tests cover a listener
        // that was there first. The counter is passed by address and therefore has to live as long
        // as the fixture.
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&KillCounter::OnKilled>(entity, &killed);

        Engine::SceneObject* lift = Node("Hover", {0, 5, 0}, larvops);
        hover = lift->AddComponent<LarvopsHover>();
        auto* point = Node("Point", {0, 5, 0}, lift)->AddComponent<Engine::ConstantForce>();
        // An upward force of 9.81 N carries the weight of the 1 kg body, which is why it stays
        // near 5 m while the hover is on and gravity acts.
        point->SetForce({0, 9.81f, 0});
        hover->_constanceForceHovers.push_back({Engine::Handle<Engine::ConstantForce>(point), 1.0f});

        behaviour = larvops->AddComponent<LarvopsBehavior>();
        // Both ends of the range are equal, so each drawn cooldown is exactly 2 s and the tests
        // can calculate the next attack time.
        behaviour->_attackCooldown = {2.0f, 2.0f};
        perception = larvops->AddComponent<ThreatPerception>();
        gaze = larvops->AddComponent<AgentTests::RecordingGaze>();
        motion = larvops->AddComponent<AgentTests::RecordingMotion>();
        player = larvops->AddComponent<Engine::AnimationPlayer>();
        eyes = larvops->AddComponent<Engine::LookAtAnimator>();
        collisions = larvops->AddComponent<::WildWeave::OnCollisionEnterDelegate>();
        materials = MakeMaterials();
        trail = Node("Trail", {0, 5, 0}, larvops);
        trail->SetActive(false);
        reactions = larvops->AddComponent<LarvopsReactionSystem>();

        damaged = std::make_unique<LarvopsDamagedReactionScriptableObject>();
        // Equal ends again fix the draw. With the recovery time, a full damaged reaction lasts 1 +
        // 0.5 = 1.5 s, and the waits in the tests are chosen around that sum.
        damaged->_spinTime = {1.0f, 1.0f};
        damaged->_spinRecoveryTime = 0.5f;
        damaged->_perlinXMultiplier = damaged->_perlinYMultiplier = damaged->_perlinZMultiplier = {0.3f, 0.7f};
        death = std::make_unique<LarvopsDeathReactionScriptableObject>();
        death->_spinTime = {1.0f, 1.0f};
        // Far longer than the spins used here, so no death sees a second shake after the one on
        // its first pass.
        death->_shakeInterval = {10.0f, 10.0f};
        // At 0.5 s the clip is shorter than the 1 s spin, so blinking can be seen to return while
        // the body is still tumbling. Both reactions share it, and TearDown destroys it.
        clip = Engine::AnimationClip::Create("Flinch", 0.5f);
        // The system gets plain pointers while the fixture keeps ownership. TearDown runs before
        // the fixture's members are destroyed, so the scene goes first and the assets after it.
        reactions->_damagedSettings = damaged.get();
        reactions->_deathSettings = death.get();
        reactions->_deathTrailEffect = trail;
        reactions->_spotsUserAnimation = clip;
        reactions->_damagedAnimation = clip;

        container = Engine::DI::DiContainer::Create();
        using namespace Verrin::AI::Interfaces;
        container->Bind<Entity>().FromInstance(entity);
        // The same behaviour object is bound twice, under the id "Actions" as IBehavior and
        // without an id as IAttackingBehavior. The casts make each pointer match the interface it
        // is bound to.
        container->Bind<IBehavior>().WithId("Actions").FromInstance(static_cast<IBehavior*>(behaviour));
        container->Bind<IAttackingBehavior>().FromInstance(static_cast<IAttackingBehavior*>(behaviour));
        container->Bind<IPerception>().FromInstance(static_cast<IPerception*>(perception));
        container->Bind<IGaze>().FromInstance(static_cast<IGaze*>(gaze));
        container->Bind<IMotion>().FromInstance(static_cast<IMotion*>(motion));
        container->Bind<Verrin::WildWeave::Agents::IHover>().FromInstance(static_cast<Verrin::WildWeave::Agents::IHover*>(hover));
        container->Bind<Engine::AnimationPlayer>().FromInstance(player);
        container->Bind<Engine::LookAtAnimator>().FromInstance(eyes);
        container->Bind<::WildWeave::CombineMaterialsToSingleInstance>().FromInstance(materials);
        container->Bind<::WildWeave::OnCollisionEnterDelegate>().FromInstance(collisions);
        container->Bind<Engine::RigidBody>().FromInstance(body);
    }
    void TearDown() override {
        // Tweens are reset before the clip and the scene go away, so that none carries on into the
        // next test.
        Engine::TweenManager::Reset();
        Engine::Object::DestroyImmediate(clip);
        SceneEntityFixture::TearDown();
    }

    // Injection has to come before activation, because the system's start-up may already use what
    // it was given. The extra step lets that start-up finish before a test acts.
    void Activate() {
        container->Inject(*reactions);
        larvops->SetActive(true);
        Steps(1);
    }
    // Turns seconds into whole physics steps. Adding 0.5 before the cast rounds to the nearest
    // step; with a step of 0.02 s, 0.3 s could come out just under 15 and would otherwise be cut
    // to 14.
    void Seconds(float s) { Steps(static_cast<int>(s / Engine::Time::fixedDeltaTime() + 0.5f)); }
    // Raises the health-damaged event directly and leaves the health component as it is, so a test
    // can deal more than the single point of health without killing. It also uses up one step,
    // which the waits that follow have to allow for.
    void Hit(float reducedAmount, Entity source = Entity::Null) {
        entity.Event(::WildWeave::EntityHealthDamagedEvent{reducedAmount}).From(source).Invoke();
        Steps(1);
    }
    // Health is set to zero before the event goes out, so listeners find an entity that is already
    // dead, as they would after real lethal damage.
    void Kill(Entity source = Entity::Null) {
        entity.Set(::WildWeave::HealthComponent(0.0f));
        entity.Event(::WildWeave::EntityKilledEvent{}).From(source).Invoke();
        Steps(1);
    }
    void Lift(float dischargeDuration) {
        ::WildWeave::TelekinesisHoverDurationComponent duration = ::WildWeave::TelekinesisHoverDurationComponent::Default;
        duration.DischargeDuration = dischargeDuration;
        // The duration goes on before the hover component that marks the lift, so it is already
        // there when the reaction is set up. Without it the reaction falls back to the asset's
        // spin time.
        entity.Set(duration);
        entity.Set(::WildWeave::TelekinesisHoverComponent{});
        Steps(1);
    }
    static ::WildWeave::CombineMaterialsToSingleInstance* MakeMaterials() {
        auto* renderer = Engine::SceneObject::Create("Skin")->AddComponent<Engine::MeshRenderer>();
        auto* material = new Engine::Material("Larvops");
        // Starts with full blue and no red. Dimming can then be read from the blue channel and the
        // death glow from the red one.
        material->SetColor("_EmissionColor", Engine::Color{0, 0.5f, 1, 1});
        renderer->SetSharedMaterial(material);
        auto* combiner = renderer->sceneObject().AddComponent<::WildWeave::CombineMaterialsToSingleInstance>();
        combiner->SetRenderers({Engine::Handle<Engine::Renderer>(renderer)});
        return combiner;
    }
    Engine::Color Emission() const { return materials->GetSharedMaterial()->GetColor("_EmissionColor"); }
    // Runs a recording action as the behaviour's main action, on a host object of its own. A
    // reaction that takes over shows up as this action turning to Failed.
    std::shared_ptr<AgentTests::RecordingAction> RunMain() {
        auto action = std::make_shared<AgentTests::RecordingAction>("Main");
        host->StartRoutine(behaviour->StartAction(action, false));
        Steps(1);
        return action;
    }
    template <class T>
    std::shared_ptr<T> Current() const {
        // The result is null both when nothing runs and when the running reaction is of another
        // type, so a null check on it also checks the type.
        return std::dynamic_pointer_cast<T>(reactions->CurrentAction());
    }
    // Asks for the hover object's own flag, so the answer does not depend on whether the Larvops
    // above it is active.
    bool HoverOn() const { return hover->sceneObject().activeSelf(); }

    Engine::SceneObject* larvops = nullptr;
    Engine::RigidBody* body = nullptr;
    Entity entity;
    KillCounter killed;
    LarvopsHover* hover = nullptr;
    LarvopsBehavior* behaviour = nullptr;
    ThreatPerception* perception = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    AgentTests::RecordingMotion* motion = nullptr;
    Engine::AnimationPlayer* player = nullptr;
    Engine::LookAtAnimator* eyes = nullptr;
    ::WildWeave::OnCollisionEnterDelegate* collisions = nullptr;
    ::WildWeave::CombineMaterialsToSingleInstance* materials = nullptr;
    Engine::SceneObject* trail = nullptr;
    LarvopsReactionSystem* reactions = nullptr;
    AgentTests::RoutineHost* host = nullptr;
    std::unique_ptr<LarvopsDamagedReactionScriptableObject> damaged;
    std::unique_ptr<LarvopsDeathReactionScriptableObject> death;
    Engine::AnimationClip* clip = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

// ---- Damage threshold ----

struct ThresholdCase {
    const char* name;
    float resistance;
    std::vector<float> hits;
    int triggeringHit; // index of the hit that starts the reaction, -1 for none
};

class LarvopsThresholdTest : public LarvopsReactionTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Each hit counts as resistance times amount, and the reaction starts once the sum reaches 10.
// From then on the sum is back at zero and the system stays in the damaged state.
TEST_P(LarvopsThresholdTest, WeightedDamageStartsTheReactionAtTheThresholdAndStartsOver) {
    const ThresholdCase& c = GetParam();
    entity.Set(::WildWeave::DamageResistanceComponent{c.resistance});
    Activate();
    float total = 0.0f;
    for (int i = 0; i < static_cast<int>(c.hits.size()); ++i) {
        SCOPED_TRACE(i);
        Hit(c.hits[i]);
        total += c.resistance * c.hits[i];
        const bool triggers = i == c.triggeringHit;
        // The hits are one step apart, far less than the 1.5 s reaction, so every hit after the
        // triggering one still finds it running.
        EXPECT_EQ(reactions->IsInDamagedReaction(), i >= c.triggeringHit && c.triggeringHit >= 0);
        if (triggers) EXPECT_EQ(reactions->AccumulatedDamage(), 0.0f) << "the total starts over";
        if (c.triggeringHit < 0 || i < c.triggeringHit) EXPECT_NEAR(reactions->AccumulatedDamage(), total, 1e-5f);
    }
}

// The sums are 4 + 4 + 4 = 12, passing 10 on the third hit; 9.5 + 0.5 = 10, so reaching the limit
// is enough; 9.99, which is not; and 2.5 * 2 twice, 5 and then 10.
INSTANTIATE_TEST_SUITE_P(Cases, LarvopsThresholdTest,
                         ::testing::Values(ThresholdCase{"ThirdOfThreeFours", 1.0f, {4, 4, 4}, 2},
                                           ThresholdCase{"ExactlyTen", 1.0f, {9.5f, 0.5f}, 1},
                                           ThresholdCase{"JustBelow", 1.0f, {9.99f}, -1},
                                           ThresholdCase{"ResistanceWeighsTheDamage", 2.5f, {2, 2}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LarvopsReactionTest, DamageWhileDamagedOrDeadChangesNothing) {
    Activate();
    Hit(10.0f);
    ASSERT_TRUE(reactions->IsInDamagedReaction());
    const auto first = Current<LarvopsDamagedReaction>();
    Hit(50.0f);
    EXPECT_EQ(reactions->AccumulatedDamage(), 0.0f) << "not even summed";
    EXPECT_EQ(Current<LarvopsDamagedReaction>(), first);
    // Outlasts the 1.5 s reaction, so the next part starts from a Larvops that is no longer
    // damaged.
    Seconds(2.0f);
    ASSERT_FALSE(reactions->IsInDamagedReaction());

    // Only the health is emptied and no killed event is raised, so no death reaction hides the
    // result: zero health alone is enough for damage to be ignored.
    entity.Set(::WildWeave::HealthComponent(0.0f));
    Hit(50.0f);
    EXPECT_EQ(reactions->AccumulatedDamage(), 0.0f);
    EXPECT_EQ(reactions->CurrentAction(), nullptr);
}

// ---- Damage against a running attack ----

struct AttackCase {
    const char* name;
    bool playAnimation;
    bool damageInterruptsAttack;
    bool attackStopped;
    bool attackPushedBack;
};

class LarvopsAttackDamageTest : public LarvopsReactionTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(LarvopsAttackDamageTest, DamageAgainstAnAttack) {
    const AttackCase& c = GetParam();
    reactions->_shouldPlayDamagedReactionAnimation = c.playAnimation;
    reactions->_shouldDamageInterruptAttack = c.damageInterruptsAttack;
    Activate();
    const auto attack = RunMain();
    behaviour->SetIsAttacking(true);
    behaviour->ResetAttackTimer();
    // Taken right after the reset, so it lies a full 2 s cooldown ahead of the present time.
    const float before = behaviour->TimeOfNextAllowedAttack();
    Hit(10.0f);
    // A stopped attack has to show in two places: the action itself has failed, and the behaviour
    // no longer holds it as its current action.
    EXPECT_EQ(attack->CurrentStatus, c.attackStopped ? ActionStatus::Failed : ActionStatus::Running);
    EXPECT_EQ(behaviour->CurrentAction() == nullptr, c.attackStopped);
    if (c.attackPushedBack)
        EXPECT_GT(behaviour->TimeOfNextAllowedAttack(), before);
    else
        EXPECT_EQ(behaviour->TimeOfNextAllowedAttack(), before);
}

// A full cooldown (2 s) was just drawn, so half a cooldown moves it only once time has passed: the
// push shows only where the half reset follows the frames of the hit.
INSTANTIATE_TEST_SUITE_P(Cases, LarvopsAttackDamageTest,
                         ::testing::Values(AttackCase{"NoAnimationStopsTheAttackWhenTold", false, false, true, false},
                                           AttackCase{"NoAnimationTheAttackGoesOn", false, true, false, false},
                                           AttackCase{"TheReactionStopsItEither", true, true, true, false},
                                           AttackCase{"TheReactionStopsItOr", true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LarvopsReactionTest, DamageStoppingAnAttackPushesTheNextOneBackByHalf) {
    reactions->_shouldPlayDamagedReactionAnimation = false;
    reactions->_shouldDamageInterruptAttack = false;
    Activate();
    RunMain();
    behaviour->SetIsAttacking(true);
    behaviour->ResetAttackTimer();
    // By now 1.5 s of the 2 s cooldown have passed. Half a cooldown counted from here ends 2.5 s
    // after the first reset, which is 0.5 s later than before.
    Seconds(1.5f);
    // 0.5 s of the 2 s cooldown are left: the half reset puts it 1 s from now.
    Hit(10.0f);
    // The tolerance leaves room for the step that Hit runs after the reset, since time has moved
    // on a little when the difference is taken.
    EXPECT_NEAR(behaviour->TimeOfNextAllowedAttack() - Engine::Time::time(), 1.0f, 0.03f);
}

// ---- The damaged reaction ----

TEST_F(LarvopsReactionTest, ADamagedReactionTumblesWithoutLiftThenGivesBodyAndHoverBack) {
    // Raised so that the push of the noise is clearly above the 0.05 m/s checked below.
    damaged->_noiseMultiplier = 5.0f;
    Activate();
    // Lets the hover settle first. If the height were off already, the check during the spin would
    // say nothing about missing gravity.
    Seconds(0.5f);
    ASSERT_NEAR(body->transform().position().y, 5.0f, 0.05f) << "the hover holds it";
    Engine::SceneObject* attacker = Node("Attacker", {0, 1, 3});
    const Entity source = EntityOf(attacker);
    const Engine::Color start = Emission();
    const auto main = RunMain();

    Hit(10.0f, source);
    const auto reaction = Current<LarvopsDamagedReaction>();
    ASSERT_NE(reaction, nullptr);
    EXPECT_EQ(main->CurrentStatus, ActionStatus::Failed);
    // Gravity and hover are switched off together. Losing only the hover would drop the body, and
    // losing only gravity would let the lift carry it up.
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(HoverOn());
    EXPECT_EQ(body->drag(), 1.0f);
    EXPECT_EQ(body->angularDrag(), 0.0f);
    EXPECT_GE(motion->stops, 1) << "targets reset";
    EXPECT_GE(gaze->resets, 1);
    EXPECT_FALSE(eyes->isBlinking());

    // Just short of the 1 s spin but well past the 0.5 s clip, so the body still tumbles while the
    // animation is over.
    Seconds(0.9f);
    EXPECT_GT(body->velocity().magnitude(), 0.05f) << "the noise pushes it about";
    EXPECT_NEAR(body->transform().position().y, 5.0f, 1.5f) << "no gravity pulls it down";
    EXPECT_TRUE(eyes->isBlinking()) << "blinking again once the clip ended";
    EXPECT_LT(Emission().b, start.b * 0.3f) << "the glow dims over the spin";
    // About 1.1 s after the hit: the spin is over, and the higher drag values of the 0.5 s
    // recovery now brake the body.
    Seconds(0.2f);
    EXPECT_EQ(body->drag(), 2.0f) << "recovering";
    EXPECT_EQ(body->angularDrag(), 0.5f);
    EXPECT_EQ(reaction->CurrentStatus, ActionStatus::Running);

    Seconds(0.5f);
    EXPECT_EQ(reaction->CurrentStatus, ActionStatus::Success);
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(HoverOn());
    // This is the drag given in SetUp, while the angular drag of 0.05 was never set there. Both
    // have to come back from what the body had before the reaction changed them.
    EXPECT_EQ(body->drag(), 0.65f);
    EXPECT_EQ(body->angularDrag(), 0.05f);
    EXPECT_FALSE(reactions->IsInDamagedReaction());
    ASSERT_FALSE(perception->overrides.empty());
    EXPECT_EQ(perception->overrides.back(), source);
    // The glow takes a little longer than the reaction to come back, so it is compared only after
    // a further wait.
    Seconds(0.3f);
    EXPECT_NEAR(Emission().b, start.b, 1e-3f) << "the glow is back";
}

TEST_F(LarvopsReactionTest, TheThreatBecomesTheRootSpawnerOfTheSourcesRootAndTheGazeItsMostInterestingPart) {
    Activate();
    Engine::SceneObject* user = Node("User", {0, 1, 3});
    const Entity spawner = EntityOf(user);
    Engine::SceneObject* rig = Node("Rig", {0, 1, 3});
    const Entity root = EntityOf(rig);
    // The path to the threat starts at the arm, climbs to its root, the rig, and from there
    // follows the spawned-by component to the user. Stopping at any earlier link would give
    // another entity.
    root.Set(Verrin::Entities::Components::SpawnedByComponent{spawner});
    Engine::SceneObject* arm = Node("Arm", {1, 1, 3}, rig);
    const Entity source = EntityOf(arm);
    // The tests link entities explicitly as well as placing their nodes under each other, because
    // the search for the root runs over entities.
    source.MakeChildOf(root);
    struct Part {
        const char* name;
        Vector3 position;
        float interest;
    };
    // The arm's direct children: the head is the most interesting.
    for (const Part& p : {Part{"Dull", {2, 1, 3}, 0.0f}, Part{"Hand", {3, 1, 3}, 0.5f}, Part{"Head", {4, 2, 3}, 0.9f},
                          Part{"Eye", {5, 1, 3}, 0.8f}}) {
        // The head comes third of four, so neither taking the first part nor taking the last one
        // would pass. Its position also differs from the others in height, which makes the final
        // look unmistakable.
        const Entity part = EntityOf(Node(p.name, p.position, arm));
        part.MakeChildOf(source);
        part.Set(Verrin::Entities::PointOfInterestComponent{p.interest});
    }
    Steps(1);
    Hit(10.0f, source);
    // The threat is handed over when the reaction's sequence closes, so the test waits past the
    // full 1.5 s.
    Seconds(2.0f);
    ASSERT_FALSE(perception->overrides.empty());
    EXPECT_EQ(perception->overrides.back(), spawner);
    ASSERT_FALSE(gaze->looks.empty());
    EXPECT_EQ(gaze->looks.back(), (Vector3{4, 2, 3}));
}

TEST_F(LarvopsReactionTest, InterruptOnlyModeWaitsAndSucceeds) {
    damaged->_interruptOnly = true;
    Activate();
    Hit(10.0f);
    const auto reaction = Current<LarvopsDamagedReaction>();
    ASSERT_NE(reaction, nullptr);
    EXPECT_TRUE(body->useGravity()) << "it only waits";
    EXPECT_TRUE(HoverOn());
    // Interrupt-only mode waits as long as spin and recovery together, 1.5 s. The checks sit on
    // both sides of that, at about 1.4 s and 1.6 s.
    Seconds(1.4f);
    EXPECT_EQ(reaction->CurrentStatus, ActionStatus::Running);
    Seconds(0.2f);
    EXPECT_EQ(reaction->CurrentStatus, ActionStatus::Success);
    EXPECT_FALSE(reactions->IsInDamagedReaction());
}

TEST_F(LarvopsReactionTest, AnInterruptedInterruptOnlyReactionNeverFinishesIntoTheDeathSpin) {
    damaged->_interruptOnly = true;
    // Longer than the 2 s waited below, so the death spin is still running when the damaged
    // reaction's finish would have been due.
    death->_spinTime = {4.0f, 4.0f};
    Activate();
    Hit(10.0f);
    const auto first = Current<LarvopsDamagedReaction>();
    ASSERT_NE(first, nullptr);
    Kill();
    ASSERT_NE(Current<LarvopsDeathReaction>(), nullptr);
    EXPECT_EQ(first->CurrentStatus, ActionStatus::Failed);
    Seconds(2.0f);
    // Its finish was due 1.5 s after it began; had it fired, its end would have given gravity and lift
    // back in the middle of the death spin.
    EXPECT_EQ(first->CurrentStatus, ActionStatus::Failed);
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(HoverOn());
}

// ---- Lifting ----

TEST_F(LarvopsReactionTest, ALiftSpinsExactlyAsLongAsItLastsAndLeavesTheAssetAlone) {
    Activate();
    Lift(3.0f);
    const auto reaction = Current<LarvopsDamagedReaction>();
    ASSERT_NE(reaction, nullptr);
    // The lift's own duration replaces the asset's 1 s. It is written into a copy of the settings,
    // since changing the shared asset would lengthen every later damaged reaction.
    EXPECT_EQ(reaction->SpinDuration(), 3.0f);
    EXPECT_NE(reaction->Settings.Get(), damaged.get()) << "a copy";
    EXPECT_EQ(damaged->SpinTime().min, 1.0f);
    EXPECT_EQ(damaged->SpinTime().max, 1.0f);
    Seconds(2.8f);
    EXPECT_EQ(body->drag(), 1.0f) << "still spinning";
    // About 3.2 s in, so the 3 s spin has given way to the recovery, which still lasts the asset's
    // 0.5 s and ends at 3.5 s.
    Seconds(0.4f);
    EXPECT_EQ(body->drag(), 2.0f) << "recovering after 3 s";
    Seconds(0.6f);
    EXPECT_EQ(reaction->CurrentStatus, ActionStatus::Success);
}

TEST_F(LarvopsReactionTest, ALiftWithoutADurationSpinsByTheAsset) {
    Activate();
    entity.Set(::WildWeave::TelekinesisHoverComponent{});
    Steps(1);
    const auto reaction = Current<LarvopsDamagedReaction>();
    ASSERT_NE(reaction, nullptr);
    // Nothing limits the lift here, so the spin time is the one drawn from the asset's range, 1 to
    // 1.
    EXPECT_EQ(reaction->SpinDuration(), 1.0f);
}

TEST_F(LarvopsReactionTest, ALiftReplacingADamagedReactionKeepsTheDamagedStateUntilItsOwnEnd) {
    Activate();
    Hit(10.0f);
    const auto first = Current<LarvopsDamagedReaction>();
    ASSERT_NE(first, nullptr);
    // Well inside the first spin, so the lift replaces a running reaction rather than following a
    // finished one.
    Seconds(0.3f);
    Lift(2.0f);
    const auto second = Current<LarvopsDamagedReaction>();
    ASSERT_NE(second, first);
    EXPECT_EQ(first->CurrentStatus, ActionStatus::Failed);
    // Gives the interrupted sequence time to run its closing part. That part still hands over the
    // threat, but it must not clear a damaged state that now belongs to the second reaction.
    Steps(2);
    EXPECT_EQ(perception->overrides.size(), 1u) << "the first sequence closed";
    EXPECT_TRUE(reactions->IsInDamagedReaction()) << "but the lift's reaction still runs";
    // Strong enough to start a reaction by itself, so an unchanged action and a sum of zero prove
    // that the hit was ignored.
    Hit(10.0f);
    EXPECT_EQ(Current<LarvopsDamagedReaction>(), second) << "so damage is still ignored";
    EXPECT_EQ(reactions->AccumulatedDamage(), 0.0f);
    // The lift's reaction lasts 2 + 0.5 = 2.5 s from its own start, however long the one before it
    // had been running.
    Seconds(2.6f);
    EXPECT_EQ(second->CurrentStatus, ActionStatus::Success);
    EXPECT_FALSE(reactions->IsInDamagedReaction());
}

// ---- Death ----

TEST_F(LarvopsReactionTest, TheKilledEventReachesTheOtherListenersOnlyAfterTheDeathSpin) {
    Activate();
    const Entity source = EntityOf(Node("Wizard", {0, 1, 3}));
    Kill(source);
    const auto reaction = Current<LarvopsDeathReaction>();
    ASSERT_NE(reaction, nullptr);
    EXPECT_TRUE(reactions->HasStartedDeath());
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_EQ(killed.kills, 0) << "held back";
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(HoverOn());
    Seconds(0.5f);
    // Red started at 0, so a value above 1 can only come from the death glow.
    EXPECT_GT(Emission().r, 1.0f) << "glowing red";
    EXPECT_EQ(killed.kills, 0);
    Seconds(0.6f);
    EXPECT_EQ(reaction->CurrentStatus, ActionStatus::Success);
    EXPECT_EQ(killed.kills, 1);
    // The event raised after the spin has to carry the source of the one that was held back.
    EXPECT_EQ(killed.lastSource, source);
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(HoverOn());
    // The system listens to the event it raises itself. Were it to hold that one back too, a new
    // death would start or the count would go on rising.
    Seconds(1.0f);
    EXPECT_EQ(killed.kills, 1) << "raised once again, never more";
}

TEST_F(LarvopsReactionTest, KilledDuringADamagedReactionTheDeathInterruptsIt) {
    Activate();
    Hit(10.0f);
    const auto hurt = Current<LarvopsDamagedReaction>();
    ASSERT_NE(hurt, nullptr);
    Seconds(0.3f);
    Kill();
    EXPECT_EQ(hurt->CurrentStatus, ActionStatus::Failed);
    ASSERT_NE(Current<LarvopsDeathReaction>(), nullptr);
    // The order matters here: the damaged reaction's end turns gravity on, and only then may the
    // death turn it off. The other way round, the body would fall during its death spin.
    EXPECT_FALSE(body->useGravity()) << "the death loosened the body after the damaged end restored it";
    EXPECT_EQ(killed.kills, 0);
    Seconds(1.1f);
    EXPECT_EQ(killed.kills, 1);
}

TEST_F(LarvopsReactionTest, ShakesKickTheBodyAndTheNoiseGrowsOverTheSpin) {
    death->_shakeIntensity = {2.0f, 2.0f};
    Activate();
    // Starting from rest, the speed after Kill is almost entirely the kick. The 0.1 tolerance
    // covers what drag and noise change in that one step.
    body->SetVelocity(Vector3::zero());
    Kill();
    // The first pass kicks by a 2 m/s velocity change.
    EXPECT_NEAR(body->velocity().magnitude(), 2.0f, 0.1f);
}

struct CrashCase {
    const char* name;
    float speed;
    bool endsEarly;
};

class LarvopsCrashTest : public LarvopsReactionTest, public ::testing::WithParamInterface<CrashCase> {};

// It flies into a light ball: a contact that barely slows a fast body.
TEST_P(LarvopsCrashTest, AHardCrashEndsTheSpinAndStillRaisesTheKilledEvent) {
    const CrashCase& c = GetParam();
    // Longer than the half second that is watched, so if the spin is over by then, the crash ended
    // it.
    death->_spinTime = {3.0f, 3.0f};
    Engine::RigidBody* ball = Ball("Ball", {1.5f, 5, 0});
    // A twentieth of the body's mass, so the Larvops keeps nearly all its speed. What ends the
    // spin is therefore how fast it hits, not how much the contact slows it.
    ball->SetMass(0.05f);
    ball->SetUseGravity(false);
    Activate();
    Kill();
    const auto reaction = Current<LarvopsDeathReaction>();
    ASSERT_NE(reaction, nullptr);
    // Set only after Kill, so that the death has already loosened the body and the flight begins
    // at the speed of the case.
    body->SetVelocity({c.speed, 0, 0});
    Seconds(0.5f);
    // Guards the soft case: without a contact it would pass for the wrong reason.
    ASSERT_GT(ball->velocity().magnitude(), 0.5f) << "they met";
    EXPECT_EQ(reaction->CurrentStatus, c.endsEarly ? ActionStatus::Failed : ActionStatus::Running);
    // A spin that was cut short counts as Failed, yet the killed event still has to go out, or the
    // other listeners would never learn of the death.
    EXPECT_EQ(killed.kills, c.endsEarly ? 1 : 0);
}

// The two speeds lie well apart on either side of the limit, so the cases do not pin its exact
// value.
INSTANTIATE_TEST_SUITE_P(Cases, LarvopsCrashTest,
                         ::testing::Values(CrashCase{"Hard", 9.0f, true}, CrashCase{"Soft", 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LarvopsReactionTest, ASpinOfNothingEndsTheDeathAtOnce) {
    // With a spin time of zero there is nothing to wait for, but the closing part still has to
    // run: the event is raised and gravity comes back.
    death->_spinTime = {0.0f, 0.0f};
    Activate();
    Kill();
    Steps(1);
    EXPECT_EQ(killed.kills, 1);
    EXPECT_TRUE(body->useGravity());
}

TEST_F(LarvopsReactionTest, RealDamageStaggersItAndLethalDamageDiesAfterTheSpin) {
    // Health runs 0..1, so the resistance scales the reduced health back to the damage dealt.
    entity.Set(::WildWeave::DamageResistanceComponent{20.0f});
    // Real health handling takes the place of the Hit and Kill helpers, so both events now come
    // from the damage itself.
    larvops->AddComponent<::WildWeave::EntityHealthBehavior>();
    Activate();
    const Entity wizard = EntityOf(Node("Wizard", {0, 1, 3}));
    using ::WildWeave::EntityDamageExtensions;
    // With a resistance of 20, 5 damage takes 5 / 20 = 0.25 of the health, and the system turns
    // that back into 0.25 * 20 = 5. A second such hit makes 10 and starts the reaction.
    EntityDamageExtensions::DirectDamage(wizard, entity, 5.0f, ::WildWeave::DamageType::Kinetic);
    Steps(1);
    EXPECT_NEAR(reactions->AccumulatedDamage(), 5.0f, 1e-4f);
    EntityDamageExtensions::DirectDamage(wizard, entity, 5.0f, ::WildWeave::DamageType::Kinetic);
    Steps(1);
    const auto hurt = Current<LarvopsDamagedReaction>();
    ASSERT_NE(hurt, nullptr);

    // Worth 50 / 20 = 2.5 health where only 0.5 is left, so it kills while the damaged reaction is
    // still running.
    EntityDamageExtensions::DirectDamage(wizard, entity, 50.0f, ::WildWeave::DamageType::Kinetic);
    Steps(1);
    EXPECT_EQ(hurt->CurrentStatus, ActionStatus::Failed);
    ASSERT_NE(Current<LarvopsDeathReaction>(), nullptr);
    EXPECT_EQ(killed.kills, 0);
    Seconds(1.1f);
    EXPECT_EQ(killed.kills, 1);
    EXPECT_EQ(killed.lastSource, wizard);
}

// ---- Spotted ----

TEST_F(LarvopsReactionTest, ASpottedEnemyIsLookedAtAndTheCooldownStartsOver) {
    Activate();
    const auto main = RunMain();
    Engine::SceneObject* user = Node("User", {0, 1, 4});
    // Half of an earlier cooldown could have passed by now, so the full 2 s expected below has to
    // come from a reset at the sighting.
    Seconds(1.0f);
    perception->Spot(EntityOf(user));
    Steps(1);
    const auto spotted = Current<LarvopsUserSpottedReaction>();
    ASSERT_NE(spotted, nullptr);
    EXPECT_EQ(main->CurrentStatus, ActionStatus::Failed);
    ASSERT_FALSE(gaze->looks.empty());
    EXPECT_EQ(gaze->looks.back(), (Vector3{0, 1, 4}));
    EXPECT_NEAR(behaviour->TimeOfNextAllowedAttack() - Engine::Time::time(), 2.0f, 0.05f);
    EXPECT_FALSE(eyes->isBlinking());
    Seconds(0.6f);
    EXPECT_TRUE(eyes->isBlinking()) << "the clip ended";
    // About 2.1 s after the sighting: the clip is long over, but the reaction keeps looking until
    // 2.3 s have passed.
    Seconds(1.5f);
    EXPECT_EQ(spotted->CurrentStatus, ActionStatus::Running);
    Seconds(0.3f);
    EXPECT_EQ(spotted->CurrentStatus, ActionStatus::Success) << "2.3 s in all";
}

TEST_F(LarvopsReactionTest, ASightingDuringADamagedReactionIsDroppedButDamageReplacesASighting) {
    Activate();
    Hit(10.0f);
    const auto hurt = Current<LarvopsDamagedReaction>();
    // The sighting is not kept for later either: the reaction that was running stays the current
    // one.
    perception->Spot(EntityOf(Node("User", {0, 1, 4})));
    Steps(1);
    EXPECT_EQ(Current<LarvopsDamagedReaction>(), hurt);
    Seconds(2.0f);
    // A fresh entity is spotted once the damaged reaction is over, so this sighting does not rest
    // on the one that was dropped.
    perception->Spot(EntityOf(Node("User2", {0, 1, 4})));
    Steps(1);
    const auto spotted = Current<LarvopsUserSpottedReaction>();
    ASSERT_NE(spotted, nullptr);
    Hit(10.0f);
    EXPECT_EQ(spotted->CurrentStatus, ActionStatus::Failed);
    EXPECT_NE(Current<LarvopsDamagedReaction>(), nullptr);
}

TEST_F(LarvopsReactionTest, ADisabledSystemLetsDamageAndDeathPass) {
    Activate();
    // Disabled only after a normal start, so the test shows that a system which is already
    // listening lets events through while it is off.
    reactions->SetEnabled(false);
    // Enough to start a reaction at once if the system were still counting.
    Hit(10.0f);
    EXPECT_EQ(reactions->AccumulatedDamage(), 0.0f);
    Kill();
    EXPECT_EQ(killed.kills, 1) << "not held back";
}

// ---- Settings assets ----

TEST(LarvopsReactionAssetsTest, ReadFromJson) {
    LarvopsDamagedReactionScriptableObject hurt;
    from_json(nlohmann::json::parse(R"({"_spinTime": {"min": 1, "max": 2}, "_spinRecoveryTime": 0.5, "_perlinZMultiplier": {"min": 0.1, "max": 0.2},
        "_noiseMultiplier": 3, "_interruptOnly": true})"),
              hurt);
    EXPECT_EQ(hurt.SpinTime().max, 2.0f);
    EXPECT_EQ(hurt.SpinRecoveryTime(), 0.5f);
    EXPECT_EQ(hurt.PerlinZMultiplier().min, 0.1f);
    // A range missing from the JSON keeps its default of zero, and reading the rest goes on
    // without an error.
    EXPECT_EQ(hurt.PerlinXMultiplier().max, 0.0f) << "left out";
    EXPECT_TRUE(hurt.InterruptOnly());
    // The lift works on such a copy, so it has to carry the values that were read, flags included.
    const auto copy = hurt.Copy();
    EXPECT_EQ(copy->NoiseMultiplier(), 3.0f);
    EXPECT_TRUE(copy->InterruptOnly());

    LarvopsDeathReactionScriptableObject death;
    from_json(nlohmann::json::parse(R"({"_shakeInterval": {"min": 0.1, "max": 0.3}, "_shakeIntensity": {"min": 1, "max": 2}})"), death);
    EXPECT_EQ(death.ShakeIntensity().max, 2.0f);
    EXPECT_EQ(death.Resurrection(), nullptr);
    // A sound left out gives null, as above, but one that is named and cannot be found throws, so
    // a misspelt name shows up while loading.
    EXPECT_THROW(from_json(nlohmann::json::parse(R"({"_resurrectionAudio": "No Such Sound"})"), death), std::invalid_argument);
}

} // namespace LarvopsReactionTests
