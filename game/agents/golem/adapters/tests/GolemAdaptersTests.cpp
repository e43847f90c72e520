// The golem's adapters on real articulation bodies: pushes on a part collected per physics step and
// applied to the whole golem, the conduct sound, resizing (masses, floor contact, support forces,
// severables, consumption), zero gravity, the demolisher's one attack and mesh swap, and its template.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationFieldTables.h"
#include "engine/audio/AudioFieldTables.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFieldTables.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/golem/adapters/Demolisher.h"
#include "game/agents/golem/adapters/GolemAdaptersFieldTables.h"
#include "game/agents/golem/adapters/GolemPushRouting.h"
#include "game/agents/golem/adapters/GolemSizeHandler.h"
#include "game/agents/golem/adapters/GolemZeroGravityHandler.h"
#include "game/agents/golem/demolisher/DemolisherTickingBehavior.h"
#include "game/agents/golem/demolisher/DemolisherTickingFieldTables.h"
#include "game/agents/sever/SeverableArticulation.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/events/ScaleEntityEvent.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/explosive/ExplosiveTicker.h"
#include "packages/ai/steering/FieldTables.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/FieldTables.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace GolemAdaptersTests {

using Engine::ForceMode;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::WildWeave::Agents::Golem;

namespace {

// The two masses differ so that the checks can tell the root's mass from the whole golem's 40: an
// acceleration is expected to act on the root's 10 alone.
constexpr float RootMass = 10.0f;
constexpr float PartMass = 30.0f;

// A golem of two links floating free: the root with the route manager, a part with its own entity that
// routes its pushes to it.
class GolemAdaptersTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // Builds the golem the way the game wires it: the hand's entity is a child of the golem's, the
    // manager receives the golem's entity by injection, and the hand's router points to the
    // manager and the root link. The closing step lets everything start before a test pushes.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        golem = Node("Golem", {0, 5, 0});
        golem->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        root = Link(golem, RootMass);
        golemEntity = EntityOf(golem);
        // On the root's centre, so a push turns nothing and every link moves alike.
        Engine::SceneObject* hand = Node("Hand", {0, 5, 0}, golem);
        hand->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        handBody = Link(hand, PartMass);
        // A fixed joint makes both links share one velocity, which the push tests compare
        // directly.
        handBody->SetJointType(Engine::ArticulationJointType::Fixed);
        handEntity = EntityOf(hand);
        handEntity.MakeChildOf(golemEntity);
        manager = golem->AddComponent<GolemPushEventRouteManager>();
        auto container = Engine::DI::DiContainer::Create();
        // The manager asks for an Entity through the container, so the binding has to exist before
        // Inject is called.
        container->Bind<Entity>().FromInstance(golemEntity);
        container->Inject(*manager);
        part = hand->AddComponent<GolemRoutePushEventToParent>();
        part->_routeManager = manager;
        part->_parentArticulation = root;
        Steps(1);
    }
    void TearDown() override {
        // The pause is global state. A paused case that left it set would carry over into the
        // tests that follow.
        Verrin::Common::VerrinTime::SetPause(false);
        SceneEntityFixture::TearDown();
    }
    // Gravity and damping are off, so the pushes are the one source of momentum and the expected
    // velocities can be worked out by hand.
    static Engine::ArticulationBody* Link(Engine::SceneObject* o, float mass) {
        auto* body = o->AddComponent<Engine::ArticulationBody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        body->SetLinearDamping(0.0f);
        body->SetAngularDamping(0.0f);
        return body;
    }
    // Raises the push on the hand's entity, not the golem's, so a test passes only if the routing
    // carries it up to the manager.
    void Push(Vector3 force, ForceMode mode) const {
        ::WildWeave::EntityPushedEvent pushed{force, mode, std::nullopt};
        EntityEvents::Invoke(pushed, handEntity, Entity::Null);
    }
    static float Dt() { return Engine::Time::fixedDeltaTime(); }

    Engine::SceneObject* golem = nullptr;
    Engine::ArticulationBody* root = nullptr;
    Engine::ArticulationBody* handBody = nullptr;
    Entity golemEntity;
    Entity handEntity;
    GolemPushEventRouteManager* manager = nullptr;
    GolemRoutePushEventToParent* part = nullptr;
};

// Compares axis by axis, so a failure shows which component is off and a push leaking into another
// axis is noticed.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- Push routing

struct PushIn {
    Vector3 force;
    ForceMode mode;
};

// One row of the push table: the pushes made within a single step, the part's two multipliers, and
// what the manager should hold afterwards. Both expected vectors are checked, so a push collected
// under the wrong kind fails even when its size is right.
struct StepCase {
    const char* name;
    std::vector<PushIn> pushes;
    float usingMass;    // the part's multiplier for force and impulse
    float ignoringMass; // the part's multiplier for acceleration and velocity change
    bool paused;
    // Expected as multiples of 1 / fixed step where `perStep` is set.
    Vector3 acceleration;
    bool accelerationPerStep;
    Vector3 force;
    bool forcePerStep;
};

