/*
 * Exercises the entity event API through its visible effects: filters, listeners held per entity,
 * immediate and queued raising, forwarding from one event type to another, and a scene component
 * that listens for a chosen event type. A typical test registers callbacks that write to a trace,
 * a list or a counter, raises Ping or Pong with a chosen target and source, and compares what was
 * recorded, often including the order. Listeners stay registered until removed, so tests that run
 * several rounds clear the Ping listeners in between. The second fixture adds scene objects whose
 * proxy supplies the entity to listen on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/core/Log.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/testing/TestSupport.h"
#include "packages/entities/events/EntityEventExtensions.h"
#include "packages/entities/events/EntityEventFilters.h"
#include "packages/entities/events/EntityEventForwarding.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/events/EntityTouchStartedEvent.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntityEventListenerBehaviour.h"
#include "packages/entities/proxies/testing/ProxyTestSupport.h"

namespace EventFilterTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using EntitiesTest::Trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Ext = EntityEventListenerDelegateExtensions;

namespace {

struct Ping {
    int value = 0;
};
struct Pong {
    int value = 0;
};
// Empty tags: for the component filters, being present and enabled is all that counts. Armor also
// supplies the added and removed events in the pair test.
struct Armor {};
struct Shield {};

// Names entities for traces.
struct Names {
    std::vector<std::pair<Entity, std::string>> names;
    Entity Make(const std::string& name) {
        const Entity e = Entity::CreateEmpty();
        names.emplace_back(e, name);
        return e;
    }
    // Null becomes "null" and an entity without a name becomes its ID, so an unexpected target
    // shows up readably in a failed comparison.
    std::string operator()(Entity e) const {
        for (const auto& [entity, name] : names)
            if (entity == e) return name;
        return e.IsNull() ? "null" : std::to_string(e.ID);
    }
};

class EventFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // Installs the handlers that keep each parent's set of children in step with the links
        // made by MakeChildOf. It unsubscribes before subscribing, so running it ahead of each
        // test does not stack handlers.
        ParentEntityComponent::OnInitialize();
    }
};

// A family: root > child > grandchild, and an unrelated entity.
struct Family {
    // Has to stay ahead of the entities: their initialisers call names.Make, and members are
    // initialised in declaration order.
    Names names;
    Entity root = names.Make("root");
    Entity child = names.Make("child");
    Entity grandchild = names.Make("grandchild");
    Entity other = names.Make("other");
    Family() {
        // The chain is two levels deep so that direct children and all descendants give different
        // answers. The entity called other stays unlinked, to expose a filter that admits too
        // much.
        child.MakeChildOf(root);
        grandchild.MakeChildOf(child);
    }
    // Which of the four hear a Ping raised on each of them.
    template <class TSetFilter>
    std::string WhoHears(TSetFilter&& setFilter) {
        // The filter is set after subscribing and before raising, so it acts on a live listener
        // through its context. The result follows the fixed raising order root, child, grandchild,
        // other, and is empty when the filter admits none of them.
        std::vector<std::string> heard;
        auto context = EntityEvents::SubscribeTo<Ping>(
            Fn<void(Ping&, Entity)>([&](Ping&, Entity target) { heard.push_back(names(target)); }));
        setFilter(context);
        for (const Entity e : {root, child, grandchild, other}) EntityEvents::Invoke(Ping{}, e, Entity::Null);
        // The callback refers to heard, a local, so it must be gone before this returns. The call
        // drops the other Ping listeners too, which means a test cannot keep its own Ping listener
        // across WhoHears.
        EntityEvents::ClearListeners<Ping>();
        std::string joined;
        for (const auto& h : heard) joined += (joined.empty() ? "" : ",") + h;
        return joined;
    }
};

// Supplies a bound object plus a method for delegates: two receivers share OnPing yet make
// different callbacks. An entry holds name, value and target ID, such as "first:1@" followed by
// the ID. The trace must be set before the first call, as it is not checked for null.
struct Receiver {
    Trace* trace = nullptr;
    std::string name;
    void OnPing(Ping& ping, Entity target) { (*trace)(name + ":" + std::to_string(ping.value) + "@" + std::to_string(target.ID)); }
};

} // namespace

TEST_F(EventFilterTest, EntityFiltersLookAtTheTargetAndItsPlaceInTheHierarchy) {
    Family f;
    using Context = EntityEventListenerContext<Ping>;
    EXPECT_EQ(f.WhoHears([&](const Context& c) { c.To(f.root); }), "root");
    // The two widening calls keep the root itself, while the ToChildrenOf forms leave it out. The
    // direct variants stop one level down, which is where grandchild drops out.
    EXPECT_EQ(f.WhoHears([&](const Context& c) { c.To(f.root).IncludingChildren(); }), "root,child,grandchild");
    EXPECT_EQ(f.WhoHears([&](const Context& c) { c.To(f.root).IncludingDirectChildren(); }), "root,child");
    EXPECT_EQ(f.WhoHears([&](const Context& c) { c.ToChildrenOf(f.root); }), "child,grandchild");
    EXPECT_EQ(f.WhoHears([&](const Context& c) { c.ToDirectChildrenOf(f.root); }), "child");
    // The same filters through the free functions, which take the context as their first argument.
    // Anchored at child, the direct level is grandchild, so depth is measured from the given
    // entity and not from the top of the hierarchy.
    EXPECT_EQ(f.WhoHears([&](const Context& c) { EntityEventFilterExtensions::ToDirectChildrenOf(c, f.child); }),
              "grandchild");
    // An entity without children admits nobody, not even itself, so the joined string stays empty.
    EXPECT_EQ(f.WhoHears([&](const Context& c) { EntityEventFilterExtensions::ToChildrenOf(c, f.other); }), "");
    // The last filter set wins: the earlier one is dropped, not combined.
    EXPECT_EQ(f.WhoHears([&](const Context& c) {
                  // Requiring both filters would leave nobody, since other is not below root;
                  // accepting either would add other to the result. The expected string rules out
                  // both.
                  c.WithFilter(EntityEventFilters::ToEntity<Ping>(f.other));
                  c.ToChildrenOf(f.root);
              }),
              "child,grandchild");
}

TEST_F(EventFilterTest, EntityFiltersIgnoreTheSourceAndTheirEntityCanBeChanged) {
    Family f;
    auto filter = std::make_shared<FilterToEntity<Ping>>(f.root);
    // The arguments are event, target, source. The next call swaps the two entities, and having
    // root as the source is not enough to pass.
    EXPECT_TRUE(filter->IsValid(Ping{}, f.root, f.other));
    EXPECT_FALSE(filter->IsValid(Ping{}, f.other, f.root));
    filter->SetEntity(f.other);
    EXPECT_EQ(filter->Entity(), f.other);
    EXPECT_TRUE(filter->IsValid(Ping{}, f.other, Entity::Null));
    // The factory makes a new filter on every call.
    EXPECT_NE(EntityEventFilters::ToEntity<Ping>(f.root), EntityEventFilters::ToEntity<Ping>(f.root));

    // A filter kept by its caller can be moved to another entity after it was set.
    const auto kept = EntityEventFilters::ToEntityAndDirectChildren<Ping>(f.root);
    // The listener shares the filter object with the caller, so SetEntity still steers it after
    // WithFilter. Anchored at root the result would be root,child; moved to child before the
    // raising starts, it is child,grandchild.
    EXPECT_EQ(f.WhoHears([&](const EntityEventListenerContext<Ping>& c) {
                  c.WithFilter(kept);
                  kept->SetEntity(f.child);
              }),
              "child,grandchild");
}

TEST_F(EventFilterTest, ComponentFiltersNeedEveryComponentPresentAndEnabled) {
    // One row per combination of components: the first four flags build the entity, the last two
    // say which listener should run. Where a call is expected, the count must be exactly one, so a
    // doubled call fails as well.
    struct Case {
        const char* name;
        bool hasArmor;
        bool armorEnabled;
        bool hasShield;
        bool shieldEnabled;
        bool heardWithArmor;
        bool heardWithBoth;
    };
    // A disabled component counts as missing. In the row "armor and disabled shield" the Armor
    // listener runs once, while the one that needs Armor and Shield stays at zero.
    const Case cases[] = {
        {"nothing", false, false, false, false, false, false},
        {"armor", true, true, false, false, true, false},
        {"disabled armor", true, false, false, false, false, false},
        {"both", true, true, true, true, true, true},
        {"armor and disabled shield", true, true, true, false, true, false},
        {"disabled armor and shield", true, false, true, true, false, false},
        {"shield", false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        const Entity e = Entity::CreateEmpty();
        if (c.hasArmor) e.Add(Armor{});
        // A component starts out enabled, so it is switched off just for the rows that ask for it,
        // and not touched when the entity lacks it.
        if (c.hasArmor && !c.armorEnabled) e.SetEnabled<Armor>(false);
        if (c.hasShield) e.Add(Shield{});
        if (c.hasShield && !c.shieldEnabled) e.SetEnabled<Shield>(false);

        int withArmor = 0;
        int withBoth = 0;
        EntityEvents::SubscribeTo<Ping>(Fn<void()>([&] { ++withArmor; })).ToEntitiesWith<Armor>();
        // Registered through Implement while the other uses SubscribeTo, so the component filter
        // is tried in two different bands of the same dispatch.
        EntityEvents::Implement<Ping>(Fn<void()>([&] { ++withBoth; })).ToEntitiesWith<Armor, Shield>();
        EntityEvents::Invoke(Ping{}, e, Entity::Null);
        EXPECT_EQ(withArmor == 1, c.heardWithArmor) << c.name;
        EXPECT_EQ(withBoth == 1, c.heardWithBoth) << c.name;
        // Both callbacks refer to counters local to this pass, so they must be removed before the
        // next row begins.
        EntityEvents::ClearListeners<Ping>();
    }
}

TEST_F(EventFilterTest, EntityFirstCallbacksRunInTheirBandsOnTheirEntityOnly) {
    Trace trace;
    const Entity door = Entity::CreateEmpty();
    const Entity wall = Entity::CreateEmpty();
    // The registration order is deliberately unlike the expected one: the result has to come from
    // the band first and from the order value within the band second.
    Ext::SubscribeTo<Ping>(door, Fn<void()>([&] { trace("after"); }));
    Ext::Implement<Ping>(door, Fn<void(Ping&)>([&](Ping&) { trace("during"); }));
    Ext::SubscribeToBefore<Ping>(door, Fn<void(Ping&, Entity)>([&](Ping&, Entity) { trace("before"); }));
    // The offset moves a listener within its band and not across it: -10 puts this one ahead of
    // the plain After listener, yet it still runs behind during+5.
    Ext::SubscribeTo<Ping>(door, Fn<void(Ping&, Entity, Entity)>([&](Ping&, Entity, Entity) { trace("after-10"); }), -10);
    // This form takes a finished listener object instead of a callback. With offset 5 it follows
    // the Implement listener, which has the default offset.
    EntityEventExtensions::RegisterEventHandlerDuring<Ping>(
        door, std::make_shared<EntityEventListenerDelegateEmpty<Ping>>(Fn<void()>([&] { trace("during+5"); })), 5);

    // The callbacks belong to door, so raising the same event on wall must leave the trace empty.
    EntityEventExtensions::InvokeImmediately<Ping>(wall);
    EXPECT_THAT(trace.items, IsEmpty());
    EntityEventExtensions::InvokeImmediately<Ping>(door);
    EXPECT_EQ(trace.Joined(), "before,during,during+5,after-10,after");
}

TEST_F(EventFilterTest, UnsubscribingWithAFreshAdapterOfTheSameCallbackRemovesTheListener) {
    Trace trace;
    Receiver first{&trace, "first"};
    Receiver second{&trace, "second"};
    const Entity door = Entity::CreateEmpty();
    const Entity gate = Entity::CreateEmpty();
    // These two listeners differ in their object alone, and the one on gate repeats the first
    // object and method on another entity. A removal that compared too little would take one of
    // them as well.
    Ext::SubscribeTo<&Receiver::OnPing>(door, &first);
    Ext::SubscribeTo<&Receiver::OnPing>(door, &second);
    Ext::SubscribeTo<Ping>(gate, Engine::Delegate<void(Ping&, Entity)>::From<&Receiver::OnPing>(&first));

    // Only that object's method on that entity goes: another object's, or the one on another entity, stays.
    Ext::UnsubscribeFrom<Ping>(door, Engine::Delegate<void(Ping&, Entity)>::From<&Receiver::OnPing>(&first));
    // The listener was added by naming the method as a template argument and removed through a
    // separately built delegate, so the match rests on object and method. What remains is second
    // on door and first on gate, heard in the order of the two raises.
    EntityEventExtensions::InvokeImmediately(door, Ping{1});
    EntityEventExtensions::InvokeImmediately(gate, Ping{1});
    EXPECT_EQ(trace.Joined(), "second:1@" + std::to_string(door.ID) + ",first:1@" + std::to_string(gate.ID));

    trace.items.clear();
    // Door's last listener goes here, so the source-side removal that follows finds nothing and
    // must return quietly.
    Ext::UnsubscribeFrom<&Receiver::OnPing>(door, &second);
    // Removing what is not there does nothing.
    Ext::UnsubscribeFromSource<&Receiver::OnPing>(door, &second);
    EntityEventExtensions::InvokeImmediately(door, Ping{2});
    EXPECT_THAT(trace.items, IsEmpty());
}

TEST_F(EventFilterTest, EachEntityFirstRemovalTakesItsListenerFromItsOwnListOnly) {
    using Callback = Engine::Delegate<void(Ping&)>;
    using Adapter = EntityEventListenerDelegateNone<Ping>;
    using Step = std::function<void(Entity, const Callback&)>;
    // Wraps the callback in the listener object that the Register forms take. The Unregister forms
    // get a separate Adapter built from the same callback, so a match cannot depend on it being
    // the same object.
    const auto handler = [](const Callback& c) { return std::make_shared<Adapter>(c); };
    struct Case {
        const char* name;
        // True for a row that works on the entity's source list, which is consulted when the
        // entity raises the event; false for its target list.
        bool sourceList;
        Step subscribe;
        Step unsubscribe;
    };
    // Each row pairs a way of subscribing with its own way of removing. The captures by reference
    // are for handler, which outlives the table.
    const Case cases[] = {
        {"SubscribeToBefore", false, [](Entity e, const Callback& c) { Ext::SubscribeToBefore<Ping>(e, c); },
         [](Entity e, const Callback& c) { Ext::UnsubscribeFromBefore<Ping>(e, c); }},
        {"Implement", false, [](Entity e, const Callback& c) { Ext::Implement<Ping>(e, c); },
         [](Entity e, const Callback& c) { Ext::Unimplement<Ping>(e, c); }},
        {"SubscribeTo", false, [](Entity e, const Callback& c) { Ext::SubscribeTo<Ping>(e, c); },
         [](Entity e, const Callback& c) { Ext::UnsubscribeFrom<Ping>(e, c); }},
        {"SubscribeToSource", true, [](Entity e, const Callback& c) { Ext::SubscribeToSource<Ping>(e, c); },
         [](Entity e, const Callback& c) { Ext::UnsubscribeFromSource<Ping>(e, c); }},
        {"RegisterEventHandler", false,
         [&](Entity e, const Callback& c) { EntityEventExtensions::RegisterEventHandler<Ping>(e, handler(c)); },
         [](Entity e, const Callback& c) { EntityEventExtensions::UnregisterEventHandler<Ping>(e, Adapter(c)); }},
        {"RegisterEventHandlerBefore", false,
         [&](Entity e, const Callback& c) { EntityEventExtensions::RegisterEventHandlerBefore<Ping>(e, handler(c)); },
         [](Entity e, const Callback& c) { EntityEventExtensions::UnregisterEventHandlerBefore<Ping>(e, Adapter(c)); }},
        {"RegisterEventHandlerDuring", false,
         [&](Entity e, const Callback& c) { EntityEventExtensions::RegisterEventHandlerDuring<Ping>(e, handler(c)); },
         [](Entity e, const Callback& c) { EntityEventExtensions::UnregisterEventHandlerDuring<Ping>(e, Adapter(c)); }},
        {"RegisterSourceEventHandler", true,
         [&](Entity e, const Callback& c) { EntityEventExtensions::RegisterSourceEventHandler<Ping>(e, handler(c)); },
         [](Entity e, const Callback& c) { EntityEventExtensions::UnregisterSourceEventHandler<Ping>(e, Adapter(c)); }},
    };
    for (const Case& c : cases) {
        const Entity door = Entity::CreateEmpty();
        int asTarget = 0;
        int asSource = 0;
        // The callback in both lists has to be the same, or a removal from the wrong list could
        // not find a match. It therefore cannot tell which list called it, and this flag, set
        // before each raise, picks the counter.
        bool raisingAsTarget = true;
        const Callback heard = Fn<void(Ping&)>([&](Ping&) { ++(raisingAsTarget ? asTarget : asSource); });
        const auto raise = [&] {
            raisingAsTarget = true;
            // Door is the target with no source here, and the source with no target in the second
            // raise, so each one reaches a single list of the two.
            EntityEvents::Invoke(Ping{}, door, Entity::Null);
            raisingAsTarget = false;
            EntityEvents::Invoke(Ping{}, Entity::Null, door);
        };
        c.subscribe(door, heard);
        // The same callback in the entity's other list, which the removal must leave alone.
        if (c.sourceList)
            Ext::SubscribeTo<Ping>(door, heard);
        else
            Ext::SubscribeToSource<Ping>(door, heard);
        raise();
        // Shows that both registrations are live before one is removed; without this, a
        // subscription that never took hold would look like a successful removal.
        EXPECT_EQ(asTarget, 1) << c.name;
        EXPECT_EQ(asSource, 1) << c.name;

        // Removed with a fresh adapter of an equal callback.
        c.unsubscribe(door, heard);
        raise();
        // The counts run on from the first round. For Implement, a target row, asTarget stays at 1
        // and asSource reaches 2; for SubscribeToSource it is the other way round.
        EXPECT_EQ(asTarget, c.sourceList ? 2 : 1) << c.name;
        EXPECT_EQ(asSource, c.sourceList ? 1 : 2) << c.name;
        // The registration in the other list is still there and refers to this pass's counters, so
        // it has to go before they leave scope.
        EntityEvents::ClearListeners<Ping>();
    }
}

TEST_F(EventFilterTest, AnEntityFirstContextNamesItsEntityAndWideningKeepsTheEntitysOwnEvents) {
    Family f;
    std::vector<std::string> heard;
    const auto context = Ext::SubscribeTo<Ping>(
        f.root, Fn<void(Ping&, Entity)>([&](Ping&, Entity target) { heard.push_back(f.names(target)); }), 10);
    // The context returned by an entity-first subscription carries the entity and gives access to
    // the stored listener, which the checks below read directly.
    EXPECT_EQ(context.Entity(), f.root);
    ASSERT_NE(context.Listener(), nullptr);
    // The stored order is the base of the band plus the caller's offset, here 10, and not the bare
    // offset.
    EXPECT_EQ(context.Listener()->Order, EntityEvents::ListenerOrder::After + 10);

    context.IncludingChildren();
    // Proves that the filter itself did widen. The narrow result below therefore comes from the
    // list that holds the listener and not from a widening without effect.
    EXPECT_NE(dynamic_cast<FilterToEntityAndChildren<Ping>*>(context.Listener()->Filter.get()), nullptr);
    // Held in the root's own target list, the listener still hears only the root.
    for (const Entity e : {f.root, f.child, f.grandchild, f.other}) EntityEvents::Invoke(Ping{}, e, Entity::Null);
    EXPECT_THAT(heard, ElementsAre("root"));
}

TEST_F(EventFilterTest, ATouchReachesTheSourceListenerOfTheTouchingHand) {
    using Verrin::Entities::Events::Interaction::EntityTouchStartedEvent;
    const Entity hand = Entity::CreateEmpty();
    const Entity cup = Entity::CreateEmpty();
    std::vector<Entity> touched;
    // Held in the hand's source list, the listener is found through the last argument of Invoke.
    // The callback still receives the target, which is how the cup ends up in touched.
    Ext::SubscribeToSource<EntityTouchStartedEvent>(
        hand, Fn<void(EntityTouchStartedEvent&, Entity)>([&](EntityTouchStartedEvent&, Entity target) { touched.push_back(target); }));
    EntityEventExtensions::Invoke(cup, EntityTouchStartedEvent{}, hand);
    // Raised by someone else: not the hand's touch.
    EntityEventExtensions::Invoke(cup, EntityTouchStartedEvent{}, Entity::Null);
    EXPECT_THAT(touched, ElementsAre(cup));
}

TEST_F(EventFilterTest, InvokeFormsQueueThroughTheBuilderOrRunAtOnce) {
    Trace trace;
    Names names;
    const Entity a = names.Make("a");
    const Entity b = names.Make("b");
    const Entity src = names.Make("src");
    // Each entry spells out value, target and source, so every invoke form below leaves a trace
    // that shows which arguments arrived.
    EntityEvents::SubscribeTo<Pong>(Fn<void(Pong&, Entity, Entity)>([&](Pong& pong, Entity target, Entity source) {
        trace("pong" + std::to_string(pong.value) + "@" + names(target) + "<" + names(source));
    }));
    EntityEvents::SubscribeTo<Ping>(Fn<void(Ping&, Entity)>([&](Ping&, Entity target) {
        // Listening without a filter, this callback hears a Ping on any target; the check limits
        // the nested calls to the one raised on a.
        if (target != a) return;
        trace("ping-begin");
        EntityEventExtensions::Invoke(b, Pong{1}, src);            // queued
        EntityEventExtensions::Invoke(b, Pong{2});                 // queued, no source
        EntityEventExtensions::InvokeImmediately(b, Pong{3}, src); // at once
        EntityEventExtensions::InvokeImmediately<Pong>(b, src);    // at once, default value
        // The argument order chooses the behaviour: entity first goes through the queue while a
        // dispatch is running, event first runs at once. Naming just the type sends a default
        // Pong, hence the pong0 entries.
        EntityEventExtensions::Invoke(Pong{5}, b, src);            // at once
        EntityEventExtensions::Invoke<Pong>(b);                    // at once, default value
        trace("ping-end");
    }));
    // No dispatch is running yet, so this Ping starts at once. The Pongs with values 1 and 2 wait
    // until it has finished and therefore come after ping-end, in the order they were queued,
    // while the other four land between the two markers.
    EntityEventExtensions::Invoke(a, Ping{});
    EXPECT_EQ(trace.Joined(), "ping-begin,pong3@b<src,pong0@b<src,pong5@b<src,pong0@b<null,ping-end,pong1@b<src,pong2@b<null");

    // Outside a dispatch the builder forms run at once as well.
    trace.items.clear();
    // The form that takes the entity first hands the entity back, so calls can be chained on it.
    EXPECT_EQ(EntityEventExtensions::Invoke(b, Pong{7}, src), b);
    EXPECT_EQ(trace.Joined(), "pong7@b<src");
}

TEST_F(EventFilterTest, PairFormsFollowAComponentBeingAddedAndRemoved) {
    Trace trace;
    const Entity door = Entity::CreateEmpty();
    const Entity wall = Entity::CreateEmpty();
    // Kept in variables because the removal below has to be given callbacks equal to the ones that
    // were subscribed.
    const auto added = Fn<void()>([&] { trace("added"); });
    const auto removed = Fn<void(EntityComponentRemovedEvent<Armor>&)>([&](EntityComponentRemovedEvent<Armor>&) { trace("removed"); });
    // One call makes two listeners, the first callback for Armor being added and the second for
    // its removal. Either may leave out the event argument, as added does.
    Ext::SubscribeTo<Armor>(door, added, removed);
    // The subscription belongs to door, so this addition must leave no entry.
    wall.Add(Armor{});
    door.Add(Armor{});
    door.Remove<Armor>();
    Ext::UnsubscribeFrom<Armor>(door, added, removed);
    // Adding Armor again after the removal of the pair would append a third entry if the added
    // listener were still there.
    door.Add(Armor{});
    EXPECT_EQ(trace.Joined(), "added,removed");
}

TEST_F(EventFilterTest, ForwardingWithoutCallbackRaisesADefaultEventOnTheSameTargetAfterTheDispatch) {
    Trace trace;
    Names names;
    const Entity x = names.Make("x");
    const Entity y = names.Make("y");
    // Unregistering a pair that was never registered does nothing.
    EntityEventForwarding::Unregister<Ping, Pong>();
    // Without a callback the forwarded Pong is default-made: the 4 in the Ping is not carried
    // over, which gives pong0, while target x and source y are kept.
    EntityEventForwarding::Register<Ping, Pong>();
    EntityEvents::SubscribeTo<Pong>(Fn<void(Pong&, Entity, Entity)>([&](Pong& pong, Entity target, Entity source) {
        trace("pong" + std::to_string(pong.value) + "@" + names(target) + "<" + names(source));
    }));
    // Offset 10 puts this late in the Ping dispatch. Its entry still precedes the Pong, because
    // the forwarded event waits until that dispatch has ended.
    EntityEvents::SubscribeTo<Ping>(Fn<void()>([&] { trace("ping-seen"); }), 10);
    EntityEvents::Invoke(Ping{4}, x, y);
    EXPECT_EQ(trace.Joined(), "ping-seen,pong0@x<y");
}

TEST_F(EventFilterTest, ForwardingCallbackShapesTheForwardedEventAndRegisteringTwiceForwardsTwice) {
    Trace trace;
    Names names;
    const Entity x = names.Make("x");
    const Entity y = names.Make("y");
    const Entity z = names.Make("z");
    EntityEvents::SubscribeTo<Pong>(Fn<void(Pong&, Entity, Entity)>([&](Pong& pong, Entity target, Entity source) {
        trace("pong" + std::to_string(pong.value) + "@" + names(target) + "<" + names(source));
    }));
    // Offset 10 places this behind the forwarding listeners, so it records the value after they
    // have changed it.
    EntityEvents::SubscribeTo<Ping>(Fn<void(Ping&)>([&](Ping& ping) { trace("ping" + std::to_string(ping.value)); }), 10);

    const auto handler = ForwardedEventHandler<Ping, Pong>::FromLambda(
        nullptr, [z](Ping& original, Entity& target, Entity& source, Pong& forwarded) {
            // The forwarded event is shaped through the reference, not the return value. Starting
            // from 2, the first registration sends 20 and raises the original to 3, the second
            // sends 30 and leaves 4, which is the ping4 in the trace.
            forwarded.value = original.value * 10;
            original.value += 1;  // later listeners of the original see it
            // Has to come before target is overwritten, or the source would become z. Both
            // forwarded events show x as their source, so the second call starts from the original
            // target again and does not see the first call's changes.
            source = target;
            target = z;
            return Pong{-1};  // not used
        });
    EntityEventForwarding::Register<Ping, Pong>(handler);
    // A second registration of the same handler is kept beside the first and does not replace it,
    // so one Ping yields two Pongs.
    EntityEventForwarding::Register<Ping, Pong>(handler);
    EntityEvents::Invoke(Ping{2}, x, y);
    EXPECT_EQ(trace.Joined(), "ping4,pong20@z<x,pong30@z<x");

    trace.items.clear();
    // A single call takes off both registrations. With neither of them left to raise the value,
    // the Ping arrives as 2 and no Pong follows.
    EntityEventForwarding::Unregister<Ping, Pong>();
    EntityEvents::Invoke(Ping{2}, x, y);
    EXPECT_EQ(trace.Joined(), "ping2");
}

// ---- The listener behaviour ---------------------------------------------------------------------

namespace {

// Builds scene objects that carry a proxy and a listener component, and adds plain typed listeners
// around them, so that one trace shows where the component's callback falls among the others.
class ListenerBehaviourTest : public ProxyTest::ProxyFixture {
protected:
    // An object with a proxy and a listener behaviour for Ping, recording into trace.
    EntityEventListenerBehaviour* MakeListener(EntityEventListenerBehaviour::Order order, Entity& entity) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Lever");
        // The proxy goes on first because it owns the entity that the listener attaches to. That
        // entity is handed back through the reference parameter for the test to raise events on.
        auto* proxy = object->AddComponent<EntityBehavior>();
        // Event type and order are passed at construction, so they are known by the time the
        // component starts listening.
        auto* listener = object->AddComponent<EntityEventListenerBehaviour>(Engine::TypeId::Of<Ping>(), order);
        subscriptions.push_back(listener->OnEvent().Subscribe(Fn<void()>([this] { trace("behaviour"); })));
        entity = proxy->Entity();
        return listener;
    }
    // Neither listener has a filter, so both hear a Ping on whatever target. Each flag makes its
    // listener consume the event after writing its entry.
    void TypedListeners(bool consumeBefore = false, bool consumeAfter = false) {
        // The flag is captured by value because the callback outlives this call.
        EntityEvents::SubscribeToBefore<Ping>(Fn<void()>([this, consumeBefore] {
            trace("before");
            if (consumeBefore) EntityEvents::ConsumeEvent();
        }));
        EntityEvents::SubscribeTo<Ping>(Fn<void()>([this, consumeAfter] {
            trace("after");
            if (consumeAfter) EntityEvents::ConsumeEvent();
        }));
    }
    Trace trace;
    // The behaviour's listener captures the fixture; its token takes it off when the fixture goes.
    std::vector<Engine::Subscription> subscriptions;
};

} // namespace

TEST_F(ListenerBehaviourTest, WiredToItsProxysEntityAndRaisedAfterOrBeforeTheTypedListeners) {
    Entity lever;
    EntityEventListenerBehaviour* listener = MakeListener(EntityEventListenerBehaviour::Order::AfterNormalListeners, lever);
    EXPECT_EQ(listener->entity(), lever);
    TypedListeners();
    EntityEvents::Invoke(Ping{}, lever, Entity::Null);
    EntityEvents::Invoke(Ping{}, Entity::CreateEmpty(), lever);  // another target: not for the behaviour
    // The first raise gives before,after,behaviour. In the second, lever is merely the source, so
    // just the typed pair is added.
    EXPECT_EQ(trace.Joined(), "before,after,behaviour,before,after");

    trace.items.clear();
    Entity other;
    // The first component is still listening, but on lever. A raise on the new entity therefore
    // reaches this one alone, now ahead of both typed listeners.
    MakeListener(EntityEventListenerBehaviour::Order::BeforeNormalListeners, other);
    EntityEvents::Invoke(Ping{}, other, Entity::Null);
    EXPECT_EQ(trace.Joined(), "behaviour,before,after");
}

TEST_F(ListenerBehaviourTest, AfterListenerIsSilentWhenTheEventWasConsumed) {
    Entity lever;
    MakeListener(EntityEventListenerBehaviour::Order::AfterNormalListeners, lever);
    // Consuming in the Before band ends the dispatch early: neither the typed After listener nor
    // the component gets its turn, and a single entry remains.
    TypedListeners(/*consumeBefore*/ true);
    EntityEvents::Invoke(Ping{}, lever, Entity::Null);
    EXPECT_EQ(trace.Joined(), "before");

    // Without this the consuming Before listener would still be registered and would end the next
    // dispatch before the After listener could run.
    EntityEvents::ClearListeners<Ping>();
    trace.items.clear();
    TypedListeners(false, /*consumeAfter*/ true);
    EntityEvents::Invoke(Ping{}, lever, Entity::Null);
    EXPECT_EQ(trace.Joined(), "before,after");
}

