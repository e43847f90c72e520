// Hard impacts of a flying body and damage zones, on real colliders in a stepped frame loop.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/damage/collision/EntityCollisionDamage.h"
#include "game/damage/collision/EntityDamageZone.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/Entities.h"

namespace CollisionDamageTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using namespace WildWeave;
using namespace PhysicsEffectsTest;

namespace {

// Flies one body at walls and records the damage it raises. The flyer waits at z = -10 between
// flights while walls stand at x = 1 on rows of z, so a flight meets the wall of its own row.
// MakeFlyer has to come before Fly, which uses the body it made.
class CollisionDamageTest : public PhysicsEffectsWorld {
protected:
    // The flying body with its collision damage, at rest far from everything.
    void MakeFlyer(float multiplier = 3.0f, BodyKind kind = BodyKind::Rigid) {
        flyer = MakeThing("Boulder", {0, 0, -10}, kind);
        damage = flyer.Object->AddComponent<EntityCollisionDamage>();
        damage->SetDamageMultiplier(multiplier);
    }
    // Sends the flyer along +x at `speed` into what stands at x = 1 on row z, for `frames` steps.
    void Fly(float speed, float z = 0.0f, int frames = 20) {
        // The start is 0.5 m short of the wall's centre. The wall is 0.2 m thick, so its near face
        // is at x = 0.9 and the run before the impact is short.
        flyer.Object->transform().SetPosition({0.5f, 0, z});
        flyer.Body().SetVelocity({speed, 0, 0});
        // Spin left over from an earlier hit would turn the body on its next run and change the
        // impact.
        flyer.Body().SetAngularVelocity(Vector3::zero());
        Engine::Physics::SyncTransforms();
        Steps(frames);
        // Out of the way again.
        flyer.Object->transform().SetPosition({0, 0, -10});
        // Without this the body would keep drifting while a test steps on, for instance during a
        // wait between two flights.
        flyer.Body().SetVelocity(Vector3::zero());
        Engine::Physics::SyncTransforms();
    }
    // A 0.2 m wall at x = 1 on row z.
    static Engine::SceneObject* Wall(float z = 0.0f, int layer = 0, bool withEntity = true) {
        // The bare wall below gets a collider but no entity: something solid to strike, with
        // nobody to hurt.
        if (withEntity) return MakeThing("Wall", {1, 0, z}, BodyKind::None, nullptr, layer).Object;
        Engine::SceneObject* o = Engine::SceneObject::Create("Bare Wall");
        o->SetLayer(layer);
        o->transform().SetPosition({1, 0, z});
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        Engine::Physics::SyncTransforms();
        return o;
    }
    static Entity EntityOf(Engine::SceneObject* o) {
        Entity e;
        Verrin::Entities::TryGetEntity(*o, e);
        return e;
    }