class GolemPushStepTest : public GolemAdaptersTest, public ::testing::WithParamInterface<StepCase> {};

// Checks a case in two stages: first what the manager has collected straight after the pushes,
// then the momentum the golem really gains once the physics steps have run.
TEST_P(GolemPushStepTest, CollectsTheStepsPushesAndMovesTheWholeGolemAfterIt) {
    const StepCase& c = GetParam();
    part->_forceMultiplierWhenUsingMass = c.usingMass;
    part->_forceMultiplierWhenIgnoringMass = c.ignoringMass;
    const float dt = Dt();
    // Set before the pushes, because the paused case expects instant pushes to be collected as
    // zero.
    Verrin::Common::VerrinTime::SetPause(c.paused);
    for (const PushIn& p : c.pushes) Push(p.force, p.mode);
    // Velocity changes and impulses are collected as a rate over one step. With a step of 0.02, an
    // impulse of 2 is held as a force of 100.
    const Vector3 acceleration = c.accelerationPerStep ? c.acceleration / dt : c.acceleration;
    const Vector3 force = c.forcePerStep ? c.force / dt : c.force;
    ExpectNear(manager->IgnoreMassForce(), acceleration, 1e-3f);
    ExpectNear(manager->MassForce(), force, 1e-3f);
    // A paused case ends here, as it only checks what was collected.
    if (c.paused) return;

    // Applied right after the next step, so it acts in the one after; then cleared.
    Steps(1);
    EXPECT_FALSE(manager->HasSetIgnoreForce());
    EXPECT_FALSE(manager->HasSetMassForce());
    // The push is handed to the body after the step has been simulated, so nothing has moved yet
    // even though the manager is already empty.
    ExpectNear(root->velocity(), Vector3::zero(), 1e-5f);
    // The first of these steps turns the push into velocity. The second would show a push that was
    // applied twice, since the expected momentum counts one step only.
    Steps(2);
    // The whole golem's momentum: the acceleration acts on the root link's mass, the force as it is.
    const Vector3 expected = (acceleration * RootMass + force) * dt;
    // The tolerance grows with the expected momentum, so large forces are not failed for rounding
    // while small ones are still checked closely.
    const float tolerance = 1e-3f + expected.magnitude() * 1e-3f;
    // For an acceleration of 5 the expected momentum is 50 times the step. Shared over a total
    // mass of 40, each link then moves at 1.25 times the step.
    ExpectNear(root->velocity() * RootMass + handBody->velocity() * PartMass, expected, tolerance);
    // Equal velocities show that the hand was not pushed ahead of the root.
    ExpectNear(root->velocity(), handBody->velocity(), tolerance);
}

