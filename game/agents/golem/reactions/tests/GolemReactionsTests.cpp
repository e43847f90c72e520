// The golem's reactions on a rolling golem (real articulation bodies and physics): waking once, the
// weighted stagger and what it ignores, the headless chicken's end and the wandering point it chases,
// and the waking pose handing its tweened bodies over to physics.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Color.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/golem/reactions/GolemDamagedReaction.h"
#include "game/agents/golem/reactions/GolemHeadlessChicken.h"
#include "game/agents/golem/reactions/GolemPlayerSpottedReaction.h"
#include "game/agents/golem/reactions/GolemReactionSystem.h"
#include "game/agents/golem/reactions/GolemWakeUpAnimation.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/steering/ContextSteering.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace GolemReactionsTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::AI::Actions::ActionStatus;
using namespace Verrin::WildWeave::Agents::Golem;

namespace {

// Records what the reactions ask of the attack gate.
class RecordingAttack : public Engine::SceneComponent, public Verrin::AI::Interfaces::IAttackingBehavior {
public:
    // Returns a plain flag that a test sets by hand, so a golem can be in the middle of an attack
    // without any attack running.
    bool IsAttacking() const override { return attacking; }
    void SetIsAttacking(bool value) override { attacking = value; }
    bool CanAttack() override { return !attacking; }
    // Keeps each increment in call order, so a test can check both the amount and that it was
    // added just once.
    void IncrementNextAttackTime(float increment) override { increments.push_back(increment); }
    void ResetAttackTimer() override {}
    void ResetAttackTimerByHalf() override {}
    bool attacking = false;
    std::vector<float> increments;
};

// Subscribed by address, so it must stay in place for as long as the entity can raise kill events;
// the fixture holds it as a member for that reason.
struct KillCounter {
    void OnKilled(::WildWeave::EntityKilledEvent&) { ++kills; }
    int kills = 0;
};

// Builds a golem by hand and leaves it inactive, with its parts bound in a container but not yet
// injected. A test may still change settings, entity components and bindings; Activate then
// injects the parts and switches the golem on.
class GolemReactionsTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        Verrin::Common::CustomPhysicsUpdate::OnInitialize();
        Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
        host = Engine::SceneObject::Create("Tree")->AddComponent<AgentTests::RoutineHost>();
        room = Node("Room");
        golem = Node("Golem", {0, 0.5f, 0}, room);
        // Kept inactive while its parts are added and wired, so that nothing starts with half its
        // references set.
        golem->SetActive(false);
        // A radius of 0.5 at height 0.5 puts the lowest point at y 0, which is the top of the
        // ground box: centre -0.5 plus half its height of 1.
        golem->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        wheel = golem->AddComponent<Engine::ArticulationBody>();
        wheel->SetMass(10.0f);
        wheel->SetAngularDamping(3.0f);
        wheel->SetLinearDamping(1.0f);
        entity = EntityOf(golem);
        entity.Set(::WildWeave::HealthComponent(1.0f));
        // With a resistance of 100, a hit of 0.3 weighs 30, which is enough to stagger at once.
        entity.Set(::WildWeave::DamageResistanceComponent{100.0f});
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&KillCounter::OnKilled>(entity, &killed);

        auto* steering = golem->AddComponent<Verrin::AI::SensorySystem::Steering::ContextSteering>();
        // An empty mask leaves the steering no layer to sense, so the ground and other objects do
        // not bend the golem's path.
        steering->_LayerMask = Engine::LayerMask(0);
        mover = golem->AddComponent<GolemMover>();
        mover->_wheel = wheel;
        mover->_contextSteering = steering;
        main = golem->AddComponent<Verrin::AI::Behavior::AgentBehavior>();
        attack = golem->AddComponent<RecordingAttack>();
        perception = golem->AddComponent<AgentTests::TestPerception>();
        gaze = golem->AddComponent<AgentTests::RecordingGaze>();
        materials = MakeMaterials();
        reactions = golem->AddComponent<GolemReactionSystem>();
        // Equal ends make the stagger last exactly one second, so the tests can time it.
        reactions->_damagedReactionIncapacitatedDuration = {1.0f, 1.0f};

