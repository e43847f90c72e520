// Explosions, direct pushes and the threat event, on entity objects in a physics scene: the pushes and
// damage they raise, and what real rigid and articulated bodies do with them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/concepts/components/ImmuneToExplosionForceComponent.h"
#include "game/concepts/physics-effects/DefaultPushedEventImplementation.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/damage/explosions/EntityDamageExplosionExtensions.h"
#include "game/damage/explosions/EntityIncomingThreatEvent.h"
#include "game/damage/explosions/EntityPhysicsExtensions.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/Entities.h"

namespace ExplosionTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using namespace WildWeave;
using namespace PhysicsEffectsTest;

namespace {

// Sets off explosions around the origin and records the events they raise, so most tests check
// exact forces and amounts without waiting for bodies to move. The source is an empty entity that
// serves just as the sender. The random seed is fixed, which makes the scattered centres repeat
// from run to run.
class ExplosionTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        Engine::Random::InitState(7);
        source = Entity::CreateEmpty();
    }

    // The pushes and hits of one target.
    std::vector<EntityPushedEvent> PushesOn(Entity target) const { return pushes.On(target); }
    // The recorder gathers hits on every entity, so they are filtered by target and kept in the
    // order they came.
    std::vector<float> DamageOn(Entity target) const {
        std::vector<float> amounts;
        for (const auto& entry : damage.Entries)
            if (entry.Target == target) amounts.push_back(entry.Event.InflictedDamage.Amount());
        return amounts;
    }
    // The base values are 10 damage and 100 force, so expected forces read as percentages of the
    // falloff. The scatter radius is 0, which keeps the centre at the origin and the results
    // exact.
    void Blast(float damageRadius, float forceRadius, float userMultiplier = 1.0f, float enemyMultiplier = 1.0f,
               std::optional<Entity> ignore = std::nullopt, std::optional<Vector3> relative = std::nullopt) {
        EntityDamageExplosionExtensions::ExplosionDamageAndForce(source, Vector3::zero(), damageRadius, forceRadius, 10.0f,
                                                                 100.0f, DamageType::Fire, ignore, relative, 0.0f,
                                                                 userMultiplier, 1.0f, enemyMultiplier);
    }

    Entity source;
    Testing::EntityEventRecorder<EntityPushedEvent> pushes;
    Testing::EntityEventRecorder<EntityDamagedEvent> damage;
};

