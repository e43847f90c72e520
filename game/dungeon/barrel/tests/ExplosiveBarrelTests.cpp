// The explosive barrel and the impact self-damage on real bodies and entities: the barrel's damage
// stages wired to its damage hook, the blast a frame after the kill, the pieces it leaves to the
// despawner, and the hits that make an object hurt itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/LayerMask.h"
#include "game/agents/ragdoll/DeathHooks.h"
#include "game/concepts/events/ExplosionCameraShakeEvent.h"
#include "game/concepts/events/ExplosionEvent.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/barrel/ExplosiveBarrel.h"
#include "game/dungeon/barrel/FieldTables.h"
#include "game/dungeon/barrel/SelfDamageCollision.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/entities/hierarchy/UserComponent.h"

namespace ExplosiveBarrelTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::WildWeave::TESSERA::DungeonObjectDespawner;
using namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel;
using namespace PhysicsEffectsTest;
using WildWeave::Testing::EntityEventRecorder;

namespace {

// What a test needs to reach in one built barrel. The pointers do not own their objects, and the
// barrel's own become invalid once the blast has destroyed it.
struct Barrel {
    ExplosiveBarrel* barrel = nullptr;
    Entity entity;
    SceneObject* intact = nullptr;
    std::vector<SceneObject*> stages;
    std::vector<SceneObject*> pieces;
};

// Builds barrels fully wired as a template would have them, and records the events the blast
// raises, so that tests can check both the scene objects and the events per entity.
class ExplosiveBarrelTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        // A fixed seed keeps the random stage picks, scatter and spin the same on each run.
        Engine::Random::InitState(11);
        // Must come before MakeBarrel, whose damage hook looks up DamagedSwitch by name.
        RegisterExplosiveBarrelFieldTables();
        despawner = std::make_unique<DungeonObjectDespawner>();
    }
    void TearDown() override {
        despawner.reset();
        PhysicsEffectsWorld::TearDown();
    }

    // A barrel under `parent` (an entity object, its parent entity) with an intact model, `stageCount` damage stages of
    // one object each, two broken pieces with rigid bodies, and the damage hook wired to DamagedSwitch.
    Barrel MakeBarrel(Vector3 position, SceneObject* parent, int stageCount = 3) {
        Barrel made;
        Thing thing = MakeThing("Barrel", position, BodyKind::Rigid, parent);
        SceneObject* o = thing.Object;
        // Kept inactive while it is put together, so that the barrel is enabled only by the last
        // SetActive, with its fields filled and its hook in place.
        o->SetActive(false);
        made.entity = thing.Entity;
        Entity root;
        // The entity hierarchy is set apart from the transform hierarchy. Without this link the
        // barrel would be its own root entity, and the pieces would not end up beside the room.
        if (Verrin::Entities::TryGetEntity(*parent, root)) made.entity.MakeChildOf(root);
        made.intact = SceneObject::Create("Intact", &o->transform());
        made.barrel = o->AddComponent<ExplosiveBarrel>();
        for (int i = 0; i < stageCount; ++i) {
            SceneObject* stage = SceneObject::Create("Stage " + std::to_string(i), &o->transform());
            // Stages start hidden, so an active one can only have been shown by DamagedSwitch.
            stage->SetActive(false);
            made.stages.push_back(stage);
            made.barrel->_damagedObjects.push_back(DamagedObject{{stage}});
        }
        for (int i = 0; i < 2; ++i) {
            SceneObject* piece = SceneObject::Create("Piece " + std::to_string(i), &o->transform());
            // One piece sits 0.2 m to each side, so the two 0.1 m boxes do not overlap.
            piece->transform().SetLocalPosition(Vector3(i == 0 ? -0.2f : 0.2f, 0, 0));
            piece->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
            piece->AddComponent<Engine::RigidBody>()->SetMass(25.0f);
            piece->SetActive(false);
            made.pieces.push_back(piece);
            made.barrel->_brokenParts.DamagedGameObjects.push_back(piece);
        }
        made.barrel->_unDamagedObject = made.intact;
        // Brings the default blast damage of 10000 down to 100 for the user, which tells the
        // user's damage apart from a crate's.
        made.barrel->_userDamageMultiplier = 0.01f;
        made.barrel->SetObjectDespawner(despawner.get());
        auto* hook = o->AddComponent<Verrin::WildWeave::Agents::OnDamaged>();
        // Bound by method name, the way stored template data does it, so this also exercises the
        // registered method.
        hook->_storedEvent.Add(*made.barrel, "DamagedSwitch");
        o->SetActive(true);
        return made;
    }
    // Has an entity but no body, and lies 5 m below the origin. It serves as the barrel's root
    // entity.
    Thing Room() { return MakeThing("Room", {0, -5, 0}, BodyKind::None); }

    std::unique_ptr<DungeonObjectDespawner> despawner;
    EntityEventRecorder<WildWeave::ExplosionEvent> explosions;
    EntityEventRecorder<WildWeave::ExplosionCameraShakeEvent> shakes;
    EntityEventRecorder<WildWeave::EntityFragmentedEvent> fragments;
    EntityEventRecorder<WildWeave::EntityDamagedEvent> damage;
    EntityEventRecorder<WildWeave::EntityPushedEvent> pushes;
};