        // Binds the very components created above, so what the reactions do can be read from the
        // fixture's pointers. No waking pose is bound here, so the reactions have to manage
        // without one; GolemWakeUpTest adds it.
        container = Engine::DI::DiContainer::Create();
        using namespace Verrin::AI::Interfaces;
        container->Bind<Entity>().FromInstance(entity);
        container->Bind<IBehavior>().WithId("Actions").FromInstance(static_cast<IBehavior*>(main));
        container->Bind<IMotion>().FromInstance(static_cast<IMotion*>(mover));
        container->Bind<IGaze>().FromInstance(static_cast<IGaze*>(gaze));
        container->Bind<IPerception>().FromInstance(static_cast<IPerception*>(perception));
        container->Bind<IAttackingBehavior>().FromInstance(static_cast<IAttackingBehavior*>(attack));
        container->Bind<::WildWeave::CombineMaterialsToSingleInstance>().FromInstance(materials);
    }
    void TearDown() override {
        // Tweens that are still running are dropped first, while the objects they change still
        // exist.
        Engine::TweenManager::Reset();
        SceneEntityFixture::TearDown();
    }

    // Injects the parts and wakes the golem's object.
    void Activate() {
        // Injection has to come before SetActive, because the components start once the object is
        // active and use their injected members from then on.
        container->Inject(*mover);
        container->Inject(*reactions);
        golem->SetActive(true);
        Steps(1);
    }
    // Adding a half rounds to the nearest whole step. With a step of 0.02 s, 1.4 s gives 70.5 and
    // so 70 steps, even when the division comes out slightly below 70.
    void Seconds(float s) { Steps(static_cast<int>(s / Engine::Time::fixedDeltaTime() + 0.5f)); }
    // Raises the damage event directly with no attacker and does not touch the health component
    // itself, so a test controls health and damage separately.
    void Hit(float reducedAmount) {
        entity.Event(::WildWeave::EntityHealthDamagedEvent{reducedAmount}).From(Entity::Null).Invoke();
    }
    static ::WildWeave::CombineMaterialsToSingleInstance* MakeMaterials() {
        auto* renderer = Engine::SceneObject::Create("Body")->AddComponent<Engine::MeshRenderer>();
        auto* material = new Engine::Material("Golem");
        // Blue starts at 1, so the tests can read Emission().b as a factor: below 1 the eyes are
        // dimmed, above 1 they flare.
        material->SetColor("_EmissionColor", Engine::Color{0, 0.5f, 1, 1});
        renderer->SetSharedMaterial(material);
        auto* combiner = renderer->sceneObject().AddComponent<::WildWeave::CombineMaterialsToSingleInstance>();
        combiner->SetRenderers({Engine::Handle<Engine::Renderer>(renderer)});
        return combiner;
    }
    Engine::Color Emission() const { return materials->GetSharedMaterial()->GetColor("_EmissionColor"); }
    // The main behaviour's current action, as a behaviour-tree task would start it.
    std::shared_ptr<AgentTests::RecordingAction> RunMain() {
        // The caller shares ownership of the action, so its status can still be read after a
        // reaction has pushed it out.
        auto action = std::make_shared<AgentTests::RecordingAction>("Main");
        host->StartRoutine(main->StartAction(action, false));
        return action;
    }

    Engine::SceneObject* room = nullptr;
    Engine::SceneObject* golem = nullptr;
    Engine::ArticulationBody* wheel = nullptr;
    Entity entity;
    KillCounter killed;
    GolemMover* mover = nullptr;
    Verrin::AI::Behavior::AgentBehavior* main = nullptr;
    RecordingAttack* attack = nullptr;
    AgentTests::TestPerception* perception = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    ::WildWeave::CombineMaterialsToSingleInstance* materials = nullptr;
    GolemReactionSystem* reactions = nullptr;
    AgentTests::RoutineHost* host = nullptr;
    // Held by the fixture so that derived fixtures can add bindings before Activate injects from
    // it.
    std::shared_ptr<Engine::DI::DiContainer> container;
};

// ---- Waking ----