// The rows pin down two rules. Pushes that ignore mass compete, and the strongest stays: of 2, 5
// and 1 the 5 is kept, and a tie keeps the first. Pushes that use mass add up: 100 on x and 50 on
// y are both held. With multipliers 3 and 0.5, a force of 100 becomes 300 and an acceleration of 4
// becomes 2. The row that sets an acceleration of 20 against a velocity change of 1 needs a fixed
// step shorter than 0.05, or the 20 would win.
INSTANTIATE_TEST_SUITE_P(
    Cases, GolemPushStepTest,
    ::testing::Values(
        StepCase{"TwoAccelerationsOnlyTheStronger", {{{2, 0, 0}, ForceMode::Acceleration}, {{0, 5, 0}, ForceMode::Acceleration}, {{1, 0, 0}, ForceMode::Acceleration}},
                 1, 1, false, {0, 5, 0}, false, {}, false},
        StepCase{"ExactlyTheKeptStrengthDoesNotReplace", {{{3, 0, 0}, ForceMode::Acceleration}, {{0, 0, 3}, ForceMode::Acceleration}},
                 1, 1, false, {3, 0, 0}, false, {}, false},
        StepCase{"TwoForcesAddUp", {{{100, 0, 0}, ForceMode::Force}, {{0, 50, 0}, ForceMode::Force}},
                 1, 1, false, {}, false, {100, 50, 0}, false},
        StepCase{"ImpulseIsAForceOverTheStep", {{{2, 0, 0}, ForceMode::Impulse}, {{0, 1, 0}, ForceMode::Impulse}},
                 1, 1, false, {}, false, {2, 1, 0}, true},
        // Compared as accelerations: the second, stronger velocity change wins over the kept first.
        StepCase{"StrongerVelocityChangeReplaces", {{{0.5f, 0, 0}, ForceMode::VelocityChange}, {{0, 0.8f, 0}, ForceMode::VelocityChange}},
                 1, 1, false, {0, 0.8f, 0}, true, {}, false},
        StepCase{"AccelerationWeakerThanAVelocityChangeOverTheStep", {{{1, 0, 0}, ForceMode::VelocityChange}, {{20, 0, 0}, ForceMode::Acceleration}},
                 1, 1, false, {1, 0, 0}, true, {}, false},
        StepCase{"BothKindsInOneStep", {{{4, 0, 0}, ForceMode::Acceleration}, {{0, 0, 200}, ForceMode::Force}},
                 1, 1, false, {4, 0, 0}, false, {0, 0, 200}, false},
        StepCase{"PartMultipliersByKind", {{{4, 0, 0}, ForceMode::Acceleration}, {{0, 0, 100}, ForceMode::Force}},
                 3, 0.5f, false, {2, 0, 0}, false, {0, 0, 300}, false},
        StepCase{"PausedInstantPushesAreZero", {{{1, 0, 0}, ForceMode::VelocityChange}, {{5, 0, 0}, ForceMode::Impulse}},
                 1, 1, true, {}, false, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each collecting method takes its own two modes and throws for others, including modes that the
// other method accepts.
TEST_F(GolemAdaptersTest, AForceModeOutsideTheCollectorsKindsIsAnErrorAndKeepsNothing) {
    EXPECT_TRUE(GolemRoutePushEventToParent::IsIgnoringMass(ForceMode::Acceleration));
    EXPECT_TRUE(GolemRoutePushEventToParent::IsIgnoringMass(ForceMode::VelocityChange));
    EXPECT_FALSE(GolemRoutePushEventToParent::IsIgnoringMass(ForceMode::Force));
    EXPECT_FALSE(GolemRoutePushEventToParent::IsIgnoringMass(ForceMode::Impulse));
    EXPECT_THROW(manager->ForceWithMass({1, 0, 0}, static_cast<ForceMode>(3)), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(manager->ForceWithMass({1, 0, 0}, ForceMode::Acceleration), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(manager->ForceWithIgnoreMass({1, 0, 0}, ForceMode::Force), Engine::ArgumentOutOfRangeException);
    // The throw has to come before anything is stored, otherwise a refused push would still move
    // the golem on the next step.
    EXPECT_FALSE(manager->HasSetMassForce());
    EXPECT_FALSE(manager->HasSetIgnoreForce());
}

// Covers the two ways a part can be cut off: its component is disabled, or its manager handle is
// empty. The second must simply do nothing.
TEST_F(GolemAdaptersTest, WithoutARouteManagerOrDisabledThePartRoutesNothing) {
    part->SetEnabled(false);
    Push({100, 0, 0}, ForceMode::Force);
    EXPECT_FALSE(manager->HasSetMassForce());
    // Enabled again first, so that the empty handle is the only reason left for the push to go
    // nowhere.
    part->SetEnabled(true);
    part->_routeManager = {};
    Push({100, 0, 0}, ForceMode::Force);
    EXPECT_FALSE(manager->HasSetMassForce());
}

// A disabled manager must leave the bodies alone however many steps pass, and must work normally
// after being enabled again.
TEST_F(GolemAdaptersTest, ADisabledManagerAppliesNothingAndResumesWhenEnabled) {
    manager->SetEnabled(false);
    Push({100, 0, 0}, ForceMode::Force);
    Steps(3);
    ExpectNear(root->velocity(), Vector3::zero(), 1e-5f);
    manager->SetEnabled(true);
    // Pushed afresh after enabling, so the test does not depend on what became of the push made
    // while the manager was off.
    Push({100, 0, 0}, ForceMode::Force);
    Steps(3);
    EXPECT_GT(root->velocity().x, 0.0f);
    // After the steps the manager must be empty again, which shows that the force was used up and
    // is not applied on every later step.
    EXPECT_FALSE(manager->HasSetMassForce());
}

// ---- Conduct sound

class GolemConductSoundTest : public GolemAdaptersTest {
protected:
    // Adds a sound to the manager with round limits, a threshold of 50 and a cooldown of 2
    // seconds, which the forces and waiting times in the tests are chosen around.
    void SetUp() override {
        GolemAdaptersTest::SetUp();
        clip = Engine::AudioClip::Create("thud", 1000, 1, 1000);
        asset = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        manager->_conductAudio = asset;
        manager->_conductAudioThreshold = 50.0f;
        manager->_conductAudioCooldown = 2.0f;
        using Spawned = Verrin::Entities::Spawning::EntitySpawnedEvent;
        // The sound is observed through the entity spawned for it. Only spawned entities with an
        // audio clip component are counted, so other spawns do not disturb the number.
        EntityEvents::SubscribeTo<Spawned>(Engine::Delegate<void(Spawned&, Entity, Entity)>::FromLambda(this, [this](Spawned&, Entity target, Entity) {
            if (target.Has<::WildWeave::AudioClipComponent>()) ++sounds;
        }));
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be gone before the fixture is, or a
        // later spawn would call into a destroyed object.
        EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        Engine::Object::DestroyImmediate(asset);
        GolemAdaptersTest::TearDown();
    }
    Engine::AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* asset = nullptr;
    int sounds = 0;
};

// Runs the threshold and health conditions over one golem. 49 and 50 stay silent and 51 sounds, so
// the limit itself does not count as above. The dead golem and the one without health get 100,
// well over the threshold, so only their health can explain the silence.
TEST_F(GolemConductSoundTest, PlaysOnlyStrictlyAboveTheThresholdForALivingGolem) {
    struct Case {
        const char* name;
        float force;
        float health; // < 0: no health component
        int sounds;
    };
    const Case cases[] = {
        {"Below", 49.0f, 1.0f, 0}, {"AtTheThreshold", 50.0f, 1.0f, 0}, {"Above", 51.0f, 1.0f, 1},
        {"Dead", 100.0f, 0.0f, 0}, {"NoHealth", 100.0f, -1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The golem is shared by the cases, so the health left by the previous one has to be
        // replaced or taken away.
        if (c.health >= 0.0f)
            golemEntity.Set(::WildWeave::HealthComponent(c.health));
        else
            golemEntity.Remove<::WildWeave::HealthComponent>();
        sounds = 0;
        Push({c.force, 0, 0}, ForceMode::Force);
        // The sound is decided when the collected force is applied, so one step must pass before
        // counting.
        Steps(1);
        EXPECT_EQ(sounds, c.sounds);
        // Past the cooldown of any sound before the next case.
        Steps(static_cast<int>(2.5f / Dt()));
    }
}

// Neither push of 30 passes the threshold of 50, but the sum of 60 does, so this shows that the
// total of the step is what is compared.
TEST_F(GolemConductSoundTest, TwoPushesAddUpOverTheThresholdAndTheCooldownHoldsTheNext) {
    golemEntity.Set(::WildWeave::HealthComponent(1.0f));
    Push({30, 0, 0}, ForceMode::Force);
    Push({30, 0, 0}, ForceMode::Force);
    Steps(1);
    EXPECT_EQ(sounds, 1);
    // Twice the threshold, so the cooldown is the only thing that can keep this push silent.
    Push({100, 0, 0}, ForceMode::Force);
    Steps(1);
    EXPECT_EQ(sounds, 1) << "within the cooldown";
    // Waits slightly longer than the 2 second cooldown. The cast drops a part of a step, which the
    // extra 0.1 second makes up for.
    Steps(static_cast<int>(2.1f / Dt()));
    Push({100, 0, 0}, ForceMode::Force);
    Steps(1);
    EXPECT_EQ(sounds, 2);
    // Pushes that ignore mass never sound.
    Steps(static_cast<int>(2.1f / Dt()));
    // The cooldown has run out and 1000 is far over the threshold, so the kind of push is the one
    // reason left for the silence.
    Push({1000, 0, 0}, ForceMode::Acceleration);
    Steps(1);
    EXPECT_EQ(sounds, 2);
}

// ---- Size

// A golem standing on its wheel: the root (with its entity), an upper body without an entity of its own,
// a severable hand with one, the support force on the upper body, and the anchor under the wheel.
class GolemSizeTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // Three different masses, so a body given another one's original mass shows up at once.
    static constexpr float WheelMass = 40.0f;
    static constexpr float UpperMass = 10.0f;
    static constexpr float HandMass = 2.0f;

    // Builds the golem with its wheel's centre at 0.5 and the anchor at 0, the lowest point of a
    // sphere of radius 0.5. The upper body is left without an entity on purpose, while the wheel
    // and the hand have one each.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        golem = Node("Golem", {0, 0.5f, 0});
        // Kept inactive while it is put together, so the handler starts only after its lists are
        // filled. Started earlier, it would find no bodies whose original mass it could record.
        golem->SetActive(false);
        golem->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        wheel = Body(golem, WheelMass);
        golemEntity = EntityOf(golem);
        Engine::SceneObject* upperObject = Node("Upper", {0, 1.25f, 0}, golem);
        upperObject->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 0.8f, 0.4f});
        upper = Body(upperObject, UpperMass);
        support = upperObject->AddComponent<::WildWeave::ArticulationConstantForce>();
        support->SetForce({0, 50, 0});
        Engine::SceneObject* handObject = Node("Hand", {0.5f, 1.25f, 0}, upperObject);
        handObject->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.4f, 0.2f});
        hand = Body(handObject, HandMass);
        const Entity handEntity = EntityOf(handObject);
        handEntity.MakeChildOf(golemEntity);
        handEntity.Set(::WildWeave::HealthComponent(1.0f));
        severable = handObject->AddComponent<Verrin::WildWeave::Agents::Sever::SeverableArticulation>();
        anchor = Node("Floor Anchor", {0, 0, 0}, golem);
        mover = golem->AddComponent<GolemMover>();
        mover->_wheel = wheel;
        handler = golem->AddComponent<GolemSizeHandler>();
        handler->_wheelFloorAnchor = &anchor->transform();
        // The upper body is listed although it has no entity, to check that its mass is left alone
        // and not taken from the wheel's record.
        handler->_articulationBodies = {wheel, upper, hand};
        handler->_severableArticulations = {severable};
        handler->_articulationConstantForces = {support};
        handler->_golemMover = mover;
        // Both ends lie above 1, so a support multiplier from the range is easy to tell from one
        // that follows the size.
        handler->_forceRange = {2.0f, 6.0f};
        golem->SetActive(true);
        // Lets the handler's Start run, which must record the original masses before the first
        // resize.
        Steps(1);
    }
    static Engine::ArticulationBody* Body(Engine::SceneObject* o, float mass) {
        auto* body = o->AddComponent<Engine::ArticulationBody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        // The body without a parent is the root of the articulation and has no joint. The others
        // are fixed to it, so the golem keeps its shape.
        if (o->transform().parent() != nullptr) body->SetJointType(Engine::ArticulationJointType::Fixed);
        return body;
    }
    // Sets the size multiplier and raises the scale event; answers whether it was consumed.
    bool Resize(float m) const {
        ::WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<::WildWeave::SizeConcept>(golemEntity)
            .Entity.Set(::WildWeave::MultiplierComponent(m));
        ::WildWeave::ScaleEntityEvent scale{m};
        // The handler takes the object's scale from the event and everything else from the size
        // concept, so both have to carry the same m.
        return EntityEvents::Invoke(scale, golemEntity, Entity::Null);
    }

    Engine::SceneObject* golem = nullptr;
    Engine::SceneObject* anchor = nullptr;
    Engine::ArticulationBody* wheel = nullptr;
    Engine::ArticulationBody* upper = nullptr;
    Engine::ArticulationBody* hand = nullptr;
    ::WildWeave::ArticulationConstantForce* support = nullptr;
    Verrin::WildWeave::Agents::Sever::SeverableArticulation* severable = nullptr;
    GolemMover* mover = nullptr;
    GolemSizeHandler* handler = nullptr;
    Entity golemEntity;
};

