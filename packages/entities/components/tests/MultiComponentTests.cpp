/*
 * Exercises values stored several to an entity, one per key, where the key is an entity, an object
 * key or an int. The tests add, set, read and remove keyed values through the owning entity, then
 * look at the multi-component behind them, its proxies and its pool of key maps. The fixture
 * records the events an owner receives as short texts, so one list comparison checks their order,
 * payload and timing. Recording has to begin after any setup whose events should not count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "packages/entities/Entities.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/testing/TestSupport.h"

namespace MultiComponentTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// The value stored under each key. Strength defaults to 0, so the tests store nonzero numbers and
// read a 0 as a default-constructed value.
struct MultiGrip {
    int strength = 0;
};

using ByEntity = MultiComponent<Entity, MultiGrip>;
using ByObject = MultiComponent<ObjectKey, MultiGrip>;

// Every event the owner gets about entity-keyed grips, with whether the key's value is there yet.
class MultiComponentTest : public ::testing::Test {
protected:
    // Subscribes to six events on the owner: three about the multi-component as a whole and three
    // about single keys. Each handler appends one text to the list, so the order of the texts is
    // the order of the dispatch. For a key with ID 12 and strength 3, the added event gives
    // "added(12,3,not stored)".
    void Record(Entity owner) {
        auto on = [this, owner](std::string what) {
            // The auto parameter lets one body serve six event types. It captures the name and the
            // owner by value because it runs long after Record has returned.
            return [this, owner, what](auto& entityEvent) {
                std::string item = what;
                // Decided at compile time for each event type: events about the whole
                // multi-component have no Key and are recorded by name alone.
                if constexpr (requires { entityEvent.Key; }) {
                    item += "(" + std::to_string(entityEvent.Key.ID);
                    // Removed events carry no Component, so their text has the ID but no strength.
                    if constexpr (requires { entityEvent.Component; })
                        item += "," + std::to_string(entityEvent.Component.strength);
                    // Asked while the event is being dispatched, which shows whether it is raised
                    // before or after the store changes.
                    item += owner.Has<MultiGrip>(entityEvent.Key) ? ",stored)" : ",not stored)";
                }
                events.push_back(item);
            };
        };
        Subscribe<EntityComponentAddedEvent<ByEntity>>(owner, on("component added"));
        Subscribe<EntityComponentChangedEvent<ByEntity>>(owner, on("component changed"));
        Subscribe<EntityComponentRemovedEvent<ByEntity>>(owner, on("component removed"));
        Subscribe<EntityMultiComponentAddedEvent<Entity, MultiGrip>>(owner, on("added"));
        Subscribe<EntityMultiComponentChangedEvent<Entity, MultiGrip>>(owner, on("changed"));
        Subscribe<EntityMultiComponentRemovedEvent<Entity, MultiGrip>>(owner, on("removed"));
    }

    // TEvent must be named by the caller, since a generic lambda has no single event type to
    // deduce it from. Wrapping it in Fn<void(TEvent&)> fixes the type and instantiates the body.
    template <class TEvent, class F>
    static void Subscribe(Entity owner, F f) {
        auto handler = std::make_shared<EntityEventListenerDelegateNone<TEvent>>(Fn<void(TEvent&)>(std::move(f)));
        EntityEvents::RegisterTargetEntityEventHandlerAfter<TEvent>(owner, handler);
    }

    std::vector<std::string> events;
};

// Builds the text Record writes for an added or changed event. It always includes a strength, so
// the expected removed texts are put together by hand in the tests.
std::string Key(const char* what, Entity key, int strength, bool stored) {
    return std::string(what) + "(" + std::to_string(key.ID) + "," + std::to_string(strength) + (stored ? ",stored)" : ",not stored)");
}

} // namespace

// Added is raised before the value can be found under its key, changed once it can. A listener to
// added has to take the value from the event, as the owner does not report the key yet.
TEST_F(MultiComponentTest, ANewKeyOnAFreshOwnerRaisesTheComponentEventsThenAddedThenChanged) {
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty();
    Record(owner);
    owner.AddOrReplace(hand, MultiGrip{3});
    EXPECT_THAT(events, ElementsAre("component added", "component changed", Key("added", hand, 3, false),
                                    Key("changed", hand, 3, true)));
    EXPECT_EQ(owner.Get<MultiGrip>(hand).strength, 3);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // between the template arguments.
    EXPECT_EQ((owner.GetMultiComponentCount<Entity, MultiGrip>()), 1);
}

TEST_F(MultiComponentTest, SettingAnExistingKeyRaisesOnlyChanged) {
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty();
    owner.Add(hand, MultiGrip{1});
    // Subscribed after the first Add, so the list holds only what Set raises.
    Record(owner);
    owner.Set(hand, MultiGrip{2});
    EXPECT_THAT(events, ElementsAre(Key("changed", hand, 2, true)));
    EXPECT_EQ((owner.GetMultiComponentCount<Entity, MultiGrip>()), 1);
    EXPECT_EQ(owner.Get<MultiGrip>(hand).strength, 2);
}

TEST_F(MultiComponentTest, RemovingTheLastKeyRemovesTheMultiComponent) {
    const Entity owner = Entity::CreateEmpty(), left = Entity::CreateEmpty(), right = Entity::CreateEmpty();
    owner.Add(left, MultiGrip{1});
    owner.Add(right, MultiGrip{2});
    Record(owner);

    // A key that was never added gives false and raises nothing, although the multi-component
    // exists and holds two others.
    EXPECT_FALSE(owner.Remove<MultiGrip>(Entity::CreateEmpty()));
    EXPECT_THAT(events, IsEmpty());

    // One of two keys goes: the value is already gone when removed is raised, and the
    // multi-component stays for the remaining key.
    EXPECT_TRUE(owner.Remove<MultiGrip>(left));
    EXPECT_THAT(events, ElementsAre("removed(" + std::to_string(left.ID) + ",not stored)"));
    EXPECT_TRUE((owner.HasMultiComponent<Entity, MultiGrip>()));

    events.clear();
    // The pool is shared by every ByEntity, so the test compares against the count taken here
    // instead of expecting a fixed number.
    const std::size_t idleMaps = ByEntity::Pool::IdleCount();
    // The last key takes the multi-component with it, and the keyed event comes before the one for
    // the whole component.
    EXPECT_TRUE(owner.Remove<MultiGrip>(right));
    EXPECT_THAT(events, ElementsAre("removed(" + std::to_string(right.ID) + ",not stored)", "component removed"));
    EXPECT_FALSE((owner.HasMultiComponent<Entity, MultiGrip>()));
    EXPECT_FALSE(owner.Has<ByEntity>(true));
    EXPECT_EQ(ByEntity::Pool::IdleCount(), idleMaps + 1);  // the key map went back to the pool
    EXPECT_FALSE(owner.Remove<MultiGrip>(right));
}

// The owner has no keys left when the listener runs, and the listener adds one. The decision to
// drop the multi-component therefore has to follow the event; made earlier, it would discard the
// new key with it.
TEST_F(MultiComponentTest, AKeyAddedByARemovedListenerKeepsTheMultiComponent) {
    const Entity owner = Entity::CreateEmpty(), left = Entity::CreateEmpty(), right = Entity::CreateEmpty();
    owner.Add(left, MultiGrip{1});
    EntityEvents::SubscribeTo<EntityMultiComponentRemovedEvent<Entity, MultiGrip>>(
        Fn<void(EntityMultiComponentRemovedEvent<Entity, MultiGrip>&, Entity)>(
            [&](EntityMultiComponentRemovedEvent<Entity, MultiGrip>&, Entity target) { target.Add(right, MultiGrip{9}); }));
    EXPECT_TRUE(owner.Remove<MultiGrip>(left));
    EXPECT_TRUE((owner.HasMultiComponent<Entity, MultiGrip>()));
    EXPECT_FALSE(owner.Has<MultiGrip>(left));
    EXPECT_EQ(owner.Get<MultiGrip>(right).strength, 9);
}

// Disabling hides the keyed values from reads, counts and removal without losing them: the 4
// stored at the start is found again after enabling.
TEST(MultiComponent, ADisabledMultiComponentCountsAsAbsent) {
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty();
    owner.Add(hand, MultiGrip{4});
    owner.SetEnabled<ByEntity>(false);

    // Starts at 99 so the check below can tell that a failed TryGet resets its output to the
    // default, rather than leaving it untouched.
    MultiGrip grip{99};
    EXPECT_FALSE(owner.TryGet(hand, grip));
    EXPECT_EQ(grip.strength, 0);
    EXPECT_FALSE(owner.Has<MultiGrip>(hand));
    // Removal is refused as well; otherwise the final read of 4 would fail.
    EXPECT_FALSE(owner.Remove<MultiGrip>(hand));
    EXPECT_EQ((owner.GetMultiComponentCount<Entity, MultiGrip>()), 0);
    EXPECT_FALSE((owner.HasMultiComponent<Entity, MultiGrip>()));
    EXPECT_EQ(owner.GetOrDefault(hand, MultiGrip{7}).strength, 7);
    bool exists = true;
    // Compares addresses, not values: a failed lookup refers to the registry's shared default
    // object. Callers have to look at exists before treating the reference as a stored value.
    EXPECT_EQ(&owner.TryGetByRef<MultiGrip>(hand, exists), &EntityComponentsRegistry<MultiGrip>::Default);
    EXPECT_FALSE(exists);
    EXPECT_THROW(owner.Get<MultiGrip>(hand), MissingComponentException<ByEntity>);

    owner.SetEnabled<ByEntity>(true);
    EXPECT_EQ(owner.Get<MultiGrip>(hand).strength, 4);
}

// The exception type tells which part is missing: ByEntity when the owner has no multi-component,
// MultiGrip when it has one without that key. ADD_FAILURE reports a call that returns instead of
// throwing, and the message says TComponent literally, whatever the type.
TEST(MultiComponent, ReadingAndAddingErrors) {
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty(), other = Entity::CreateEmpty();
    try {
        owner.Get<MultiGrip>(hand);
        ADD_FAILURE() << "no multi-component";
    } catch (const MissingComponentException<ByEntity>& e) {
        EXPECT_STREQ(e.what(), "Couldn't get TComponent because there isn't one on this entity.");
    }
    owner.Add(hand, MultiGrip{1});
    try {
        owner.Get<MultiGrip>(other);
        ADD_FAILURE() << "no such key";
    } catch (const MissingComponentException<MultiGrip>& e) {
        EXPECT_STREQ(e.what(), "Couldn't get TComponent because there isn't one on this entity.");
    }
    try {
        owner.Add(hand, MultiGrip{2});
        ADD_FAILURE() << "key already there";
    } catch (const ComponentAlreadyAddedException<MultiGrip>& e) {
        EXPECT_STREQ(e.what(), "Entity already has a TComponent");
    }
    // The refused Add of 2 left the first value in place.
    EXPECT_EQ(owner.Get<MultiGrip>(hand).strength, 1);
    EXPECT_FALSE(owner.TryAdd(hand, MultiGrip{3}));
    // Without a value argument, a default-constructed grip is stored, hence the strength of 0 read
    // next.
    EXPECT_TRUE(owner.TryAdd<MultiGrip>(other));
    EXPECT_EQ(owner.Get<MultiGrip>(other).strength, 0);
    // A null owner and a null key fail with different exceptions.
    EXPECT_THROW(Entity::Null.Add(hand, MultiGrip{}), NullEntityException);
    EXPECT_THROW(owner.Add<MultiGrip>(ObjectKey(), MultiGrip{}), Engine::ArgumentNullException);
    EXPECT_FALSE(owner.Has<ByObject>(true));  // refused before anything was added
}

TEST(MultiComponent, GetOrAddAndReferencesIntoTheRegistry) {
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty();
    MultiGrip& grip = owner.GetOrAdd(hand, MultiGrip{5});
    EXPECT_EQ(grip.strength, 5);
    grip.strength = 6;  // the reference is the stored value
    // The key exists, so the 100 is ignored and the value changed through the reference comes
    // back.
    EXPECT_EQ(owner.GetOrAdd(hand, MultiGrip{100}).strength, 6);
    bool exists = false;
    EXPECT_EQ(&owner.TryGetByRef<MultiGrip>(hand, exists), &grip);
    EXPECT_TRUE(exists);
    EXPECT_EQ(owner.GetOrDefault<MultiGrip>(hand).strength, 6);
    EXPECT_EQ(owner.GetOrAdd<MultiGrip>(Entity::CreateEmpty()).strength, 0);
}

// Each key type has its own multi-component, so one entity used as an Entity and as an ObjectKey
// reaches two separate values. Entity holds one key, int holds one, and ObjectKey holds two: the
// wrapped entity and the address of requester.
TEST(MultiComponent, EachKeyKindHasItsOwnMultiComponent) {
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty();
    int requester = 0;
    owner.Add(hand, MultiGrip{1});
    owner.Add<MultiGrip>(ObjectKey(hand), MultiGrip{2});  // the same entity as an object key
    owner.Add<MultiGrip>(&requester, MultiGrip{3});
    // The key type is spelled out here, and the later reads and counts for int keys have to name
    // it too.
    owner.Add<int, MultiGrip>(7, MultiGrip{4});

    EXPECT_EQ(owner.Get<MultiGrip>(hand).strength, 1);
    EXPECT_EQ(owner.Get<MultiGrip>(ObjectKey(hand)).strength, 2);
    EXPECT_EQ(owner.Get<MultiGrip>(&requester).strength, 3);
    owner.Add("menu", MultiGrip{5});  // text is an object key
    EXPECT_EQ(owner.Get<MultiGrip>(ObjectKey::Of(std::string("menu"))).strength, 5);
    // Finds the entry added with a literal, because text keys match by their characters. This
    // brings the object keys back from three to two for the count below.
    owner.Remove<MultiGrip>(std::string("menu"));
    EXPECT_EQ((owner.Get<int, MultiGrip>(7).strength), 4);
    EXPECT_TRUE(owner.Has<MultiGrip>(&requester));
    EXPECT_EQ((owner.GetMultiComponentCount<Entity, MultiGrip>()), 1);
    EXPECT_EQ(owner.GetMultiComponentCount<MultiGrip>(), 2);
    EXPECT_EQ((owner.GetMultiComponentCount<int, MultiGrip>()), 1);
    EXPECT_TRUE((owner.HasMultiComponent<int, MultiGrip>()));
    EXPECT_TRUE(owner.HasMultiComponent<MultiGrip>());

    // Without a key these remain the plain component operations.
    EXPECT_FALSE(owner.Has<MultiGrip>());
    EXPECT_FALSE(owner.Has<MultiGrip>(true));
    // A plain MultiGrip can still be added beside the keyed ones, which shows that they do not
    // occupy the owner's own MultiGrip component.
    EXPECT_TRUE(owner.TryAdd(MultiGrip{8}));
    EXPECT_EQ(owner.Get<MultiGrip>().strength, 8);
}

TEST(MultiComponent, EnumerationCopiesEachValueOutOfTheRegistry) {
    const Entity owner = Entity::CreateEmpty();
    const Entity a = Entity::CreateEmpty(), b = Entity::CreateEmpty(), c = Entity::CreateEmpty();
    owner.Add(a, MultiGrip{1});
    owner.Add(b, MultiGrip{2});
    owner.Add(c, MultiGrip{3});

    const ByEntity& multi = owner.Get<ByEntity>();
    std::vector<int> strengths;
    for (const MultiGrip& grip : multi) strengths.push_back(grip.strength);
    // The order of a walk is not promised, so any order passes here. The check after it only
    // requires keys and values to agree with each other.
    EXPECT_THAT(strengths, UnorderedElementsAre(1, 2, 3));
    std::vector<Entity> keys(multi.Keys().begin(), multi.Keys().end());
    EXPECT_THAT(keys, UnorderedElementsAre(a, b, c));
    EXPECT_EQ(multi.Count(), 3);

    // Keys and values walk in the same order.
    std::vector<int> inKeyOrder;
    for (Entity key : multi.Keys()) inKeyOrder.push_back(multi.Get(key).strength);
    EXPECT_EQ(inKeyOrder, strengths);

    auto walk = multi.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    // A new key between two steps makes the next step throw.
    owner.Add(Entity::CreateEmpty(), MultiGrip{4});
    EXPECT_THROW(walk.MoveNext(), Engine::InvalidOperationException);

    // Swapping one key for another keeps the count but still ends the walk, rather than letting it
    // step through the removed key's entry.
    auto swapped = multi.GetEnumerator();
    ASSERT_TRUE(swapped.MoveNext());
    ASSERT_TRUE(owner.Remove<MultiGrip>(a));
    owner.Add(Entity::CreateEmpty(), MultiGrip{5});
    // Three keys plus one made four; removing a and adding another makes four again, so comparing
    // counts alone would miss the change.
    EXPECT_EQ(multi.Count(), 4);
    EXPECT_THROW(swapped.MoveNext(), Engine::InvalidOperationException);

    // Changing a value is no change to the keys.
    auto changed = multi.GetEnumerator();
    ASSERT_TRUE(changed.MoveNext());
    owner.Set(b, MultiGrip{20});
    EXPECT_NO_THROW(changed.MoveNext());
}

// The handler writes a marker after each call returns. If keyed events waited for the outer Poke
// dispatch to finish, "added back" would stand ahead of the added and changed texts.
TEST_F(MultiComponentTest, KeyedEventsAreRaisedAtOnceAlsoInsideAnotherDispatch) {
    struct Poke {};
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty();
    Record(owner);
    EntityEvents::SubscribeTo<Poke>(Fn<void()>([&] {
        owner.Add(hand, MultiGrip{1});
        events.push_back("added back");
        owner.Remove<MultiGrip>(hand);
        events.push_back("removed back");
    }));
    EntityEvents::Invoke(Poke{});
    EXPECT_THAT(events, ElementsAre("component added", "component changed", Key("added", hand, 1, false),
                                    Key("changed", hand, 1, true), "added back",
                                    "removed(" + std::to_string(hand.ID) + ",not stored)", "component removed",
                                    "removed back"));
}

TEST(MultiComponent, AnOwnerWithoutAKeyMapReportsNothing) {
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty();
    // Adds the multi-component directly, without a key, so it exists on the owner while having no
    // key map. Reads must cope with that state and report it as empty.
    owner.Add(ByEntity{});
    const ByEntity& multi = owner.Get<ByEntity>();
    EXPECT_EQ(multi.Count(), 0);
    EXPECT_FALSE(multi.Has(hand));
    EXPECT_FALSE(owner.Has<MultiGrip>(hand));
    EXPECT_EQ((owner.GetMultiComponentCount<Entity, MultiGrip>()), 0);
    int walked = 0;
    // Adding 1 for each step makes even a grip of strength 0 count, so a total of 0 proves that
    // the loop body never ran.
    for (const MultiGrip& grip : multi) walked += grip.strength + 1;
    EXPECT_EQ(walked, 0);
    EXPECT_TRUE(multi.Keys().begin() == multi.Keys().end());
    // Without a map the exception names ByEntity; a map that merely lacks the key gives the
    // MultiGrip one instead.
    EXPECT_THROW(multi.Get(hand), MissingComponentException<ByEntity>);
    EXPECT_FALSE(owner.Remove<MultiGrip>(hand));

    // Setting a key gives the stored multi-component a map of its own, and its keyed events go to the
    // entity that holds it.
    std::vector<Entity> targets;
    EntityEvents::SubscribeTo<EntityMultiComponentAddedEvent<Entity, MultiGrip>>(
        Fn<void(EntityMultiComponentAddedEvent<Entity, MultiGrip>&, Entity)>(
            [&](EntityMultiComponentAddedEvent<Entity, MultiGrip>&, Entity target) { targets.push_back(target); }));
    owner.Add(hand, MultiGrip{2});
    EXPECT_EQ(owner.Get<MultiGrip>(hand).strength, 2);
    EXPECT_THAT(targets, ElementsAre(owner));
}

// The owner maps each key to a proxy entity that carries the value. Destroying the owner drops the
// multi-component and returns its map to the pool, but the proxy keeps its grip.
TEST(MultiComponent, DestroyingTheOwnerLeavesTheProxiesWithTheirValues) {
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty();
    owner.Add(hand, MultiGrip{5});
    // Fetched before the owner is destroyed, since the map that leads to the proxy is given up
    // then.
    const Entity proxy = owner.Get<ByEntity>()._proxyEntities->at(hand);
    const std::size_t idleMaps = ByEntity::Pool::IdleCount();

    EntityEvents::Invoke(EntityDestroyedEvent{}, owner, Entity::Null);
    EXPECT_FALSE(owner.Has<ByEntity>(true));
    EXPECT_FALSE(owner.Has<MultiGrip>(hand));
    EXPECT_EQ(ByEntity::Pool::IdleCount(), idleMaps + 1);
    EXPECT_EQ(proxy.Get<MultiGrip>().strength, 5);
}

// The grip is an ordinary component of the proxy, so an override placed there shows through the
// owner's keyed reads: 5 was stored, but both Get and TryGet yield 50.
TEST(MultiComponent, ValuesOnProxiesAreOrdinaryComponentsWithOverrides) {
    const Entity owner = Entity::CreateEmpty(), hand = Entity::CreateEmpty();
    owner.Add(hand, MultiGrip{5});
    const Entity proxy = owner.Get<ByEntity>()._proxyEntities->at(hand);
    proxy.AddOverride(Engine::Delegate<void(MultiGrip&)>::FromLambda(nullptr, [](MultiGrip& g) { g.strength = 50; }));
    EXPECT_EQ(owner.Get<MultiGrip>(hand).strength, 50);
    MultiGrip copy;
    EXPECT_TRUE(owner.TryGet(hand, copy));
    EXPECT_EQ(copy.strength, 50);
}

// Runs pairs of keys through equality and, for the equal ones, through hashing. Type counts as
// well as value: 1 and 1L hold the same number but are different keys.
TEST(ObjectKey, Equality) {
    struct Base {
        virtual ~Base() = default;
        int x = 0;
    };
    struct Other {
        virtual ~Other() = default;
        int y = 0;
    };
    // Other comes first, so the Base part normally lies at a different address than the whole
    // object. A key made from a Base pointer has to find the full object to equal one made from
    // &d.
    struct Derived : Other, Base {};
    Derived d;
    int i = 0, j = 0;
    const Entity e = Entity::CreateEmpty();
    struct Case {
        const char* name;
        ObjectKey a, b;
        bool equal;
    };
    const Case cases[] = {
        {"same address", ObjectKey(&i), ObjectKey(&i), true},
        {"other address", ObjectKey(&i), ObjectKey(&j), false},
        {"a base pointer is the object", ObjectKey(static_cast<Base*>(&d)), ObjectKey(&d), true},
        {"the entity", ObjectKey(e), ObjectKey(Entity(e.ID)), true},
        {"an entity is not its id as a value", ObjectKey(e), ObjectKey::Of(e.ID), false},
        {"equal values", ObjectKey::Of(std::string("hand")), ObjectKey::Of(std::string("hand")), true},
        {"different values", ObjectKey::Of(std::string("hand")), ObjectKey::Of(std::string("foot")), false},
        {"text by its characters", ObjectKey("hand"), ObjectKey(std::string("hand")), true},
        {"same number, other type", ObjectKey::Of(1), ObjectKey::Of(1L), false},
        {"a type", ObjectKey(Engine::TypeId::Of<Base>()), ObjectKey(Engine::TypeId::Of<Base>()), true},
        {"another type", ObjectKey(Engine::TypeId::Of<Base>()), ObjectKey(Engine::TypeId::Of<Derived>()), false},
        {"null keys", ObjectKey(), ObjectKey(static_cast<int*>(nullptr)), true},
        {"null is no object", ObjectKey(), ObjectKey(&i), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        // Equal keys must hash alike or a hash map would miss them; unequal keys may share a hash,
        // so nothing is asked of them.
        if (c.equal) {
            EXPECT_EQ(std::hash<ObjectKey>{}(c.a), std::hash<ObjectKey>{}(c.b)) << c.name;
        }
    }
}

} // namespace MultiComponentTests