TEST_F(GolemReactionsTest, TwoSpottedEnemiesWakeItOnceAndTheAttackWaitsUntilItIsAwake) {
    // The waits below add up to one timeline from the spotting: 1.4, 1.8, 2.8, 3.6 and 3.9 s. Each
    // check sits just before or after an event of the reaction, so changing one wait shifts all
    // the later checks.
    Activate();
    auto chase = RunMain();
    Steps(1);
    Engine::SceneObject* player = Node("Player", {0, 1, 5});
    const Entity playerEntity = EntityOf(player);

    // Both spottings arrive before the next step, so the second comes before the reaction has had
    // a step to run in.
    perception->Spot(playerEntity);
    perception->Spot(playerEntity);
    Steps(1);
    EXPECT_TRUE(reactions->HasWokenUp());
    EXPECT_EQ(chase->CurrentStatus, ActionStatus::Failed) << "the reaction took the main action away";
    auto waking = std::dynamic_pointer_cast<GolemPlayerSpottedReaction>(reactions->CurrentAction());
    ASSERT_NE(waking, nullptr);

    Seconds(1.4f);
    EXPECT_TRUE(gaze->looks.empty());
    Seconds(0.4f); // eyes flare at 1.5 s for 0.2 s
    // The flare is over by 1.7 s, and at 1.8 s the eyes still hold a blue well above their
    // starting value of 1.
    EXPECT_GT(Emission().b, 1.5f);
    Seconds(1.0f); // gaze at the player from 2.5 s
    ASSERT_EQ(gaze->looks.size(), 1u);
    EXPECT_EQ(gaze->looks[0], player->transform().position());
    Seconds(0.8f);
    EXPECT_TRUE(attack->increments.empty()) << "before 3.75 s";
    Seconds(0.3f);
    EXPECT_EQ(waking->CurrentStatus, ActionStatus::Success);
    EXPECT_EQ(attack->increments, std::vector<float>{4.0f});

    perception->Spot(playerEntity);
    // Five seconds is longer than the whole waking, so a second one would have finished and left
    // another increment and another look.
    Seconds(5.0f);
    EXPECT_EQ(attack->increments, std::vector<float>{4.0f}) << "a golem wakes once";
    EXPECT_EQ(gaze->looks.size(), 1u);
}

// ---- Stagger ----

struct DamageCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // Each hit counts as its reduced amount times this: 0.125 at a resistance of 120 adds 15.
    float resistance;
    std::vector<float> hits; // reduced amounts
    bool attacking;
    bool interruptAttack;
    float health;
    bool staggers;
    float accumulated; // when it does not stagger
};

class GolemDamageTest : public GolemReactionsTest, public ::testing::WithParamInterface<DamageCase> {};