// Lists the damage a target took, one entry per hit in recorded order. An empty list means it was
// never hit, so one comparison checks the number of hits and their amounts.
std::vector<float> Amounts(const EntityEventRecorder<WildWeave::EntityDamagedEvent>& recorder, Entity target) {
    std::vector<float> amounts;
    for (const auto& hit : recorder.On(target)) amounts.push_back(hit.InflictedDamage.Amount());
    return amounts;
}

} // namespace

TEST_F(ExplosiveBarrelTest, DamageShowsEveryStageOnceBeforeAnyRepeatsAndHidesTheIntactModel) {
    const Thing room = Room();
    Barrel b = MakeBarrel({0, 0, 0}, room.Object, 3);
    EXPECT_TRUE(b.intact->activeSelf());
    std::vector<SceneObject*> shown;
    // Six hits make two full rounds of three stages. At 0.01 each they take only 0.06 in all,
    // which keeps the barrel alive.
    for (int hit = 0; hit < 6; ++hit) {
        WildWeave::EntityDamageExtensions::DirectDamage(Entity::Null, b.entity, 0.01f, WildWeave::DamageType::Kinetic);
        EXPECT_FALSE(b.intact->activeSelf());
        const auto active = std::count_if(b.stages.begin(), b.stages.end(), [](SceneObject* s) { return s->activeSelf(); });
        // Has to stop the test on failure, because the next statement dereferences the search
        // result, which is the end iterator when no stage is active.
        ASSERT_EQ(active, 1) << "one stage at a time, after hit " << hit;
        shown.push_back(*std::find_if(b.stages.begin(), b.stages.end(), [](SceneObject* s) { return s->activeSelf(); }));
    }
    // Round 0 covers hits 0 to 2 and round 1 covers hits 3 to 5. A set of size 3 means that no
    // stage came twice within the round.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(std::set<SceneObject*>(shown.begin() + round * 3, shown.begin() + round * 3 + 3).size(), 3u)
            << "round " << round << " shows each stage once";
    // The sets cannot see a repeat across the seam, where the last stage of one round could open
    // the next.
    EXPECT_NE(shown[2], shown[3]) << "no stage twice in a row across rounds";
}

TEST_F(ExplosiveBarrelTest, KilledItExplodesOnTheNextFrameOnceAndLeavesItsFlyingPiecesToTheDespawner) {
    const Thing room = Room();
    Barrel b = MakeBarrel({0, 0, 0}, room.Object);
    const Vector3 p = b.barrel->transform().position();
    // One hit first, so that a damage stage is on show when the barrel dies and its hiding can be
    // checked.
    WildWeave::EntityDamageExtensions::DirectDamage(Entity::Null, b.entity, 0.01f, WildWeave::DamageType::Kinetic);

    WildWeave::HealthComponentExtensions::SetHealth(b.entity, 0.0f);
    EXPECT_EQ(explosions.Count(), 0u) << "not inside the killing event";
    EXPECT_FALSE(b.pieces[0]->activeSelf());
    // A second death before the blast does not make a second one.
    WildWeave::EntityKilledEventExtensions::KilledEvent(b.entity).Invoke();
    // Runs the one frame to which the blast was put off.
    Steps(1);

    ASSERT_EQ(explosions.Count(), 1u);
    EXPECT_EQ(explosions.Entries[0].Target, b.entity);
    // The event carries the exact barrel position. The scatter of up to 0.15 m applies to the
    // damage centre only.
    EXPECT_EQ(explosions.Entries[0].Event.ExplosionOrigin, p);
    // MakeBarrel leaves radius and force alone, so these are the component's defaults.
    EXPECT_FLOAT_EQ(explosions.Entries[0].Event.ExplosionRadius, 5.0f);
    EXPECT_FLOAT_EQ(explosions.Entries[0].Event.ExplosionForce, 500.0f);
    ASSERT_EQ(shakes.Count(), 1u);
    EXPECT_FLOAT_EQ(shakes.Entries[0].Event.ExplosionMultiplier, 1.0f);
    EXPECT_EQ(fragments.On(b.entity).size(), 1u);
    EXPECT_FALSE(b.intact->activeSelf());
    for (SceneObject* stage : b.stages) EXPECT_FALSE(stage->activeSelf());
    EXPECT_FALSE(b.barrel->sceneObject().GetComponent<Verrin::WildWeave::Agents::OnDamaged>()->enabled())
        << "no stage comes after the blast";
    for (SceneObject* piece : b.pieces) {
        SCOPED_TRACE(piece->name());
        EXPECT_TRUE(piece->activeSelf());
        // The room is the root entity, so the pieces become its siblings. Under the barrel they
        // would be destroyed along with it.
        EXPECT_EQ(piece->transform().parent(), room.Object->transform().parent()) << "beside the barrel's root entity";
        EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(piece));
        EXPECT_GT(piece->GetComponent<Engine::RigidBody>()->angularVelocity().magnitude(), 0.0f);
    }

    // Gone 0.1 s later; the pieces fly on.
    const Engine::Handle<SceneObject> barrelObject(&b.barrel->sceneObject());
    // The steps have to span the 0.1 s destroy delay. The handle reads null once the object is
    // gone, where a plain pointer would dangle; b.barrel must not be used from here on.
    Steps(8);
    EXPECT_EQ(barrelObject.Get(), nullptr);
    for (SceneObject* piece : b.pieces) {
        const Engine::RigidBody* body = piece->GetComponent<Engine::RigidBody>();
        // With the defaults each piece gets a force of 500 x 30 = 15000 and a radius of 30 x 5 =
        // 150 m, enough to send it upwards against gravity.
        EXPECT_GT(body->velocity().y, 1.0f) << piece->name() << " is blown up and away";
    }
    // The later frames brought no second blast, despite the two killed events.
    EXPECT_EQ(explosions.Count(), 1u);
}

