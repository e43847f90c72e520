// The three ragdolls on real physics and entities: acting once, the delay on the global host, the
// fastest part's momentum handed to every part, what a dead part's entity becomes, and the drone's and
// the rigid-body chain's pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/ragdoll/MakeRagdoll.h"
#include "game/damage/collision/EntityCollisionDamage.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace MakeRagdollTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::MakeRagdollArticulation;
using Verrin::WildWeave::Agents::MakeRagdollDrone;
using Verrin::WildWeave::Agents::MakeRagdollRigidbody;
using Verrin::WildWeave::TESSERA::DungeonObjectDespawner;

namespace {

// Gives each test a creature below a level node, so that a ragdoll placed on the creature itself
// has a parent object as well. The despawner is owned here and handed to the ragdolls by pointer.
class RagdollTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        level = Node("Level");
        creature = Node("Creature", {0, 2, 0}, level);
    }
    // Fills the component's dependencies from a container that binds nothing but the fixture's
    // despawner. Components are injected by hand since the tests add them in code; this has to
    // happen before Ragdoll() is called on them.
    template <class T>
    T* Inject(T* component) {
        auto container = Engine::DI::DiContainer::Create();
        container->Bind<DungeonObjectDespawner>().FromInstance(&despawner);
        container->Inject(*component);
        return component;
    }
    // A free-floating articulated part (its own root) under the creature, moving at `velocity`.
    Engine::ArticulationBody* Part(const std::string& name, Vector3 position) {
        Engine::SceneObject* o = Node(name, position, creature);
        o->AddComponent<Engine::BoxCollider>();
        auto* body = o->AddComponent<Engine::ArticulationBody>();
        // Without gravity and damping a part keeps its velocity until something pushes it. With a
        // mass of 1, an impulse and the change of velocity it causes have the same number, which
        // the expected values below rely on.
        body->SetUseGravity(false);
        body->SetLinearDamping(0.0f);
        body->SetMass(1.0f);
        return body;
    }
    // Puts the ragdoll on a node of its own beside the parts, so its parent is the creature. Null
    // entries are passed on into the part list, which lets a test include a missing part.
    MakeRagdollArticulation* Ragdoll(float delay, std::vector<Engine::ArticulationBody*> parts) {
        Engine::SceneObject* o = Node("Ragdoll", {0, 2, 0}, creature);
        auto* ragdoll = Inject(o->AddComponent<MakeRagdollArticulation>());
        ragdoll->_ragdollDelay = delay;
        for (Engine::ArticulationBody* p : parts) ragdoll->_bodyParts.emplace_back(p);
        return ragdoll;
    }
    // Angle between two directions, from the arc cosine of the dot product of the unit vectors.
    // The clamp is needed because rounding can push the product just past 1, where acos gives NaN.
    // For perpendicular vectors the product is 0, acos gives 1.5708, and times 57.29578 that is
    // 90.
    static float Degrees(Vector3 a, Vector3 b) {
        const float c = Vector3::Dot(a.normalized(), b.normalized());
        return std::acos(std::fmin(1.0f, std::fmax(-1.0f, c))) * 57.29578f;
    }

    Engine::SceneObject* level = nullptr;
    Engine::SceneObject* creature = nullptr;
    DungeonObjectDespawner despawner;
};

} // namespace

