/*
 * Pins down how a dispatch runs: pre listeners, the Before, During and After bands, post
 * listeners, then the work queued on OnFinishedInvoking. Listeners write names into a Trace whose
 * joined text is compared with the expected order, while the result of Invoke and
 * LastEventWasConsumed tell where the event was consumed. Listener lists outlive the dispatch and
 * the scope that filled them, so a test that reuses an event type clears its list or counts on
 * what earlier steps left. Many listeners capture locals by reference and must not be called once
 * those locals are gone.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/testing/TestSupport.h"

namespace EventDispatchTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using EntitiesTest::Trace;

namespace {

struct Hit {
    int damage = 0;
};
struct NestedEvent {};
struct Unlistened {
    int x = 0;
};
struct RaisedByType {
    int x = 5;
};
struct Disposable {
    // A pointer rather than a counter of its own, so that a Dispose on any copy of the event would
    // show up in the test's total.
    int* disposed = nullptr;
    void Dispose() { ++*disposed; }
};

// Each listener records its name and, when asked, consumes.
Engine::Action Named(Trace& trace, std::string name, bool consume = false) {
    // The name is captured by value but the trace by reference, so the Trace has to outlive every
    // dispatch that can still reach this listener.
    return Engine::Action::FromLambda(&trace, [&trace, name, consume] {
        trace(name);
        if (consume) EntityEvents::ConsumeEvent();
    });
}

using Handler = EntityEventsNonGeneric::NonGenericEntityEventHandler;
using Filter = EntityEventsNonGeneric::NonGenericEntityEventFilter;

} // namespace

TEST(EventDispatch, ConsumptionByBand) {
    struct Case {
        const char* consumer;  // which listener consumes
        const char* ran;
        // Return value of Invoke: true when the event was consumed in the During band, which means
        // it was implemented.
        bool result;
        // True when the event was consumed anywhere but During, which means it was cut short. With
        // "during0+after" both flags are true, as each band reports through its own one.
        bool lastConsumed;
    };
    // Consuming in During ends that band alone: "during0" skips during10, yet after, after2 and
    // post still run. Consuming in pre, Before or After ends the whole dispatch, post listeners
    // included, so "after" loses both after2 and post.
    const Case cases[] = {
        {"none", "pre,before,during0,during10,after,after2,post", false, false},
        {"before", "pre,before", false, true},
        {"during0", "pre,before,during0,after,after2,post", true, false},
        {"during0+after", "pre,before,during0,after", true, true},
        {"after", "pre,before,during0,during10,after", false, true},
        {"pre", "pre", false, true},
        {"post", "pre,before,during0,during10,after,after2,post", false, true},
    };
    for (const Case& c : cases) {
        // The list belongs to the event type and survives the iteration. Without clearing it, the
        // listeners of the previous case would run again and write to a Trace that no longer
        // exists.
        EntityEvents::ClearListeners<Hit>();
        Trace trace;
        const std::string who = c.consumer;
        EntityEvents::SubscribeToBefore<Hit>(Named(trace, "before", who == "before"));
        EntityEvents::Implement<Hit>(Named(trace, "during0", who == "during0" || who == "during0+after"), 0);
        EntityEvents::Implement<Hit>(Named(trace, "during10"), 10);
        EntityEvents::SubscribeTo<Hit>(Named(trace, "after", who == "after" || who == "during0+after"), 0);
        EntityEvents::SubscribeTo<Hit>(Named(trace, "after2"), 1);
        auto pre = Handler::FromLambda(&trace, [&, who](BoxedValue&, Entity, Entity) {
            trace("pre");
            if (who == "pre") EntityEvents::ConsumeEvent();
        });
        auto post = Handler::FromLambda(&c, [&, who](BoxedValue&, Entity, Entity) {
            trace("post");
            if (who == "post") EntityEvents::ConsumeEvent();
        });
        EntityEventsNonGeneric::SubscribeToPre(Engine::TypeId::Of<Hit>(), pre);
        EntityEventsNonGeneric::SubscribeToPost(Engine::TypeId::Of<Hit>(), post);

        const bool result = EntityEvents::Invoke(Hit{});
        EXPECT_EQ(trace.Joined(), c.ran) << c.consumer;
        EXPECT_EQ(result, c.result) << c.consumer;
        EXPECT_EQ(EntityEvents::LastEventWasConsumed(), c.lastConsumed) << c.consumer;

        // These two handlers also capture this iteration's trace by reference, so they are taken
        // out before it goes out of scope.
        EntityEventsNonGeneric::UnsubscribeFromPre(Engine::TypeId::Of<Hit>(), pre);
        EntityEventsNonGeneric::UnsubscribeFromPost(Engine::TypeId::Of<Hit>(), post);
    }
}

TEST(EventDispatch, ListenersChangeTheCallersEventAndAfterListenersSeeImplementation) {
    // This overload works on the caller's object: the listener turns 1 into 1 * 10 = 10, and that
    // value is still in hit afterwards.
    Hit hit{1};
    bool implemented = false;
    EntityEvents::Implement<Hit>(Fn<void(Hit&)>([](Hit& h) {
        h.damage *= 10;
        EntityEvents::Consume(h);
    }));
    // An After listener runs although During consumed the event, and WasImplemented lets it find
    // out that this happened.
    EntityEvents::SubscribeTo<Hit>(Fn<void(Hit&)>([&](Hit& h) { implemented = EntityEvents::WasImplemented(h); }));
    EXPECT_TRUE(EntityEvents::Invoke(hit, Entity::Null, Entity::Null));
    EXPECT_EQ(hit.damage, 10);
    EXPECT_TRUE(implemented);
    // A copy leaves the caller's value alone.
    const Hit constant{2};
    // The same listener runs here and makes its value 2 * 10 = 20, but in the copy.
    EntityEvents::Invoke(constant);
    EXPECT_EQ(constant.damage, 2);
}

TEST(EventDispatch, FailuresAreLoggedAndTheRestRun) {
    Engine::LogCapture log;
    Trace trace;
    // Lowest During order, so this failure comes first and the listeners at orders 1 and 2 show
    // that the walk goes on past it.
    EntityEvents::Implement<Hit>(Fn<void()>([] { throw Engine::InvalidOperationException("handler broke"); }), 0);
    auto context = EntityEvents::Implement<Hit>(Named(trace, "filtered"), 1);
    // A filter that throws counts as not passed: "filtered" stays out of the trace, and the
    // failure is logged like that of a listener.
    context.Where([](const Hit&, Entity, Entity) -> bool { throw Engine::ArgumentException("filter broke"); });
    EntityEvents::Implement<Hit>(Named(trace, "next"), 2);
    // Throws an int, which is no exception class, so the dispatch has to catch more than the
    // engine's own exception types.
    EntityEventsNonGeneric::SubscribeToPre(Engine::TypeId::Of<Hit>(),
                                           Handler::FromLambda(nullptr, [](BoxedValue&, Entity, Entity) { throw 42; }));
    EXPECT_NO_THROW(EntityEvents::Invoke(Hit{}));
    EXPECT_EQ(trace.Joined(), "next");
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "handler broke"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "filter broke"));
    // One entry each for the pre listener, the listener at order 0 and the filter at order 1. The
    // thrown int has no message to search for, so the count is what proves it was logged.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 3u);
    // The dispatch state must be unwound after failures too, or a later outermost dispatch would
    // be taken for a nested one.
    EXPECT_FALSE(EntityEvents::IsInvoking());
}

TEST(EventDispatch, NestedConsumptionBelongsToTheNestedEvent) {
    // Both flags start with the opposite of the expected value, so the test fails if the listener
    // that sets them does not run.
    bool lastConsumedAfterNested = false;
    bool outerConsumedDuringNested = true;
    EntityEvents::SubscribeToBefore<NestedEvent>(Fn<void()>([] { EntityEvents::ConsumeEvent(); }));
    EntityEvents::Implement<Hit>(Fn<void()>([&] {
        EntityEvents::Invoke(NestedEvent{});
        // Read right after the nested dispatch, this tells of NestedEvent, which was consumed in
        // Before. The outer event writes its own outcome when it ends, which is why the last check
        // of this test expects false.
        lastConsumedAfterNested = EntityEvents::LastEventWasConsumed();
        outerConsumedDuringNested = EntityEvents::IsCurrentEventBeingConsumed();
    }));
    Trace trace;
    EntityEvents::SubscribeTo<Hit>(Named(trace, "outer-after"));
    EXPECT_FALSE(EntityEvents::Invoke(Hit{}));
    EXPECT_TRUE(lastConsumedAfterNested);
    EXPECT_FALSE(outerConsumedDuringNested);
    EXPECT_EQ(trace.Joined(), "outer-after");
    EXPECT_FALSE(EntityEvents::LastEventWasConsumed());
}

TEST(EventDispatch, ConsumptionOutsideADispatchDoesNothing) {
    // There is no current event to mark, and the request must not be kept either: a remembered
    // consumption would stop the dispatch below before "runs".
    EntityEvents::ConsumeEvent();
    EXPECT_FALSE(EntityEvents::IsCurrentEventBeingConsumed());
    EXPECT_FALSE(EntityEvents::WasCurrentEventConsumedDuring());
    EXPECT_FALSE(EntityEvents::IsInvoking());
    Trace trace;
    EntityEvents::Implement<Hit>(Named(trace, "runs"));
    EntityEvents::Invoke(Hit{});
    EXPECT_EQ(trace.Joined(), "runs");
}

// The Hit listener queues two items, the nested dispatch and B. Running the first traces A and
// queues C, and C is run before the drain returns to B, which gives "hit,A,C,B". The nested
// dispatch does not drain the queue while the Hit listener is still running, so "hit" comes first.
TEST(EventDispatch, QueuedWorkRunsDepthFirstAtTheEndOfTheOutermostDispatch) {
    Trace trace;
    auto queue = [](Engine::Action work) { EntityEvents::OnFinishedInvoking() += work; };
    EntityEvents::Implement<NestedEvent>(Fn<void()>([&] {
        trace("A");
        queue(Named(trace, "C"));
    }));
    EntityEvents::Implement<Hit>(Fn<void()>([&] {
        queue(Fn<void()>([] { EntityEvents::Invoke(NestedEvent{}); }));
        queue(Named(trace, "B"));
        trace("hit");
    }));
    EntityEvents::Invoke(Hit{});
    EXPECT_EQ(trace.Joined(), "hit,A,C,B");
    EXPECT_TRUE(EntityEvents::OnFinishedInvoking().Empty());
}

TEST(EventDispatch, FailingQueuedWorkIsLoggedAndTheRestStillRun) {
    Engine::LogCapture log;
    Trace trace;
    EntityEvents::Implement<Hit>(Fn<void()>([&] {
        // The failing item is queued first, so "second" can only appear if the drain goes on after
        // a failure.
        EntityEvents::OnFinishedInvoking() += Fn<void()>([] { throw Engine::InvalidOperationException("queued broke"); });
        EntityEvents::OnFinishedInvoking() += Named(trace, "second");
    }));
    EXPECT_NO_THROW(EntityEvents::Invoke(Hit{}));
    EXPECT_EQ(trace.Joined(), "second");
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "queued broke"));
    // The failed item is removed as well; left in the queue, it would come up again as leftover
    // work at the next outermost dispatch.
    EXPECT_TRUE(EntityEvents::OnFinishedInvoking().Empty());
}

TEST(EventDispatch, QueuedWorkCanBeWithdrawn) {
    Trace trace;
    auto work = Named(trace, "withdrawn");
    EntityEvents::Implement<Hit>(Fn<void()>([&] {
        EntityEvents::OnFinishedInvoking() += work;
        // Removal looks for an equal delegate. It works here because the same Action object was
        // added; work that may be withdrawn therefore has to be kept by whoever queues it.
        EntityEvents::OnFinishedInvoking() -= work;
    }));
    EntityEvents::Invoke(Hit{});
    EXPECT_EQ(trace.Joined(), "");
}

TEST(EventDispatch, LeftoverWorkRunsBeforeTheNextRootDispatch) {
    Engine::LogCapture log;
    Trace trace;
    EntityEvents::Implement<Hit>(Named(trace, "listener"));
    // Queued outside a dispatch, so no drain follows it. The next outermost Invoke finds it, logs
    // an error and runs it ahead of its own listeners.
    EntityEvents::OnFinishedInvoking() += Named(trace, "leftover");
    EntityEvents::Invoke(Hit{});
    EXPECT_EQ(trace.Joined(), "leftover,listener");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "EntityEvents has queued events at the start of a root invoke. This should never happen!"));
}

// The listeners are the event type's and stay; the run's bookkeeping goes with the engine's state.
TEST(EventDispatch, ReleasingTheEngineStateDropsLeftoverWorkAndTheLastOutcome) {
    Engine::LogCapture log;
    Trace trace;
    EntityEvents::Implement<Hit>(Named(trace, "listener"));
    EntityEvents::OnFinishedInvoking() += Named(trace, "leftover");
    // Set to true by hand because false is what a fresh run would show; otherwise the check after
    // Teardown would prove nothing.
    EntityEvents::SetLastEventWasConsumed(true);

    Engine::EngineState::Teardown();
    EXPECT_TRUE(EntityEvents::OnFinishedInvoking().Empty());
    EXPECT_FALSE(EntityEvents::LastEventWasConsumed());
    EntityEvents::Invoke(Hit{});
    EXPECT_EQ(trace.Joined(), "listener");
    // An empty queue at the start of the dispatch means no complaint about leftover work, so the
    // queue was really emptied and not just left unrun.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST(EventDispatch, QueuedDispatchesDoNotOverwriteTheRootOutcome) {
    // The root event is consumed in the After band; the event queued during it is not consumed.
    EntityEvents::SubscribeTo<Hit>(Fn<void()>([] {
        EntityEvents::OnFinishedInvoking() += Fn<void()>([] { EntityEvents::Invoke(NestedEvent{}); });
        EntityEvents::ConsumeEvent();
    }));
    bool nestedRan = false;
    EntityEvents::Implement<NestedEvent>(Fn<void()>([&] { nestedRan = true; }));
    EntityEvents::Invoke(Hit{});
    // Without this check the next one could pass just because the queued event was never
    // dispatched. NestedEvent ends unconsumed and would leave false behind if its outcome replaced
    // that of the root event.
    EXPECT_TRUE(nestedRan);
    EXPECT_TRUE(EntityEvents::LastEventWasConsumed());
}

TEST(EventDispatch, DisposeRunsWhenEachDispatchEnds) {
    int disposed = 0;
    // Starts at -1 so that the expected 0 means the listener ran and saw an event not yet
    // disposed.
    int inner = -1;
    EntityEvents::Implement<Disposable>(Fn<void()>([&] { inner = disposed; }));
    Disposable event{&disposed};
    EntityEvents::Invoke(event, Entity::Null, Entity::Null);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(disposed, 1);
}

TEST(EventDispatch, PreListenerPassesFollowChanges) {
    Trace trace;
    const auto type = Engine::TypeId::Of<Hit>();
    Handler late = Handler::FromLambda(&trace, [&](BoxedValue&, Entity, Entity) { trace("late"); });
    // Declared before it is assigned, since the lambda captures the variable by reference and
    // needs the finished handler in order to unsubscribe it.
    Handler self;
    self = Handler::FromLambda(&self, [&](BoxedValue&, Entity, Entity) {
        trace("self");
        // Removing the running handler moves the next one into its place. The walk must neither
        // skip "adder" nor run it twice.
        EntityEventsNonGeneric::UnsubscribeFromPre(type, self);
    });
    EntityEventsNonGeneric::SubscribeToPre(type, self);
    EntityEventsNonGeneric::SubscribeToPre(type, Handler::FromLambda(&late, [&](BoxedValue& box, Entity, Entity) {
                                               trace("adder" + std::to_string(box.Get<Hit>().damage));
                                               box.Get<Hit>().damage = 99;  // stays in the copy
                                               // Subscribed at the end of the list while the walk
                                               // is on, and reached by the same walk.
                                               EntityEventsNonGeneric::SubscribeToPre(type, late);
                                           }));
    Hit hit{3};
    EntityEvents::Invoke(hit, Entity::Null, Entity::Null);
    EXPECT_EQ(trace.Joined(), "self,adder3,late");
    // Pre listeners get a boxed copy: "adder3" shows that it holds the caller's value, and the 99
    // written to it does not come back.
    EXPECT_EQ(hit.damage, 3);
}

TEST(EventDispatch, PreAndPostFiltersAndRemovalOfUnknownHandlers) {
    Trace trace;
    const auto type = Engine::TypeId::Of<Hit>();
    const Entity wanted = Entity::CreateEmpty();
    EntityEventsNonGeneric::SubscribeToPost(
        type, Handler::FromLambda(&trace, [&](BoxedValue&, Entity, Entity) { trace("post"); }),
        Filter::FromLambda(nullptr, [wanted](const BoxedValue&, Entity target, Entity) { return target == wanted; }));
    // The target is not the wanted entity, so the filter keeps the post listener silent; the
    // single "post" comes from the next dispatch.
    EntityEvents::Invoke(Hit{}, Entity::CreateEmpty(), Entity::Null);
    EntityEvents::Invoke(Hit{}, wanted, Entity::Null);
    EXPECT_EQ(trace.Joined(), "post");

    // Removing a handler that is not registered changes nothing and raises nothing.
    const Handler stranger = Handler::FromLambda(&wanted, [](BoxedValue&, Entity, Entity) {});
    EXPECT_NO_THROW(EntityEventsNonGeneric::UnsubscribeFromPre(type, stranger));
    EXPECT_NO_THROW(EntityEventsNonGeneric::UnsubscribeFromPost(type, stranger));
    // The type has no post listeners at all here, so removal also has to cope with finding nothing
    // to search.
    EXPECT_NO_THROW(EntityEventsNonGeneric::UnsubscribeFromPost(Engine::TypeId::Of<Unlistened>(), stranger));
    // The failed removals left the real post listener alone, and the dispatch that follows shows
    // that it is still called.
    EXPECT_EQ(EntityEventsNonGeneric::GetEntityEvents(type).PostListenerCount(), 1u);
    EntityEvents::Invoke(Hit{}, wanted, Entity::Null);
    EXPECT_EQ(trace.Joined(), "post,post");
}

TEST(EventDispatch, DispatchByRunTimeType) {
    // Never listened to and never entered: unknown to run-time dispatch, and pre listeners stay silent.
    bool preRan = false;
    EntityEventsNonGeneric::SubscribeToPre(Engine::TypeId::Of<Unlistened>(),
                                           Handler::FromLambda(nullptr, [&](BoxedValue&, Entity, Entity) { preRan = true; }));
    // Starts as true so that the false below proves TryInvoke writes the flag even when it refuses
    // the event.
    bool consumed = true;
    EXPECT_FALSE(EntityEventsNonGeneric::TryInvoke(BoxedValue::Of(Unlistened{}), Entity::Null, Entity::Null, consumed));
    EXPECT_FALSE(consumed);
    EXPECT_FALSE(preRan);
    // An empty box carries no type to look up, and is answered with false instead of an exception.
    EXPECT_FALSE(EntityEventsNonGeneric::TryInvoke(BoxedValue(), Entity::Null, Entity::Null));

    // Entered by its first listener: a boxed value is copied back and dispatched.
    const Entity target = Entity::CreateEmpty();
    const Entity source = Entity::CreateEmpty();
    int seen = 0;
    EntityEvents::Implement<Hit>(Fn<void(Hit&, Entity, Entity)>([&](Hit& h, Entity t, Entity s) {
        if (t == target && s == source) seen = h.damage;
        EntityEvents::ConsumeEvent();
    }));
    EXPECT_TRUE(EntityEventsNonGeneric::TryInvoke(BoxedValue::Of(Hit{12}), target, source, consumed));
    // The flag follows the return value of Invoke, not LastEventWasConsumed: the listener consumed
    // in During, which counts as implemented.
    EXPECT_TRUE(consumed);
    EXPECT_EQ(seen, 12);

    // By type alone: a default-valued event, once the type is entered.
    EXPECT_FALSE(EntityEventsNonGeneric::TryInvoke(Engine::TypeId::Of<RaisedByType>()));
    // Enters the type without adding a generic listener. From here on the same call that has just
    // returned false dispatches.
    EntityEvents::InitializeNonGenericType<RaisedByType>();
    int x = 0;
    EntityEventsNonGeneric::SubscribeToPost(Engine::TypeId::Of<RaisedByType>(),
                                            Handler::FromLambda(nullptr, [&](BoxedValue& box, Entity, Entity) {
                                                x = box.Get<RaisedByType>().x;
                                            }));
    EXPECT_TRUE(EntityEventsNonGeneric::TryInvoke(Engine::TypeId::Of<RaisedByType>()));
    // 5 is the member's default initialiser, which shows that the event was built from the type
    // alone.
    EXPECT_EQ(x, 5);

    // A type that is not an event type at all.
    EXPECT_THROW(EntityEventsNonGeneric::TryInvoke(Engine::TypeId::Of<double>()), Engine::InvalidCastException);
}

// An outermost dispatch to generic listeners only takes the short walk; what its listeners register
// meanwhile must still be honoured as in the merged walk.
TEST(EventDispatch, RegistrationsDuringAGenericOnlyDispatch) {
    // A type local to the test has lists of its own, so nothing registered for other events can
    // join the walk.
    struct Late {};
    Trace trace;
    const Entity target = Entity::CreateEmpty();
    bool registered = false;
    EntityEvents::SubscribeTo<Late>(Fn<void()>([&] {
        trace("generic");
        // The listener runs in both dispatches; without this guard the second one would register
        // everything again and the trace would grow.
        if (registered) return;
        registered = true;
        // Heard after this walk: a post listener; from the next dispatch on: a target listener.
        EntityEventsNonGeneric::SubscribeToPost(Engine::TypeId::Of<Late>(),
                                               Handler::FromLambda(&trace, [&](BoxedValue&, Entity, Entity) { trace("post"); }));
        EntityEvents::RegisterTargetEntityEventHandlerAfter<Late>(
            target, std::make_shared<EntityEventListenerDelegateEmpty<Late>>(Fn<void()>([&] { trace("target"); })), 1);
        // Order 2 lies behind the running listener, so the current walk still reaches it. The
        // target listener at order 1 also lies ahead but has to wait, because this walk began
        // without a target list.
        EntityEvents::SubscribeTo<Late>(Fn<void()>([&] { trace("added"); }), 2);
    }));
    EntityEvents::Invoke(Late{}, target, Entity::Null);
    EXPECT_EQ(trace.Joined(), "generic,added,post");
    trace.items.clear();
    EntityEvents::Invoke(Late{}, target, Entity::Null);
    // Now the target list takes part from the start, and its order 1 puts it between "generic" and
    // "added" at order 2.
    EXPECT_EQ(trace.Joined(), "generic,target,added,post");
}

// A type with one generic listener takes the shortest walk; whatever that listener does meanwhile must
// come out as in the full walk.
TEST(EventDispatch, ALoneListenerIsWalkedAsAnyOther) {
    using HitNone = EntityEventListenerDelegateNone<Hit>::EntityEventHandler;
    Trace trace;

    // Removing itself: it finishes its call, and is gone from the next dispatch on.
    {
        EntityEvents::ClearListeners<Hit>();
        HitNone self;
        std::size_t walks = 0;
        self = Fn<void(Hit&)>([&](Hit&) {
            trace("self");
            // Read inside the call: even the shortest walk has to count as an enumeration, since
            // changes to the list depend on knowing that one is under way.
            walks = EntityEvents::EventListenerList<Hit>::EnumerationsInProgress();
            // The listener removes itself while its own code is running. The callable has to stay
            // alive until the call returns, as "still here" is traced after the removal.
            EntityEvents::Unimplement<Hit>(self);
            trace("still here");
        });
        EntityEvents::Implement<Hit>(self);
        EXPECT_FALSE(EntityEvents::Invoke(Hit{}));
        EXPECT_EQ(walks, 1u);
        EntityEvents::Invoke(Hit{});
        // The trace covers both dispatches: the second one adds nothing because the list is empty
        // by then.
        EXPECT_EQ(trace.Joined(), "self,still here");
        EXPECT_EQ(EntityEvents::EventListenerList<Hit>::EnumerationsInProgress(), 0u);
        trace.items.clear();
    }
    // Removing itself and registering another in its place: the walk reaches the newcomer at once.
    {
        EntityEvents::ClearListeners<Hit>();
        HitNone self;
        self = Fn<void(Hit&)>([&](Hit&) {
            trace("self");
            EntityEvents::Unimplement<Hit>(self);
            // The list goes from one listener to none and back to one within a single call, so the
            // walk cannot stop just because it began with one listener.
            EntityEvents::Implement<Hit>(Named(trace, "newcomer"), 5);
        });
        EntityEvents::Implement<Hit>(self);
        EntityEvents::Invoke(Hit{});
        EXPECT_EQ(trace.Joined(), "self,newcomer");
        trace.items.clear();
        EntityEvents::Invoke(Hit{});
        EXPECT_EQ(trace.Joined(), "newcomer");
        trace.items.clear();
    }
    // Consuming in each band.
    {
        struct Case {
            const char* band;
            bool result;
            bool lastConsumed;
        };
        // The same outcomes as with several listeners: During sets the result of Invoke, the other
        // two bands set LastEventWasConsumed.
        for (const Case& c : {Case{"before", false, true}, Case{"during", true, false}, Case{"after", false, true}}) {
            SCOPED_TRACE(c.band);
            EntityEvents::ClearListeners<Hit>();
            const Engine::Action consume = Named(trace, c.band, true);
            const std::string band = c.band;
            if (band == "before") EntityEvents::SubscribeToBefore<Hit>(consume);
            else if (band == "during") EntityEvents::Implement<Hit>(consume);
            else EntityEvents::SubscribeTo<Hit>(consume);
            EXPECT_EQ(EntityEvents::Invoke(Hit{}), c.result);
            EXPECT_EQ(EntityEvents::LastEventWasConsumed(), c.lastConsumed);
            EXPECT_FALSE(EntityEvents::IsInvoking());
            // Nothing of the consumption is left for the next dispatch.
            EntityEvents::ClearListeners<Hit>();
            EntityEvents::Implement<Hit>(Named(trace, "plain"));
            EXPECT_FALSE(EntityEvents::Invoke(Hit{}));
            EXPECT_FALSE(EntityEvents::LastEventWasConsumed());
        }
        // Two entries for each band: the consuming listener, then the plain one from the dispatch
        // that follows.
        EXPECT_EQ(trace.Joined(), "before,plain,during,plain,after,plain");
        trace.items.clear();
    }
    // Dispatching its own type again, and a failure: the nested dispatch runs whole, the failure is logged.
    {
        Engine::LogCapture log;
        EntityEvents::ClearListeners<Hit>();
        EntityEvents::Implement<Hit>(Fn<void(Hit&)>([&](Hit& hit) {
            trace(hit.damage == 0 ? "outer" : "inner");
            // Only the outer event carries 0. The nested one has damage 1, so it neither
            // dispatches again nor throws, and the recursion ends after one level.
            if (hit.damage == 0) {
                EntityEvents::Invoke(Hit{1});
                throw Engine::InvalidOperationException("lone listener broke");
            }
        }));
        EXPECT_FALSE(EntityEvents::Invoke(Hit{}));
        EXPECT_EQ(trace.Joined(), "outer,inner");
        EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "lone listener broke"));
        EXPECT_FALSE(EntityEvents::IsInvoking());
    }
}

} // namespace EventDispatchTests