TEST_F(ListenerBehaviourTest, ListensOnlyWhileEnabled) {
    Entity lever;
    EntityEventListenerBehaviour* listener = MakeListener(EntityEventListenerBehaviour::Order::AfterNormalListeners, lever);
    listener->SetEnabled(false);
    EntityEvents::Invoke(Ping{}, lever, Entity::Null);
    EXPECT_THAT(trace.items, IsEmpty());
    // The callback given to OnEvent survives the disabling, so enabling is enough to be heard
    // again without a new Subscribe.
    listener->SetEnabled(true);
    EntityEvents::Invoke(Ping{}, lever, Entity::Null);
    EXPECT_EQ(trace.Joined(), "behaviour");

    // Destroyed, it leaves nothing behind that could call it.
    Engine::Object::DestroyImmediate(&listener->sceneObject());
    trace.items.clear();
    EntityEvents::Invoke(Ping{}, lever, Entity::Null);
    EXPECT_THAT(trace.items, IsEmpty());
}

TEST_F(ListenerBehaviourTest, DisablingRemovesWhatEnablingRegisteredEvenWhenTheSettingsChangedMeanwhile) {
    // A second event type, needed just as a setting to change to; it is not raised.
    struct Pang {};
    Engine::LogCapture log;
    Entity lever;
    EntityEventListenerBehaviour* listener = MakeListener(EntityEventListenerBehaviour::Order::BeforeNormalListeners, lever);
    TypedListeners();
    // Both settings change while the component is registered for Ping in the earlier position.
    // Disabling has to remove that registration and not one described by the new settings, or the
    // component would still be heard below.
    listener->SetOrder(EntityEventListenerBehaviour::Order::AfterNormalListeners);
    listener->SetEventType(Engine::TypeId::Of<Pang>());
    listener->SetEnabled(false);
    EntityEvents::Invoke(Ping{}, lever, Entity::Null);
    EXPECT_EQ(trace.Joined(), "before,after");
    // The removal must not fail behind the scenes either: an exception that was caught and logged
    // would be counted here.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);

    // The new settings take effect at the next enabling.
    listener->SetEventType(Engine::TypeId::Of<Ping>());
    // The order was not set back, so AfterNormalListeners now applies and the component moves from
    // the front of the trace to its end.
    listener->SetEnabled(true);
    trace.items.clear();
    EntityEvents::Invoke(Ping{}, lever, Entity::Null);
    EXPECT_EQ(trace.Joined(), "before,after,behaviour");

    // Destroyed after the change, nothing is left behind that could call it.
    Engine::Object::DestroyImmediate(&listener->sceneObject());
    trace.items.clear();
    EntityEvents::Invoke(Ping{}, lever, Entity::Null);
    // The typed listeners do not depend on the destroyed object and stay, which shows that the
    // dispatch itself still works.
    EXPECT_EQ(trace.Joined(), "before,after");
}

TEST_F(ListenerBehaviourTest, WithoutAnEventTypeItLogsAndListensToNothing) {
    // Has to exist before the component is added, since adding it is what logs the error.
    Engine::LogCapture log;
    Engine::SceneObject* object = Engine::SceneObject::Create("Lever");
    object->AddComponent<EntityBehavior>();
    // Added without an event type. No raise is needed: the component reports the gap on being
    // added, exactly once.
    object->AddComponent<EntityEventListenerBehaviour>();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no event type set"));
}

} // namespace EventFilterTests