    Thing flyer;
    EntityCollisionDamage* damage = nullptr;
    Testing::EntityEventRecorder<EntityDamagedEvent> damaged;
};

TEST_F(CollisionDamageTest, AHardHitDealsKineticDamageOfTheImpactSpeed) {
    for (BodyKind kind : {BodyKind::Rigid, BodyKind::Articulated}) {
        SCOPED_TRACE(ToString(kind));
        // Both kinds run in one test, so the world is rebuilt by hand. gtest has already called
        // SetUp and calls TearDown at the end; this order keeps the calls paired. The recorder
        // outlives the rebuild and needs its own clear.
        TearDown();
        SetUp();
        damaged.Entries.clear();
        MakeFlyer(3.0f, kind);
        const Entity wall = EntityOf(Wall());
        Steps(30); // past the first half second
        Fly(2.0f);
        ASSERT_EQ(damaged.Count(), 1u);
        EXPECT_EQ(damaged.Entries[0].Target, wall);
        EXPECT_EQ(damaged.Entries[0].Source, flyer.Entity);
        // The multiplier of 3 times the impact speed of 2 gives 6, with a small tolerance for the
        // simulated speed.
        EXPECT_NEAR(damaged.Entries[0].Event.InflictedDamage.Amount(), 6.0f, 0.05f);
        EXPECT_EQ(damaged.Entries[0].Event.InflictedDamage.Type, DamageType::Kinetic);
    }
}

TEST_F(CollisionDamageTest, HitsThatDoNotQualifyDealNothing) {
    enum class Case { Layer12, Layer21, ExactlyMinimumSpeed, SwitchedOff, TooSoonAfterCreation };
    for (Case c : {Case::Layer12, Case::Layer21, Case::ExactlyMinimumSpeed, Case::SwitchedOff, Case::TooSoonAfterCreation}) {
        SCOPED_TRACE(static_cast<int>(c));
        TearDown();
        SetUp();
        MakeFlyer();
        Wall(0, c == Case::Layer12 ? 12 : c == Case::Layer21 ? 21 : 13);
        // The flight speed equals the minimum, which pins the boundary: a hit has to be faster
        // than the minimum to count.
        if (c == Case::ExactlyMinimumSpeed) damage->SetMinVelocity(2.0f);
        if (c == Case::SwitchedOff) damage->SetDONotRunCode(true);
        if (c != Case::TooSoonAfterCreation) Steps(30);
        // With no wait beforehand and a flight of 10 steps, the impact falls inside the flyer's
        // first half second.
        Fly(2.0f, 0.0f, c == Case::TooSoonAfterCreation ? 10 : 20);
        // The recorder keeps its entries between cases, so a stray hit in one case also fails the
        // cases after it.
        EXPECT_EQ(damaged.Count(), 0u);
    }
}

TEST_F(CollisionDamageTest, ASecondHitWithinTheCooldownDealsNothingButAHitWithoutAnEntityStartsNone) {
    MakeFlyer();
    Wall(0, 0, false);
    Wall(2);
    Wall(4);
    Steps(30);
    Fly(4.0f, 0.0f, 8); // the bare wall: no entity, no cooldown
    EXPECT_EQ(damaged.Count(), 0u);
    Fly(4.0f, 2.0f, 8); // about 0.16 s later
    EXPECT_EQ(damaged.Count(), 1u);
    Fly(4.0f, 4.0f, 8); // within half a second of that hit
    EXPECT_EQ(damaged.Count(), 1u);
    // Eight steps last about 0.16 s, so one step is about 0.02 s. From the counted hit to the next
    // one on this row lie 8 + 8 + 20 = 36 steps, about 0.72 s, which is past the half-second
    // cooldown.
    Steps(20);
    Fly(4.0f, 2.0f, 8);
    EXPECT_EQ(damaged.Count(), 2u);
}

class DamageZoneTest : public PhysicsEffectsWorld {
protected:
    static constexpr float Delta = 0.0625f; // exact in binary, so intervals are whole frames

