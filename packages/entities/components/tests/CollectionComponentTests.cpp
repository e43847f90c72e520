/*
 * Exercises list, hash set, flags, counter, value, sub and singleton components through the calls
 * on an entity. The fixture's recorders turn events into short strings in one shared vector, and
 * the tests compare that vector with the exact expected order. Items added before a recorder is
 * attached leave no entry, so setup comes first and recording second. The component types declared
 * below are minimal stand-alone types whose default values show up again in the checks for failed
 * lookups.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "packages/entities/Entities.h"
#include "packages/entities/components/ListComponentDebuggerProxy.h"
#include "packages/entities/core/testing/TestSupport.h"

namespace CollectionComponentTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

using Names = ListComponent<std::string>;
using Tags = HashSetComponent<std::string>;

// The owner's item events and changed events, as "added(1,x)", "removed(0,y)", "changed[a,b]".
class CollectionTest : public ::testing::Test {
protected:
    // Registers f for TEvent on this one owner, so the same event on another entity is not
    // recorded. TEvent has to be named by the caller, while F is deduced from the lambda.
    template <class TEvent, class F>
    static void On(Entity owner, F f) {
        auto handler = std::make_shared<EntityEventListenerDelegateNone<TEvent>>(Fn<void(TEvent&)>(std::move(f)));
        EntityEvents::RegisterTargetEntityEventHandlerAfter<TEvent>(owner, handler);
    }

    // Attach it after the setup items are in. The items are read while the changed event is being
    // handled, so the text shows the list at that moment, including states in the middle of a
    // longer operation.
    void RecordList(Entity owner) {
        On<EntityListItemAddedEvent<std::string>>(owner, [this](auto& e) {
            events.push_back("added(" + std::to_string(e.Index) + "," + e.Value + ")");
        });
        On<EntityListItemRemovedEvent<std::string>>(owner, [this](auto& e) {
            events.push_back("removed(" + std::to_string(e.Index) + "," + e.Value + ")");
        });
        On<EntityComponentChangedEvent<Names>>(owner, [this](auto& e) {
            std::string items;
            for (const std::string& item : e.Component) items += (items.empty() ? "" : ",") + item;
            events.push_back("changed[" + items + "]");
        });
    }
    // The changed entry carries the count and not the items, so expectations don't depend on the
    // order in which a set is walked.
    void RecordSet(Entity owner) {
        On<EntityHashSetItemAddedEvent<std::string>>(owner, [this](auto& e) { events.push_back("added(" + e.Value + ")"); });
        On<EntityHashSetItemRemovedEvent<std::string>>(owner, [this](auto& e) { events.push_back("removed(" + e.Value + ")"); });
        On<EntityComponentChangedEvent<Tags>>(owner, [this](auto& e) {
            events.push_back("changed(" + std::to_string(e.Component.Count()) + ")");
        });
    }

    // Shared by both recorders, which makes the order between list and set events visible as well.
    // Tests clear it between steps to look at one operation at a time.
    std::vector<std::string> events;
};

// Wind is the top bit of the unsigned byte, so masks such as Fire with Wind (129) use its full
// range. Both is Fire and Ice together: 1 | 2 = 3.
enum class Magic : uint8_t { None = 0, Fire = 1, Ice = 2, Both = 3, Wind = 128 };
// High sits at bit 40, beyond 32 bits, so flag code that narrowed the value to an int would lose
// it.
enum class WideMagic : int64_t { None = 0, High = int64_t{1} << 40, Low = 1 };

// The counter type of the CounterComponent tests. The count is signed and starts at 0, so a
// decrement can take it to -1.
struct Repeats {
    int32_t count = 0;
    int32_t Count() const { return count; }
    void SetCount(int32_t value) { count = value; }
};

// Left and Right hold nothing: as owner types they merely make Sub<Left, Grip> and Sub<Right,
// Grip> different components.
struct Left {};
struct Right {};
struct Grip {
    int strength = 0;
};

struct Focus {
    int level = 0;
};

} // namespace

// The three setup items are added before recording starts, so the first recorded index is 3. In
// each recorded operation the item event comes before the changed event that shows its effect.
TEST_F(CollectionTest, ListEventsPerOperation) {
    const Entity owner = Entity::CreateEmpty();
    Names names = owner.GetOrCreateList<std::string>();
    names.Add("a");
    names.Add("b");
    names.Add("c");
    RecordList(owner);

    names.Add("d");
    EXPECT_THAT(events, ElementsAre("added(3,d)", "changed[a,b,c,d]"));

    events.clear();
    // Assigning through the index is a removal followed by an insertion at the same place.
    // Listeners therefore get two changed events and briefly see the three-item list a,c,d.
    names[1] = "x";
    EXPECT_THAT(events, ElementsAre("removed(1,b)", "changed[a,c,d]", "added(1,x)", "changed[a,x,c,d]"));

    events.clear();
    names.Insert(0, "first");
    // The insertion at 0 shifted the rest, so the list is now first,a,x,c,d and d stands at index
    // 4. Afterwards x is found at index 2, and the failed removal adds no entry.
    names.RemoveAt(4);
    EXPECT_TRUE(names.Remove("x"));
    EXPECT_FALSE(names.Remove("never there"));
    EXPECT_THAT(events, ElementsAre("added(0,first)", "changed[first,a,x,c,d]", "removed(4,d)", "changed[first,a,x,c]",
                                    "removed(2,x)", "changed[first,a,c]"));

    // Copies share the one list.
    EXPECT_EQ(owner.Get<Names>().Count(), 3);
    EXPECT_EQ(owner.GetListCount<std::string>(), 3);
    // The cast selects the const subscript, which reads an item without going through the
    // assignable form used above.
    EXPECT_EQ(static_cast<const Names&>(names)[2], "c");
    EXPECT_TRUE(names.Contains("a"));
    EXPECT_EQ(names.IndexOf("c"), 2);
    std::array<std::string, 4> copy;
    // The second argument is the first slot to fill in the target: three items take slots 1 to 3
    // and slot 0 keeps its empty string.
    names.CopyTo(copy, 1);
    EXPECT_THAT(copy, ElementsAre("", "first", "a", "c"));
    // From slot 2 the three items would need five slots, and the array has four.
    EXPECT_THROW(names.CopyTo(copy, 2), Engine::ArgumentException);
}

// With one item, index 0 is the sole valid one for reading, removing and assigning, while an
// insertion may also use index 1, the end. Each index tried here is the first one past its range,
// or -1.
TEST_F(CollectionTest, ListIndexesOutOfRangeFailWithoutEvents) {
    const Entity owner = Entity::CreateEmpty();
    Names names = owner.GetOrCreateList<std::string>();
    names.Add("a");
    RecordList(owner);
    EXPECT_THROW(names.RemoveAt(1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(names.RemoveAt(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(names.Insert(2, "z"), Engine::ArgumentOutOfRangeException);
    // An assignment consists of a removal and an insertion, so the index must be refused before
    // the first half. Otherwise a removed event would reach the recorder.
    EXPECT_THROW(names[1] = "z", Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(static_cast<const Names&>(names)[1], Engine::ArgumentOutOfRangeException);
    EXPECT_THAT(events, IsEmpty());
    // A default-constructed Names has no list behind it: writing throws, while counting answers 0.
    EXPECT_THROW(Names().Add("a"), Engine::NullReferenceException);
    EXPECT_EQ(Names().Count(), 0);
}

// Clearing runs from the last item to the first, so the index in each removed event is the item's
// original one. One changed event closes the whole operation instead of one per item.
TEST_F(CollectionTest, ListClearAndRemovalRaiseRemovalsFromTheEnd) {
    const Entity owner = Entity::CreateEmpty();
    Names names = owner.GetOrCreateList<std::string>();
    names.Add("a");
    names.Add("b");
    names.Add("c");
    RecordList(owner);

    names.Clear();
    EXPECT_THAT(events, ElementsAre("removed(2,c)", "removed(1,b)", "removed(0,a)", "changed[]"));
    events.clear();
    // Clearing an empty list changes nothing and must stay silent, without even a closing changed
    // event.
    names.Clear();
    EXPECT_THAT(events, IsEmpty());

    names.Add("a");
    names.Add("b");
    events.clear();
    // The pool is shared by everything in the process that uses lists of strings, so the test
    // compares against the count before the removal and not against a fixed number.
    const std::size_t idleLists = Verrin::Common::ListPool<std::string>::Pool::IdleCount();
    bool removedEventSawEmptyList = false;
    // Listeners of the component's removal find the list already emptied, because the items are
    // announced and taken out first.
    On<EntityComponentRemovedEvent<Names>>(owner, [&](auto& e) { removedEventSawEmptyList = e.Component.Count() == 0; });
    EXPECT_TRUE(owner.RemoveList<std::string>());
    EXPECT_THAT(events, ElementsAre("removed(1,b)", "removed(0,a)", "changed[]"));
    EXPECT_TRUE(removedEventSawEmptyList);
    EXPECT_EQ(Verrin::Common::ListPool<std::string>::Pool::IdleCount(), idleLists + 1);
    // With the component gone, removing and clearing answer false and the count is 0, and none of
    // them throws.
    EXPECT_FALSE(owner.RemoveList<std::string>());
    EXPECT_FALSE(owner.ClearList<std::string>());
    EXPECT_EQ(owner.GetListCount<std::string>(), 0);
}

TEST_F(CollectionTest, ListLookupsOnTheEntity) {
    const Entity owner = Entity::CreateEmpty();
    Names names;
    EXPECT_FALSE(owner.TryGetList(names));
    Names created = owner.GetOrCreateList<std::string>();
    created.Add("a");
    EXPECT_TRUE(owner.TryGetList(names));
    EXPECT_EQ(names.Count(), 1);
    // A second call hands back the existing list, which the equal pointers prove. That is why
    // clearing through the entity empties what created sees.
    EXPECT_EQ(owner.GetOrCreateList<std::string>()._list, created._list);
    EXPECT_TRUE(owner.ClearList<std::string>());
    EXPECT_EQ(created.Count(), 0);

    owner.SetEnabled<Names>(false);
    EXPECT_FALSE(owner.TryGetList(names));
    EXPECT_EQ(owner.GetListCount<std::string>(), 0);
    // A disabled component is hidden from the lookups above but still occupies its place on the
    // entity, so creating another one fails instead of returning the hidden list.
    EXPECT_THROW(owner.GetOrCreateList<std::string>(), ComponentAlreadyAddedException<Names>);
    EXPECT_THROW(Entity::Null.GetOrCreateList<std::string>(), NullEntityException);

    std::vector<std::string> walked;
    owner.SetEnabled<Names>(true);
    created.Add("x");
    created.Add("y");
    for (const std::string& item : created) walked.push_back(item);
    EXPECT_THAT(walked, ElementsAre("x", "y"));
    auto walk = created.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    // A walk is tied to the state of the list when it began. Adding an item makes its next step
    // throw, even though the list could still supply items.
    created.Add("z");
    EXPECT_THROW(walk.MoveNext(), Engine::InvalidOperationException);
}

// Adding a tag twice and removing an absent one answer false and raise nothing, so the four calls
// leave two pairs of events.
TEST_F(CollectionTest, SetEventsAndClear) {
    const Entity owner = Entity::CreateEmpty();
    Tags tags = owner.GetOrCreateHashSet<std::string>();
    RecordSet(owner);

    EXPECT_TRUE(tags.Add("wet"));
    EXPECT_FALSE(tags.Add("wet"));
    EXPECT_TRUE(tags.Add("cold"));
    EXPECT_FALSE(tags.Remove("hot"));
    EXPECT_THAT(events, ElementsAre("added(wet)", "changed(1)", "added(cold)", "changed(2)"));
    EXPECT_EQ(owner.GetHashSetCount<std::string>(), 2);
    EXPECT_TRUE(tags.Contains("cold"));

    events.clear();
    // The walk order is not known in advance, so it is captured before clearing. The removed
    // events then have to follow that same order.
    std::vector<std::string> order;
    for (const std::string& tag : tags) order.push_back(tag);
    tags.Clear();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "removed(" + order[0] + ")");
    EXPECT_EQ(events[1], "removed(" + order[1] + ")");
    EXPECT_EQ(events[2], "changed(0)");

    events.clear();
    tags.Clear();
    EXPECT_THAT(events, IsEmpty());

    tags.Add("dry");
    events.clear();
    EXPECT_TRUE(tags.Remove("dry"));
    EXPECT_THAT(events, ElementsAre("removed(dry)", "changed(0)"));

    tags.Add("last");
    events.clear();
    Tags found;
    EXPECT_TRUE(owner.TryGetHashSet(found));
    // Read before the removal for the same reason as with lists: the growth by one shows that the
    // set went back to its pool.
    const std::size_t idleSets = Verrin::Common::HashSetPool<std::string>::Pool::IdleCount();
    EXPECT_TRUE(owner.Remove<Tags>());
    EXPECT_THAT(events, ElementsAre("removed(last)", "changed(0)"));
    EXPECT_EQ(Verrin::Common::HashSetPool<std::string>::Pool::IdleCount(), idleSets + 1);
    EXPECT_FALSE(owner.TryGetHashSet(found));
    EXPECT_EQ(owner.GetHashSetCount<std::string>(), 0);
}

// Clear works from the items it found at the start. An item that a listener removes in the
// meantime is announced by that removal and once more by Clear.
TEST_F(CollectionTest, SetClearAnnouncesEveryItemItFound) {
    const Entity owner = Entity::CreateEmpty();
    Tags tags = owner.GetOrCreateHashSet<std::string>();
    tags.Add("a");
    tags.Add("b");
    std::vector<std::string> order;
    for (const std::string& tag : tags) order.push_back(tag);
    RecordSet(owner);
    // A listener that takes the second item away while the first is being cleared.
    bool removedOther = false;
    // The recorder was registered first, so it writes the first item before this listener acts.
    // The nested removal then reports count 0, since the first item has already left the set.
    On<EntityHashSetItemRemovedEvent<std::string>>(owner, [&](auto&) {
        // Remove raises this same event before the flag is assigned, so the listener runs again
        // inside itself. That inner Remove finds the item already gone and answers false, which
        // ends the recursion; the outer assignment then sets the flag for the rest of Clear.
        if (!removedOther) removedOther = tags.Remove(order[1]);
    });

    tags.Clear();
    const std::string first = "removed(" + order[0] + ")", second = "removed(" + order[1] + ")";
    EXPECT_THAT(events, ElementsAre(first, second, "changed(0)", second, "changed(0)"));
    EXPECT_EQ(tags.Count(), 0);
}

// Item and changed events of collections are not put off until the running dispatch ends. All four
// entries precede "said", which the handler writes last.
TEST_F(CollectionTest, ItemEventsAreImmediateInsideAnotherDispatch) {
    const Entity owner = Entity::CreateEmpty();
    Names names = owner.GetOrCreateList<std::string>();
    Tags tags = owner.GetOrCreateHashSet<std::string>();
    RecordList(owner);
    RecordSet(owner);
    struct Said {};
    EntityEvents::SubscribeTo<Said>(Fn<void()>([&] {
        names.Add("a");
        tags.Add("t");
        events.push_back("said");
    }));
    EntityEvents::Invoke(Said{});
    EXPECT_THAT(events, ElementsAre("added(0,a)", "changed[a]", "added(t)", "changed(1)", "said"));
}

TEST_F(CollectionTest, ChangingASetWhileWalkingItFails) {
    const Entity owner = Entity::CreateEmpty();
    Tags tags = owner.GetOrCreateHashSet<std::string>();
    tags.Add("a");
    tags.Add("b");
    tags.Add("c");

    // Swapping the current item for another keeps the count.
    auto walk = tags.GetEnumerator();
    // The walk has to stand on an item before the set changes, since that item is the one being
    // swapped.
    ASSERT_TRUE(walk.MoveNext());
    const std::string current = walk.Current();
    tags.Remove(current);
    tags.Add("d");
    // Three items less one plus one is three again. A walk that compared counts alone would miss
    // the swap, so this step requires a finer check.
    EXPECT_THROW(walk.MoveNext(), Engine::InvalidOperationException);

    auto grown = tags.GetEnumerator();
    ASSERT_TRUE(grown.MoveNext());
    tags.Add("e");
    EXPECT_THROW(grown.MoveNext(), Engine::InvalidOperationException);

    // Removing another item than the current one is a change as well.
    auto shrunk = tags.GetEnumerator();
    ASSERT_TRUE(shrunk.MoveNext());
    // Both d and e are in the set at this point. The choice avoids whichever one the walk is
    // standing on, so the removed item is certain to be another one.
    tags.Remove(shrunk.Current() == "e" ? "d" : "e");
    EXPECT_THROW(shrunk.MoveNext(), Engine::InvalidOperationException);

    std::vector<std::string> walked;
    auto whole = tags.GetEnumerator();
    while (whole.MoveNext()) walked.push_back(whole.Current());
    // Three items after the swap, four with e, and three again after the last removal. Stepping
    // past the end once more keeps answering false.
    EXPECT_EQ(walked.size(), 3u);
    EXPECT_FALSE(whole.MoveNext());
}

// The view takes its items when it is constructed, so the later c does not appear in it. A view of
// a Names without a list is empty and does not fail.
TEST_F(CollectionTest, DebuggerViewShowsTheItemsWhenItWasMade) {
    const Entity owner = Entity::CreateEmpty();
    Names names = owner.GetOrCreateList<std::string>();
    names.Add("a");
    names.Add("b");
    const ListComponentDebuggerProxy<std::string> view(names);
    names.Add("c");
    EXPECT_THAT(view.Items, ElementsAre("a", "b"));
    EXPECT_THAT(view.ToString(), HasSubstr("ListComponent"));
    EXPECT_THAT(ListComponentDebuggerProxy<std::string>(Names()).Items, IsEmpty());
}

TEST(FlagsComponent, EntityOperations) {
    const Entity e = Entity::CreateEmpty();
    EXPECT_EQ(e.GetFlags<Magic>(), Magic::None);
    EXPECT_TRUE(e.HasFlags<Magic>());  // zero flags, also without a component
    // Removing flags from an entity without the component still attaches one, holding None.
    e.RemoveFlags(Magic::Fire);
    ASSERT_TRUE(e.Has<FlagsComponent<Magic>>());
    EXPECT_EQ(e.Get<FlagsComponent<Magic>>().Flags, Magic::None);

    int changes = 0;
    // Subscribed after the component exists and without naming an entity, so the counter would
    // catch a changed event from any of the writes that follow.
    EntityEvents::SubscribeTo<EntityComponentChangedEvent<FlagsComponent<Magic>>>(Fn<void()>([&] { ++changes; }));
    e.AddFlags(Magic::Fire);
    e.AddFlags(Magic::Wind);
    // Fire and Wind give 1 + 128 = 129, a value without an enumerator of its own, hence the cast.
    EXPECT_EQ(e.GetFlags<Magic>(), static_cast<Magic>(129));
    EXPECT_TRUE(e.HasFlags(Magic::Fire));
    // All asked bits have to be held: 129 & 3 is 1 and not 3, so having Fire alone doesn't satisfy
    // Both.
    EXPECT_FALSE(e.HasFlags(Magic::Both));
    // Asking for None is a test for no flags at all. It held at the top of the test and fails now
    // that 129 is stored.
    EXPECT_FALSE(e.HasFlags<Magic>());
    EXPECT_FALSE(e.HasFlags(Magic::None));
    e.RemoveFlags(Magic::Wind);
    e.SetFlags(Magic::Both);
    EXPECT_TRUE(e.HasFlags(Magic::Ice));
    EXPECT_EQ(changes, 0);  // writes go in place

    e.SetEnabled<FlagsComponent<Magic>>(false);
    // A disabled component reads like a missing one, although Both is still stored in it.
    EXPECT_EQ(e.GetFlags<Magic>(), Magic::None);

    const Entity wide = Entity::CreateEmpty();
    wide.AddFlags(WideMagic::High);
    EXPECT_TRUE(wide.HasFlags(WideMagic::High));
    EXPECT_FALSE(wide.HasFlags(WideMagic::Low));
}

// The two forms of HasFlagsUnsafe differ when None is asked. By value, None matches None alone; by
// address, it counts as contained in whatever is held, as the row with Fire and None shows.
TEST(FlagsComponent, BitOperations) {
    using F = FlagsComponentExtensions;
    struct Case {
        Magic first, second;
        bool byValue, byAddress;
    };
    const Case cases[] = {
        {Magic::None, Magic::None, true, true},  {Magic::Fire, Magic::None, false, true},
        {Magic::Both, Magic::Fire, true, true},  {Magic::Fire, Magic::Both, false, false},
        {Magic::Wind, Magic::Wind, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F::HasFlagsUnsafe(c.first, c.second), c.byValue) << int(c.first) << "/" << int(c.second);
        EXPECT_EQ(F::HasFlagsUnsafe(&c.first, &c.second), c.byAddress) << int(c.first) << "/" << int(c.second);
    }
    // The value goes 1, then 1 | 2 = 3, then 3 | 128 = 131. Taking Fire off leaves 130, and taking
    // Wind off leaves 2, which is Ice.
    Magic m = Magic::Fire;
    F::AddFlagsUnsafe(m, Magic::Ice);
    EXPECT_EQ(m, Magic::Both);
    const Magic wind = Magic::Wind;
    F::AddFlagsUnsafe(&m, &wind);
    F::RemoveFlagsUnsafe(m, Magic::Fire);
    EXPECT_EQ(static_cast<int>(m), 130);
    F::RemoveFlagsUnsafe(&m, &wind);
    EXPECT_EQ(m, Magic::Ice);
    EXPECT_TRUE(F::Contains(FlagsComponent<Magic>(Magic::Both), Magic::Ice));
    // Contains follows the by-value rule for None: a component holding Both does not contain it.
    EXPECT_FALSE(F::Contains(FlagsComponent<Magic>(Magic::Both), Magic::None));
}

TEST(CounterComponent, StepsAnnounceTheChangeAndAnswerTheStoredCount) {
    const Entity e = Entity::CreateEmpty();
    std::vector<int> announced;
    // On the owner only: keyed values live on proxies, whose own component events are not asked about here.
    auto handler = std::make_shared<EntityEventListenerDelegateNone<EntityComponentChangedEvent<Repeats>>>(
        Fn<void(EntityComponentChangedEvent<Repeats>&)>([&](auto& changed) { announced.push_back(changed.Component.count); }));
    EntityEvents::RegisterTargetEntityEventHandlerAfter<EntityComponentChangedEvent<Repeats>>(e, handler);

    // There is no component yet, so this step starts from a default count of 0 and goes below it.
    EXPECT_EQ(e.Decrement<Repeats>(), -1);  // no lower bound
    EXPECT_EQ(e.Increment<Repeats>(), 0);
    EXPECT_EQ(e.Increment<Repeats>(), 1);
    EXPECT_EQ(e.GetCounter<Repeats>(), 1);
    // The first step adds the component (its own changed event carries the default), then each step announces.
    EXPECT_THAT(announced, ElementsAre(0, -1, 0, 1));

    int requester = 0;
    announced.clear();
    // The address of requester is the key and its value is not used. This key counts to 2, the
    // entity's own key counts to -1, and the unkeyed count stays at 1.
    EXPECT_EQ(e.Increment<Repeats>(&requester), 1);
    EXPECT_EQ(e.Increment<Repeats>(&requester), 2);
    EXPECT_EQ(e.Decrement<Repeats>(ObjectKey(e)), -1);
    EXPECT_EQ(e.GetCounter<Repeats>(&requester), 2);
    EXPECT_EQ(e.GetCounter<Repeats>(ObjectKey(e)), -1);
    // A key that was not counted answers 0 instead of throwing.
    EXPECT_EQ(e.GetCounter<Repeats>(ObjectKey::Of(std::string("nobody"))), 0);
    EXPECT_EQ(e.GetCounter<Repeats>(), 1);
    EXPECT_THAT(announced, ElementsAre(1, 2, -1));  // keyed steps announce TComponent on the owner
    // The keyed announcements carried 1, 2 and -1, yet the owner's stored component was left alone
    // by them.
    EXPECT_EQ(EntityComponentsRegistry<Repeats>::Get(e).count, 1);
}

TEST(CounterComponent, TheAnnouncementIsQueuedInsideADispatch) {
    const Entity e = Entity::CreateEmpty();
    // Added before subscribing, so the trace shows the step's own announcement without the one
    // that comes with adding the component.
    e.Add(Repeats{});
    std::vector<std::string> trace;
    EntityEvents::SubscribeTo<EntityComponentChangedEvent<Repeats>>(Fn<void()>([&] { trace.push_back("changed"); }));
    struct Said {};
    EntityEvents::SubscribeTo<Said>(Fn<void()>([&] {
        // The new count is returned at once while its event waits, so a listener learns of it
        // after this handler has finished. Collection item events behave differently in the same
        // situation.
        trace.push_back(std::to_string(e.Increment<Repeats>()));
        trace.push_back("said");
    }));
    EntityEvents::Invoke(Said{});
    EXPECT_THAT(trace, ElementsAre("1", "said", "changed"));
}

TEST(ValueComponent, EntityOperations) {
    const Entity e = Entity::CreateEmpty();
    int body = 0, other = 0;
    // Starts out non-null, so the check for nullptr proves that a failed lookup overwrites the
    // output.
    int* found = &other;
    EXPECT_FALSE(e.TryGetValue(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_THROW(e.GetValue<int*>(), MissingComponentException<ValueComponent<int*>>);

    EXPECT_TRUE(e.TryAddValue(&body));
    EXPECT_FALSE(e.TryAddValue(&other));
    EXPECT_EQ(e.GetValue<int*>(), &body);
    e.AddOrReplaceValue(&other);
    EXPECT_TRUE(e.TryGetValue(found));
    EXPECT_EQ(found, &other);
    // GetValue answers a reference to the stored value, so this assignment changes the component
    // in place.
    e.GetValue<int*>() = &body;
    // Uses the component's implicit conversion to its value.
    const int* asValue = e.Get<ValueComponent<int*>>();
    EXPECT_EQ(asValue, &body);

    // A string value is a different component type from an int pointer value, so both sit on the
    // entity side by side.
    e.AddOrReplaceValue(std::string("name"));
    EXPECT_EQ(e.GetValue<std::string>(), "name");  // one value per type
    e.SetEnabled<ValueComponent<int*>>(false);
    EXPECT_FALSE(e.TryGetValue(found));
    // Removal also reaches a disabled component, which the lookup just before did not find.
    EXPECT_TRUE(e.RemoveValue<int*>());
    EXPECT_FALSE(e.RemoveValue<int*>());
}

TEST(SubComponent, OneValuePerOwnerType) {
    const Entity e = Entity::CreateEmpty();
    e.SetSub<Left>(Grip{1});
    e.SetSub<Right>(Grip{2});
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_EQ((e.GetSub<Left, Grip>().strength), 1);
    EXPECT_EQ((e.GetSub<Right, Grip>().strength), 2);
    e.SetSub<Left>(Grip{3});
    Grip grip;
    EXPECT_TRUE(e.TryGetSub<Left>(grip));
    EXPECT_EQ(grip.strength, 3);

    bool valid = false;
    // The reference leads to the stored component, so the write below is visible to GetSub.
    Grip& stored = e.TryGetSubByRef<Right, Grip>(valid);
    EXPECT_TRUE(valid);
    stored.strength = 20;
    EXPECT_EQ((e.GetSub<Right, Grip>().strength), 20);

    e.SetEnabled<Sub<Right, Grip>>(false);
    EXPECT_FALSE(e.TryGetSub<Right>(grip));
    // grip still held 3 from the earlier lookup; the failed one resets it to a default Grip.
    EXPECT_EQ(grip.strength, 0);
    Grip& shared = e.TryGetSubByRef<Right, Grip>(valid);
    EXPECT_FALSE(valid);
    using RightGrip = Sub<Right, Grip>;
    using LeftGrip = Sub<Left, Grip>;
    // Comparing addresses shows that the reference is the registry's shared default and not the
    // disabled component, whose strength is 20.
    EXPECT_EQ(&shared, &EntityComponentsRegistry<RightGrip>::Default.Component);
    EXPECT_THROW((Entity::CreateEmpty().GetSub<Left, Grip>()), MissingComponentException<LeftGrip>);
}

// Giving the component to a new holder takes it from the old one. Lookups see an enabled holder
// alone, so disabling it makes the singleton vanish until it is enabled again.
TEST(SingletonComponent, OneHolderAtATime) {
    const Entity first = Entity::CreateEmpty(), second = Entity::CreateEmpty();
    Focus focus;
    EXPECT_EQ(SingletonComponent::GetEntityWith<Focus>(), Entity::Null);
    EXPECT_FALSE(SingletonComponent::TryGet(focus));

    SingletonComponent::SetAsSingleton(first, Focus{1});
    EXPECT_EQ(SingletonComponent::GetEntityWith<Focus>(), first);
    SingletonComponent::SetAsSingleton(first, Focus{2});  // the same holder keeps it, with the new value
    EXPECT_EQ(first.Get<Focus>().level, 2);

    SingletonComponent::SetAsSingleton(second, Focus{3});
    EXPECT_FALSE(first.Has<Focus>());
    Entity holder;
    EXPECT_TRUE(SingletonComponent::TryGetEntityWith<Focus>(holder));
    EXPECT_EQ(holder, second);
    EXPECT_TRUE(SingletonComponent::TryGet(focus));
    EXPECT_EQ(focus.level, 3);

    second.SetEnabled<Focus>(false);
    EXPECT_EQ(SingletonComponent::GetEntityWith<Focus>(), Entity::Null);
    second.SetEnabled<Focus>(true);
    EXPECT_EQ(SingletonComponent::GetEntityWith<Focus>(), second);
    second.Remove<Focus>();
    EXPECT_EQ(SingletonComponent::GetEntityWith<Focus>(), Entity::Null);
    EXPECT_FALSE(SingletonComponent::TryGetEntityWith<Focus>(holder));
    // The failed lookup resets holder, which still named second.
    EXPECT_EQ(holder, Entity::Null);

    // Without a value the new holder gets a default Focus, hence level 0.
    SingletonComponent::SetAsSingleton<Focus>(first);
    EXPECT_EQ(first.Get<Focus>().level, 0);

    // A Null holder is refused before the current holder loses anything.
    EXPECT_THROW(SingletonComponent::SetAsSingleton(Entity::Null, Focus{4}), NullEntityException);
    EXPECT_EQ(SingletonComponent::GetEntityWith<Focus>(), first);
    EXPECT_EQ(first.Get<Focus>().level, 0);
}

} // namespace CollectionComponentTests