// Runs one golem through a chain of sizes without resetting it, so an error that builds up from
// one resize to the next would show in the later rows.
TEST_F(GolemSizeTest, EachResizeStartsFromTheOriginalsAndKeepsTheWheelOnTheFloor) {
    // One size with the support multiplier and the severable's state expected after it.
    struct Step {
        float m;
        float support;
        bool severableOn;
    };
    // Support below 1: the range (2 to 6) at 1 - m. Severables go off strictly above 3, for good.
    const Step steps[] = {{1.0f, 1.0f, true},  {2.0f, 2.0f, true},  {3.0f, 3.0f, true},  {0.5f, 4.0f, true},
                          {4.0f, 4.0f, false}, {0.25f, 5.0f, false}, {2.0f, 2.0f, false}, {1.0f, 1.0f, false}};
    // This second listener has order 0 and the handler order -99, so the handler comes first. If
    // it did not consume the event, the flag would be set.
    bool reachedLater = false;
    const auto later = Engine::Delegate<void(::WildWeave::ScaleEntityEvent&)>::FromLambda(
        this, [&reachedLater](::WildWeave::ScaleEntityEvent&) { reachedLater = true; });
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::Implement<::WildWeave::ScaleEntityEvent>(golemEntity, later, 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.m);
        // Measured anew for each size, so the check is about the anchor holding still through this
        // resize and not about movement from the steps between.
        const float floor = anchor->transform().position().y;
        EXPECT_TRUE(Resize(s.m));
        EXPECT_FALSE(reachedLater) << "consumed";
        EXPECT_NEAR(anchor->transform().position().y, floor, 1e-4f);
        EXPECT_EQ(golem->transform().localScale(), Vector3(s.m, s.m, s.m));
        EXPECT_TRUE(golem->activeSelf());
        EXPECT_NEAR(wheel->mass(), WheelMass / s.m, 1e-3f);
        EXPECT_NEAR(hand->mass(), HandMass / s.m, 1e-4f);
        // No entity of its own: the one above is the wheel's, with the wheel's original mass.
        EXPECT_EQ(upper->mass(), UpperMass);
        // At 0.5 the range of 2 to 6 is taken halfway, giving 4, and at 0.25 three quarters along,
        // giving 5. From 1 upwards the multiplier is the size itself.
        EXPECT_FLOAT_EQ(support->ForceMultiplier(), s.support);
        // Size 3 equals the default threshold and leaves the part on, while 4 turns it off. The
        // smaller sizes after that expect it to stay off.
        EXPECT_EQ(severable->enabled(), s.severableOn);
        EXPECT_EQ(mover->SidewaysForceMultiplier, s.m);
        EXPECT_EQ(mover->DistanceToFinishMultiplier, s.m);
        // Lets the physics run at the new size before the next change.
        Steps(2);
    }
    // Back at 1 after all of it: exactly the originals.
    EXPECT_EQ(wheel->mass(), WheelMass);
    // Compared exactly: each resize divides the recorded original, so rounding from the step at
    // size 3 cannot remain in the result.
    EXPECT_EQ(hand->mass(), HandMass);
}