TEST_F(RagdollTest, TheFastestVelocityIsTheFirstOfTheLargestAndSkipsMissingParts) {
    struct Case {
        const char* name;
        std::vector<Vector3> velocities;  // a zero-length vector stands for a missing entry
        Vector3 expected;
    };
    // NaN marks a missing entry, because a zero vector is a valid velocity of a part at rest. NaN
    // is unequal to itself, so the loop below recognises it with isnan and not by comparison.
    const Vector3 missing{NAN, NAN, NAN};
    const std::vector<Case> cases = {
        {"none moves", {{0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
        {"equal speeds: the first met", {{0, 0, 3}, {3, 0, 0}, {0, 3, 0}}, {0, 0, 3}},
        {"a strictly faster later part", {{0, 0, 3}, {0, 4, 0}}, {0, 4, 0}},
        {"missing entries skipped", {missing, {1, 0, 0}, missing}, {1, 0, 0}},
        {"no parts", {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Engine::Handle<Engine::ArticulationBody>> parts;
        float x = 0;
        for (const Vector3 v : c.velocities) parts.emplace_back(std::isnan(v.x) ? nullptr : Part("Part", {x += 2, 2, 0}));
        Steps(1);
        // Missing entries keep their place in the list, so index i means the same part in both
        // vectors. The velocities are set after the step and read with no step in between, so that
        // the simulation cannot change them before the comparison.
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (Engine::ArticulationBody* p = parts[i].Get()) p->SetVelocity(c.velocities[i]);
        const Vector3 fastest = MakeRagdollArticulation::FastestVelocity(parts);
        EXPECT_NEAR((fastest - c.expected).magnitude(), 0.0f, 1e-4f) << c.name;
    }
}

TEST_F(RagdollTest, EveryPartReceivesTheFastestPartsMomentumTurnedWithinTheRange) {
    struct Case {
        float minDegrees, maxDegrees;
    };
    // No turn at all, a free draw between 0 and 30 degrees, and a fixed turn of 60 degrees where
    // both ends of the range are equal.
    for (const Case c : {Case{0, 0}, Case{0, 30}, Case{60, 60}}) {
        Engine::ArticulationBody* slow = Part("Slow", {-1, 2, 0});
        Engine::ArticulationBody* fast = Part("Fast", {1, 2, 0});
        Engine::ArticulationBody* still = Part("Still", {3, 2, 0});
        // A delay of 0 makes the ragdoll act within the call to Ragdoll(). The null entry checks
        // that a missing part is passed over without cutting off the parts after it.
        MakeRagdollArticulation* ragdoll = Ragdoll(0.0f, {slow, fast, nullptr, still});
        ragdoll->_velocityMultiplier = 2.0f;
        ragdoll->_randomFinalRotation = {c.minDegrees, c.maxDegrees};
        Steps(1);
        // Speeds 1 and 3, while the third part is left at rest. The fastest velocity is (0, 3, 0),
        // and with the multiplier 2 each part is to gain a velocity of length 6, whatever it had
        // before.
        const Vector3 slowBefore{0, 0, 1}, fastBefore{0, 3, 0};
        slow->SetVelocity(slowBefore);
        fast->SetVelocity(fastBefore);
        ragdoll->Ragdoll();
        // The impulses show up in the velocities once the physics has taken a step.
        Steps(1);
        const std::string name = std::to_string(c.minDegrees) + ".." + std::to_string(c.maxDegrees);
        for (const auto& [part, before] : {std::pair{slow, slowBefore}, {fast, fastBefore}, {still, Vector3::zero()}}) {
            // The push is added to the existing motion, so the earlier velocity is taken off
            // first. Unturned, the slow part goes from (0, 0, 1) to (0, 6, 1) and gains (0, 6, 0).
            // A rotation keeps the length, so 6 holds for the turned cases too.
            const Vector3 gained = part->velocity() - before;
            EXPECT_NEAR(gained.magnitude(), 6.0f, 0.05f) << name << " " << part->sceneObject().name();
            // About a random axis the direction turns by at most the drawn angle.
            EXPECT_LE(Degrees(gained, fastBefore), c.maxDegrees + 1.0f) << name;
            // Without a turn the direction is known exactly, so the whole vector can be compared
            // and not just its length and angle.
            if (c.maxDegrees == 0.0f) EXPECT_NEAR((gained - fastBefore * 2.0f).magnitude(), 0.0f, 0.05f) << "unturned";
            EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(&part->sceneObject()));
            // Removed with the ragdoll before the next case, which places new parts at the same
            // positions where they could collide with the old ones.
            Engine::SceneObject::Destroy(&part->sceneObject());
        }
        Engine::SceneObject::Destroy(&ragdoll->sceneObject());
        Steps(1);
    }
}

TEST_F(RagdollTest, ADelayedRagdollActsOnceWhenTheDelayHasRunOut) {
    // The waiting is done by this global host and not by the ragdoll's own object, so it must
    // exist before Ragdoll() is called.
    Verrin::Common::CoroutineStarter::Initialize();
    Engine::ArticulationBody* part = Part("Arm", {1, 2, 0});
    MakeRagdollArticulation* ragdoll = Ragdoll(0.5f, {part});
    ragdoll->_randomFinalRotation = {0, 0};
    Steps(1);
    part->SetVelocity({0, 0, 2});
    ragdoll->Ragdoll();
    // The second call falls within the delay. It must not queue another run, and that works
    // because the ragdoll counts as done from the first call on, not from the moment it acts.
    ragdoll->Ragdoll();
    EXPECT_TRUE(ragdoll->HasRagdolled()) << "marked at once";
    // The first 10 steps must stay below the delay of 0.5 and all 30 must pass it, so one step has
    // to be worth between about 0.017 and 0.05. Changing the step length or the delay means
    // choosing these counts anew.
    Steps(10);
    EXPECT_FALSE(DungeonObjectDespawner::IsObjectMarked(&part->sceneObject())) << "still within the delay";
    Steps(20);
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(&part->sceneObject()));
    // The single part is also the fastest one, so it receives its own velocity again: 2 + 2 = 4. A
    // second run would have pushed it beyond 4.
    EXPECT_NEAR(part->velocity().z, 4.0f, 0.05f) << "one impulse of the part's own velocity, not two";
}

TEST_F(RagdollTest, ADelayedRagdollNeverActsWithoutTheHostOrOnceItIsGone) {
    struct Case {
        const char* name;
        bool host;
        bool destroyFirst;
    };
    // The case without a host has to come first, because nothing in the loop takes the host away
    // once the second case has created it.
    for (const Case c : {Case{"no host yet", false, false}, Case{"ragdoll destroyed in the delay", true, true}}) {
        if (c.host && !Verrin::Common::CoroutineStarter::IsInitialized()) Verrin::Common::CoroutineStarter::Initialize();
        Engine::ArticulationBody* part = Part("Arm", {1, 2, 0});
        MakeRagdollArticulation* ragdoll = Ragdoll(0.1f, {part});
        Steps(1);
        ragdoll->Ragdoll();
        // The wait runs on the host and so is not ended by the loss of this object alone; the
        // ragdoll has to be found gone when the delay is over. The part is left alive, so its mark
        // can tell whether anything was done.
        if (c.destroyFirst) Engine::SceneObject::Destroy(&ragdoll->sceneObject());
        Steps(20);
        EXPECT_FALSE(DungeonObjectDespawner::IsObjectMarked(&part->sceneObject())) << c.name;
        Engine::SceneObject::Destroy(&part->sceneObject());
    }
}

TEST_F(RagdollTest, ADeadPartsEntityLeavesTheCreatureAndBecomesADeadGrabbablePiece) {
    Engine::ArticulationBody* part = Part("Leg", {1, 2, 0});
    Engine::SceneObject& leg = part->sceneObject();
    Engine::SceneObject* hip = Node("Hip", {0.5f, 2, 0}, creature);
    // One level deeper than the ragdoll's parent, so the later parent check can tell a real move
    // from a part that was there all along. The true keeps the world position at (1, 2, 0).
    leg.transform().SetParent(&hip->transform(), true);
    auto* grabbable = leg.AddComponent<Verrin::Interaction::Interactables::Grabbable>();
    // The grabbable, the collision damage and the body are each put into the opposite of the state
    // expected afterwards, so a ragdoll that skipped one of them would be noticed.
    grabbable->SetEnabled(false);
    auto* collisionDamage = leg.AddComponent<::WildWeave::EntityCollisionDamage>();
    collisionDamage->SetDONotRunCode(true);
    part->SetEnabled(false);
    const Entity entity = EntityOf(&leg);
    entity.Set(::WildWeave::HealthComponent(0.7f));
    int killed = 0;
    using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
    auto onKilled = Engine::Delegate<void(::WildWeave::EntityKilledEvent&)>::FromLambda(this, [&](auto&) { ++killed; });
    // Counts deaths on the leg's own entity. Its health goes from 0.7 to 0 below and the count has
    // to stay 0, so the health must be emptied without raising the killed event.
    EntityEventListenerDelegateExtensions::SubscribeTo<::WildWeave::EntityKilledEvent>(entity, onKilled);
    MakeRagdollArticulation* ragdoll = Ragdoll(0.0f, {part});
    Steps(1);

    // No step follows before the checks: with no delay the whole change is done when this returns.
    // The leg has no velocity and no gravity, so its position can be compared exactly.
    ragdoll->Ragdoll();
    EXPECT_TRUE(part->enabled());
    EXPECT_EQ(leg.transform().parent(), &creature->transform()) << "out of the hip, under the ragdoll's parent";
    EXPECT_EQ(leg.transform().position(), (Vector3{1, 2, 0})) << "world pose kept";
    EXPECT_TRUE(grabbable->enabled());
    EXPECT_FALSE(collisionDamage->DONotRunCode());
    EXPECT_EQ(leg.layer(), MakeRagdollArticulation::RagdollLayer);
    ::WildWeave::HealthComponent health;
    ASSERT_TRUE(entity.TryGet(health));
    EXPECT_EQ(health.Current(), 0.0f);
    EXPECT_EQ(killed, 0) << "no second death";
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(&leg));
}

TEST_F(RagdollTest, OnlyAnEnabledHealthIsEmptied) {
    struct Case {
        const char* name;
        bool hasHealth;
        bool enabled;
        float expected;
    };
    // A disabled health keeps its 0.7. In the last row the expected value is not used, since there
    // is no component to read.
    for (const Case c : {Case{"enabled", true, true, 0.0f}, Case{"disabled", true, false, 0.7f}, Case{"none", false, false, 0.0f}}) {
        Engine::ArticulationBody* part = Part("Leg", {1, 2, 0});
        const Entity entity = EntityOf(&part->sceneObject());
        if (c.hasHealth) {
            entity.Set(::WildWeave::HealthComponent(0.7f));
            entity.SetEnabled<::WildWeave::HealthComponent>(c.enabled);
        }
        MakeRagdollArticulation* ragdoll = Ragdoll(0.0f, {part});
        Steps(1);
        ragdoll->Ragdoll();
        ::WildWeave::HealthComponent health;
        // The disabled case expects to find its component too, hence the extra true. For the part
        // without health the lookup must fail, as the ragdoll may empty a health but not create
        // one.
        EXPECT_EQ(entity.TryGet(health, true), c.hasHealth) << c.name << ": no health is added";
        if (c.hasHealth) EXPECT_EQ(health.Current(), c.expected) << c.name;
        Engine::SceneObject::Destroy(&part->sceneObject());
        Engine::SceneObject::Destroy(&ragdoll->sceneObject());
        Steps(1);
    }
}

TEST_F(RagdollTest, TheDeathSoundIsSpawnedByTheRagdollsEntityWhenSet) {
    using Spawned = Verrin::Entities::Spawning::EntitySpawnedEvent;
    using Verrin::Entities::Events::EntityEvents;
    std::vector<Entity> sounds;
    // This listens to spawns on all entities and not on a chosen one, because the sound's entity
    // does not exist yet. The target of the event is the entity that was spawned.
    EntityEvents::SubscribeTo<Spawned>(Engine::Delegate<void(Spawned&, Entity, Entity)>::FromLambda(
        this, [&](Spawned&, Entity target, Entity) { sounds.push_back(target); }));
    Engine::AudioClip* clip = Engine::AudioClip::Create("death", 1000, 1, 1000);
    auto* audio = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
    for (const bool withSound : {false, true}) {
        sounds.clear();
        // A new ragdoll for each pass, as one that has acted does nothing on a second call.
        MakeRagdollArticulation* ragdoll = Ragdoll(0.0f, {Part("Arm", {1, 2, 0})});
        const Entity ragdollEntity = EntityOf(ragdoll);
        if (withSound) ragdoll->_deathAudio = audio;
        Steps(1);
        ragdoll->Ragdoll();
        // The sound is spawned within the call, so no step is needed. An unset sound must lead to
        // no spawn at all.
        ASSERT_EQ(sounds.size(), withSound ? 1u : 0u);
        if (!withSound) continue;
        Verrin::Entities::Components::SpawnedByComponent by;
        ASSERT_TRUE(sounds[0].TryGet(by));
        EXPECT_EQ(by.Entity, ragdollEntity);
    }
    // The subscription is static and its lambda refers to the local vector, so it must not outlive
    // the test.
    EntityEvents::ClearListeners<Spawned>();
    Engine::Object::DestroyImmediate(audio);
}

TEST_F(RagdollTest, ADroneFallsApartIntoItsPieces) {
    Engine::SceneObject* drone = Node("Drone", {0, 3, 0}, creature);
    auto* main = drone->AddComponent<Engine::RigidBody>();
    Engine::SceneObject* top = Node("Top", {0, 3.5f, 0}, drone);
    // The starting states are the opposite of what is expected later: top and shard are inactive,
    // the lamp is active, and the wing's collider is off.
    top->SetActive(false);
    Engine::SceneObject* lamp = Node("Lamp", {0, 3, 0}, drone);
    Engine::SceneObject* shard = Node("Shard", {0.3f, 3, 0}, drone);
    shard->SetActive(false);
    Engine::SceneObject* wing = Node("Wing", {0.6f, 3, 0}, drone);
    auto* wingCollider = wing->AddComponent<Engine::BoxCollider>();
    wingCollider->SetEnabled(false);
    // Left without a collider on purpose. It still has to get its body and its mark, with one
    // error logged for it.
    Engine::SceneObject* bare = Node("Bare", {-0.6f, 3, 0}, drone);
    std::vector<std::string> errors;
    const auto listener = Engine::LogListener::FromLambda(this, [&](const Engine::LogEntry& e) {
        if (e.type == Engine::LogType::Error) errors.push_back(e.message);
    });
    Engine::Log::AddListener(listener);

    auto* ragdoll = Inject(drone->AddComponent<MakeRagdollDrone>());
    ragdoll->_topPart = top;
    // Null entries stand in these lists, once after and once before a real one, to show that they
    // are skipped.
    ragdoll->_disable = {lamp, nullptr};
    ragdoll->_brokenBodyParts = {nullptr, shard};
    ragdoll->_makePhysical = {wing, bare};
    ragdoll->_mainRigidbody = main;
    ragdoll->Ragdoll();
    // The repeated call has to change nothing; a second run would show as two bodies on a piece or
    // a second error about the same part.
    ragdoll->Ragdoll();
    // Removed before the first ASSERT, which leaves the test on failure and would otherwise keep a
    // listener registered that refers to the local error list.
    Engine::Log::RemoveListener(listener);

    EXPECT_TRUE(top->activeSelf());
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_TRUE(shard->activeSelf());
    // The ragdoll sits on the drone itself, so its parent is the creature, and that is where the
    // pieces go. The world position is kept, as the shard shows below.
    for (Engine::SceneObject* piece : {shard, wing, bare}) {
        EXPECT_EQ(piece->transform().parent(), &creature->transform()) << piece->name();
        EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(piece)) << piece->name();
    }
    EXPECT_EQ(shard->transform().position(), (Vector3{0.3f, 3, 0}));
    EXPECT_TRUE(wingCollider->enabled());
    for (Engine::SceneObject* piece : {wing, bare}) {
        std::vector<Engine::RigidBody*> bodies;
        piece->GetComponents(bodies);
        ASSERT_EQ(bodies.size(), 1u) << piece->name() << ": one body, even when called twice";
        EXPECT_EQ(bodies[0]->collisionDetectionMode(), Engine::CollisionDetectionMode::Continuous);
    }
    ASSERT_EQ(errors.size(), 1u) << "the part without a collider is a set-up error";
    EXPECT_NE(errors[0].find("Bare"), std::string::npos);
    EXPECT_FLOAT_EQ(main->drag(), MakeRagdollDrone::LinearDamping);
    EXPECT_FLOAT_EQ(main->angularDrag(), MakeRagdollDrone::AngularDamping);
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(top));
    // What is left of the drone is handed over as well, besides its pieces. The lamp is merely
    // switched off and gets no mark of its own.
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(drone));
    EXPECT_FALSE(DungeonObjectDespawner::IsObjectMarked(lamp));

    // The wing had no body before, so nothing but the one added by the ragdoll can make it fall
    // below its starting height of 3.
    Steps(10);
    EXPECT_LT(wing->transform().position().y, 3.0f) << "the made-physical part falls";
}

TEST_F(RagdollTest, ARigidBodyChainFallsLimpAndIsHandedOver) {
    Engine::RigidBody* upper = Ball("Upper", {0, 3, 0}, creature);
    Engine::RigidBody* lower = Ball("Lower", {0, 2, 0}, creature);
    // Kinematic bodies are not moved by gravity, so both hang still until the ragdoll lets them
    // go.
    upper->SetIsKinematic(true);
    lower->SetIsKinematic(true);
    // Here the ragdoll is on the creature itself and the bodies are its children.
    auto* ragdoll = Inject(creature->AddComponent<MakeRagdollRigidbody>());
    ragdoll->_bodyParts = {upper, nullptr, lower};
    Steps(1);
    ragdoll->Ragdoll();
    for (Engine::RigidBody* body : {upper, lower}) {
        // Checked on both sides of the null entry, so a loop that stopped at the missing body
        // would fail on the lower one.
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(&body->sceneObject()));
    }
    Steps(10);
    EXPECT_LT(upper->transform().position().y, 3.0f);

    // Once ragdolled, a body made kinematic again stays so.
    upper->SetIsKinematic(true);
    ragdoll->Ragdoll();
    EXPECT_TRUE(upper->isKinematic());
}

} // namespace MakeRagdollTests
