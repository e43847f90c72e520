/*
 * Exercises the builder that Event returns on an entity: which entity hears the event, what its
 * source is, whether it climbs to parent entities, and when it runs. Listeners write short strings
 * to a Trace, and most checks compare the joined trace with an exact string, so order matters as
 * much as content. Invoke runs at once outside a dispatch; inside one it queues a copy for after
 * the outermost dispatch, while InvokeImmediately does not wait. The last tests boot the engine on
 * a manual clock and step frames by hand until InvokeDelayed events fall due.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/testing/TestSupport.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"

namespace InvokeBuilderTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using EntitiesTest::Trace;
using ::testing::ElementsAre;

namespace {

// Listeners made by Listen raise hops through the reference they receive. A trace such as
// "child:1,parent:2" therefore shows that one event object travelled up, not a fresh copy for each
// entity.
struct HopPing {
    int hops = 0;
};
struct Pong {};

// An event whose end of dispatch fails when asked to, standing for queued work that fails.
struct Fragile {
    bool fail = false;
    // Throws only after listeners have had the event, which is why the failure tests can count a
    // Fragile as heard and still see its exception logged.
    void Dispose() {
        if (fail) throw Engine::InvalidOperationException("fragile broke");
    }
};

std::string Name(Entity e) { return std::to_string(e.ID); }

// Target listeners that record "<name>" in the band given, and consume when asked.
void Listen(Trace& trace, Entity target, const std::string& name, const char* band = "after", bool consume = false) {
    // The lambda copies name and consume but holds trace by reference, so the Trace must stay
    // alive for as long as the listener can be called.
    auto handler = std::make_shared<EntityEventListenerDelegateNone<HopPing>>(
        Engine::Delegate<void(HopPing&)>::FromLambda(nullptr, [&trace, name, consume](HopPing& ping) {
            ++ping.hops;
            trace(name + ":" + std::to_string(ping.hops));
            if (consume) EntityEvents::ConsumeEvent();
        }));
    // Copied into a string so that the comparisons look at the characters, not at pointer values.
    // A name other than "before" or "during" falls through to the After band.
    const std::string b = band;
    if (b == "before")
        EntityEvents::RegisterTargetEntityEventHandlerBefore<HopPing>(target, handler);
    else if (b == "during")
        EntityEvents::RegisterTargetEntityEventHandlerDuring<HopPing>(target, handler);
    else
        EntityEvents::RegisterTargetEntityEventHandlerAfter<HopPing>(target, handler);
}

} // namespace

TEST(InvokeBuilder, InvokeRunsAtOnceOutsideADispatchAndAfterTheOutermostOneInside) {
    Trace trace;
    const Entity a = Entity::CreateEmpty(), b = Entity::CreateEmpty();
    EntityEvents::SubscribeTo<Pong>(Fn<void(Pong&, Entity)>([&](Pong&, Entity target) {
        trace("pong@" + Name(target));
        // This Invoke happens within the Pong dispatch, so it returns b straight away and only
        // queues the ping. "pong done" is therefore traced before "ping@".
        EXPECT_EQ(b.Event<HopPing>().Invoke(), b);
        trace("pong done");
    }));
    EntityEvents::SubscribeTo<HopPing>(Fn<void(HopPing&, Entity)>([&](HopPing&, Entity target) { trace("ping@" + Name(target)); }));

    EXPECT_EQ(a.Event<HopPing>().Invoke(), a);
    EXPECT_EQ(trace.Joined(), "ping@" + Name(a));

    trace.items.clear();
    EXPECT_EQ(a.Event(Pong{}).Invoke(), a);
    EXPECT_EQ(trace.Joined(), "pong@" + Name(a) + ",pong done,ping@" + Name(b));
    // Once the outermost Invoke has returned, the queue must be drained, or a leftover event would
    // run at the end of some later, unrelated dispatch.
    EXPECT_TRUE(EntityEvents::OnFinishedInvoking().Empty());
}

TEST(InvokeBuilder, InvokeImmediatelyDispatchesInsideADispatchAndListenersChangeTheBuildersEvent) {
    Trace trace;
    const Entity a = Entity::CreateEmpty();
    EntityEvents::SubscribeTo<HopPing>(Fn<void(HopPing&)>([&](HopPing& ping) {
        ping.hops += 10;
        trace("ping");
    }));
    EntityEvents::SubscribeTo<Pong>(Fn<void()>([&] {
        trace("pong");
        auto builder = a.Event(HopPing{1});
        // Unlike Invoke, this nests: "ping" lands between "pong" and "back", so the listener can
        // rely on the event having been handled when the call returns.
        builder.InvokeImmediately();
        trace("back");
    }));
    a.Event<Pong>().InvokeImmediately();
    EXPECT_EQ(trace.Joined(), "pong,ping,back");

    auto builder = a.Event(HopPing{1});
    builder.InvokeImmediately();
    int seen = 0;
    // Order 100 places this listener after the one that adds 10. The builder starts at 1, the
    // first dispatch leaves 11 and the second makes it 21 before seen is set; running earlier, it
    // would read 11.
    EntityEvents::SubscribeTo<HopPing>(Fn<void(HopPing&)>([&](HopPing& ping) { seen = ping.hops; }), 100);
    builder.InvokeImmediately();
    EXPECT_EQ(seen, 21);  // the builder kept the value the first dispatch left
}

TEST(InvokeBuilder, SourceAndRetargeting) {
    const Entity a = Entity::CreateEmpty(), b = Entity::CreateEmpty(), c = Entity::CreateEmpty();
    std::vector<std::pair<Entity, Entity>> seen;
    auto record = [&] {
        return Fn<void(HopPing&, Entity, Entity)>([&](HopPing&, Entity target, Entity source) { seen.emplace_back(target, source); });
    };
    EntityEvents::SubscribeTo<HopPing>(record());

    a.Event<HopPing>().Invoke();
    // From sets the source and leaves the target alone. With no source given, as in the call
    // above, listeners receive Entity::Null.
    a.Event<HopPing>().From(c).Invoke();
    a.Event<HopPing>().FromSelf().Invoke();
    a.Event<HopPing>().To(b).Invoke();
    a.Event<HopPing>().From(c).To(b).Invoke();  // To makes the old target the source
    EXPECT_THAT(seen, ElementsAre(std::pair{a, Entity::Null}, std::pair{a, c}, std::pair{a, a}, std::pair{b, a},
                                  std::pair{b, a}));

    // The target's and the source's own listeners hear it.
    Trace trace;
    auto onB = std::make_shared<EntityEventListenerDelegateEmpty<HopPing>>(Fn<void()>([&] { trace("target b"); }));
    auto fromA = std::make_shared<EntityEventListenerDelegateEmpty<HopPing>>(Fn<void()>([&] { trace("source a"); }));
    EntityEvents::RegisterTargetEntityEventHandlerAfter<HopPing>(b, onB);
    // The order of 1 puts the source's listener behind the target's, which has the default order,
    // so the expected trace is fixed whatever the order of registration.
    EntityEvents::RegisterSourceEntityEventHandlerAfter<HopPing>(a, fromA, 1);
    a.Event<HopPing>().To(b).Invoke();
    EXPECT_EQ(trace.Joined(), "target b,source a");

    auto builder = a.Event<HopPing>().To(b);
    EXPECT_EQ(EntityEventInvokeBuilder<HopPing>::GetTargetEntity(builder), b);
    EXPECT_EQ(EntityEventInvokeBuilder<HopPing>::GetSourceEntity(builder), a);
}

TEST(InvokeBuilder, PropagationToParents) {
    // One row of the propagation table. heard is the full joined trace, so it checks both which
    // entities were reached and the running hop count.
    struct Case {
        const char* name;
        const char* consumeBand;  // a listener on the child consumes in this band, "" for none
        const char* blockOn;      // the entity that carries BlockEventPropagationComponent, "" for none
        bool blockDisabled;
        const char* heard;
    };
    // A block stops the event before it reaches the entity that carries it, except when that
    // entity is the target itself. With the block on grand, child and parent hear it and grand
    // does not; with it on child, child still hears its own event. Consuming in Before or After
    // ends the climb, consuming in During does not.
    const Case cases[] = {
        {"nobody consumes", "", "", false, "child:1,parent:2,grand:3"},
        {"parent blocks", "", "parent", false, "child:1"},
        {"grandparent blocks", "", "grand", false, "child:1,parent:2"},
        {"child blocks", "", "child", false, "child:1"},
        {"a disabled block counts as absent", "", "parent", true, "child:1,parent:2,grand:3"},
        {"During consumption goes on", "during", "", false, "child:1,parent:2,grand:3"},
        {"After consumption stops", "after", "", false, "child:1"},
        {"Before consumption stops", "before", "", false, "child:1"},
    };
    for (const Case& c : cases) {
        // Listeners of the previous case refer to a trace and a sources vector that ended with
        // that iteration, so they have to go before the next event is raised.
        EntityEvents::ClearListeners<HopPing>();
        const Entity grand = Entity::CreateEmpty(), parent = Entity::CreateEmpty(), child = Entity::CreateEmpty();
        // ChildEntityComponent holds the link that propagation follows, here from child to parent
        // and then from parent to grand.
        child.Add(ChildEntityComponent(parent));
        parent.Add(ChildEntityComponent(grand));
        const std::string block = c.blockOn;
        const Entity blocker = block == "child" ? child : block == "parent" ? parent : block == "grand" ? grand : Entity::Null;
        if (!blocker.IsNull()) {
            blocker.Add(BlockEventPropagationComponent{});
            // The component stays on the entity but is disabled, and the table expects propagation
            // to pass as if it were not there.
            if (c.blockDisabled) blocker.SetEnabled<BlockEventPropagationComponent>(false);
        }
        Trace trace;
        const std::string band = c.consumeBand;
        if (band.empty())
            Listen(trace, child, "child");
        else
            Listen(trace, child, "child", c.consumeBand, true);
        Listen(trace, parent, "parent");
        Listen(trace, grand, "grand");
        std::vector<Entity> sources;
        // Order 100 runs this after the Listen handlers. It notes the source at each entity
        // reached, to show that climbing changes the target but leaves the shooter as source.
        EntityEvents::SubscribeTo<HopPing>(
            Fn<void(HopPing&, Entity, Entity)>([&](HopPing&, Entity, Entity source) { sources.push_back(source); }), 100);

        const Entity shooter = Entity::CreateEmpty();
        // The return value is the entity the event was built for, not the last ancestor that heard
        // it.
        EXPECT_EQ(child.Event<HopPing>().From(shooter).PropagateToParents().Invoke(), child) << c.name;
        EXPECT_EQ(trace.Joined(), c.heard) << c.name;
        for (Entity source : sources) EXPECT_EQ(source, shooter) << c.name;
    }
}

TEST(InvokeBuilder, WithoutPropagationOnlyTheTargetHears) {
    Trace trace;
    const Entity parent = Entity::CreateEmpty(), child = Entity::CreateEmpty();
    child.Add(ChildEntityComponent(parent));
    Listen(trace, child, "child");
    Listen(trace, parent, "parent");
    // The parent link alone is not enough: without PropagateToParents the event stays with its
    // target.
    child.Event<HopPing>().Invoke();
    EXPECT_EQ(trace.Joined(), "child:1");
}

TEST(InvokeBuilder, WorkQueuedDuringTheTargetsDispatchRunsBeforeTheParentsHearIt) {
    Trace trace;
    const Entity parent = Entity::CreateEmpty(), child = Entity::CreateEmpty();
    child.Add(ChildEntityComponent(parent));
    EntityEvents::SubscribeTo<HopPing>(Fn<void(HopPing&, Entity)>([&](HopPing&, Entity target) {
        trace("ping@" + std::string(target == child ? "child" : "parent"));
        // Queued while the child's dispatch is running. The queue is drained before the climb goes
        // on, which puts "pong" between the two pings; were the whole climb a single dispatch,
        // "pong" would come last.
        if (target == child) child.Event<Pong>().Invoke();
    }));
    EntityEvents::SubscribeTo<Pong>(Fn<void()>([&] { trace("pong"); }));
    // Raised outside a dispatch, so the target's run is an outermost one and its queued work can
    // run before the parent's turn.
    child.Event<HopPing>().PropagateToParents().Invoke();
    EXPECT_EQ(trace.Joined(), "ping@child,pong,ping@parent");
}

TEST(InvokeBuilder, AnEventConsumedByWorkQueuedDuringTheTargetsDispatchDoesNotStopPropagation) {
    Trace trace;
    const Entity parent = Entity::CreateEmpty(), child = Entity::CreateEmpty();
    child.Add(ChildEntityComponent(parent));
    Listen(trace, child, "child");
    Listen(trace, parent, "parent");
    EntityEvents::SubscribeTo<HopPing>(Fn<void(HopPing&, Entity)>([&](HopPing&, Entity target) {
        if (target == child) child.Event<Pong>().Invoke();
    }));
    // Consumes the Pong, which runs from the queue between the child's and the parent's turn.
    // Consumption belongs to the dispatch it happens in, so the HopPing must still climb, and the
    // parent receives hop 2.
    EntityEvents::SubscribeToBefore<Pong>(Fn<void()>([&] {
        trace("pong consumed");
        EntityEvents::ConsumeEvent();
    }));
    child.Event<HopPing>().PropagateToParents().Invoke();
    EXPECT_EQ(trace.Joined(), "child:1,pong consumed,parent:2");
}

TEST(InvokeBuilder, AQueuedBuilderKeepsItsSourceAndPropagation) {
    Trace trace;
    const Entity parent = Entity::CreateEmpty(), child = Entity::CreateEmpty(), shooter = Entity::CreateEmpty();
    child.Add(ChildEntityComponent(parent));
    Listen(trace, child, "child");
    Listen(trace, parent, "parent");
    std::vector<Entity> sources;
    EntityEvents::SubscribeTo<HopPing>(
        Fn<void(HopPing&, Entity, Entity)>([&](HopPing&, Entity, Entity source) { sources.push_back(source); }), 100);
    EntityEvents::SubscribeTo<Pong>(Fn<void()>([&] {
        // Queued from inside the Pong dispatch, so source and propagation must travel with the
        // queued copy. The temporary builder is gone by the time that copy runs.
        EXPECT_EQ(child.Event<HopPing>().From(shooter).PropagateToParents().Invoke(), child);
        trace("pong done");
    }));
    EntityEvents::Invoke(Pong{});
    EXPECT_EQ(trace.Joined(), "pong done,child:1,parent:2");
    // One entry for the child and one for the parent: the source survives both the queue and the
    // climb.
    EXPECT_THAT(sources, ElementsAre(shooter, shooter));
}

// A queues B and C. B runs first and queues D, and D runs as soon as B's own dispatch ends, ahead
// of the waiting C. Plain first-in, first-out order would give B,C,D instead.
TEST(InvokeBuilder, QueuedBuildersRunDepthFirstAsOutermostDispatches) {
    Trace trace;
    const Entity e = Entity::CreateEmpty();
    struct A {};
    struct B {};
    struct C {};
    struct D {};
    EntityEvents::SubscribeTo<A>(Fn<void()>([&] {
        trace("A");
        e.Event<B>().Invoke();
        e.Event<C>().Invoke();
        trace("A done");
    }));
    EntityEvents::SubscribeTo<B>(Fn<void()>([&] {
        // IsInvoking must be true even for a run that comes from the queue. Otherwise the trace
        // would hold "B outside", and the Invoke of D below would run in place rather than be
        // queued.
        trace(EntityEvents::IsInvoking() ? "B" : "B outside");
        e.Event<D>().Invoke();  // queued again: B's run is an outermost dispatch of its own
    }));
    EntityEvents::SubscribeTo<C>(Fn<void()>([&] { trace("C"); }));
    EntityEvents::SubscribeTo<D>(Fn<void()>([&] { trace("D"); }));
    e.Event<A>().Invoke();
    EXPECT_EQ(trace.Joined(), "A,A done,B,D,C");
}

TEST(InvokeBuilder, AQueuedCopyIsTakenWhenQueued) {
    const Entity a = Entity::CreateEmpty(), b = Entity::CreateEmpty();
    std::vector<std::pair<Entity, int>> seen;
    EntityEvents::SubscribeTo<HopPing>(
        Fn<void(HopPing&, Entity)>([&](HopPing& ping, Entity target) { seen.emplace_back(target, ping.hops); }));
    EntityEvents::SubscribeTo<Pong>(Fn<void()>([&] {
        auto builder = a.Event(HopPing{5});
        // The queued copy is fixed here with target a and 5 hops. Retargeting the same builder
        // afterwards gives a second, separate entry for b, so both entities appear in seen.
        builder.Invoke();
        builder.To(b);  // changes this builder, not the queued copy
        builder.Invoke();
    }));
    EntityEvents::Invoke(Pong{});
    EXPECT_THAT(seen, ElementsAre(std::pair{a, 5}, std::pair{b, 5}));
}

TEST(InvokeBuilder, AFailingQueuedRunIsLoggedAndTheRestAreStillDelivered) {
    // Collects the log entries written during this test, so that the caught exceptions can be
    // counted below.
    Engine::LogCapture log;
    Engine::Log::SetEchoToStderr(false);
    const Entity e = Entity::CreateEmpty();
    int fragileHeard = 0;
    int pingsHeard = 0;
    EntityEvents::SubscribeTo<Fragile>(Fn<void()>([&] { ++fragileHeard; }));
    EntityEvents::SubscribeTo<HopPing>(Fn<void()>([&] { ++pingsHeard; }));
    EntityEvents::SubscribeTo<Pong>(Fn<void()>([&] {
        // Failing and working events alternate, so each failure is followed by an event that would
        // be lost if the exception ended the draining of the queue.
        e.Event(Fragile{true}).Invoke();
        e.Event<HopPing>().Invoke();
        e.Event(Fragile{true}).Invoke();
        e.Event<HopPing>().Invoke();
    }));
    // The failures come from queued work, so they are logged and do not reach the caller of the
    // outer Invoke.
    EXPECT_NO_THROW(e.Event<Pong>().Invoke());
    EXPECT_EQ(fragileHeard, 2);
    EXPECT_EQ(pingsHeard, 2);
    // One log entry for each failing Fragile; the two HopPings add none.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "fragile broke"));
    // A failure must not leave the queue filled or the invoking flag set, since later calls to
    // Invoke would then be queued instead of run.
    EXPECT_TRUE(EntityEvents::OnFinishedInvoking().Empty());
    EXPECT_FALSE(EntityEvents::IsInvoking());
}

TEST(InvokeBuilder, ComponentChangedEventIsBuiltNotRaised) {
    struct Score {
        int points = 0;
    };
    const Entity e = Entity::CreateEmpty();
    std::vector<int> seen;
    auto handler = std::make_shared<EntityEventListenerDelegateNone<EntityComponentChangedEvent<Score>>>(
        Fn<void(EntityComponentChangedEvent<Score>&)>([&](EntityComponentChangedEvent<Score>& changed) {
            seen.push_back(changed.Component.points);
        }));
    EntityEvents::RegisterTargetEntityEventHandlerAfter<EntityComponentChangedEvent<Score>>(e, handler);
    // The entity never receives a Score. The event is made from the value passed in, and nothing
    // is raised until Invoke is called on the builder.
    auto builder = e.ComponentChangedEvent(Score{7});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(builder.Invoke(), e);
    EXPECT_THAT(seen, ElementsAre(7));
}

// ---- Delayed raising, on the engine's frame loop with a manual clock.

namespace {

// Boots the engine anew for each test and gives it a manual clock, so time moves only when a test
// steps a frame.
class DelayedInvokeBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        // An empty scene is enough, but it has to be registered before Boot asks for it by name.
        Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Main");
    }
    void TearDown() override {
        // Lifts the pause even when a test ended early while paused, so the next one does not
        // start with time standing still.
        Verrin::Common::VerrinTime::SetPause(false);
        Engine::Application::Reset();
    }

    // Steps frames until `heard` turns true; the number of that frame, or 0.
    static int FrameWhen(const bool& heard, float delta, int maxFrames = 200) {
        // The flag is read after each step through a reference, so a listener can set it during
        // Step. At a delta of 0.02 the default limit covers four seconds.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Engine::FrameLoop::Step(delta);
            if (heard) return frame;
        }
        return 0;
    }
};

} // namespace

TEST_F(DelayedInvokeBuilderTest, ScaledAndRealtimeDelays) {
    const Entity e = Entity::CreateEmpty(), source = Entity::CreateEmpty();
    bool scaledHeard = false, realtimeHeard = false;
    Entity scaledSource;
    EntityEvents::SubscribeTo<HopPing>(Fn<void(HopPing&, Entity, Entity)>([&](HopPing&, Entity, Entity from) {
        scaledHeard = true;
        scaledSource = from;
    }));
    EntityEvents::SubscribeTo<Pong>(Fn<void()>([&] { realtimeHeard = true; }));

    // Game time runs at half speed: half a second of it takes a second of real time.
    Engine::Time::SetTimeScale(0.5f);
    // The second argument picks the clock: false counts scaled game time, true counts real time.
    // Both calls return before anything is raised.
    EXPECT_EQ(e.Event<HopPing>().From(source).InvokeDelayed(0.5f, false), e);
    EXPECT_EQ(e.Event<Pong>().InvokeDelayed(0.5f, true), e);
    EXPECT_FALSE(scaledHeard);
    EXPECT_FALSE(realtimeHeard);

    const int realtimeFrame = FrameWhen(realtimeHeard, 0.02f);
    // 0.5 seconds in steps of 0.02 is 25 frames. The upper bound leaves two frames for rounding
    // and for the frame in which the timer starts.
    EXPECT_GE(realtimeFrame, 25);
    EXPECT_LE(realtimeFrame, 27);
    EXPECT_FALSE(scaledHeard);
    // FrameWhen counts from 1 on each call, so the frames already stepped are added. At half speed
    // a step brings 0.01 seconds of game time, hence 50 frames for 0.5 seconds.
    const int scaledFrame = realtimeFrame + FrameWhen(scaledHeard, 0.02f);
    EXPECT_GE(scaledFrame, 50);
    EXPECT_LE(scaledFrame, 52);
    EXPECT_EQ(scaledSource, source);
}

TEST_F(DelayedInvokeBuilderTest, DelaysStandStillWhilePaused) {
    const Entity e = Entity::CreateEmpty();
    bool heard = false;
    EntityEvents::SubscribeTo<HopPing>(Fn<void()>([&] { heard = true; }));
    e.Event<HopPing>().InvokeDelayed(0.1f, true);
    Verrin::Common::VerrinTime::SetPause(true);
    // Steps 0.6 seconds, six times the delay, so an event that ignored the pause would have been
    // heard by now. Even a realtime delay has to wait.
    for (int i = 0; i < 30; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_FALSE(heard);
    Verrin::Common::VerrinTime::SetPause(false);
    EXPECT_GT(FrameWhen(heard, 0.02f), 0);
}

TEST_F(DelayedInvokeBuilderTest, AFailingDelayedRunIsLoggedAndTheOtherTimersStillFire) {
    Engine::LogCapture log;
    const Entity e = Entity::CreateEmpty();
    int pings = 0;
    EntityEvents::SubscribeTo<HopPing>(Fn<void()>([&] { ++pings; }));
    // All four have the same delay and fall due together, with failures placed before working
    // events, so an exception that escaped one timer would cost the others their turn.
    e.Event(Fragile{true}).InvokeDelayed(0.05f, true);
    e.Event<HopPing>().InvokeDelayed(0.05f, true);
    e.Event(Fragile{true}).InvokeDelayed(0.05f, true);
    e.Event<HopPing>().InvokeDelayed(0.05f, true);
    // Ten steps make 0.2 seconds, well past the 0.05 delay. Step itself must not throw, because
    // the failure is logged inside the frame.
    for (int i = 0; i < 10; ++i) EXPECT_NO_THROW(Engine::FrameLoop::Step(0.02f));
    EXPECT_EQ(pings, 2);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "fragile broke"));
}

} // namespace InvokeBuilderTests