// The case's values go in before Activate, so they are in place when the reactions start. The hits
// then all arrive without a step between them, and one step lets a stagger begin.
TEST_P(GolemDamageTest, StaggersWhenTheWeightedDamageReachesTheThreshold) {
    const DamageCase& c = GetParam();
    entity.Set(::WildWeave::DamageResistanceComponent{c.resistance});
    entity.Set(::WildWeave::HealthComponent(c.health));
    reactions->_shouldDamageInterruptAttack = c.interruptAttack;
    attack->attacking = c.attacking;
    Activate();
    for (float hit : c.hits) Hit(hit);
    Steps(1);
    EXPECT_EQ(reactions->IsInDamagedReaction(), c.staggers);
    // The flag and the running action are checked against the same expectation, so they cannot
    // drift apart.
    EXPECT_EQ(std::dynamic_pointer_cast<GolemDamagedReaction>(reactions->CurrentAction()) != nullptr, c.staggers);
    EXPECT_EQ(attack->increments, c.staggers ? std::vector<float>{5.0f} : std::vector<float>{});
    // Starting a stagger clears the sum, so the next one has to be earned from zero.
    EXPECT_FLOAT_EQ(reactions->AccumulatedDamage(), c.staggers ? 0.0f : c.accumulated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GolemDamageTest,
    ::testing::Values(
        DamageCase{"BelowTheThresholdAddsUp", 120.0f, {0.125f, 0.124f}, false, false, 1.0f, false, 29.88f},
        DamageCase{"ExactlyTheThresholdStaggers", 120.0f, {0.125f, 0.125f}, false, false, 1.0f, true, 0.0f},
        DamageCase{"ZeroResistanceNeverStaggers", 0.0f, {1.0f, 1.0f, 1.0f}, false, false, 1.0f, false, 0.0f},
        DamageCase{"ResistanceOneNeedsMoreThanOneHit", 1.0f, {0.25f}, false, false, 1.0f, false, 0.25f},
        DamageCase{"HighResistanceStaggersAtTheFirstHit", 200.0f, {0.25f}, false, false, 1.0f, true, 0.0f},
        DamageCase{"HitsDuringAnAttackAreNotCounted", 120.0f, {0.125f, 0.125f, 0.125f}, true, false, 1.0f, false, 0.0f},
        DamageCase{"AnAttackCanBeInterruptedWhenAllowed", 120.0f, {0.125f, 0.125f}, true, true, 1.0f, true, 0.0f},
        DamageCase{"ADeadGolemIgnoresHits", 120.0f, {0.5f}, false, false, 0.0f, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GolemReactionsTest, AStaggeredGolemStandsAndIgnoresFurtherHits) {
    Activate();
    Engine::SceneObject* target = Node("Target", {8, 0.5f, 0});
    // The target is far enough away that the golem is still rolling towards it when it is hit.
    mover->MoveToDestination(&target->transform());
    Seconds(1.5f);
    // The later comparison with half this speed means something only if the golem was really
    // moving.
    ASSERT_GT(mover->CurrentSpeed(), 0.5f);
    const int resetsBefore = gaze->resets;

    const float speedAtHit = mover->CurrentSpeed();
    // 0.3 at the fixture's resistance of 100 reaches the threshold in one hit.
    Hit(0.3f);
    Steps(1);
    ASSERT_TRUE(reactions->IsInDamagedReaction());
    EXPECT_EQ(gaze->resets, resetsBefore + 1);
    Hit(0.3f);
    EXPECT_FLOAT_EQ(reactions->AccumulatedDamage(), 0.0f) << "hits while staggered do not count";
    Seconds(0.25f); // the eyes dim
    // Compared with the starting blue of 1.
    EXPECT_LT(Emission().b, 1.0f);
    Seconds(0.6f);
    EXPECT_LT(mover->CurrentSpeed(), 0.5f * speedAtHit) << "no torque while staggered: it coasts to a stop";
    // The waits now add up to 1.15 s, just past the stagger's fixed second.
    Seconds(0.3f);
    EXPECT_FALSE(reactions->IsInDamagedReaction());
    EXPECT_FALSE(reactions->IsInAnReaction());
    // A single increment shows that the hit taken during the stagger did not start a second one.
    EXPECT_EQ(attack->increments, std::vector<float>{5.0f});
    Hit(0.3f);
    Steps(1);
    EXPECT_TRUE(reactions->IsInDamagedReaction()) << "a later hit staggers again";
}

// ---- Headless chicken ----

class GolemChickenTest : public GolemReactionsTest {
protected:
    // The settings are made before Activate. The length of the clip sets how long the chicken
    // lasts: 4000 samples at 1000 per second.
    void SetUp() override {
        GolemReactionsTest::SetUp();
        clip = Engine::AudioClip::Create("Mumbling", 4000, 1, 1000); // four seconds
        mumbling = new Verrin::Audio::AudioClipAsset("Mumbling");
        mumbling->_audioClip = clip;
        reactions->_headlessChicken = mumbling;
        reactions->_wanderDistance = 3.0f;
        reactions->_perlinXMultiplier = {0.7f, 0.3f};
        reactions->_perlinYMultiplier = {0.4f, 0.9f};
        // Certain by default; the test of the other outcome sets it to 0.
        reactions->_probabilityOfChickeness = 1.0f;
    }
    // Null when no action is running or when the current one is of another kind.
    std::shared_ptr<GolemHeadlessChicken> Chicken() const {
        return std::dynamic_pointer_cast<GolemHeadlessChicken>(reactions->CurrentAction());
    }
    // Searches the scene by name, so it also finds a target that the action itself no longer
    // refers to.
    static Engine::SceneObject* FindTarget() { return Engine::SceneObject::Find(GolemHeadlessChicken::TargetName); }

    Engine::AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* mumbling = nullptr;
};

TEST_F(GolemChickenTest, WithoutTheChanceItDiesAtOnce) {
    reactions->_probabilityOfChickeness = 0.0f;
    Activate();
    EXPECT_FALSE(reactions->CanBecomeHeadlessChicken());
    reactions->StartHeadlessChicken(true);
    // Checked before any step runs: the kill is raised inside the call itself.
    EXPECT_EQ(killed.kills, 1);
    EXPECT_FALSE(reactions->IsHeadlessChicken());
    Steps(1);
    EXPECT_EQ(reactions->CurrentAction(), nullptr);
}

TEST_F(GolemChickenTest, ChasesAWanderingPointUntilTheMumblingEndsThenCollapsesAndTheTargetIsGone) {
    Activate();
    ASSERT_TRUE(reactions->CanBecomeHeadlessChicken());
    reactions->StartHeadlessChicken(false);
    Steps(1);
    const auto chicken = Chicken();
    ASSERT_NE(chicken, nullptr);
    // Passes the other argument on purpose: if this call took effect, the golem would glance aside
    // and the wander would start later.
    reactions->StartHeadlessChicken(true);
    Steps(1);
    EXPECT_EQ(Chicken(), chicken) << "a second call does nothing";
    EXPECT_FLOAT_EQ(mover->MaxVelocity(), 4.5f);

    Seconds(1.4f);
    EXPECT_EQ(FindTarget(), nullptr) << "still in its pause";
    Seconds(0.2f);
    // Without a glance the wander starts right after the pause.
    Engine::SceneObject* target = FindTarget();
    ASSERT_NE(target, nullptr);
    // The target hangs under the golem's parent and not under the golem. As a child it would move
    // along with the golem, which could then never catch up with it.
    EXPECT_EQ(target->transform().parent(), &room->transform());
    EXPECT_TRUE(gaze->glances.empty());
    const Vector3 start = chicken->StartPosition();

    Vector3 farthest = start;
    // Ten samples over 2.5 s, all taken while the golem is still mumbling.
    for (int i = 0; i < 10; ++i) {
        Seconds(0.25f);
        const Vector3 offset = target->transform().position() - start;
        // The wander distance limits each axis on its own, so the point stays in a square of 3 to
        // each side of the start, and a corner may be farther away than 3. The small margin allows
        // for rounding.
        EXPECT_LE(std::abs(offset.x), 3.0f + 1e-4f);
        EXPECT_LE(std::abs(offset.z), 3.0f + 1e-4f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        // The farthest point reached is kept, because the golem may follow the target back towards
        // the start and be close to it at the end.
        if (Vector3::Distance(mover->CurrentPosition(), start) > Vector3::Distance(farthest, start)) farthest = mover->CurrentPosition();
    }
    EXPECT_GT(Vector3::Distance(farthest, start), 0.3f) << "the golem rolls after the point";
    EXPECT_EQ(killed.kills, 0);

    Seconds(1.7f); // 4 s of mumbling after the 1.5 s pause
    EXPECT_EQ(killed.kills, 1);
    EXPECT_EQ(chicken->CurrentStatus, ActionStatus::Success);
    // Allows one step after the collapse for the target's removal.
    Steps(1);
    EXPECT_EQ(FindTarget(), nullptr);
    EXPECT_EQ(chicken->WanderTarget(), nullptr);
    // The state outlasts the action: a golem that has collapsed still counts as a headless
    // chicken.
    EXPECT_TRUE(reactions->IsHeadlessChicken());
}

TEST_F(GolemChickenTest, LookingAroundGlancesAsideBeforeTheWander) {
    Activate();
    reactions->StartHeadlessChicken(true);
    // Just past the pause of 1.5 s, when the glance has begun but the wander has not.
    Seconds(1.6f);
    ASSERT_EQ(gaze->looks.size(), 1u);
    const Vector3 aside = gaze->looks[0] - Chicken()->StartPosition();
    // Both the glance's height and its length are left out of the angle, which compares directions
    // on the ground with where the eyes face; the length is checked separately.
    const float angle = Vector3::Angle(Vector3(aside.x, 0, aside.z), perception->GetEyeForward());
    EXPECT_NEAR(aside.magnitude(), 20.0f, 1e-3f);
    EXPECT_GE(angle, 45.0f - 1e-3f);
    EXPECT_LE(angle, 90.0f + 1e-3f);
    Seconds(1.6f); // 1.5 + 1.75 s at the soonest
    EXPECT_EQ(FindTarget(), nullptr);
    // Now 3.6 s after the start, against 3.25 s as the earliest moment for the wander.
    Seconds(0.4f);
    EXPECT_NE(FindTarget(), nullptr);
    EXPECT_EQ(gaze->looks.size(), 2u) << "then it looks at the wandering point";
}

TEST_F(GolemChickenTest, TheTargetGoesWithTheGolem) {
    Activate();
    reactions->StartHeadlessChicken(false);
    Seconds(2.0f);
    // A handle reads as null once its object is destroyed, whereas a plain pointer would be left
    // dangling and could not be checked.
    Engine::Handle<Engine::SceneObject> target(FindTarget());
    ASSERT_NE(target.Get(), nullptr);
    // The target is the room's child, so it does not vanish with the golem's hierarchy; the
    // reaction has to remove it.
    Engine::Object::Destroy(golem);
    Steps(2);
    EXPECT_EQ(target.Get(), nullptr);
    Seconds(4.0f); // the collapse timer fires on a golem that is gone
    EXPECT_EQ(killed.kills, 0);
}

TEST_F(GolemChickenTest, AMotionOtherThanTheGolemsMoverIsAnInvalidCast) {
    Activate();
    auto* other = golem->AddComponent<AgentTests::RecordingMotion>();
    // A container of its own, because the fixture's already binds IMotion to the real mover.
    auto parts = Engine::DI::DiContainer::Create();
    using namespace Verrin::AI::Interfaces;
    parts->Bind<IMotion>().FromInstance(static_cast<IMotion*>(other));
    parts->Bind<IGaze>().FromInstance(static_cast<IGaze*>(gaze));
    parts->Bind<IPerception>().FromInstance(static_cast<IPerception*>(perception));
    auto chicken = std::make_shared<GolemHeadlessChicken>();
    parts->Inject(*chicken);
    // The injection above accepts any IMotion; the cast to the golem's mover happens in Begin, so
    // that is where it throws.
    EXPECT_THROW(chicken->Begin(), Engine::InvalidCastException);
}

// ---- Waking pose ----

class GolemWakeUpTest : public GolemReactionsTest {
protected:
    void SetUp() override {
        GolemReactionsTest::SetUp();
        // Twelve bodies, as the pose names them: the wheel, then eleven parts on spherical joints.
        bodies.push_back(wheel);
        // The pose addresses bodies by index, up to 11, so all twelve are needed for every tween
        // to have something to move.
        for (int i = 1; i < 12; ++i) {
            Engine::SceneObject* part = Node("Part " + std::to_string(i), {0.05f * i, 0.9f, 0}, golem);
            part->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
            auto* body = part->AddComponent<Engine::ArticulationBody>();
            // A spherical joint leaves the part free to turn, which the test of re-enabling relies
            // on when it rotates one.
            body->SetJointType(Engine::ArticulationJointType::Spherical);
            body->SetMass(0.5f);
            bodies.push_back(body);
        }
        pose = golem->AddComponent<GolemWakeUpAnimation>();
        // Added in the same order as in bodies, so an index means the same part in both lists and
        // in DefaultPoses.
        for (Engine::ArticulationBody* body : bodies) pose->_ArticulationBodies.emplace_back(body);
        pose->_OnFinish.push_back(Engine::Action::FromLambda(this, [this] { ++finished; }));
        // Bound before Activate, so the reactions receive the pose when they are injected.
        container->Bind<GolemWakeUpAnimation>().FromInstance(pose);
    }
    // Hides the base version, which is not virtual, for the tests of this fixture. The pose is
    // injected first because the base call switches the golem on.
    void Activate() {
        container->Inject(*pose);
        GolemReactionsTest::Activate();
    }
    // True only when every body is in the given state, so AllEnabled(false) means that all are
    // off, not merely that some are.
    bool AllEnabled(bool enabled) const {
        for (Engine::ArticulationBody* body : bodies)
            if (body->enabled() != enabled) return false;
        return true;
    }

    std::vector<Engine::ArticulationBody*> bodies;
    GolemWakeUpAnimation* pose = nullptr;
    int finished = 0;
};

TEST_F(GolemWakeUpTest, AsleepItsEyesAreDimAndItsBodiesCannotBeSwitched) {
    Activate();
    const Engine::Color start = materials->GetEmissionStartColor();
    // From a starting blue of 1 this comes to 0.25.
    EXPECT_FLOAT_EQ(Emission().b, start.b * 0.25f);
    pose->SetBodiesEnabled(false);
    EXPECT_TRUE(AllEnabled(true)) << "before waking it does nothing";
}

TEST_F(GolemWakeUpTest, TweensThePoseOnceThenHandsTheBodiesToPhysics) {
    Activate();
    // Taken before the animation, because the root's rise is measured from where it stood asleep.
    const Vector3 rootBefore = golem->transform().localPosition();
    pose->AnimateWakeup();
    EXPECT_TRUE(AllEnabled(false));
    Seconds(0.5f);
    pose->AnimateWakeup(); // during: nothing
    // 1.5 s after the first call, the sequence has completed. Had the call in the middle started
    // another, the finish actions could run a second time, which the counts here and at the end
    // rule out.
    Seconds(1.0f);
    ASSERT_TRUE(AllEnabled(true));
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(pose->DefaultPoses().size(), 12u);
    // The checks read the recorded poses and not the live transforms, because physics has been
    // free to move the bodies since the recording.
    EXPECT_NEAR(pose->DefaultPoses()[0].position.y, rootBefore.y + 0.2f, 1e-3f) << "the root rose by endvalue1";
    EXPECT_LT(Vector3::Distance(pose->DefaultPoses()[5].position, pose->_chestPos), 1e-3f);
    EXPECT_LT(Vector3::Distance(pose->DefaultPoses()[10].position, pose->r_lowerarmPos), 1e-3f);
    // Rotations are compared by the angle between them, since different Euler angles or quaternion
    // signs can describe the same rotation.
    EXPECT_LT(Engine::Quaternion::Angle(pose->DefaultPoses()[7].rotation, Engine::Quaternion::Euler(pose->l_upperarmRot)), 0.1f);

    // Physics has it now: the raised golem settles back onto the ground.
    Seconds(1.0f);
    // The animation lifted the root by 0.2; ending less than 0.1 above the old height shows that
    // it came down again.
    EXPECT_LT(golem->transform().position().y, rootBefore.y + 0.1f);
    pose->AnimateWakeup(); // after: nothing
    // Long enough for a repeated animation to finish and be counted.
    Seconds(1.5f);
    EXPECT_TRUE(AllEnabled(true));
    EXPECT_EQ(finished, 1);
}

TEST_F(GolemWakeUpTest, ReEnablingPutsThePartsBackToTheirRecordedPose) {
    Activate();
    pose->AnimateWakeup();
    Seconds(1.5f);
    // Body 6 is one of the parts, not the wheel. The wheel sits on the pose's own object, whose
    // place is left alone when the bodies are enabled again.
    const LocalPose recorded = pose->DefaultPoses()[6];
    pose->SetBodiesEnabled(false);
    EXPECT_TRUE(AllEnabled(false));
    // Knocked about while switched off; its spherical joint takes the rotation back from the transform.
    bodies[6]->transform().SetLocalRotation(Engine::Quaternion::Euler(70, 20, 0));
    // Enabling first writes the recorded pose back, undoing the rotation above.
    pose->SetBodiesEnabled(true);
    EXPECT_TRUE(AllEnabled(true));
    // The half degree leaves room for what physics does to the part once it is switched on.
    EXPECT_LT(Engine::Quaternion::Angle(bodies[6]->transform().localRotation(), recorded.rotation), 0.5f);
}

TEST_F(GolemWakeUpTest, TheWakingReactionStartsThePose) {
    Activate();
    // The test never calls AnimateWakeup; the spotting has to reach the pose through the reaction
    // and its injected reference.
    perception->Spot(EntityOf(Node("Player", {0, 1, 5})));
    Steps(1);
    EXPECT_TRUE(pose->HasStartedAnimating());
    EXPECT_TRUE(AllEnabled(false));
    // Enough for the default pose timings, after which the bodies are back under physics.
    Seconds(2.0f);
    EXPECT_TRUE(AllEnabled(true));
}

} // namespace

} // namespace GolemReactionsTests