TEST_F(ExplosiveBarrelTest, TheBlastHitsWhatIsInItsDamageRadiusScaledForTheUserAndPushesLessFartherAway) {
    const Thing room = Room();
    Barrel b = MakeBarrel({0, 0, 0}, room.Object);
    // The radius is 5 m. The edge crate stands at 4.5 m and the far one at 7 m, so a scatter of
    // 0.15 m cannot move either across the border. Both crates inside take the full 10000, as
    // damage does not fall off with distance, and the user takes 10000 x 0.01 = 100.
    const struct {
        const char* name;
        Vector3 at;
        bool user;
        std::vector<float> damage;
    } cases[] = {
        {"a crate near the barrel", {1.5f, 0, 0}, false, {10000.0f}},
        {"a crate at the edge of the blast", {0, 0, -4.5f}, false, {10000.0f}},
        {"the user, scaled by its multiplier", {0, 0, 3.0f}, true, {100.0f}},
        {"a crate beyond it", {-7.0f, 0, 0}, false, {}},
    };
    std::vector<Thing> things;
    for (const auto& c : cases) {
        things.push_back(MakeThing(c.name, c.at, BodyKind::Rigid));
        // This component is what makes the entity count as the user and brings in the user's
        // multiplier.
        if (c.user) things.back().Entity.Add(Verrin::Entities::Components::UserComponent{});
    }
    WildWeave::HealthComponentExtensions::SetHealth(b.entity, 0.0f);
    Steps(1);
    float pushNear = 0.0f, pushFar = 0.0f;
    for (std::size_t i = 0; i < things.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // An exact match of the lists also proves that the blast hit each thing no more than once.
        EXPECT_EQ(Amounts(damage, things[i].Entity), cases[i].damage);
        const auto got = pushes.On(things[i].Entity);
        // Indices 0 and 1 are the near and the edge crate, so the order of the cases matters. A
        // missing push counts as 0, which fails the checks below without reading an empty list.
        if (i == 0) pushNear = got.empty() ? 0.0f : got[0].Force.magnitude();
        if (i == 1) pushFar = got.empty() ? 0.0f : got[0].Force.magnitude();
    }
    EXPECT_GT(pushNear, pushFar);
    // Without this, an edge crate that was never pushed would pass as one pushed less.
    EXPECT_GT(pushFar, 0.0f);
}

namespace {

// Sets up boxes that fly at a floor at a known speed, so that the expected damage follows from
// speed and multiplier alone.
class SelfDamageTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        RegisterExplosiveBarrelFieldTables();
    }
    // An object (a 0.2 m box, gravity off) `gap` above a floor at x, with its self-damage.
    SelfDamageCollision* Dropper(float x, SceneObject* parent, Thing& made, float gap = 0.4f) {
        // The box is 0.2 m high, so a centre at 0.1 + gap puts its underside exactly gap above a
        // floor whose top is at y = 0.
        made = MakeThing("Dropper", {x, 0.1f + gap, 0}, BodyKind::Rigid, parent);
        return made.Object->AddComponent<SelfDamageCollision>();
    }
    // With gravity off, the box still has its launch speed when it lands.
    static void Launch(const Thing& thing, float speed) {
        thing.Object->GetComponent<Engine::RigidBody>()->SetVelocity({0, -speed, 0});
    }
    EntityEventRecorder<WildWeave::EntityDamagedEvent> damage;
};

