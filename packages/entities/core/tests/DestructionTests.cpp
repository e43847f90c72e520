/*
 * Tests for what happens to an entity from the call of Destroy to the end of its dispatch. The
 * destroyed event passes through before, middle and after listeners; on the way the entity gains a
 * being-destroyed marker, loses its own listeners and then its components by removal order, and
 * ends with a destroyed marker. The first fixture hooks up the framework's listeners by hand,
 * while the booted one leaves that to the load-time hooks and drives delayed destruction through
 * the frame loop on a manual clock. A short test between them covers the text form of an entity.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/Entities.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/testing/TestSupport.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"

namespace DestructionTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using EntitiesTest::Trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct OrdinaryValue {
    int value = 0;
};
// Same as OrdinaryValue in all but name, so the order in which the two are removed can rest on
// which registry was set up first.
struct FirstUsed {
    int value = 0;
};
// Carries no data. It gives an entity listeners of its own, and provides a dispatch that has
// nothing to do with destruction.
struct TargetedPing {};

using DestroyedFull = void(EntityDestroyedEvent&, Entity, Entity);

class DestructionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // Has to run before an entity is destroyed, since the tests read the markers that these
        // listeners put on and take off.
        EntityDestroyComponentAdder::OnInitialize();
        ParentEntityComponent::OnInitialize();
    }
};

// What a probe sees of the entity being destroyed.
std::string Snapshot(const char* name, Entity e) {
    // Words are added in one fixed order, each with a leading space, so a whole state compares as
    // one string.
    std::string s = name;
    s += e.Has<IsBeingDestroyedComponent>() ? " being" : "";
    s += e.Has<KinematicComponent>() ? " kinematic" : "";
    s += e.Has<OrdinaryValue>() ? " ordinary" : "";
    // A null result means that the entity's own TargetedPing listeners have been dropped.
    s += EntityEvents::EventListenerList<TargetedPing>::TargetListenersOf(e) != nullptr ? " own-listeners" : "";
    s += e.Has<IsDestroyedComponent>() ? " destroyed" : "";
    return s;
}

} // namespace

TEST_F(DestructionTest, TheFrameworksListenersRunInTheirFixedOrder) {
    const Entity e = Entity::CreateEmpty();
    e.Add(KinematicComponent{});
    e.Add(OrdinaryValue{});
    // The listener does nothing; it is there so that the probes can see when the entity's own
    // listeners go.
    EntityEvents::RegisterTargetEntityEventHandlerAfter<TargetedPing>(
        e, std::make_shared<EntityEventListenerDelegateEmpty<TargetedPing>>(Fn<void()>([] {})));

    std::vector<std::string> seen;
    // Each probe records the state at its own place in the order, so two neighbours enclose a
    // step: one runs just before it, one just after.
    auto probe = [&](const char* name) {
        return Fn<DestroyedFull>([&seen, name](EntityDestroyedEvent&, Entity target, Entity) { seen.push_back(Snapshot(name, target)); });
    };
    // This probe does not see the being-destroyed marker and the one at -9998 does, so the marker
    // goes on between them.
    EntityEvents::SubscribeToBefore<EntityDestroyedEvent>(probe("before-10000"), -10000);
    EntityEvents::SubscribeToBefore<EntityDestroyedEvent>(probe("before-9998"), -9998);
    EntityEvents::Implement<EntityDestroyedEvent>(probe("spawner"), EntityDestroyedListenerOrder::SpawnerDespawn);
    EntityEvents::RegisterTargetEntityEventHandlerDuring<EntityDestroyedEvent>(
        e, std::make_shared<EntityEventListenerDelegateFull<EntityDestroyedEvent>>(probe("proxy")),
        EntityDestroyedListenerOrder::SceneObjectDestruction);
    // Orders compare within one phase: -1 here still comes after the whole middle phase. The
    // probes at -1 and 1 enclose the point where the entity's own listeners are dropped.
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(probe("after-1"), -1);
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(probe("after1"), 1);
    // 900 and 902 enclose 901, which is 1000 with the offset of -99 that KinematicComponent has.
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(probe("after900"), 900);
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(probe("after902"), 902);
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(probe("after1001"), 1001);
    // The being-destroyed marker went at 10999 and the destroyed one is not on yet, so at this
    // point the entity carries neither.
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(probe("after11000"), 11000);
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(probe("after100000"), 100000);

    e.Destroy();
    EXPECT_THAT(seen, ElementsAre("before-10000 kinematic ordinary own-listeners",
                                  "before-9998 being kinematic ordinary own-listeners",
                                  "spawner being kinematic ordinary own-listeners",
                                  "proxy being kinematic ordinary own-listeners",
                                  "after-1 being kinematic ordinary own-listeners",
                                  "after1 being kinematic ordinary",  // target listeners dropped
                                  "after900 being kinematic ordinary",
                                  "after902 being ordinary",  // kinematic goes at 1000 - 99
                                  "after1001 being",          // ordinary components at 1000
                                  "after11000",               // the being-destroyed marker at 1000 + 9999
                                  "after100000 destroyed"));
}

TEST_F(DestructionTest, ADespawningSpawnerPassesOverTheProxyButNotTheRemovals) {
    const Entity e = Entity::CreateEmpty();
    e.Add(OrdinaryValue{});
    Trace trace;
    EntityEvents::Implement<EntityDestroyedEvent>(Fn<void()>([&] {
                                                       trace("spawner");
                                                       // Consuming the event cuts the middle phase short,
                                                       // so the proxy, which comes later in it, is not
                                                       // called. The after phase still runs, which is why
                                                       // the component goes and the destroyed marker is
                                                       // set.
                                                       EntityEvents::ConsumeEvent();
                                                   }),
                                                   EntityDestroyedListenerOrder::SpawnerDespawn);
    EntityEvents::RegisterTargetEntityEventHandlerDuring<EntityDestroyedEvent>(
        e, std::make_shared<EntityEventListenerDelegateEmpty<EntityDestroyedEvent>>(Fn<void()>([&] { trace("proxy"); })),
        EntityDestroyedListenerOrder::SceneObjectDestruction);
    e.Destroy();
    EXPECT_EQ(trace.Joined(), "spawner");
    EXPECT_FALSE(e.Has<OrdinaryValue>());
    EXPECT_TRUE(e.IsDestroyed());
}

TEST_F(DestructionTest, ComponentsGoLowestRemovalOrderFirstTiesByFirstUse) {
    EntityComponentsRegistry<FirstUsed>::Prewarm();  // its registry exists before OrdinaryValue's
    const Entity e = Entity::CreateEmpty(), other = Entity::CreateEmpty();
    // The order of adding differs from the expected order of removal, so a pass can't come from
    // adding order.
    e.Add(DontPlayConceptEffectsComponent{});
    e.Add(OrdinaryValue{});
    e.Add(KinematicComponent{});
    e.Add(FirstUsed{});

    std::vector<std::string> removed;
    // The auto& parameter lets one recorder fit the removed event of each component type; the Fn
    // around it fixes the exact signature.
    auto record = [&](const char* name) {
        return [&removed, name](auto&, Entity target, Entity source) {
            // Mentions a source when there is one. The expected texts have none although Destroy
            // is given `other`, so the removals do not pass it on.
            removed.push_back(std::string(name) + (source.IsNull() ? "" : " with a source") + "@" + std::to_string(target.ID));
        };
    };
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<OrdinaryValue>>(
        Fn<void(EntityComponentRemovedEvent<OrdinaryValue>&, Entity, Entity)>(record("ordinary")));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<FirstUsed>>(
        Fn<void(EntityComponentRemovedEvent<FirstUsed>&, Entity, Entity)>(record("first-used")));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<KinematicComponent>>(
        Fn<void(EntityComponentRemovedEvent<KinematicComponent>&, Entity, Entity)>(record("kinematic")));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<DontPlayConceptEffectsComponent>>(
        Fn<void(EntityComponentRemovedEvent<DontPlayConceptEffectsComponent>&, Entity, Entity)>(record("dont-play")));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<IsBeingDestroyedComponent>>(
        Fn<void(EntityComponentRemovedEvent<IsBeingDestroyedComponent>&, Entity, Entity)>(record("being")));
    // The destroyed entity's own removal listeners were dropped before the removals.
    int ownHeard = 0;
    EntityEvents::RegisterTargetEntityEventHandlerAfter<EntityComponentRemovedEvent<OrdinaryValue>>(
        e, std::make_shared<EntityEventListenerDelegateEmpty<EntityComponentRemovedEvent<OrdinaryValue>>>(Fn<void()>([&] { ++ownHeard; })));

    e.Destroy(other);
    const std::string id = "@" + std::to_string(e.ID);
    // KinematicComponent goes first by its lower offset. FirstUsed and OrdinaryValue tie, and
    // FirstUsed wins by its older registry although it was added to the entity last.
    EXPECT_THAT(removed, ElementsAre("kinematic" + id, "first-used" + id, "ordinary" + id, "dont-play" + id, "being" + id));
    EXPECT_EQ(ownHeard, 0);
}

TEST_F(DestructionTest, DestroyingAgainRunsEveryStepAgain) {
    const Entity e = Entity::CreateEmpty();
    e.Add(OrdinaryValue{});
    e.Destroy();
    EXPECT_TRUE(e.IsDestroyed());
    EXPECT_FALSE(e.Has<IsBeingDestroyedComponent>(true));

    Trace trace;
    // Subscribed after the first destruction, so the trace holds the second one alone.
    EntityEvents::SubscribeTo<EntityComponentAddedEvent<IsBeingDestroyedComponent>>(Fn<void()>([&] { trace("being+"); }));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<IsDestroyedComponent>>(Fn<void()>([&] { trace("destroyed-"); }));
    EntityEvents::SubscribeTo<EntityComponentAddedEvent<IsDestroyedComponent>>(Fn<void()>([&] { trace("destroyed+"); }));
    e.Destroy();
    // The old destroyed marker is a component like the rest, so it is removed with them and then
    // put on afresh.
    EXPECT_EQ(trace.Joined(), "being+,destroyed-,destroyed+");
    EXPECT_TRUE(e.IsDestroyed()) << "for the rest of the run";
}

TEST_F(DestructionTest, DestroyingNullRunsTheGenericListenersOnly) {
    int heard = 0;
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(Fn<void()>([&] { ++heard; }));
    Trace added;
    EntityEvents::SubscribeTo<EntityComponentAddedEvent<IsBeingDestroyedComponent>>(Fn<void()>([&] { added("being"); }));
    EntityEvents::SubscribeTo<EntityComponentAddedEvent<IsDestroyedComponent>>(Fn<void()>([&] { added("destroyed"); }));
    Engine::LogCapture log;
    // Null passes through the dispatch without a log entry but gets no markers, so it does not
    // come to count as destroyed.
    Entity::Null.Destroy();
    EXPECT_EQ(heard, 1);
    EXPECT_THAT(added.items, IsEmpty());
    EXPECT_FALSE(Entity::Null.IsDestroyed());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(DestructionTest, DestroyInsideADispatchRunsWhenTheOutermostEnds) {
    const Entity door = Entity::CreateEmpty(), hinge = Entity::CreateEmpty();
    hinge.MakeChildOf(door);
    std::vector<std::string> seen;
    // Destroying a parent destroys its children, from inside the parent's own destruction.
    EntityEvents::SubscribeToBefore<EntityDestroyedEvent>(Fn<void(EntityDestroyedEvent&, Entity)>([&](EntityDestroyedEvent&, Entity target) {
        // Acts for the door alone; the hinge's own destruction would otherwise add a second
        // "inside" entry.
        if (target != door) return;
        // The child's destruction waits until the door's dispatch ends, so it does not change the
        // children while this loop goes over them.
        for (Entity child : target.GetDirectChildren()) child.Destroy(target);
        seen.push_back(std::string("inside: hinge ") + (hinge.IsDestroyed() ? "destroyed" : "alive"));
    }));
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(Fn<DestroyedFull>([&](EntityDestroyedEvent&, Entity target, Entity source) {
        seen.push_back("destroyed " + target.ToString() + " from " + source.ToString());
    }));
    door.Destroy();
    // The door's dispatch finishes before the hinge's begins. Destroy without an argument names
    // the entity itself as the source, while the hinge was given the door.
    EXPECT_THAT(seen, ElementsAre("inside: hinge alive", "destroyed " + door.ToString() + " from " + door.ToString(),
                                  "destroyed " + hinge.ToString() + " from " + door.ToString()));
    EXPECT_TRUE(hinge.IsDestroyed());

    // The same from another event's listener.
    const Entity crate = Entity::CreateEmpty();
    // Starts as true, so the false checked below must have been written by the listener.
    bool destroyedInside = true;
    EntityEvents::SubscribeTo<TargetedPing>(Fn<void(TargetedPing&, Entity)>([&](TargetedPing&, Entity target) {
        target.Destroy();
        destroyedInside = target.IsDestroyed();
    }));
    // The delayed destruction runs before Invoke returns, so the crate is destroyed by the time of
    // the checks though not inside the listener.
    EntityEvents::Invoke(TargetedPing{}, crate, Entity::Null);
    EXPECT_FALSE(destroyedInside);
    EXPECT_TRUE(crate.IsDestroyed());
}

TEST_F(DestructionTest, AFailingListenerIsLoggedAndTheRestStillRun) {
    Engine::LogCapture log;
    const Entity e = Entity::CreateEmpty();
    e.Add(OrdinaryValue{});
    // Thrown in the middle phase, ahead of the removals, so the missing component and the marker
    // below show that the later steps ran.
    EntityEvents::Implement<EntityDestroyedEvent>(Fn<void()>([] { throw std::runtime_error("listener broke"); }));
    EXPECT_NO_THROW(e.Destroy());
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "listener broke"));
    EXPECT_FALSE(e.Has<OrdinaryValue>());
    EXPECT_TRUE(e.IsDestroyed());
}

TEST_F(DestructionTest, SceneEntityIsRemadeAndTheOldOneDestroyed) {
    EXPECT_TRUE(Entity::Scene().IsNull());
    Entity::InitializeSceneEntity();
    const Entity first = Entity::Scene();
    ASSERT_FALSE(first.IsNull());
    first.Add(OrdinaryValue{7});
    Entity source;
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(
        Fn<DestroyedFull>([&](EntityDestroyedEvent&, Entity, Entity s) { source = s; }));

    // Making a new scene entity destroys the former one along with its components. The new one
    // gets a higher id, so a kept copy of `first` does not come to mean the new scene.
    Entity::InitializeSceneEntity();
    const Entity second = Entity::Scene();
    EXPECT_GT(second.ID, first.ID);
    EXPECT_FALSE(first.Has<OrdinaryValue>(true));
    EXPECT_TRUE(first.IsDestroyed());
    EXPECT_EQ(source, first) << "its own source";
    EXPECT_FALSE(second.IsDestroyed());

    Entity::SetScene(Entity::World);
    EXPECT_EQ(Entity::Scene(), Entity::World);
}

TEST(EntityText, NullIdAndName) {
    const Entity e(7);
    EXPECT_EQ(Entity::Null.ToString(), "Null (Entity 0)");
    EXPECT_EQ(e.ToString(), "Entity 7");
    e.Add(NameComponent("Door"));
    EXPECT_EQ(e.ToString(), "Door (Entity 7)");
    // A disabled name counts as no name, so the text falls back to the id.
    e.SetEnabled<NameComponent>(false);
    EXPECT_EQ(e.ToString(), "Entity 7");
    // This is 2^64 - 1, the largest id. Going through a signed type would print it as -1.
    EXPECT_EQ(Entity(18446744073709551615ull).ToString(), "Entity 18446744073709551615");
}

// ---- With the engine running: delayed destruction and the load-time hooks.

namespace {

class BootedDestructionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears engine state that an earlier test may have left, before the clock, scenes and
        // hooks are set.
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        // Time comes from this clock, so delays pass by stepping frames and the tests need not
        // wait.
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("Other", [](Engine::Scene&) {});
        // Both sets are registered before Boot because the hooks run at points during start-up.
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Engine::Application::Boot("Main");
    }
    void TearDown() override { Engine::Application::Reset(); }

    std::shared_ptr<Engine::ManualClock> clock;
};

} // namespace

TEST_F(BootedDestructionTest, DelayedDestroyWaitsForALaterPassOfTheDelayedCalls) {
    const Entity now = Entity::CreateEmpty(), shooter = Entity::CreateEmpty();
    std::vector<std::string> sources;
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(Fn<DestroyedFull>([&](EntityDestroyedEvent&, Entity target, Entity source) {
        sources.push_back(std::to_string(target.ID) + "<-" + std::to_string(source.ID));
    }));

    EXPECT_EQ(now.DelayedDestroy(0.0f), now);
    EXPECT_FALSE(now.IsDestroyed()) << "never at once";
    // Even a delay of zero waits for a frame step.
    Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(now.IsDestroyed());
    // Without a given source the delayed call reports Null, id 0, whereas a plain Destroy reports
    // the entity itself.
    EXPECT_THAT(sources, ElementsAre(std::to_string(now.ID) + "<-0"));

    // With the game clock stopped, only the real-time destruction happens.
    const Entity real = Entity::CreateEmpty(), scaled = Entity::CreateEmpty();
    Engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(real.DelayedDestroy(shooter, 0.1f), real);
    // The false makes the delay count game time, which stands still at scale 0; the default counts
    // real time.
    EXPECT_EQ(scaled.DelayedDestroy(shooter, 0.1f, false), scaled);
    // Ten steps of 0.02 make 0.2 seconds, twice the delay of 0.1, so rounding can't decide the
    // result.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(real.IsDestroyed());
    EXPECT_FALSE(scaled.IsDestroyed());
    Engine::Time::SetTimeScale(1.0f);
    // The same 0.2 seconds now move the game clock too. The destruction was held back by the
    // stopped clock, not dropped.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(scaled.IsDestroyed());
    EXPECT_EQ(sources.back(), std::to_string(scaled.ID) + "<-" + std::to_string(shooter.ID));
}

TEST_F(BootedDestructionTest, HooksKeepTheHierarchyAndMarkWhatIsDestroyed) {
    // After the first scene: the destruction markers; before the splash screen: the children lists.
    const Entity parent = Entity::CreateEmpty();
    const Entity lamp = Entity::CreateEmpty();
    // This fixture makes no OnInitialize calls, so the parent's component and the markers have to
    // come from the registered hooks.
    lamp.MakeChildOf(parent);
    EXPECT_TRUE(parent.Has<ParentEntityComponent>());

    parent.Destroy();
    EXPECT_TRUE(parent.IsDestroyed());
    EXPECT_FALSE(parent.Has<ParentEntityComponent>(true));
    // Destroying a parent does not by itself destroy its children; in the door and hinge test,
    // that test's own listener passes it on.
    EXPECT_FALSE(lamp.IsDestroyed());
}

} // namespace DestructionTests
