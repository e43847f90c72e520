/*
 * Tests for the per-type component registry: storing, replacing and removing components, the
 * events raised on the way, value overrides, disabled markers, walking entities, and removal when
 * an entity is destroyed. Small local component types give a test the trait it needs, such as a
 * Dispose method or a removal offset. A typical test makes an entity, acts on the static registry,
 * then compares a text trace or the stored value. Registries and EntityEvents are reached through
 * static calls, so tests that use Health share one registry, and the iterator test expects it to
 * start out empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/CollectionPool.h"
#include "engine/core/Log.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/testing/TestSupport.h"

namespace ComponentRegistryTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Components::Overrides;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using EntitiesTest::Trace;

namespace {

struct Health {
    int value = 0;
};
struct Slotted {
    int id = 0;
};
// Reports through pointers into the test's locals, because the value handed to the registry is a
// temporary. Dispose follows both pointers without a null check, so a default-made Pooled must not
// be disposed.
struct Pooled {
    int* disposals = nullptr;
    Entity* disposedOn = nullptr;
    void Dispose(Entity entity) {
        ++*disposals;
        *disposedOn = entity;
    }
};
// Fails in Dispose on request, so a removal can break for one entity and succeed for its
// neighbours.
struct Throwing {
    bool fail = false;
    void Dispose(Entity) {
        if (fail) throw Engine::InvalidOperationException("dispose broke");
    }
};
// Early, Ordinary and Late differ in RemoveOrderOffset alone: -99, none and 999. The destruction
// test expects them to go in that order, so a type without the constant ranks between the two.
struct Early {
    static constexpr int32_t RemoveOrderOffset = -99;
};
struct Ordinary {};
struct Late {
    static constexpr int32_t RemoveOrderOffset = 999;
};

// Records the three registry events of a component type as text.
// Its listeners capture `this`, so it takes them away again when it goes.
template <class T>
struct EventRecorder {
    using Added = Engine::Delegate<void(EntityComponentAddedEvent<T>&)>;
    using Changed = Engine::Delegate<void(EntityComponentChangedEvent<T>&)>;
    using Removed = Engine::Delegate<void(EntityComponentRemovedEvent<T>&)>;
    Trace trace;
    // The added event hands out its component through a call, while the other two carry it as a
    // field. T needs a `value` member that std::to_string accepts.
    Added added = Added::FromLambda(this, [this](EntityComponentAddedEvent<T>& e) {
        trace("added:" + std::to_string(e.Component().value));
    });
    Changed changed = Changed::FromLambda(this, [this](EntityComponentChangedEvent<T>& e) {
        trace("changed:" + std::to_string(e.Component.value));
    });
    Removed removed = Removed::FromLambda(this, [this](EntityComponentRemovedEvent<T>& e) {
        trace("removed:" + std::to_string(e.Component.value));
    });
    // The delegates are fields so that the destructor can pass the same ones back to
    // UnsubscribeFrom.
    EventRecorder() {
        EntityEvents::SubscribeTo<EntityComponentAddedEvent<T>>(added);
        EntityEvents::SubscribeTo<EntityComponentChangedEvent<T>>(changed);
        EntityEvents::SubscribeTo<EntityComponentRemovedEvent<T>>(removed);
    }
    ~EventRecorder() {
        EntityEvents::UnsubscribeFrom<EntityComponentAddedEvent<T>>(added);
        EntityEvents::UnsubscribeFrom<EntityComponentChangedEvent<T>>(changed);
        EntityEvents::UnsubscribeFrom<EntityComponentRemovedEvent<T>>(removed);
    }
    // A copy would hold delegates whose lambdas still point at the first recorder.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;
    // Returns the events since the previous call and clears them, so each check covers just the
    // steps before it. An empty string means nothing was raised.
    std::string Take() {
        std::string s = trace.Joined();
        trace.items.clear();
        return s;
    }
};

// An override that sets the value to a fixed number, counting its runs.
struct SetTo final : IComponentOverride<Health> {
    explicit SetTo(int v) : value(v) {}
    // Writes into the component it is given, so the number stays in the slot after the read.
    void Override(Health& h) override {
        h.value = value;
        ++runs;
    }
    int value;
    // Tells a test how often reads ran this override, and whether one below the top ran at all.
    int runs = 0;
};

using Registry = EntityComponentsRegistry<Health>;

} // namespace

TEST(ComponentRegistry, GetOrAddAndSetRaiseAddedThenChanged) {
    EventRecorder<Health> events;
    const Entity e = Entity::CreateEmpty();
    // The entity has no Health yet, so the argument is stored and both events fire, added first.
    EXPECT_EQ(Registry::GetOrAdd(e, Health{5}).value, 5);
    EXPECT_EQ(events.Take(), "added:5,changed:5");
    // With a component present the argument is ignored: 5 stays, 9 is dropped, and no event is
    // raised.
    EXPECT_EQ(Registry::GetOrAdd(e, Health{9}).value, 5);
    EXPECT_EQ(events.Take(), "");

    // Set on a present component raises changed alone; on a missing one, below, it adds first and
    // raises both.
    Registry::Set(e, Health{6});
    EXPECT_EQ(events.Take(), "changed:6");
    const Entity other = Entity::CreateEmpty();
    Registry::Set(other, Health{7});
    EXPECT_EQ(events.Take(), "added:7,changed:7");

    // TryAdd refuses to replace: it returns false, leaves the 6 in place and stays silent.
    EXPECT_FALSE(Registry::TryAdd(e, Health{8}));
    EXPECT_EQ(Registry::Get(e).value, 6);
    EXPECT_EQ(events.Take(), "");
}

TEST(ComponentRegistry, RemoveDisposesOnceThenAnnounces) {
    int disposals = 0;
    Entity disposedOn;
    Trace trace;
    // The listener notes the disposal count at the moment it runs. "removed after 1" therefore
    // shows that Dispose came before the event; the other order would give "removed after 0".
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<Pooled>>(
        Fn<void()>([&] { trace("removed after " + std::to_string(disposals)); }));
    const Entity e = Entity::CreateEmpty();
    // Removing what is not there returns false, and so does removing from Null, where Get and
    // GetOrAdd would throw.
    EXPECT_FALSE(EntityComponentsRegistry<Pooled>::Remove(e));
    EXPECT_FALSE(EntityComponentsRegistry<Pooled>::Remove(Entity::Null));
    EntityComponentsRegistry<Pooled>::GetOrAdd(e, Pooled{&disposals, &disposedOn});
    EXPECT_TRUE(EntityComponentsRegistry<Pooled>::Remove(e));
    EXPECT_FALSE(EntityComponentsRegistry<Pooled>::Remove(e));
    EXPECT_EQ(disposals, 1);
    EXPECT_EQ(disposedOn, e);
    EXPECT_EQ(trace.Joined(), "removed after 1");
}

// Freed slots queue up behind the slots that were not used yet. The counts show four slots to a
// block: five components need two blocks, and the ninth makes a third.
TEST(ComponentRegistry, SlotsAreReusedOldestFreedFirst) {
    using R = EntityComponentsRegistry<Slotted>;
    std::vector<Entity> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(Entity::CreateEmpty());
        R::GetOrAdd(first.back(), Slotted{i});
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(R::FindSlot(first[static_cast<size_t>(i)]), i);
    EXPECT_EQ(R::BlockCount(), 2);
    R::Remove(first[1]);
    R::Remove(first[3]);

    // With slots 0 to 4 taken, 5, 6 and 7 are the unused rest of the second block. Slots 1 and 3
    // were freed after that rest was queued, so they follow in the order of their removal.
    const int expected[] = {5, 6, 7, 1, 3};
    for (int slot : expected) {
        const Entity e = Entity::CreateEmpty();
        R::GetOrAdd(e, Slotted{});
        EXPECT_EQ(R::FindSlot(e), slot);
        EXPECT_EQ(R::BlockCount(), 2);
    }
    // All eight slots of the two blocks are in use here, so this component needs a new block and
    // gets its first slot, 8.
    const Entity sixth = Entity::CreateEmpty();
    R::GetOrAdd(sixth, Slotted{});
    EXPECT_EQ(R::BlockCount(), 3);
    EXPECT_EQ(R::FindSlot(sixth), 8);

    // References stay valid while blocks are added.
    Slotted& kept = R::Get(first[0]);
    // Nine components plus 40 make 49, which takes 13 blocks of four. Storage that moved its
    // elements when growing would change the address compared below.
    for (int i = 0; i < 40; ++i) R::GetOrAdd(Entity::CreateEmpty(), Slotted{});
    EXPECT_EQ(&kept, &R::Get(first[0]));
    EXPECT_EQ(kept.id, 0);
}

TEST(ComponentRegistry, ReadsOfNullAndMissingComponents) {
    // A type local to this test, so no other test can have started its registry. The
    // HasInitialized check below then shows that failed reads do not set the registry up.
    struct NeverAdded {
        int value = 0;
    };
    using N = EntityComponentsRegistry<NeverAdded>;
    // The message is compared as well as the type, so these checks catch by hand. FAIL ends the
    // test if nothing was thrown.
    try {
        N::Get(Entity::Null);
        FAIL();
    } catch (const NullEntityException& e) {
        EXPECT_STREQ(e.what(), "Cannot get component on a null entity.");
    }
    EXPECT_THROW(N::Get(Entity::CreateEmpty()), MissingComponentException<NeverAdded>);
    EXPECT_FALSE(N::HasInitialized());

    // Another entity gets a Health first, so the next read fails because the entity lacks one, not
    // because the registry is unused.
    Registry::GetOrAdd(Entity::CreateEmpty(), Health{1});
    try {
        Registry::Get(Entity::CreateEmpty());
        FAIL();
    } catch (const MissingComponentException<Health>& e) {
        EXPECT_STREQ(e.what(), "Couldn't get TComponent because there isn't one on this entity.");
    }
    for (Entity e : {Entity::Null, Entity::CreateEmpty()}) {
        // Starts as true, so the false below must come from the call. The returned reference can
        // be read even on failure and shows a default Health, 0.
        bool success = true;
        EXPECT_EQ(Registry::TryGetByRef(e, success).value, 0);
        EXPECT_FALSE(success);
    }
    EXPECT_THROW(Registry::GetOrAdd(Entity::Null, Health{}), NullEntityException);
    try {
        Registry::AddOverride(Entity::Null, std::make_shared<SetTo>(1));
        FAIL();
    } catch (const NullEntityException& e) {
        EXPECT_STREQ(e.what(), "Cannot add component override on null entity.");
    }
    try {
        Registry::RemoveOverride(Entity::Null, SetTo(1));
        FAIL();
    } catch (const NullEntityException& e) {
        EXPECT_STREQ(e.what(), "Cannot remove component override on null entity.");
    }
    // EXPECT_THROW above already covers the throw itself; this block compares the wording, which
    // differs from that of Get.
    try {
        Registry::GetOrAdd(Entity::Null, Health{});
    } catch (const NullEntityException& e) {
        EXPECT_STREQ(e.what(), "Cannot get or add component on a null entity.");
    }
}

// The highest priority wins, and between equal priorities the one added last: 51 from fiveB beats
// 50 from fiveA, and both beat the 1.
TEST(ComponentRegistry, TopOverrideWinsAndTheNextTakesOverWhenItGoes) {
    const Entity e = Entity::CreateEmpty();
    Registry::GetOrAdd(e, Health{100});
    auto one = std::make_shared<SetTo>(1);
    auto fiveA = std::make_shared<SetTo>(50);
    auto fiveB = std::make_shared<SetTo>(51);
    Registry::AddOverride(e, one, 1);
    Registry::AddOverride(e, fiveA, 5);
    Registry::AddOverride(e, fiveB, 5);
    EXPECT_TRUE(Registry::IsOverridden(e));
    // Adding reads the slot once, which runs the override that was on top then.
    const int runsOfLowerOnes = one->runs + fiveA->runs;
    EXPECT_EQ(Registry::Get(e).value, 51);
    EXPECT_EQ(Registry::Get(e).value, 51);
    // Two reads give two runs, so the override is applied at each read and its result is not
    // cached. Adding fiveB did not run it.
    EXPECT_EQ(fiveB->runs, 2);
    EXPECT_EQ(one->runs + fiveA->runs, runsOfLowerOnes);
    // fiveA is now the highest one left, so the next read gives its 50 and not the original 100.
    EXPECT_TRUE(Registry::RemoveOverride(e, fiveB));
    EXPECT_EQ(Registry::Get(e).value, 50);
    EXPECT_FALSE(Registry::RemoveOverride(e, SetTo(3)));  // not equal to any registered override
}

TEST(ComponentRegistry, FirstAndLastOverrideOfAnExistingComponent) {
    EventRecorder<Health> events;
    const Entity e = Entity::CreateEmpty();
    Registry::GetOrAdd(e, Health{10});
    // Drops the events of the set-up, so that the empty string below speaks for AddOverride alone.
    events.Take();
    auto over = std::make_shared<SetTo>(3);
    Registry::AddOverride(e, over);
    EXPECT_EQ(events.Take(), "");
    // The first override saves the earlier value in an OriginalComponent on the same entity;
    // removing the last override restores it from there.
    EXPECT_EQ(EntityComponentsRegistry<OriginalComponent<Health>>::Get(e).Value.value, 10);
    EXPECT_EQ(Registry::GetNonRef(e).value, 3);

    // Without removeIfLast the original value comes back, silently for the component itself.
    EXPECT_TRUE(Registry::RemoveOverride(e, over));
    EXPECT_EQ(events.Take(), "");
    EXPECT_FALSE(Registry::IsOverridden(e));
    EXPECT_EQ(Registry::Get(e).value, 10);
    EXPECT_FALSE(EntityComponentsRegistry<OriginalComponent<Health>>::HasComponent(e));

    // With removeIfLast the component goes. The override writes only when read, so the removed value
    // is what was stored: 10 before a read, 3 after one.
    Registry::AddOverride(e, over);
    EXPECT_TRUE(Registry::RemoveOverride(e, over, true));
    EXPECT_EQ(events.Take(), "removed:10");
    // The component went with its last override, so it has to be added again for the second case.
    Registry::GetOrAdd(e, Health{10});
    Registry::AddOverride(e, over);
    // The read matters although its result is unused: it runs the override, which writes 3 over
    // the stored 10.
    Registry::Get(e);
    events.Take();
    EXPECT_TRUE(Registry::RemoveOverride(e, over, true));
    EXPECT_EQ(events.Take(), "removed:3");
    EXPECT_FALSE(Registry::HasComponent(e));
    EXPECT_FALSE(EntityComponentsRegistry<OriginalComponent<Health>>::HasComponent(e));
}

TEST(ComponentRegistry, OverrideOfAMissingComponentCreatesIt) {
    EventRecorder<Health> events;
    const Entity e = Entity::CreateEmpty();
    // There is no Health to override, so one is made, and the override runs before the events go
    // out: both report 4, not the default 0.
    Registry::AddOverride(e, std::make_shared<SetTo>(4));
    EXPECT_EQ(events.Take(), "added:4,changed:4");
    EXPECT_EQ(EntityComponentsRegistry<OriginalComponent<Health>>::Get(e).Value.value, 4);
}

TEST(ComponentRegistry, SetDropsOverridesButKeepsTheOriginal) {
    const Entity e = Entity::CreateEmpty();
    Registry::GetOrAdd(e, Health{1});
    Registry::AddOverride(e, std::make_shared<SetTo>(2));
    Registry::Set(e, Health{7});
    EXPECT_FALSE(Registry::IsOverridden(e));
    EXPECT_EQ(Registry::Get(e).value, 7);
    // Unlike RemoveOverride, Set leaves the OriginalComponent on the entity, so finding one does
    // not prove that an override is active.
    EXPECT_TRUE(EntityComponentsRegistry<OriginalComponent<Health>>::HasComponent(e));
}

// A DisabledComponent marker on the entity disables a component, and the marker, being a
// component, can be disabled by a marker of its own. Each further level flips the answer for
// Health.
TEST(ComponentRegistry, EnabledStateFollowsNestedMarkers) {
    const Entity e = Entity::CreateEmpty();
    Registry::GetOrAdd(e, Health{1});
    EXPECT_TRUE(e.IsComponentEnabled<Health>());
    e.SetEnabled<Health>(false);
    EXPECT_FALSE(e.IsComponentEnabled<Health>());
    e.SetEnabled<DisabledComponent<Health>>(false);
    EXPECT_TRUE(e.IsComponentEnabled<Health>());
    // Switches off the marker that had cancelled the first one, so the first counts again and
    // Health is disabled.
    e.SetEnabled<DisabledComponent<DisabledComponent<Health>>>(false);
    EXPECT_FALSE(e.IsComponentEnabled<Health>());
    // One call enables Health again, whatever markers were nested before.
    e.SetEnabled<Health>(true);
    EXPECT_TRUE(e.IsComponentEnabled<Health>());
    // The registry itself returns disabled components like any other.
    e.SetEnabled<Health>(false);
    e.SetEnabled<DisabledComponent<Health>>(true);
    EXPECT_EQ(Registry::Get(e).value, 1);

    EXPECT_TRUE(e.IsEnabled());
    e.SetEnabled(false);
    EXPECT_FALSE(e.IsEnabled());
    // DisabledComponent without an argument marks the whole entity and follows the same rule: once
    // disabled itself, it no longer counts.
    e.SetEnabled<DisabledComponent<>>(false);
    EXPECT_TRUE(e.IsEnabled());
}

TEST(ComponentRegistry, IteratorSkipsWholeDisabledEntities) {
    // Other tests here add Health too, so this zero needs none of theirs to be left when the test
    // starts.
    EXPECT_EQ(Registry::GetEntities().Count(), 0);
    EXPECT_FALSE(Registry::GetEntities().Any());
    const Entity e = Entity::CreateEmpty();
    Registry::GetOrAdd(e, Health{});
    e.SetEnabled(false);
    EXPECT_EQ(Registry::GetEntities().Count(), 0);
    EXPECT_FALSE(Registry::GetEntities().Any());
    // Hidden is not gone: the entity is still in the registry, and either of these two calls
    // counts it.
    EXPECT_EQ(Registry::GetEntities().CountIncludingDisabled(), 1);
    EXPECT_EQ(Registry::GetEntities(true).Count(), 1);

    const Entity f = Entity::CreateEmpty();
    Registry::GetOrAdd(f, Health{});
    f.SetEnabled<Health>(false);  // the component's own marker plays no part here
    std::vector<Entity> seen;
    for (Entity x : Registry::GetEntities()) seen.push_back(x);
    EXPECT_EQ(seen, std::vector<Entity>{f});
}

TEST(ComponentRegistry, ChangingTheEntitiesWhileWalkingFailsTheWalk) {
    // Three entities, so that the walk has to step on after its first removal.
    for (int i = 0; i < 3; ++i) Registry::GetOrAdd(Entity::CreateEmpty(), Health{});
    auto walk = [] {
        for (Entity x : Registry::GetEntities()) Registry::Remove(x);
    };
    EXPECT_THROW(walk(), Engine::InvalidOperationException);
    // Copying first, as RemoveAll does, is the supported way.
    Registry::RemoveAll();
    EXPECT_EQ(Registry::GetEntities(true).Count(), 0);
}

TEST(ComponentRegistry, RemoveAllLogsFailuresAndGoesOn) {
    Engine::LogCapture log;
    using T = EntityComponentsRegistry<Throwing>;
    const Entity a = Entity::CreateEmpty();
    const Entity b = Entity::CreateEmpty();
    const Entity c = Entity::CreateEmpty();
    T::GetOrAdd(a, Throwing{});
    // The failing entity sits between two that succeed, so the removal of c shows that the loop
    // went on past the exception.
    T::GetOrAdd(b, Throwing{true});
    T::GetOrAdd(c, Throwing{});
    using OwnerPool = Engine::CollectionPool<std::vector<Entity>>;
    const std::size_t idleBefore = OwnerPool::IdleCount();
    T::RemoveAll();
    EXPECT_FALSE(T::HasComponent(a));
    EXPECT_TRUE(T::HasComponent(b));  // nothing is lost when its removal fails
    EXPECT_FALSE(T::HasComponent(c));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "dispose broke"));
    // The owner list went back to the pool despite the failure.
    EXPECT_GE(OwnerPool::IdleCount(), std::max<std::size_t>(idleBefore, 1));
}

TEST(ComponentRegistry, DestructionRemovesByRemovalOrderBetweenTheMarkers) {
    // Hooks up the listeners that handle the destruction markers, on which the expected traces
    // rest.
    EntityDestroyComponentAdder::OnInitialize();
    Trace trace;
    const Entity e = Entity::CreateEmpty();
    // Registries made in this order; removal must follow the offsets instead.
    EntityComponentsRegistry<Late>::GetOrAdd(e, Late{});
    EntityComponentsRegistry<Ordinary>::GetOrAdd(e, Ordinary{});
    EntityComponentsRegistry<Early>::GetOrAdd(e, Early{});
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<Late>>(Fn<void()>([&] { trace("late"); }));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<Ordinary>>(Fn<void()>([&] { trace("ordinary"); }));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<Early>>(Fn<void()>([&] {
        // The marker is still on the entity while its components go, so a removal listener can
        // tell destruction from a plain Remove.
        trace(e.Has<IsBeingDestroyedComponent>() ? "early(marked)" : "early");
    }));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<IsBeingDestroyedComponent>>(Fn<void()>([&] { trace("being-destroyed"); }));
    // The destroyed entity's own target listeners are dropped before the removals.
    EntityEvents::RegisterTargetEntityEventHandlerAfter<EntityComponentRemovedEvent<Ordinary>>(
        e, std::make_shared<EntityEventListenerDelegateEmpty<EntityComponentRemovedEvent<Ordinary>>>(
               Fn<void()>([&] { trace("own-target"); })));

    EXPECT_FALSE(e.IsDestroyed());
    EntityEvents::Invoke(EntityDestroyedEvent{}, e, e);
    EXPECT_EQ(trace.Joined(), "early(marked),ordinary,late,being-destroyed");
    EXPECT_TRUE(e.IsDestroyed());
    EXPECT_FALSE(e.Has<IsBeingDestroyedComponent>());

    // Destroying again runs every step again; IsDestroyedComponent comes back at the end.
    trace.items.clear();
    EntityEvents::Invoke(EntityDestroyedEvent{}, e, e);
    // No other traced component is left on the entity, so the marker's removal is the one entry
    // this time.
    EXPECT_EQ(trace.Joined(), "being-destroyed");
    EXPECT_TRUE(e.IsDestroyed());

    // Destroying Null runs the listeners but marks nothing.
    EntityEvents::Invoke(EntityDestroyedEvent{}, Entity::Null, Entity::Null);
    EXPECT_FALSE(Entity::Null.Has<IsBeingDestroyedComponent>(true));
    EXPECT_FALSE(Entity::Null.Has<IsDestroyedComponent>(true));
}

TEST(ComponentRegistry, PrewarmMakesBlocksAndTheDestroyListenerAhead) {
    struct Warm {
        int v = 0;
    };
    using W = EntityComponentsRegistry<Warm>;
    // Ten components need three blocks of four, which gives room for twelve.
    W::Prewarm(10);
    EXPECT_TRUE(W::HasInitialized());
    EXPECT_EQ(W::BlockCount(), 3);
    const Entity e = Entity::CreateEmpty();
    W::GetOrAdd(e, Warm{1});
    // This test does not initialise EntityDestroyComponentAdder, so the removal is expected of the
    // listener that the registry set up itself.
    EntityEvents::Invoke(EntityDestroyedEvent{}, e, e);
    EXPECT_FALSE(W::HasComponent(e));
}

TEST(ComponentRegistry, ListenersMayChangeTheRegistryTheyListenTo) {
    const Entity e = Entity::CreateEmpty();
    // A removed-event listener that adds the component again.
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<Health>>(
        Fn<void(EntityComponentRemovedEvent<Health>&, Entity)>([](EntityComponentRemovedEvent<Health>& ev, Entity target) {
            // The check for 1 ends the cycle: removing the 2 added here would not add another.
            if (ev.Component.value == 1) Registry::GetOrAdd(target, Health{2});
        }));
    Registry::GetOrAdd(e, Health{1});
    // Returns true although Health is back by then, so the result says that a removal took place,
    // not that the component is absent now.
    EXPECT_TRUE(Registry::Remove(e));
    EXPECT_EQ(Registry::Get(e).value, 2);

    // An added-event listener that puts an override on: GetOrAdd hands back the overridden value.
    const Entity f = Entity::CreateEmpty();
    EntityEvents::SubscribeTo<EntityComponentAddedEvent<Health>>(
        Fn<void(EntityComponentAddedEvent<Health>&, Entity)>([](EntityComponentAddedEvent<Health>&, Entity target) {
            if (target.ID % 2 == 0) return;
            static auto over = std::make_shared<SetTo>(77);
            if (!Registry::IsOverridden(target)) Registry::AddOverride(target, over);
        }));
    // The listener skips even ids, so an odd one is needed. If f is even, this counts on the next
    // id being odd, as with 12 and then 13.
    Entity odd = f.ID % 2 == 1 ? f : Entity::CreateEmpty();
    // GetOrAdd stores 5, the listener puts the override on, and the value handed back is 77. A
    // value read before the listeners ran would be 5.
    EXPECT_EQ(Registry::GetOrAdd(odd, Health{5}).value, 77);
}

namespace {
// Wraps T in DisabledComponent Depth times at compile time: Nested<2, Deep>::Type is
// DisabledComponent<DisabledComponent<Deep>>.
template <int Depth, class T>
struct Nested {
    using Type = DisabledComponent<typename Nested<Depth - 1, T>::Type>;
};
template <class T>
struct Nested<0, T> {
    using Type = T;
};
struct Deep {
    int value = 0;
};
// The depth is a template argument, which a run-time loop can't supply, so a fold over the comma
// operator does. It runs left to right, so each entry in enabledAfter is the state right after its
// own level.
template <int... Depths>
void DisableEachLevel(Entity e, std::vector<bool>& enabledAfter, std::integer_sequence<int, Depths...>) {
    // Disabling level d adds the marker d + 1 deep.
    ((e.SetEnabled<typename Nested<Depths, Deep>::Type>(false), enabledAfter.push_back(e.IsComponentEnabled<Deep>())), ...);
}
} // namespace

TEST(ComponentRegistry, MarkersDeeperThanTheNestingLimitCountAsAbsent) {
    const Entity e = Entity::CreateEmpty();
    e.Add(Deep{});
    std::vector<bool> enabledAfter;
    // Runs levels 0 to MaxDisabledNesting. Nine expected entries mean a limit of 8: level 7 adds
    // the marker 8 deep and gives true, while level 8 adds one 9 deep that does not count, so true
    // stays.
    DisableEachLevel(e, enabledAfter, std::make_integer_sequence<int, MaxDisabledNesting + 1>{});
    // Each level flips the state, up to the limit; the marker beyond it changes nothing.
    const std::vector<bool> expected{false, true, false, true, false, true, false, true, true};
    EXPECT_EQ(enabledAfter, expected);
}

TEST(ComponentRegistry, IndexKeepsEveryEntityThroughStridesGrowthAndRemovals) {
    struct Indexed {
        uint64_t id = 0;
    };
    using R = EntityComponentsRegistry<Indexed>;
    // Runs, strides that share low bits, and ids far apart.
    std::vector<Entity> entities;
    for (uint64_t i = 0; i < 300; ++i) entities.emplace_back(1000000 + i);
    // Multiples of 1024 have their ten lowest bits zero, and the ids of the next loop share their
    // lowest 40 bits. An index that used low bits alone would pile them up.
    for (uint64_t i = 1; i <= 300; ++i) entities.emplace_back(i * 1024);
    for (uint64_t i = 1; i <= 300; ++i) entities.emplace_back((i << 40) + 7);
    // Each component stores its entity's id, so a read that lands in another entity's slot shows
    // up.
    for (Entity e : entities) R::GetOrAdd(e, Indexed{e.ID});

    // Every third goes, then comes back after the others were read.
    for (std::size_t i = 0; i < entities.size(); i += 3) EXPECT_TRUE(R::Remove(entities[i]));
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const bool kept = i % 3 != 0;
        ASSERT_EQ(R::HasComponent(entities[i]), kept) << entities[i].ID;
        if (kept) {
            EXPECT_EQ(R::Get(entities[i]).id, entities[i].ID);
        }
    }
    // Of 900 entities, (900 + 2) / 3 = 300 were removed, which leaves 600.
    EXPECT_EQ(R::GetEntities(true).Count(), static_cast<int32_t>(entities.size() - (entities.size() + 2) / 3));
    for (std::size_t i = 0; i < entities.size(); i += 3) R::GetOrAdd(entities[i], Indexed{entities[i].ID});
    for (Entity e : entities) EXPECT_EQ(R::Get(e).id, e.ID);
    EXPECT_FALSE(R::HasComponent(Entity::Null));
    // One below the first run and not added: a near miss for the lookup.
    EXPECT_FALSE(R::HasComponent(Entity(999999)));
    EXPECT_EQ(R::GetEntities(true).Count(), static_cast<int32_t>(entities.size()));
}

TEST(ComponentRegistry, IndexAgreesWithAPlainMapWhileWholeGroupsEmptyAndRefill) {
    struct Grouped {
        uint64_t id = 0;
    };
    using R = EntityComponentsRegistry<Grouped>;
    // Neighbouring ids (shared groups), and twins that differ only above the low 32 bits.
    std::vector<Entity> ids;
    for (uint64_t i = 1; i <= 160; ++i) ids.emplace_back(i);
    // Gives 54 twins, such as 1 and 4294967297, which an index that kept just 32 bits would
    // confuse.
    for (uint64_t i = 1; i <= 160; i += 3) ids.emplace_back(i + (uint64_t{1} << 32));
    std::vector<bool> present(ids.size(), false);
    // A fixed seed, so each run of the test makes the same changes.
    uint64_t seed = 12345;
    // ASSERT inside a lambda leaves the lambda alone, so the test goes on after a failed check.
    const auto check = [&] {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ASSERT_EQ(R::HasComponent(ids[i]), present[i]) << ids[i].ID;
            if (present[i]) {
                ASSERT_EQ(R::Get(ids[i]).id, ids[i].ID);
            }
        }
    };
    for (int round = 0; round < 6; ++round) {
        // Runs of adds and removes, so that whole groups go and come back in a crowded table.
        for (int step = 0; step < 400; ++step) {
            // Unsigned arithmetic wraps at 2^64, which this generator relies on. The start index
            // comes from the upper bits, because the lowest bits repeat after few steps.
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            const std::size_t first = static_cast<std::size_t>(seed >> 33) % ids.size();
            const bool add = ((seed >> 20) & 1) != 0;
            // Up to nine neighbours per step, cut off at the end: a start of 210 among the 214 ids
            // covers 210 to 213.
            for (std::size_t i = first; i < std::min(ids.size(), first + 9); ++i) {
                if (add)
                    R::GetOrAdd(ids[i], Grouped{ids[i].ID});
                else
                    R::Remove(ids[i]);
                // Holds even if the step changed nothing, since GetOrAdd keeps a present component
                // and Remove passes over a missing one.
                present[i] = add;
            }
        }
        check();
    }
    for (std::size_t i = 0; i < ids.size(); ++i) R::Remove(ids[i]);
    present.assign(ids.size(), false);
    check();
    EXPECT_EQ(R::GetEntities(true).Count(), 0);
    // Fills the index again after it was emptied, to check that many removals leave it usable.
    for (Entity e : ids) R::GetOrAdd(e, Grouped{e.ID});
    present.assign(ids.size(), true);
    check();
}

} // namespace ComponentRegistryTests
