// The damage and death hooks on real entities: the source entity passed on, the order against other
// death listeners of the same entity, and listening only while enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/agents/ragdoll/DeathHooks.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace DeathHooksTests {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::WildWeave::Agents::OnDamaged;
using Verrin::WildWeave::Agents::OnDeath;
using ::WildWeave::EntityDamagedEvent;
using ::WildWeave::EntityKilledEvent;

namespace {

// A creature with its entity, a second entity as the source of the events, and a log of the
// callbacks. The log grows over a whole test and is not cleared between events, so expected lists
// and counts are cumulative.
class HookTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        creature = Node("Creature");
        entity = EntityOf(creature);
        attacker = EntityOf(Node("Attacker"));
    }
    // Logs a name and the source each time the callback runs. The lambda holds a copy of the name
    // but points to the fixture, which must therefore outlive the calls.
    void Note(Verrin::WildWeave::Agents::EntityCallback& callback, std::string name) {
        callback.Add(Engine::Delegate<void(Entity)>::FromLambda(&calls + calls.size() + 1, [this, name](Entity source) {
            calls.push_back(name);
            sources.push_back(source);
        }));
    }
    // Raises the event directly with the attacker as its source; no health is set up or lowered,
    // so the hooks are tested apart from the damage rules.
    void Kill() { entity.Event(EntityKilledEvent{}).From(attacker).Invoke(); }
    void Damage() { entity.Event(EntityDamagedEvent(::WildWeave::DamageType::Kinetic, 0.1f)).From(attacker).Invoke(); }

    Engine::SceneObject* creature = nullptr;
    Entity entity;
    Entity attacker;
    std::vector<std::string> calls;
    std::vector<Entity> sources;
};

} // namespace

TEST_F(HookTest, DeathCallbacksRunBeforeTheOtherAfterBandDeathListenersInTheirOrder) {
    // Subscribed first, so only the order puts the hook ahead of it.
    auto other = Engine::Delegate<void(EntityKilledEvent&)>::FromLambda(this, [this](EntityKilledEvent&) {
        calls.push_back("other listener");
    });
    // Order 0 is given explicitly, since the place of the hook relative to this number is what the
    // test pins down.
    EntityEventListenerDelegateExtensions::SubscribeTo<EntityKilledEvent>(entity, other, 0);
    auto* hook = creature->AddComponent<OnDeath>();
    Note(hook->Event(), "event");
    Note(hook->LateEvent(), "late event");

    Kill();
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "late event", "other listener"}));
    // Two sources against three logged names, because the other listener records its name without
    // a source.
    EXPECT_EQ(sources, (std::vector<Entity>{attacker, attacker}));
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<EntityKilledEvent>(entity, other);
}

TEST_F(HookTest, DamageHandsOnTheSourceAndEachHookHearsOnlyItsOwnEvent) {
    auto* damaged = creature->AddComponent<OnDamaged>();
    auto* death = creature->AddComponent<OnDeath>();
    Note(damaged->Event(), "damaged");
    Note(death->Event(), "died");
    Damage();
    EXPECT_EQ(calls, (std::vector<std::string>{"damaged"}));
    EXPECT_EQ(sources, (std::vector<Entity>{attacker}));
    // The log still holds the damage entry, so the second list also shows that the death did not
    // call the damage hook again.
    Kill();
    EXPECT_EQ(calls, (std::vector<std::string>{"damaged", "died"}));
}

TEST_F(HookTest, HooksListenOnlyWhileEnabled) {
    auto* damaged = creature->AddComponent<OnDamaged>();
    auto* death = creature->AddComponent<OnDeath>();
    Note(damaged->Event(), "damaged");
    Note(death->Event(), "died");
    struct Step {
        bool enabled;
        std::size_t calls;
    };
    // Each step raises one damage and one death event. The running count goes 0 while disabled, 0
    // + 2 = 2 while enabled, and stays at 2 once disabled again, which covers both never having
    // listened and having stopped.
    for (const Step s : {Step{false, 0}, Step{true, 2}, Step{false, 2}}) {
        damaged->SetEnabled(s.enabled);
        death->SetEnabled(s.enabled);
        Damage();
        Kill();
        EXPECT_EQ(calls.size(), s.calls) << (s.enabled ? "enabled" : "disabled");
    }
    // No event is raised after this point, so the unchanged count shows that destroying the
    // creature does not itself call a hook.
    Engine::SceneObject::Destroy(creature);
    Steps(1);
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace DeathHooksTests