// Repeats the resize with real gravity and a real floor, where a wrong height would make the golem
// sink into the ground or drop onto it.
TEST_F(GolemSizeTest, AGrownGolemStillStandsOnTheFloor) {
    // The box is 1 high and centred at -0.5, so its top lies at height 0, level with the anchor.
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // The fixture turns gravity off, and without it the golem would never rest on the ground.
    for (Engine::ArticulationBody* body : {wheel, upper, hand}) body->SetUseGravity(true);
    Steps(50);
    const float standing = golem->transform().position().y;
    EXPECT_NEAR(standing, 0.5f, 0.05f);
    Resize(2.0f);
    // The wheel's radius doubles from 0.5 to 1, so its centre has to rise to 1. This is checked
    // before any step, so it is the handler's lift and not the floor pushing the golem up.
    EXPECT_NEAR(golem->transform().position().y, 1.0f, 0.05f) << "lifted by what the anchor sank";
    Steps(50);
    // After 50 more steps the golem must still be at that height, neither thrown up by an overlap
    // nor fallen.
    EXPECT_NEAR(golem->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(anchor->transform().position().y, 0.0f, 0.05f);
}

TEST_F(GolemSizeTest, ASeveredHandIsLeftAloneAndARangeWithEqualEndsGivesItsMinimum) {
    severable->Sever();
    ASSERT_TRUE(severable->HasBeenSevered());
    // The state is recorded after severing, so the test asks only that the resize leaves it
    // unchanged, whatever severing itself does to it.
    const bool wasEnabled = severable->enabled();
    // Size 5 is above the threshold of 3 and would turn off a hand that is still attached.
    Resize(5.0f);
    EXPECT_EQ(severable->enabled(), wasEnabled);
    // With both ends at 3, any position in the range gives 3. The next line checks the border: at
    // exactly 1 the size counts, giving 1 and not the range's 3.
    EXPECT_FLOAT_EQ(GolemSizeHandler::SupportForceMultiplier(0.5f, {3.0f, 3.0f}), 3.0f);
    EXPECT_FLOAT_EQ(GolemSizeHandler::SupportForceMultiplier(1.0f, {3.0f, 7.0f}), 1.0f);
}

// ---- Zero gravity

TEST_F(GolemSizeTest, ZeroGravitySwitchesTheSupportForcesOffAndBack) {
    // The golem is already active, so the handler finds the entity and subscribes as it is added.
    // The list may be filled afterwards, because it is read only when an event arrives.
    auto* zeroGravity = golem->AddComponent<GolemZeroGravityHandler>();
    zeroGravity->_articulationConstantForces = {support};
    using Verrin::Entities::Components::ZeroGravityComponent;
    golemEntity.Add(ZeroGravityComponent{});
    // No physics step is needed between the change and the check, as the handler acts while the
    // component is being added or removed.
    EXPECT_FALSE(support->enabled());
    golemEntity.Remove<ZeroGravityComponent>();
    EXPECT_TRUE(support->enabled());
    // Disabled, the handler leaves them as they are.
    zeroGravity->SetEnabled(false);
    golemEntity.Add(ZeroGravityComponent{});
    EXPECT_TRUE(support->enabled());
}

// ---- Demolisher

TEST_F(GolemAdaptersTest, TheDemolisherAttacksOnceByStartingItsTicker) {
    // The behaviour finds the ticker on its own object without being given it, so both components
    // go on the same object.
    Engine::SceneObject* demolisher = Node("Demolisher");
    auto* ticker = demolisher->AddComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
    auto* behaviour = demolisher->AddComponent<DemolisherBehavior>();
    ASSERT_EQ(behaviour->Ticker(), ticker);
    EXPECT_TRUE(behaviour->CanAttack());
    behaviour->StartAttack();
    EXPECT_TRUE(behaviour->IsAttacking());
    // Either state is accepted: what matters is that the attack has set the ticker going, whether
    // it ticks already or is still queued.
    EXPECT_TRUE(ticker->HasQueuedTicking() || ticker->IsTicking());
    // The timers do not open the gate again.
    behaviour->ResetAttackTimer();
    behaviour->ResetAttackTimerByHalf();
    // Moving the next attack time far back would let an attack that merely waits for a timer
    // happen again. This one must stay closed once used.
    behaviour->IncrementNextAttackTime(-100.0f);
    EXPECT_FALSE(behaviour->CanAttack());
}

// The swap hides the starting meshes and shows the exploded ones. Calling it a second time must
// change nothing.
TEST_F(GolemAdaptersTest, RagdollSwapsTheMeshesOnlyOnce) {
    auto* ragdoller = Node("Demolisher")->AddComponent<DemolisherMeshRagdoller>();
    Engine::SceneObject* starting[3];
    Engine::SceneObject* exploded[3];
    for (int i = 0; i < 3; ++i) {
        starting[i] = Node("Starting " + std::to_string(i));
        exploded[i] = Node("Exploded " + std::to_string(i));
        // Hidden beforehand, so that being active after the swap can only come from the swap.
        exploded[i]->SetActive(false);
    }
    ragdoller->_startingChest = starting[0];
    ragdoller->_startingLeftArm = starting[1];
    ragdoller->_startingRightArm = starting[2];
    ragdoller->_explodedChest = exploded[0];
    ragdoller->_explodedLeftArm = exploded[1];
    ragdoller->_explodedRightArm = exploded[2];
    ragdoller->Ragdoll();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(starting[i]->activeSelf()) << i;
        EXPECT_TRUE(exploded[i]->activeSelf()) << i;
    }
    // One pair is put back by hand. If the second call swapped again, the starting chest would be
    // hidden and the exploded one shown, which the last two checks rule out.
    starting[0]->SetActive(true);
    exploded[0]->SetActive(false);
    ragdoller->Ragdoll();
    EXPECT_TRUE(starting[0]->activeSelf());
    EXPECT_FALSE(exploded[0]->activeSelf());
}

