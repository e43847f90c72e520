/*
 * Tests the listener lists of an event type: how band and offset become a stored order, how
 * generic, target and source lists are merged in a walk, and how equal callbacks are found for
 * removal. A large part changes the lists from inside a running listener, where the walk must
 * neither repeat nor wrongly skip an entry. Tests register listeners, invoke ValuePing and compare
 * the trace or a hit count. The lists are static for each event type, so later steps of a test
 * build on what earlier steps registered.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/testing/TestSupport.h"

namespace EventListenerTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using EntitiesTest::Trace;

namespace {

struct ValuePing {
    int value = 0;
};
struct NeverUsed {};

using PingNone = Engine::Delegate<void(ValuePing&)>;
using PingSimple = Engine::Delegate<void(ValuePing&, Entity)>;
using PingFull = Engine::Delegate<void(ValuePing&, Entity, Entity)>;
using List = EntityEvents::EventListenerList<ValuePing>;

// Looks at the last entry, not the newest one, so callers must register in rising order for the
// two to be the same. The list must not be empty.
int32_t StoredOrderOfLast() { return List::GenericListeners()->back()->Order; }

// A listener object whose methods are the callbacks.
struct Receiver {
    // Optional: with no trace set, the callbacks just count their hits.
    Trace* trace = nullptr;
    int hits = 0;
    void OnNone(ValuePing&) { ++hits; if (trace) (*trace)("none"); }
    void OnSimple(ValuePing&, Entity) { ++hits; if (trace) (*trace)("simple"); }
    void OnFull(ValuePing&, Entity, Entity) { ++hits; if (trace) (*trace)("full"); }
};

} // namespace

TEST(ListenerOrder, BandsAndFolding) {
    using O = ListenerOrder;
    struct Case {
        const char* band;
        int32_t offset;
        int32_t stored;
    };
    // Stored orders are the band's centre plus the offset, kept inside the band. "after" with
    // -715827882 gives 1431655765 - 715827882 = 715827883, the lowest After order, and one less
    // stays there. Offsets that overflow 32 bits wrap round before they are limited, so "after"
    // with INT32_MAX lands at the start of its band and not at the end; "before" with INT32_MIN
    // likewise lands at the top of its band.
    const Case cases[] = {
        {"before", 0, -1431655765},     {"during", 0, 0},
        {"after", 0, 1431655765},       {"after", 190, 1431655955},
        {"during", 2000000000, 715827882}, {"during", -2000000000, -715827882},
        {"after", -715827882, 715827883}, {"after", -715827883, 715827883},
        {"after", 715827883, 715827883},  {"after", INT32_MAX, 715827883},
        {"before", 715827882, -715827883}, {"before", -715827883, INT32_MIN},
        {"before", -715827884, -715827883}, {"before", INT32_MIN, -715827883},
    };
    for (const Case& c : cases) {
        const std::string band = c.band;
        const int32_t stored = band == "before" ? O::OffsetFromBefore(c.offset)
                               : band == "during" ? O::OffsetFromDuring(c.offset)
                                                  : O::OffsetFromAfter(c.offset);
        EXPECT_EQ(stored, c.stored) << c.band << " " << c.offset;
    }
    // The bands meet without a gap: -715827883 is the last Before order and -715827882 the first
    // During one, with the same kind of border at 715827882 and 715827883.
    EXPECT_TRUE(O::IsBefore(-715827883));
    EXPECT_FALSE(O::IsDuring(-715827883));
    EXPECT_TRUE(O::IsDuring(-715827882));
    EXPECT_TRUE(O::IsDuring(715827882));
    EXPECT_FALSE(O::IsAfter(715827882));
    EXPECT_TRUE(O::IsAfter(715827883));
    EXPECT_TRUE(O::IsBefore(INT32_MIN));
    EXPECT_TRUE(O::IsAfter(INT32_MAX));
}

TEST(EventListeners, RegistrationStoresBandOrders) {
    auto c = Fn<void(ValuePing&)>([](ValuePing&) {});
    // The three registrations go Before, During, After, so each new entry is also the last in the
    // list, which StoredOrderOfLast relies on.
    EntityEvents::SubscribeToBefore<ValuePing>(c, 0);
    EXPECT_EQ(StoredOrderOfLast(), -1431655765);
    EntityEvents::Implement<ValuePing>(c, 2000000000);
    EXPECT_EQ(StoredOrderOfLast(), 0 + 715827882);
    EntityEvents::SubscribeTo<ValuePing>(c, 190);
    EXPECT_EQ(StoredOrderOfLast(), 1431655955);
    // Both the empty delegate and the null listener pointer are refused at registration, not later
    // when an event is dispatched.
    EXPECT_THROW(EntityEvents::SubscribeTo<ValuePing>(PingNone()), Engine::ArgumentNullException);
    EXPECT_THROW(EntityEvents::RegisterEventHandlerAfter<ValuePing>(nullptr), Engine::ArgumentNullException);
}

TEST(EventListeners, NestedDispatchesOfOneTypeStayInStep) {
    Trace trace;
    auto third = Fn<void(ValuePing&)>([&](ValuePing& p) { trace("third" + std::to_string(p.value)); });
    EntityEvents::Implement<ValuePing>(Fn<void(ValuePing&)>([&](ValuePing& p) {
                                      trace("first" + std::to_string(p.value));
                                      // Only value 0 dispatches again, so there is exactly one
                                      // nested walk over the same list.
                                      if (p.value == 0) EntityEvents::Invoke(ValuePing{1});
                                  }),
                                  1);
    EntityEvents::Implement<ValuePing>(Fn<void(ValuePing&)>([&](ValuePing& p) {
                                      trace("second" + std::to_string(p.value));
                                      // Removes "third" during the nested walk, while the outer
                                      // walk is still standing at "first". The positions of both
                                      // walks have to be corrected for the shorter list.
                                      if (p.value == 1) EntityEvents::Unimplement<ValuePing>(third);
                                  }),
                                  2);
    EntityEvents::Implement<ValuePing>(third, 3);
    EntityEvents::Implement<ValuePing>(Fn<void(ValuePing&)>([&](ValuePing& p) { trace("fourth" + std::to_string(p.value)); }), 4);
    EntityEvents::Invoke(ValuePing{0});
    // The nested dispatch removed "third" for both enumerations; the outer one goes on at "second".
    EXPECT_EQ(trace.Joined(), "first0,first1,second1,fourth1,second0,fourth0");
    // Both walks have signed off; a count left above zero would make later changes act as if a
    // dispatch were still running.
    EXPECT_EQ(List::EnumerationsInProgress(), 0u);
}

TEST(EventListeners, OrderThenRegistrationOrder) {
    Trace trace;
    EntityEvents::Implement<ValuePing>(Fn<void()>([&] { trace("5a"); }), 5);
    EntityEvents::Implement<ValuePing>(Fn<void()>([&] { trace("5b"); }), 5);
    EntityEvents::Implement<ValuePing>(Fn<void()>([&] { trace("3"); }), 3);
    // Offsets move a listener only within its band: 1000 in Before still comes ahead of 3 in
    // During, and -1000 in After still comes behind 5.
    EntityEvents::SubscribeToBefore<ValuePing>(Fn<void()>([&] { trace("before"); }), 1000);
    EntityEvents::SubscribeTo<ValuePing>(Fn<void()>([&] { trace("after"); }), -1000);
    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(trace.Joined(), "before,3,5a,5b,after");
}

TEST(EventListeners, GenericThenTargetThenSourceAtEqualOrders) {
    Trace trace;
    const Entity target = Entity::CreateEmpty();
    const Entity source = Entity::CreateEmpty();
    auto make = [&](const char* name) {
        return std::make_shared<EntityEventListenerDelegateEmpty<ValuePing>>(Fn<void()>([&trace, name] { trace(name); }));
    };
    // Registered as source, target, generic, the reverse of the expected order, so the result
    // cannot come from registration order. At order 7 the kind of list decides; "target-low" at 6
    // beats the generic listener because order is compared first.
    EntityEvents::RegisterSourceEntityEventHandlerDuring<ValuePing>(source, make("source"), 7);
    EntityEvents::RegisterTargetEntityEventHandlerDuring<ValuePing>(target, make("target"), 7);
    EntityEvents::RegisterEventHandlerDuring<ValuePing>(make("generic"), 7);
    EntityEvents::RegisterTargetEntityEventHandlerDuring<ValuePing>(target, make("target-low"), 6);
    EntityEvents::Invoke(ValuePing{}, target, source);
    EXPECT_EQ(trace.Joined(), "target-low,generic,target,source");

    // Another target does not hear the target list.
    trace.items.clear();
    EntityEvents::Invoke(ValuePing{}, Entity::CreateEmpty(), source);
    EXPECT_EQ(trace.Joined(), "generic,source");
}

TEST(EventListeners, RemovalMatchesEqualCallbacksInAnyBand) {
    // The hit count is never reset, so each check builds on the one before: 0, then 2, 3 and 4. An
    // unchanged number after a dispatch means the callback was not called.
    Receiver r;
    const Entity e = Entity::CreateEmpty();

    // Subscribed After, removed with the Before form: the band plays no part.
    EntityEvents::SubscribeTo<&Receiver::OnNone>(&r);
    EntityEvents::UnsubscribeFromBefore<&Receiver::OnNone>(&r);
    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(r.hits, 0);

    // Twice registered, once unsubscribed: both go.
    auto same = PingNone::From<&Receiver::OnNone>(&r);
    EntityEvents::SubscribeTo<ValuePing>(same);
    // The same callback now sits in After and in During, which gives two hits for one dispatch.
    EntityEvents::Implement<ValuePing>(same);
    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(r.hits, 2);
    // One call removes all equal entries whatever their band, so code that registers a callback
    // twice cannot drop just one of them.
    EntityEvents::UnsubscribeFrom<ValuePing>(same);
    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(r.hits, 2);

    // Adapters of different kinds around the same object never match.
    EntityEvents::SubscribeTo<&Receiver::OnSimple>(&r);
    EntityEvents::UnsubscribeFrom<&Receiver::OnFull>(&r);
    EntityEvents::UnsubscribeFrom<ValuePing>(Fn<void()>([] {}));
    EntityEvents::Invoke(ValuePing{}, e, Entity::Null);
    EXPECT_EQ(r.hits, 3);
    EntityEvents::Unimplement<&Receiver::OnSimple>(&r);
    EntityEvents::Invoke(ValuePing{}, e, Entity::Null);
    EXPECT_EQ(r.hits, 3);

    // Target and source lists: removal from an entity without a list does nothing.
    auto handler = std::make_shared<EntityEventListenerDelegateFull<ValuePing>>(PingFull::From<&Receiver::OnFull>(&r));
    EntityEvents::RegisterTargetEntityEventHandlerAfter<ValuePing>(e, handler);
    // Neither removal touches the handler: the first names an entity without a list, the second
    // looks among the source listeners of e, while the handler is a target listener.
    EntityEvents::UnregisterTargetEntityEventHandlerAfter<ValuePing>(Entity::CreateEmpty(), *handler);
    EntityEvents::UnregisterSourceEntityEventHandlerAfter<ValuePing>(e, *handler);
    EntityEvents::Invoke(ValuePing{}, e, Entity::Null);
    EXPECT_EQ(r.hits, 4);
    // A fresh adapter of the same method finds the registered one.
    EntityEvents::UnregisterTargetEntityEventHandlerBefore<ValuePing>(
        e, EntityEventListenerDelegateFull<ValuePing>(PingFull::From<&Receiver::OnFull>(&r)));
    EntityEvents::Invoke(ValuePing{}, e, Entity::Null);
    EXPECT_EQ(r.hits, 4);
}

TEST(EventListeners, RemovingFromAnUnusedTypeDoesNotInitialiseIt) {
    EntityEvents::UnsubscribeFrom<NeverUsed>(Fn<void()>([] {}));
    EntityEvents::UnregisterTargetEntityEventHandlerDuring<NeverUsed>(
        Entity::CreateEmpty(), EntityEventListenerDelegateEmpty<NeverUsed>(Fn<void()>([] {})));
    // NeverUsed takes part in no other test of this namespace, so nothing but the two removals
    // could have initialised its list.
    EXPECT_FALSE(EntityEvents::EventListenerList<NeverUsed>::HasInitialized());
}

TEST(EventListeners, ChangesDuringDispatch) {
    Trace trace;
    // A listener that removes itself: the next one still runs, nobody runs twice.
    PingNone self;
    self = Fn<void(ValuePing&)>([&](ValuePing&) {
        trace("self");
        EntityEvents::Unimplement<ValuePing>(self);
    });
    EntityEvents::Implement<ValuePing>(self, 1);
    EntityEvents::Implement<ValuePing>(Fn<void()>([&] { trace("after-self"); }), 2);

    // A listener that removes the one right after it: that one is skipped, the one after runs.
    auto victim = Fn<void()>([&] { trace("victim"); });
    EntityEvents::Implement<ValuePing>(Fn<void()>([&] {
                                      trace("remover");
                                      // Also runs in the second dispatch, when the victim is
                                      // already gone; removing it again has no effect.
                                      EntityEvents::Unimplement<ValuePing>(victim);
                                  }),
                                  3);
    EntityEvents::Implement<ValuePing>(victim, 4);
    EntityEvents::Implement<ValuePing>(Fn<void()>([&] { trace("last"); }), 5);

    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(trace.Joined(), "self,after-self,remover,last");
    trace.items.clear();
    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(trace.Joined(), "after-self,remover,last");
}

TEST(EventListeners, AddedDuringDispatch) {
    Trace trace;
    bool added = false;
    EntityEvents::Implement<ValuePing>(Fn<void()>([&] {
                                      trace("adder");
                                      // Registers the two newcomers once; otherwise the second
                                      // dispatch would add another pair.
                                      if (added) return;
                                      added = true;
                                      // Equal orders keep registration order, so this one goes
                                      // right behind the running listener and is still reached by
                                      // the current walk.
                                      EntityEvents::Implement<ValuePing>(Fn<void()>([&] { trace("same-order"); }), 10);
                                      // Goes in ahead of the running listener and is too late for
                                      // this walk. It also moves the adder one place back, so the
                                      // walk has to shift its position or the adder would run
                                      // twice.
                                      EntityEvents::Implement<ValuePing>(Fn<void()>([&] { trace("lower"); }), 0);
                                  }),
                                  10);
    EntityEvents::Implement<ValuePing>(Fn<void()>([&] { trace("end"); }), 20);
    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(trace.Joined(), "adder,same-order,end");
    trace.items.clear();
    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(trace.Joined(), "lower,adder,same-order,end");
}

TEST(EventListeners, TargetListenerOfAnotherEntityAddedDuringDispatch) {
    Trace trace;
    const Entity a = Entity::CreateEmpty();
    const Entity b = Entity::CreateEmpty();
    auto listener = [&](const char* name) {
        return std::make_shared<EntityEventListenerDelegateEmpty<ValuePing>>(Fn<void()>([&trace, name] { trace(name); }));
    };
    EntityEvents::RegisterTargetEntityEventHandlerDuring<ValuePing>(
        b, std::make_shared<EntityEventListenerDelegateEmpty<ValuePing>>(Fn<void()>([&] {
            trace("b1");
            // Creates the first target list for a while the list of b is being walked. Adding an
            // entity to the store must not disturb the list in use, so "b2" still has to follow.
            EntityEvents::RegisterTargetEntityEventHandlerDuring<ValuePing>(a, listener("a-new"), 0);
        })),
        1);
    EntityEvents::RegisterTargetEntityEventHandlerDuring<ValuePing>(b, listener("b2"), 2);
    EntityEvents::Invoke(ValuePing{}, b, Entity::Null);
    // Order 0 for "a-new" plays no part here: it belongs to another target, and is heard once a
    // itself is the target.
    EXPECT_EQ(trace.Joined(), "b1,b2");
    trace.items.clear();
    EntityEvents::Invoke(ValuePing{}, a, Entity::Null);
    EXPECT_EQ(trace.Joined(), "a-new");
}

TEST(EventListeners, DestroyingAnEntityDropsItsTargetListsOnly) {
    Trace trace;
    const Entity e = Entity::CreateEmpty();
    auto listener = [&](const char* name) {
        return std::make_shared<EntityEventListenerDelegateEmpty<ValuePing>>(Fn<void()>([&trace, name] { trace(name); }));
    };
    EntityEvents::RegisterTargetEntityEventHandlerAfter<ValuePing>(e, listener("target"));
    EntityEvents::RegisterSourceEntityEventHandlerAfter<ValuePing>(e, listener("source"));
    // The event's target is the entity that goes. Dispatching it is enough to drop the target
    // lists of e, even those of another event type such as ValuePing.
    EntityEvents::Invoke(EntityDestroyedEvent{}, e, e);
    EntityEvents::Invoke(ValuePing{}, e, e);
    EXPECT_EQ(trace.Joined(), "source");
    // The list itself is gone, not merely emptied, so callers have to expect a null pointer.
    EXPECT_EQ(List::TargetListenersOf(e), nullptr);
}

TEST(EventListeners, TargetListenerThatDestroysItsOwnEntityFinishesTheWalk) {
    Trace trace;
    const Entity e = Entity::CreateEmpty();
    auto listener = [&](const char* name, bool destroy) {
        return std::make_shared<EntityEventListenerDelegateEmpty<ValuePing>>(Fn<void()>([&trace, name, destroy, e] {
            trace(name);
            // Runs in the middle of the walk over the target list of e. The list being walked has
            // to live until the walk ends, although the entity no longer owns it; "second" would
            // be lost or read from freed memory otherwise.
            if (destroy) EntityEvents::Invoke(EntityDestroyedEvent{}, e, e);
        }));
    };
    EntityEvents::RegisterTargetEntityEventHandlerAfter<ValuePing>(e, listener("first", true), 1);
    EntityEvents::RegisterTargetEntityEventHandlerAfter<ValuePing>(e, listener("second", false), 2);
    EntityEvents::Invoke(ValuePing{}, e, Entity::Null);
    EXPECT_EQ(trace.Joined(), "first,second");
    // Finishing the walk must not bring the list back: a further dispatch to e would find no
    // target listeners.
    EXPECT_EQ(List::TargetListenersOf(e), nullptr);
}

TEST(EventListeners, FiltersReplaceEachOther) {
    Trace trace;
    const Entity wanted = Entity::CreateEmpty();
    auto context = EntityEvents::SubscribeTo<ValuePing>(Fn<void(ValuePing&, Entity)>([&](ValuePing& p, Entity) { trace(std::to_string(p.value)); }));
    // Lets 2 through and holds back 1.
    context.Where([](const ValuePing& p, Entity, Entity) { return p.value > 1; });
    EntityEvents::Invoke(ValuePing{1});
    EntityEvents::Invoke(ValuePing{2});
    // The last filter set wins.
    context.Where([wanted](Entity target, Entity) { return target == wanted; });
    // 3 would pass the first filter, so its absence from the trace shows that the new filter
    // applies; 4 passes because its target is the wanted entity.
    EntityEvents::Invoke(ValuePing{3});
    EntityEvents::Invoke(ValuePing{4}, wanted, Entity::Null);
    // A null filter removes the condition, and 5 is heard without a target.
    context.WithFilter(nullptr);
    EntityEvents::Invoke(ValuePing{5});
    EXPECT_EQ(trace.Joined(), "2,4,5");
}

TEST(EventListeners, ClearingIsRefusedDuringADispatch) {
    Trace trace;
    std::string error;
    EntityEvents::Implement<ValuePing>(Fn<void()>([&] {
        trace("listener");
        // Caught inside the listener, since an exception that leaves it would be logged by the
        // dispatch and not reach the test.
        try {
            EntityEvents::ClearListeners<ValuePing>();
        } catch (const Engine::Exception& e) {
            error = e.what();
        }
    }));
    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(error, "Clearing listeners during an event invoke is not allowed.");
    // Allowed again as soon as the dispatch is over. The second Invoke then adds nothing to the
    // trace.
    EntityEvents::ClearListeners<ValuePing>();
    EntityEvents::Invoke(ValuePing{});
    EXPECT_EQ(trace.Joined(), "listener");
    // Clearing takes out the listeners but does not return the type to its unused state.
    EXPECT_TRUE(List::HasInitialized());
}

TEST(EventListeners, PairFormsForComponentEvents) {
    struct Tag {};
    Trace trace;
    const Entity e = Entity::CreateEmpty();
    auto added = Fn<void()>([&] { trace("added"); });
    auto removed = Fn<void(EntityComponentRemovedEvent<Tag>&, Entity)>(
        [&](EntityComponentRemovedEvent<Tag>&, Entity target) { trace(target == e ? "removed" : "?"); });
    // Registers two listeners at once: the first callback for adding a Tag, the second for its
    // removal.
    EntityEvents::SubscribeTo<Tag>(added, removed, 5);
    e.Add<Tag>();
    e.Remove<Tag>();
    // Takes both callbacks again, and both are removed: the second Add and Remove leave the trace
    // as it was.
    EntityEvents::UnsubscribeFrom<Tag>(added, removed);
    e.Add<Tag>();
    e.Remove<Tag>();
    EXPECT_EQ(trace.Joined(), "added,removed");
}

} // namespace EventListenerTests