// Distances are to the point of an entity's bounds nearest the centre; these bounds are points.
TEST_F(ExplosionTest, DamageIsFullInsideItsRadiusAndThePushFallsOffToTheForceRadius) {
    // The push is 100 * (1 - distance / forceRadius): 0.5 of 4 gives 87.5. In the last row 1 - 3 /
    // 2 is negative, so there is damage but no push. At 4.05 the 0.2 m collider still reaches into
    // the sphere of 4, so the query finds the entity and it is the falloff check that drops it.
    const struct {
        const char* name;
        float damageRadius, forceRadius, distance;
        bool damaged;
        std::optional<float> push; // its x, when pushed
    } cases[] = {
        {"near the centre", 2, 4, 0.5f, true, 87.5f},
        {"at the damage rim", 2, 4, 1.95f, true, 100.0f * (1 - 1.95f / 4)},
        {"outer ring: pushed only", 2, 4, 3.0f, false, 25.0f},
        {"exactly at the force radius: a zero push", 2, 4, 4.0f, false, 0.0f},
        {"just beyond: nothing", 2, 4, 4.05f, false, std::nullopt},
        {"outer ring of a wider damage radius: damaged only", 4, 2, 3.0f, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Thing thing = MakeThing("Crate", {c.distance, 0, 0});
        Blast(c.damageRadius, c.forceRadius);
        EXPECT_EQ(DamageOn(thing.Entity), c.damaged ? std::vector<float>{10.0f} : std::vector<float>{});
        const std::vector<EntityPushedEvent> got = PushesOn(thing.Entity);
        // A push of zero force still counts as one event, which is what separates the row at 4.0
        // from the row at 4.05.
        ASSERT_EQ(got.size(), c.push ? 1u : 0u);
        if (c.push) {
            EXPECT_NEAR(got[0].Force.x, *c.push, 1e-3f);
            EXPECT_EQ(got[0].ForceMode, Engine::ForceMode::Impulse);
            ASSERT_TRUE(got[0].SourcePosition.has_value());
            EXPECT_NEAR((*got[0].SourcePosition - thing.Position()).magnitude(), 0.0f, 1e-5f) << "from the nearest point";
        }
        // The old crate is switched off so that it does not stand in the way of the next case. The
        // recorders keep their entries, but each case looks up its own new entity.
        thing.Object->SetActive(false);
        Engine::Physics::SyncTransforms();
    }
    // The fallback avoids indexing an empty list and makes the comparison fail instead.
    EXPECT_EQ(pushes.Entries.empty() ? Entity::Null : pushes.Entries[0].Source, source);
}

TEST_F(ExplosionTest, ImmunityInvulnerabilityEnemiesAndTheIgnoredEntity) {
    const Thing invulnerable = MakeThing("Statue", {1, 0, 0});
    invulnerable.Entity.Add(InvulnerableToDamageComponent{});
    const Thing immune = MakeThing("Ward", {0, 1, 0});
    immune.Entity.Add(ImmuneToExplosionForceComponent{});
    const Thing enemy = MakeThing("Goblin", {0, 0, 2});
    enemy.Entity.Add(EnemyComponent{});
    const Thing ignoredRoot = MakeThing("Thrower", {-1, 0, 0});
    const Thing ignoredPart = MakeThing("Arm", {-1.2f, 0, 0}, BodyKind::None);
    // Only the arm is passed as the entity to ignore, so sparing the thrower depends on comparing
    // roots.
    ignoredPart.Entity.MakeChildOf(ignoredRoot.Entity);

    Blast(4, 4, 1.0f, 3.0f, ignoredPart.Entity);

    EXPECT_TRUE(DamageOn(invulnerable.Entity).empty());
    EXPECT_EQ(PushesOn(invulnerable.Entity).size(), 1u) << "an invulnerable entity is still pushed";
    EXPECT_TRUE(DamageOn(immune.Entity).empty());
    EXPECT_TRUE(PushesOn(immune.Entity).empty());
    ASSERT_EQ(PushesOn(enemy.Entity).size(), 1u);
    // The enemy is at 2 of 4, so its falloff is 0.5, and the multiplier of 3 makes the force 150.
    EXPECT_NEAR(PushesOn(enemy.Entity)[0].Force.z, 100.0f * 0.5f * 3.0f, 1e-3f);
    EXPECT_TRUE(PushesOn(ignoredRoot.Entity).empty());
    EXPECT_TRUE(DamageOn(ignoredRoot.Entity).empty());
}

TEST_F(ExplosionTest, AnEntityAtTheCentreIsPushedAlongTheRelativeForceOrNotAtAll) {
    const Thing thing = MakeThing("Barrel", {});
    // The blast and the barrel share one centre, so there is no direction to push in. The event is
    // raised all the same, with zero force.
    Blast(4, 4);
    ASSERT_EQ(PushesOn(thing.Entity).size(), 1u);
    EXPECT_EQ(PushesOn(thing.Entity)[0].Force, Vector3::zero());
    Blast(4, 4, 1.0f, 1.0f, std::nullopt, Vector3(0, 5, 0));
    ASSERT_EQ(PushesOn(thing.Entity).size(), 2u);
    // At distance 0 the falloff is 1, so the relative direction replaces the radial one
    // completely. It is normalised first, so its length of 5 does not show in the result of 100.
    EXPECT_NEAR((PushesOn(thing.Entity)[1].Force - Vector3(0, 100, 0)).magnitude(), 0.0f, 1e-3f);
}

// Near the centre entities fly along the relative force, at the rim radially.
TEST_F(ExplosionTest, TheRelativeForceBendsThePushByTheFalloff) {
    const Thing thing = MakeThing("Crate", {3, 0, 0});
    Blast(4, 4, 1.0f, 1.0f, std::nullopt, Vector3(0, 2, 0));
    ASSERT_EQ(PushesOn(thing.Entity).size(), 1u);
    // falloff 0.25: d = (1,0,0) + ((0,1,0) - (1,0,0)) * 0.25, times 0.25 * 100.
    EXPECT_NEAR((PushesOn(thing.Entity)[0].Force - Vector3(0.75f, 0.25f, 0) * 25.0f).magnitude(), 0.0f, 1e-3f);
}

TEST_F(ExplosionTest, ThePlayerIsHitOnceThroughItsRootHowManyOfItsPartsAreInside) {
    const Thing user = MakeThing("User", {0.5f, 0, 0}, BodyKind::None);
    user.Entity.Add(Verrin::Entities::Components::UserComponent{});
    for (const char* part : {"Left Hand", "Right Hand", "Head"}) {
        // The first letter of the name places the part: the head 0.5 m up, the left hand at z =
        // -0.2 and the others at z = 0.2. All of them are well inside the radius of 2.
        const Thing made = MakeThing(part, {0.3f, part[0] == 'H' ? 0.5f : 0.0f, part[0] == 'L' ? -0.2f : 0.2f}, BodyKind::Rigid);
        made.Entity.MakeChildOf(user.Entity);
    }
    Blast(2, 2, 0.5f);
    // The base damage of 10 times the user multiplier of 0.5.
    EXPECT_EQ(DamageOn(user.Entity), std::vector<float>{5.0f}) << "the user's multiplier";
    EXPECT_EQ(PushesOn(user.Entity).size(), 1u);
    // The total over all targets shows that no hand or head received a push of its own, which the
    // count on the user alone would not.
    EXPECT_EQ(pushes.Count(), 1u);
}

TEST_F(ExplosionTest, TheShortFormScattersTheCentreByUpTo15Centimetres) {
    const Thing thing = MakeThing("Crate", {0, 0, 2});
    float largest = 0.0f;
    // One blast could happen to scatter along the line to the crate and show no deviation, so many
    // are fired and the widest angle is kept.
    for (int i = 0; i < 40; ++i)
        EntityDamageExplosionExtensions::ExplosionDamageAndForce(source, Vector3::zero(), 5.0f, 1.0f, 1.0f, DamageType::Kinetic);
    const std::vector<EntityPushedEvent> got = PushesOn(thing.Entity);
    ASSERT_EQ(got.size(), 40u);
    for (const EntityPushedEvent& push : got) {
        const Vector3 direction = push.Force / push.Force.magnitude();
        // Rounding can lift the z of a unit vector slightly above 1, where acos would give NaN.
        largest = std::max(largest, std::acos(std::min(1.0f, direction.z)));
    }
    EXPECT_GT(largest, 0.01f) << "scattered";
    // Seen from 2 m away, a centre moved by at most 0.15 m shifts the direction by at most
    // asin(0.075), about 0.075 rad or 4.3 degrees.
    EXPECT_LE(largest, std::asin(0.15f / 2.0f) + 1e-3f) << "by no more than 0.15";
}

// What the explosion does to real bodies: they lose health and fly off, rigid and articulated alike.
TEST_F(ExplosionTest, AnExplosionDamagesAndPushesRealBodies) {
    // The other tests only record the push events; this implementation is what makes them move the
    // bodies.
    Implementation<DefaultPushedEventImplementation>();
    for (BodyKind kind : {BodyKind::Rigid, BodyKind::Articulated}) {
        SCOPED_TRACE(ToString(kind));
        const Thing thing = MakeThing("Crate", {1, 0, 0}, kind);
        thing.Object->AddComponent<EntityHealthBehavior>();
        thing.Entity.Set(HealthComponent{1.0f});
        thing.Entity.Set(DamageResistanceComponent{100.0f});
        EntityDamageExplosionExtensions::ExplosionDamageAndForce(source, Vector3::zero(), 3.0f, 30.0f, 5.0f,
                                                                 DamageType::Kinetic);
        Steps(2);
        // A hit of 30 against a resistance of 100 has to take more than 0.2 of the health of 1.
        // The checks here are limits rather than exact values because the short form scatters the
        // centre.
        EXPECT_LT(thing.Entity.Get<HealthComponent>().Current(), 0.8f);
        EXPECT_GT(thing.Body().velocity().x, 0.5f) << "flies away from the blast";
        EXPECT_GT(thing.Position().x, 1.0f);
        // The next kind is made at the same spot, so the first body has to be out of the way.
        thing.Object->SetActive(false);
    }
}

TEST_F(ExplosionTest, ThePushOnlyExplosionPushesEveryEntityFromItsNearestCollider) {
    const Thing root = MakeThing("Cart", {1, 0, 0});
    const Thing wheel = MakeThing("Wheel", {2, 0, 0}, BodyKind::None);
    wheel.Entity.MakeChildOf(root.Entity);
    const Thing immuneRoot = MakeThing("Altar", {0, 1, 0});
    immuneRoot.Entity.Add(ImmuneToExplosionForceComponent{});
    const Thing immunePart = MakeThing("Candle", {0, 1.5f, 0}, BodyKind::None);
    immunePart.Entity.MakeChildOf(immuneRoot.Entity);
    const Thing thrower = MakeThing("Thrower", {-1, 0, 0});

    // The early return for a radius of 0 is checked first, while the recorder is still empty and a
    // total of 0 is enough.
    EntityPhysicsExtensions::ExplosionForce(source, Vector3::zero(), 0.0f, 50.0f, Engine::ForceMode::Force);
    EXPECT_EQ(pushes.Count(), 0u) << "no radius, no push";

    EntityPhysicsExtensions::ExplosionForce(source, Vector3::zero(), 4.0f, 50.0f, Engine::ForceMode::VelocityChange, thrower.Entity);
    ASSERT_EQ(PushesOn(root.Entity).size(), 1u);
    ASSERT_EQ(PushesOn(wheel.Entity).size(), 1u) << "children are pushed on their own";
    // The nearest point of the 0.2 m collider's bounds, 0.9 m away.
    EXPECT_NEAR(PushesOn(root.Entity)[0].Force.x, 50.0f * (1 - 0.9f / 4), 1e-3f);
    // The wheel's nearest point is 1.9 m away, which gives 26.25, against 38.75 for the cart at
    // 0.9 m.
    EXPECT_NEAR(PushesOn(wheel.Entity)[0].Force.x, 50.0f * (1 - 1.9f / 4), 1e-3f);
    EXPECT_EQ(PushesOn(root.Entity)[0].ForceMode, Engine::ForceMode::VelocityChange);
    // These pushes go through DirectForce, which leaves the source position empty, unlike those of
    // the explosion with damage.
    EXPECT_FALSE(PushesOn(root.Entity)[0].SourcePosition.has_value());
    EXPECT_TRUE(PushesOn(immuneRoot.Entity).empty());
    // The candle carries no immunity component of its own, so this covers the check on the root.
    EXPECT_TRUE(PushesOn(immunePart.Entity).empty()) << "its root is immune";
    EXPECT_TRUE(PushesOn(thrower.Entity).empty());
}

TEST_F(ExplosionTest, ADirectForceOnAnObjectPushesItsEntityWithAnImpulse) {
    const Thing thing = MakeThing("Crate", {});
    Engine::SceneObject* bare = Engine::SceneObject::Create("Rock");
    // The rock has no entity, so the answer is the null entity and the recorder must stay empty.
    EXPECT_EQ(EntityPhysicsExtensions::DirectForce(source, *bare, {1, 0, 0}), Entity::Null);
    EXPECT_EQ(pushes.Count(), 0u);
    EXPECT_EQ(EntityPhysicsExtensions::DirectForce(source, *thing.Object, {1, 0, 0}), thing.Entity);
    ASSERT_EQ(pushes.Count(), 1u);
    EXPECT_EQ(pushes.Entries[0].Source, source);
    EXPECT_EQ(pushes.Entries[0].Event.ForceMode, Engine::ForceMode::Impulse);
}

TEST_F(ExplosionTest, TheThreatCarriesItsValuesInOrder) {
    Testing::EntityEventRecorder<EntityIncomingThreatEvent> threats;
    const Entity target = Entity::CreateEmpty();
    // The six values all differ. Four of them are plain floats that the compiler would let trade
    // places unnoticed, so any swap on the way into the event shows up in the checks below.
    EntityIncomingThreatEventExtensions::IncomingThreat(target, {1, 2, 3}, 4, {5, 6, 7}, 8, 9, 10).From(source).Invoke();
    ASSERT_EQ(threats.Count(), 1u);
    const EntityIncomingThreatEvent& e = threats.Entries[0].Event;
    EXPECT_EQ(threats.Entries[0].Target, target);
    EXPECT_EQ(e.PredictedCenterPoint, Vector3(1, 2, 3));
    EXPECT_EQ(e.PredictedHitDistance, 4);
    EXPECT_EQ(e.PredictedHitPoint, Vector3(5, 6, 7));
    EXPECT_EQ(e.PredictedHitTime, 8);
    EXPECT_EQ(e.CurrentMagnitude, 9);
    EXPECT_EQ(e.PredictedHitHeightRatio, 10);
}

} // namespace

} // namespace ExplosionTests