// ---- The demolisher's template

// The demolisher's template file read and made on a floor: the golem's body with the demolisher's
// parts, wired so that a push on a hand moves it, its attack starts its own ticker, and its meshes swap.
class DemolisherTemplateTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // Prepares everything the template needs before it is read: the field tables of the component
    // types it uses, and the assets it names. A failed ASSERT in here ends the setup, and the test
    // body is then not run.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Engine::RegisterPhysicsFieldTables();
        Engine::RegisterAnimationFieldTables();
        Verrin::Entities::RegisterEntitiesProxiesFieldTables();
        Verrin::AI::SensorySystem::Steering::RegisterSteeringFieldTables();
        RegisterGolemAdaptersFieldTables();
        Engine::RegisterRenderFieldTables();
        Engine::RegisterAudioFieldTables();
        Verrin::WildWeave::Variations::Demolisher::Code::RegisterDemolisherTickingFieldTables();
        // Stand-ins for the data assets the template names.
        auto* stone = new Engine::Material();
        // Registered under the name the template uses, since assets are looked up by that text
        // alone.
        Verrin::Common::AssetRegistry::Register("Demolisher Stone", *stone);
        for (const char* name : {"Demolisher Ticking Start", "Demolisher Ticking Finish", "Demolisher Attack Cry", "Demolisher Speed Up"})
            Verrin::Common::AssetRegistry::Register(name, *Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 1000, 1, 1000)));
        Engine::SceneReadOptions options;
        // Sends the reader's asset lookups to the registry filled above.
        options.findAsset = [](std::string_view id) { return Verrin::Common::AssetRegistry::Find(id); };
        // The template files are read from the source tree, so the test needs this variable set in
        // its environment.
        const char* source = std::getenv("WW_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        const std::filesystem::path folder = std::filesystem::path(source) / "assets/templates/spawned";
        // The two effects are loaded along with the demolisher, whose effect fields are expected
        // to be filled in by a later test.
        const Engine::TemplateLoadResult loaded = Engine::TemplateLibrary::LoadFiles(
            {folder / "demolisher-speed-up-effect.json", folder / "demolisher-charge-effect.json", folder / "demolisher.json"}, options);
        // Compares the complete list, so a file that fails to load or comes in a different order
        // is reported here together with the first load error.
        ASSERT_EQ(loaded.loaded, (std::vector<std::string>{"demolisher-speed-up-effect", "demolisher-charge-effect", "demolisher"}))
            << (loaded.errors.empty() ? std::string() : loaded.errors.front().ToString());
        // The top of the floor is at height 0, and the demolisher is placed a little above that.
        Box("Floor", {0, -0.5f, 0}, {30, 1, 30});
        demolisher = Engine::Instantiate(*Engine::TemplateLibrary::Find("demolisher"), {0, 0.36f, 0}, Engine::Quaternion::identity());
        ASSERT_NE(demolisher, nullptr);
    }
    void TearDown() override {
        // The registry is shared by the whole program, so its entries must not stay behind for
        // other tests.
        Verrin::Common::AssetRegistry::Clear();
        SceneEntityFixture::TearDown();
    }
    // Takes a path of child names below the demolisher, parted by slashes, and answers null if
    // there is no such child.
    Engine::SceneObject* Find(const char* path) const {
        Engine::Transform* found = demolisher->transform().Find(path);
        return found != nullptr ? &found->sceneObject() : nullptr;
    }
    Engine::SceneObject* demolisher = nullptr;
};

