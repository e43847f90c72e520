/*
 * Checks the damage rules end to end, from a hit through the event dispatch to the stored health
 * and the events announced. Each test builds small objects with entities, sends events at them and
 * compares health and recorder contents. Expected values follow from amount / resistance, mostly
 * with a resistance of 100, so a hit of 20 costs 0.2.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/damage/health/DamageableBodyPart.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/health/InvulnerableToDamageImplementation.h"
#include "game/damage/health/ResetEntityHealthOnKill.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace HealthAndDamageTests {

using Verrin::Entities::Entity;
using namespace WildWeave;
using HealthChanged = Verrin::Entities::Events::EntityComponentChangedEvent<HealthComponent>;

namespace {

// The three recorders collect events of every entity, so tests pick theirs with On(e) or clear the
// entries between steps.
class HealthTest : public EngineTesting::EngineFixture {
protected:
    // An object whose entity has the health and resistance given, with its health behaviour.
    Entity Creature(float health, float resistance, Engine::SceneObject** object = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Creature");
        // Kept inactive while it is put together, so that the behaviour is enabled with its entity
        // already known; OnEnable subscribes nothing while _entity is null.
        o->SetActive(false);
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        o->AddComponent<EntityHealthBehavior>();
        o->SetActive(true);
        Entity e;
        Verrin::Entities::TryGetEntity(*o, e);
        // Tests that count health changes clear the recorder after Creature returns, so that this
        // setup cannot be counted.
        e.Set(HealthComponent{health});
        e.Set(DamageResistanceComponent{resistance});
        if (object != nullptr) *object = o;
        return e;
    }
    template <class T>
    Entity WithComponent(T** component, Entity parent) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Part");
        o->SetActive(false);
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        *component = o->AddComponent<T>();
        o->SetActive(true);
        Entity e;
        Verrin::Entities::TryGetEntity(*o, e);
        // This link is the way damage travels from a part to its owner.
        if (!parent.IsNull()) e.MakeChildOf(parent);
        return e;
    }
    static float Health(Entity e) { return e.Get<HealthComponent>().Current(); }
    static void Hit(Entity target, float amount, Entity source = Entity::Null) {
        EntityDamageExtensions::DirectDamage(source, target, amount, DamageType::Fire);
    }

    Testing::EntityEventRecorder<HealthChanged> changes;
    Testing::EntityEventRecorder<EntityHealthDamagedEvent> healthDamaged;
    Testing::EntityEventRecorder<EntityKilledEvent> kills;
};

} // namespace

// 20 / 100 takes 0.2 from 0.3. 30 / 100 and 0.3 are the same float, so the kill happens exactly at
// equality. A hit on a dead entity and a negative one leave the health as it was, yet both are
// still announced once, so a listener must not take the event as proof of a loss.
TEST_F(HealthTest, DamageIsDividedByResistanceAndKillsOnce) {
    const struct {
        const char* name;
        float health, resistance, damage, expectedHealth;
        bool killed;
    } cases[] = {
        {"20 of 0.3 at 100", 0.3f, 100.0f, 20.0f, 0.1f, false},
        {"30 of 0.3 at 100 empties it", 0.3f, 100.0f, 30.0f, 0.0f, true},
        {"already dead", 0.0f, 100.0f, 10.0f, 0.0f, false},
        {"resistance 0", 1.0f, 0.0f, 0.001f, 0.0f, true},
        {"negative damage deals none", 0.5f, 100.0f, -40.0f, 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity e = Creature(c.health, c.resistance);
        const Entity source = Entity::CreateEmpty();
        changes.Entries.clear();
        healthDamaged.Entries.clear();
        kills.Entries.clear();
        Hit(e, c.damage, source);
        // A tolerance is needed because 0.3 - 0.2 in floats can miss 0.1 in the last digit.
        EXPECT_NEAR(Health(e), c.expectedHealth, 1e-6f);
        // ASSERT rather than EXPECT: it leaves the test before the next line could index an empty
        // list.
        ASSERT_EQ(changes.On(e).size(), 1u);
        EXPECT_NEAR(changes.On(e)[0].Component.Current(), c.expectedHealth, 1e-6f);
        ASSERT_EQ(healthDamaged.On(e).size(), 1u);
        ASSERT_EQ(kills.On(e).size(), c.killed ? 1u : 0u);
        if (c.killed) {
            EXPECT_EQ(kills.Entries[0].Source, source);
        }
    }
    EXPECT_EQ(DamageResistanceComponent{}.Resistance, 100.0f);
}

// The three follow-up events are raised inside the damage handler but must wait until its dispatch
// is over.
TEST_F(HealthTest, TheDamageEventsFollowInOrderAfterTheDispatch) {
    const Entity e = Creature(0.3f, 100.0f);
    std::vector<std::string> order;
    const auto mark = [&](const char* what) { order.emplace_back(what); };
    const auto onChanged = Engine::Delegate<void(HealthChanged&)>::FromLambda(this, [&](HealthChanged&) { mark("changed"); });
    // 50 / 100 gives 0.5 although only 0.3 health was left.
    const auto onReduced = Engine::Delegate<void(EntityHealthDamagedEvent&)>::FromLambda(this, [&](EntityHealthDamagedEvent& r) {
        mark("health damaged");
        EXPECT_NEAR(r.ReducedAmount, 0.5f, 1e-6f);
    });
    const auto onKilled = Engine::Delegate<void(EntityKilledEvent&)>::FromLambda(this, [&](EntityKilledEvent&) { mark("killed"); });
    const auto onDamaged = Engine::Delegate<void(EntityDamagedEvent&)>::FromLambda(this, [&](EntityDamagedEvent&) { mark("damage dispatch ends"); });
    using Verrin::Entities::Events::EntityEvents;
    EntityEvents::SubscribeTo<HealthChanged>(onChanged, 1);
    EntityEvents::SubscribeTo<EntityHealthDamagedEvent>(onReduced, 1);
    EntityEvents::SubscribeTo<EntityKilledEvent>(onKilled, 1);
    // The large order makes this listener run late in the damage dispatch, so finding its mark
    // first shows that the others were held back to the end.
    EntityEvents::SubscribeTo<EntityDamagedEvent>(onDamaged, 1000);
    Hit(e, 50.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"damage dispatch ends", "changed", "health damaged", "killed"}));
}

// Health goes 0, 0.25, 1 (5.25 limited), 0.4 after the hit, then 1: four changes in all.
TEST_F(HealthTest, HealingAndReviving) {
    const Entity e = Creature(0.0f, 100.0f);
    changes.Entries.clear();
    e.Event(EntityHealedEvent{0.25f}).Invoke();
    EXPECT_FLOAT_EQ(Health(e), 0.25f) << "healing a dead entity revives nothing but raises health";
    e.Event(EntityHealedEvent{5.0f}).Invoke();
    EXPECT_FLOAT_EQ(Health(e), 1.0f);
    // Brings health down from full, or the revival to 1 could not be told from no effect.
    Hit(e, 60.0f);
    EntityRevivedEventExtensions::Revive(e);
    EXPECT_FLOAT_EQ(Health(e), 1.0f);
    EXPECT_EQ(changes.On(e).size(), 4u) << "every heal, damage and revival is announced";
    EXPECT_TRUE(HealthComponentExtensions::IsDead(HealthComponent{0.0f}));
    EXPECT_FALSE(HealthComponentExtensions::IsDead(HealthComponent{0.01f}));
}

// A hit of 20 doubled is 40, and 40 / 100 leaves 0.6. Multipliers 0 and -3 both give 0 damage,
// which still travels to the owner and is announced there.
TEST_F(HealthTest, BodyPartsScaleDamageOnItsWayToTheParent) {
    const struct {
        float multiplier;
        float expectedHealth;
    } cases[] = {{2.0f, 0.6f}, {0.0f, 1.0f}, {-3.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        const Entity owner = Creature(1.0f, 100.0f);
        DamageableBodyPart* part = nullptr;
        const Entity arm = WithComponent(&part, owner);
        // Set after the part is enabled; OnDamaged reads the field at each hit, so the new value
        // counts at once.
        part->_damageMultiplier = c.multiplier;
        healthDamaged.Entries.clear();
        Hit(arm, 20.0f);
        EXPECT_NEAR(Health(owner), c.expectedHealth, 1e-6f);
        EXPECT_EQ(healthDamaged.On(owner).size(), 1u) << "the events still run";
    }
}

TEST_F(HealthTest, InvulnerableEntitiesTakeNothingAndPassNothingOn) {
    const Entity owner = Creature(1.0f, 100.0f);
    DamageableBodyPart* part = nullptr;
    const Entity arm = WithComponent(&part, owner);
    part->_damageMultiplier = 2.0f;
    arm.Add(InvulnerableToDamageComponent{});
    Hit(arm, 20.0f);
    EXPECT_FLOAT_EQ(Health(owner), 0.6f) << "without the implementation the marker does nothing";

    InvulnerableToDamageImplementation* implementation = nullptr;
    // No parent is given: the listener is filtered by component, not by hierarchy, so an unrelated
    // object serves the arm.
    WithComponent(&implementation, Entity::Null);
    Testing::EntityEventRecorder<EntityDamagedEvent> seen;
    Hit(arm, 20.0f);
    EXPECT_FLOAT_EQ(Health(owner), 0.6f);
    EXPECT_EQ(seen.Count(), 0u) << "no after-band listener, no parent";
    // Until now only the arm carried the marker; this covers a direct hit on the owner as well.
    owner.Add(InvulnerableToDamageComponent{});
    Hit(owner, 20.0f);
    EXPECT_FLOAT_EQ(Health(owner), 0.6f);
    EXPECT_EQ(kills.Count(), 0u);
}

TEST_F(HealthTest, DamageDealtInsideAnotherDispatchWaitsForItAndObjectsWithoutEntitiesTakeNone) {
    const Entity e = Creature(1.0f, 100.0f);
    const Entity trigger = Entity::CreateEmpty();
    // No health is negative, so a -1 left here would show that the handler never ran.
    float seenInside = -1.0f;
    const auto onKilled = Engine::Delegate<void(EntityKilledEvent&)>::FromLambda(this, [&](EntityKilledEvent&) {
        // Queued, not applied: health still reads 1 on the next line and drops to 0.5 only once
        // the outer dispatch has finished.
        Hit(e, 50.0f);
        seenInside = Health(e);
    });
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<EntityKilledEvent>(trigger, onKilled);
    trigger.Event(EntityKilledEvent{}).Invoke();
    EXPECT_FLOAT_EQ(seenInside, 1.0f);
    EXPECT_FLOAT_EQ(Health(e), 0.5f);

    // Has no EntityBehavior and so no entity to damage, which DirectDamage reports with a null
    // entity.
    Engine::SceneObject* bare = Engine::SceneObject::Create("Bare");
    EXPECT_TRUE(EntityDamageExtensions::DirectDamage(Entity::Null, *bare, 10.0f, DamageType::Kinetic).IsNull());
}

TEST_F(HealthTest, ADisabledBehaviourTakesNoDamageAndResetOnKillRestoresHealth) {
    Engine::SceneObject* object = nullptr;
    const Entity e = Creature(0.5f, 100.0f, &object);
    object->GetComponent<EntityHealthBehavior>()->SetEnabled(false);
    Hit(e, 30.0f);
    e.Event(EntityHealedEvent{0.2f}).Invoke();
    EXPECT_FLOAT_EQ(Health(e), 0.5f);
    // Disabling cleared _subscribed, so OnEnable registers the handlers again and the later hit
    // counts.
    object->GetComponent<EntityHealthBehavior>()->SetEnabled(true);

    object->SetActive(false);
    object->AddComponent<ResetEntityHealthOnKill>();
    object->SetActive(true);
    // 80 / 100 exceeds the 0.5 left, so the entity is killed once and then refilled to 1.
    Hit(e, 80.0f);
    EXPECT_EQ(kills.On(e).size(), 1u);
    EXPECT_FLOAT_EQ(Health(e), 1.0f);
}

} // namespace HealthAndDamageTests