constexpr int IgnoredLayer = 7;

} // namespace

TEST_F(SelfDamageTest, AnObjectHittingSomethingHurtsItselfByTheImpactSpeedUnlessTheHitDoesNotCount) {
    // The first two cases count: 4 x 1 = 4 and 3 x 2 = 6. Each later case changes one setting of
    // the first, so that setting alone must explain the missing damage. The slow one, at 0.04 m/s,
    // stays below the default minimum of 0.05.
    const struct {
        const char* name;
        float speed;
        float multiplier = 1.0f;
        bool floorIgnored = false;
        bool floorIsItsRoot = false;
        float settle = 0.6f; // seconds from waking to the launch
        std::vector<float> damage;
    } cases[] = {
        {"hits the floor at 4 m/s", 4.0f, 1.0f, false, false, 0.6f, {4.0f}},
        {"twice as sensitive", 3.0f, 2.0f, false, false, 0.6f, {6.0f}},
        {"too slow to count", 0.04f, 1.0f, false, false, 0.6f, {}},
        {"onto a floor on an unregistered layer", 4.0f, 1.0f, true, false, 0.6f, {}},
        {"onto another part of its own root entity", 4.0f, 1.0f, false, true, 0.6f, {}},
        {"while it still settles after waking", 4.0f, 1.0f, false, false, 0.0f, {}},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Floors are 1 m wide and 3 m apart, so no pair touches its neighbour.
        x += 3.0f;
        const Thing floor = MakeThing("Floor", {x, -0.1f, 0}, BodyKind::None, nullptr, c.floorIgnored ? IgnoredLayer : 0);
        floor.Object->GetComponent<Engine::BoxCollider>()->SetSize({1, 0.2f, 1});
        Thing dropper;
        // Placed to touch the floor a tenth of a second after the launch.
        SelfDamageCollision* self = Dropper(x, c.floorIsItsRoot ? floor.Object : nullptr, dropper, c.speed * 0.1f);
        if (c.floorIsItsRoot) dropper.Entity.MakeChildOf(floor.Entity);
        self->_damageMultiplier = c.multiplier;
        // The mask holds bits, not layer numbers: layer 7 is 1 << 7 = 128.
        self->_layersNotToRegister = Engine::LayerMask(1 << IgnoredLayer);
        // 0.6 s outlasts the 0.5 s block after waking. With 0 the loop does not run, and the box
        // lands about 0.1 s after waking, while the block still holds.
        for (int i = 0; i < static_cast<int>(c.settle / Engine::Time::fixedDeltaTime()); ++i) Steps(1);
        Launch(dropper, c.speed);
        Steps(10);
        const std::vector<float> got = Amounts(damage, dropper.Entity);
        // Stops on a mismatch, as the loop below indexes both lists together.
        ASSERT_EQ(got.size(), c.damage.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.damage[i], 0.05f);
        dropper.Object->SetActive(false);
        floor.Object->SetActive(false);
    }
}

TEST_F(SelfDamageTest, AfterAHitThatDamagedItNoHitCountsForHalfASecond) {
    const Thing floor = MakeThing("Floor", {0, -0.1f, 0}, BodyKind::None);
    floor.Object->GetComponent<Engine::BoxCollider>()->SetSize({2, 0.2f, 2});
    Thing dropper;
    Dropper(0.0f, nullptr, dropper);
    // Lets the block after waking run out, so that the first drop counts. Without gravity the box
    // stays where it is.
    Steps(30);
    // Lifting the box ends the contact, so that the next landing is a new collision. The moved
    // transform is synced to physics before the launch, which also overwrites any speed left from
    // the last impact.
    const auto dropAgain = [&] {
        dropper.Object->transform().SetPosition({0, 0.5f, 0});
        Engine::Physics::SyncTransforms();
        Launch(dropper, 4.0f);
        Steps(10);
    };
    dropAgain();
    ASSERT_EQ(Amounts(damage, dropper.Entity).size(), 1u);
    dropAgain(); // within 0.5 s of the first hit
    EXPECT_EQ(Amounts(damage, dropper.Entity).size(), 1u);
    // The drops are alike, so their hits are as far apart as their launches: 10 steps from first
    // to second, 40 from first to third. The ignored second hit does not restart the cooldown.
    Steps(20);
    dropAgain();
    EXPECT_EQ(Amounts(damage, dropper.Entity).size(), 2u) << "the cooldown has passed";
}

} // namespace ExplosiveBarrelTests