// Checks the wiring that comes from the template file and then uses it, because a field can be
// filled and still point to the wrong part.
TEST_F(DemolisherTemplateTest, AttacksWithItsOwnTickerMovesAsOneWhenAHandIsPushedAndSwapsItsMeshes) {
    auto* behaviour = demolisher->GetComponent<DemolisherBehavior>();
    auto* manager = demolisher->GetComponent<GolemPushEventRouteManager>();
    auto* size = demolisher->GetComponent<GolemSizeHandler>();
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(behaviour->Ticker(), demolisher->GetComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>());
    EXPECT_EQ(size->_articulationBodies.size(), 5u);
    EXPECT_EQ(size->_golemMover.Get(), demolisher->GetComponent<GolemMover>());
    Engine::SceneObject* leftHand = Find("Upper Body/Left Hand");
    ASSERT_NE(leftHand, nullptr);
    auto* route = leftHand->GetComponent<GolemRoutePushEventToParent>();
    ASSERT_NE(route, nullptr);
    // The hand's router must lead to this demolisher's own manager, or the push further down would
    // not move it.
    EXPECT_EQ(route->_routeManager.Get(), manager);
    // Lets the demolisher settle on the floor first, so that the distance measured is due to the
    // push.
    Steps(30);

    // Pushed sideways by a hand: the whole demolisher rolls away, not the hand alone.
    const float start = demolisher->transform().position().x;
    const Entity handEntity = EntityOf(leftHand);
    ::WildWeave::EntityPushedEvent pushed{{600, 0, 0}, ForceMode::Force, std::nullopt};
    // The manager clears its force after each step, so a lasting push has to be raised again for
    // every one.
    for (int i = 0; i < 10; ++i) {
        EntityEvents::Invoke(pushed, handEntity, Entity::Null);
        Steps(1);
    }
    // Gives the demolisher time to roll on after the last push before its position is compared.
    Steps(20);
    // Measured on the top object, so a hand that moved without the body would not satisfy it.
    EXPECT_GT(demolisher->transform().position().x - start, 0.1f);

    behaviour->StartAttack();
    EXPECT_TRUE(behaviour->Ticker()->HasQueuedTicking() || behaviour->Ticker()->IsTicking());
    EXPECT_FALSE(behaviour->CanAttack());

    auto* ragdoller = demolisher->GetComponent<DemolisherMeshRagdoller>();
    ASSERT_NE(ragdoller, nullptr);
    // The exploded mesh has to start out hidden, otherwise the checks after the swap would prove
    // nothing.
    ASSERT_FALSE(Find("Upper Body/Exploded Chest")->activeSelf());
    ragdoller->Ragdoll();
    for (const char* path : {"Upper Body/Chest", "Upper Body/Left Hand/Left Arm", "Upper Body/Right Hand/Right Arm"})
        EXPECT_FALSE(Find(path)->activeSelf()) << path;
    for (const char* path : {"Upper Body/Exploded Chest", "Upper Body/Left Hand/Exploded Left Arm", "Upper Body/Right Hand/Exploded Right Arm"})
        EXPECT_TRUE(Find(path)->activeSelf()) << path;
}