    // A 2 m trigger cube at `centre` hurting `amount` every `interval`.
    static EntityDamageZone* Zone(Vector3 centre, float amount, float interval) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Fire");
        // The object is built inactive and switched on last, so the zone starts with its size,
        // trigger flag and damage already set.
        o->SetActive(false);
        o->transform().SetPosition(centre);
        auto* trigger = o->AddComponent<Engine::BoxCollider>();
        trigger->SetSize({2, 2, 2});
        trigger->SetIsTrigger(true);
        auto* zone = o->AddComponent<EntityDamageZone>();
        zone->SetDamage(amount, interval, DamageType::Fire);
        o->SetActive(true);
        return zone;
    }
    static void MoveTo(Engine::SceneObject* o, Vector3 position) {
        o->transform().SetPosition(position);
        Engine::Physics::SyncTransforms();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    std::vector<float> DamageOn(Entity target) const {
        std::vector<float> amounts;
        for (const auto& entry : damaged.Entries)
            if (entry.Target == target) amounts.push_back(entry.Event.InflictedDamage.Amount());
        return amounts;
    }

    Testing::EntityEventRecorder<EntityDamagedEvent> damaged;
};

// Ticks come in the frame of entering, then each interval; two colliders of one entity count once, and
// the entity is hurt until both have left.
TEST_F(DamageZoneTest, AnEntityInsideIsHurtOncePerIntervalUntilItsLastColliderLeaves) {
    EntityDamageZone* zone = Zone({}, 20.0f, 0.25f);
    const Thing crate = MakeThing("Crate", {5, 0, 0});
    // The lid has a collider but no entity of its own, so its hits have to resolve to the crate's
    // entity.
    Engine::SceneObject* second = Engine::SceneObject::Create("Crate Lid", &crate.Object->transform());
    second->transform().SetLocalPosition({0, 0, 0.5f});
    second->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    Frames(2);
    MoveTo(crate.Object, {0, 0, 0});
    Frames(1);
    EXPECT_EQ(DamageOn(crate.Entity), std::vector<float>{20.0f});
    EXPECT_TRUE(zone->IsTracking(crate.Entity));
    // The interval is 4 frames. The timer starts at 0.25 and grows to 0.3125 in frame 0, which
    // ticks and leaves 0.0625. Three more frames bring it back to 0.25 in frame 3, leaving 0, and
    // the next tick is in frame 7.
    Frames(7);
    EXPECT_EQ(DamageOn(crate.Entity).size(), 3u) << "frames 0, 3 and 7 of being inside";
    EXPECT_EQ(damaged.Entries[0].Source, Entity::Null);

    MoveTo(crate.Object, {0, 0, 0.7f}); // the lid (at z 1.2) is out, the crate is in
    // These are frames 8 to 11 with one tick, in frame 11. A timer restarted by the lid leaving
    // would have ticked in frame 8 as well.
    Frames(4);
    EXPECT_EQ(DamageOn(crate.Entity).size(), 4u);
    MoveTo(crate.Object, {5, 0, 0});
    Frames(8);
    EXPECT_EQ(DamageOn(crate.Entity).size(), 4u) << "gone when both left";
    EXPECT_FALSE(zone->IsTracking(crate.Entity));

    MoveTo(crate.Object, {0, 0, 0});
    Frames(1);
    EXPECT_EQ(DamageOn(crate.Entity).size(), 5u) << "back in: a tick at once";
}

TEST_F(DamageZoneTest, OverlappingZonesHurtIndependentlyAndNothingAccumulatesWhilePaused) {
    Zone({}, 1.0f, 0.25f);
    Zone({0.5f, 0, 0}, 100.0f, 0.5f);
    const Thing crate = MakeThing("Crate", {5, 0, 0});
    Frames(1);
    // The first cube covers x from -1 to 1 and the second from -0.5 to 1.5, so the crate is inside
    // both.
    MoveTo(crate.Object, {0.2f, 0, 0});
    Frames(9); // frames 0 .. 8
    int small = 0, large = 0;
    // The zones deal 1 and 100, so the amount alone tells which one a tick came from.
    for (float amount : DamageOn(crate.Entity)) (amount < 50 ? small : large)++;
    EXPECT_EQ(small, 3); // 0, 3, 7
    EXPECT_EQ(large, 2); // 0, 7

    Verrin::Common::VerrinTime::SetPause(true);
    const std::size_t before = damaged.Count();
    // Unpaused, 20 frames would bring five ticks of the small zone and two of the large one.
    Frames(20);
    EXPECT_EQ(damaged.Count(), before);
    // Pause is global state and would carry over into later tests. The check above is an EXPECT,
    // which does not leave the test on failure, so this line is still reached.
    Verrin::Common::VerrinTime::SetPause(false);
}

TEST_F(DamageZoneTest, TheCoopGhostIsNeverHurtAndADestroyedEntityIsForgotten) {
    EntityDamageZone* zone = Zone({}, 20.0f, 0.25f);
    const Thing ghost = MakeThing("Ghost", {5, 0, 0});
    ghost.Entity.Add(Verrin::Entities::Components::IsCoopUserComponent::Default);
    const Thing crate = MakeThing("Crate", {5, 0, 2});
    Frames(1);
    MoveTo(ghost.Object, {0, 0, 0});
    MoveTo(crate.Object, {0, 0, 0.5f});
    Frames(8);
    EXPECT_TRUE(DamageOn(ghost.Entity).empty());
    EXPECT_FALSE(zone->IsTracking(ghost.Entity));
    // The crate was hurt in the same frames, so the ghost's empty list does not come from an idle
    // zone. It also shows that the crate was being timed before it is destroyed.
    ASSERT_FALSE(DamageOn(crate.Entity).empty());

    crate.Entity.Destroy();
    Frames(2);
    EXPECT_FALSE(zone->IsTracking(crate.Entity));
}

} // namespace

} // namespace CollisionDamageTests