// Its countdown dress is wired to its own parts: the ticker, the mover, the bomb light, the tick source,
// the shared material of its four renderers (the chest's liquid has the shader clock), the head and
// hands to shake, its sounds and effects.
TEST_F(DemolisherTemplateTest, ItsCountdownDressIsWiredToItsOwnParts) {
    using Verrin::WildWeave::Variations::Demolisher::Code::DemolisherTickingBehavior;
    auto* ticking = demolisher->GetComponent<DemolisherTickingBehavior>();
    ASSERT_NE(ticking, nullptr);
    EXPECT_EQ(ticking->_explosiveTicker.Get(), demolisher->GetComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>());
    EXPECT_EQ(ticking->_mover.Get(), demolisher->GetComponent<GolemMover>());
    // The checks here compare with the components on this very object, so a reference into another
    // object or to the template itself would fail.
    EXPECT_EQ(ticking->_combinedMaterial.Get(), demolisher->GetComponent<::WildWeave::CombineMaterialsToSingleInstance>());
    EXPECT_EQ(ticking->_combinedMaterial->GetRenderers().size(), 4u);
    EXPECT_EQ(ticking->_audioSource.Get(), demolisher->GetComponent<Engine::AudioSource>());
    ASSERT_NE(ticking->_light.Get(), nullptr);
    EXPECT_EQ(&ticking->_light->sceneObject(), Find("Upper Body/Bomb Light"));
    EXPECT_EQ(ticking->_parentToSpawnSpeedEffect.Get(), &Find("Upper Body")->transform());
    std::vector<Engine::SceneObject*> shaken;
    // An empty handle becomes a null entry instead of being followed, so a missing part shows up
    // as a difference in the list below.
    for (const auto& body : ticking->_madness) shaken.push_back(body.Get() != nullptr ? &body->sceneObject() : nullptr);
    // The order counts as well: the head first, then the left hand and the right hand.
    EXPECT_EQ(shaken, (std::vector<Engine::SceneObject*>{Find("Upper Body/Head"), Find("Upper Body/Left Hand"), Find("Upper Body/Right Hand")}));
    for (const auto* sound : {&ticking->_tickingStart, &ticking->_tickingFinish, &ticking->_attackAudio, &ticking->_speedUpAudio})
        EXPECT_NE(sound->Get(), nullptr);
    EXPECT_TRUE(static_cast<bool>(ticking->_speedUpEffect));
    EXPECT_TRUE(static_cast<bool>(ticking->_chargeExplosionEffect));
    // These three values come from the template file, so a change to them there has to be made
    // here too.
    EXPECT_FLOAT_EQ(ticking->_timeWhenAttackAudio, 3.5f);
    EXPECT_FLOAT_EQ(ticking->_timeWhenSpeedUp, 2.5f);
    EXPECT_FLOAT_EQ(ticking->_targetSpeed, 10000.0f);
    // The list of shader clocks is read only after one step, which lets the ticking behaviour
    // start first.
    Steps(1);
    ASSERT_EQ(ticking->ResetShaderTimes().size(), 1u);
    EXPECT_EQ(&ticking->ResetShaderTimes().front()->sceneObject(), Find("Upper Body/Chest"));
}

} // namespace
} // namespace GolemAdaptersTests
