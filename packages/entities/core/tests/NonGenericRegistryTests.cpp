/*
 * Checks the component registry that is addressed by a runtime TypeId and boxed values instead of
 * a template argument. Calls made through it are compared with the typed registry and the entity's
 * own methods, which have to see the same stored components. The tests cover first use, adding and
 * removing, the disabled state, event subscriptions, reading a component as another type, and
 * prewarming.
 */
#include <gtest/gtest.h>

#include "packages/entities/Entities.h"
#include "packages/entities/core/testing/TestSupport.h"

namespace NonGenericRegistryTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using EntitiesTest::Trace;

namespace {

struct Color {
    int rgb = 0;
};
// Has the same layout as Color, one int, so the registry accepts it as another view of a Color.
struct SameShape {
    int bits = 0;
};
// A double does not match the layout of Color's int, which makes this the type that
// reinterpretation must refuse.
struct Wider {
    double d = 0;
};
// Kept for a single test, which needs a registry that nothing has initialised yet.
struct OnlyByType {
    int v = 0;
};
// Never passed to RegisterType, so looking it up by TypeId has to fail.
struct Unregistered {};

using Registry = EntityComponentsRegistryNonGeneric;
using Handler = Registry::EntityEventHandler;
const Engine::TypeId kColor = Engine::TypeId::Of<Color>();

} // namespace

TEST(NonGenericRegistry, LookupOfAnUnusedTypeInitialisesItsRegistry) {
    // Registering makes the type findable by its TypeId but does not initialise the registry; the
    // lookup below does that, even though it finds no component.
    EntityComponentsRegistry<OnlyByType>::RegisterType();
    EXPECT_FALSE(EntityComponentsRegistry<OnlyByType>::HasInitialized());
    const Entity e = Entity::CreateEmpty();
    EXPECT_FALSE(Registry::Get(e, Engine::TypeId::Of<OnlyByType>()).HasValue());
    EXPECT_TRUE(EntityComponentsRegistry<OnlyByType>::HasInitialized());

    // Its destruction listener is in place.
    Registry::Set(e, BoxedValue::Of(OnlyByType{3}));
    EXPECT_EQ(EntityComponentsRegistry<OnlyByType>::Get(e).v, 3);
    // Raises the destroyed event by hand, with e as target and source. The component disappears
    // only if initialisation subscribed the registry to that event.
    EntityEvents::Invoke(EntityDestroyedEvent{}, e, e);
    EXPECT_FALSE(Registry::Has(e, Engine::TypeId::Of<OnlyByType>()));

    try {
        Registry::GetRegistry(Engine::TypeId::Of<Unregistered>());
        FAIL();
    } catch (const Engine::Exception& ex) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(std::string(ex.what()).rfind("Failed to get component registry for ", 0), 0u) << ex.what();
        EXPECT_NE(std::string(ex.what()).find("Unregistered"), std::string::npos) << ex.what();
    }
}

TEST(NonGenericRegistry, ValuesInAndOut) {
    Trace trace;
    EntityEvents::SubscribeTo<EntityComponentAddedEvent<Color>>(Fn<void()>([&] { trace("added"); }));
    EntityEvents::SubscribeTo<EntityComponentChangedEvent<Color>>(Fn<void()>([&] { trace("changed"); }));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<Color>>(Fn<void()>([&] { trace("removed"); }));
    const Entity e = Entity::CreateEmpty();

    EXPECT_TRUE(Registry::TryAdd(e, BoxedValue::Of(Color{1})));
    EXPECT_EQ(trace.Joined(), "added,changed");
    trace.items.clear();
    // Replacing is a removal followed by an addition, so listeners hear "removed" first and then
    // the same pair of events as for a new component.
    Registry::AddOrReplace(e, BoxedValue::Of(Color{2}));
    EXPECT_EQ(trace.Joined(), "removed,added,changed");
    EXPECT_EQ(Registry::Get(e, kColor).Get<Color>().rgb, 2);

    // Present but disabled: TryAdd still refuses; Has includes it, Get does not unless asked.
    e.SetEnabled<Color>(false);
    trace.items.clear();
    EXPECT_FALSE(Registry::TryAdd(e, BoxedValue::Of(Color{3})));
    EXPECT_EQ(trace.Joined(), "");
    EXPECT_TRUE(Registry::Has(e, kColor));
    EXPECT_FALSE(Registry::Get(e, kColor).HasValue());
    EXPECT_EQ(Registry::Get(e, kColor, true).Get<Color>().rgb, 2);

    // Empty values.
    EXPECT_FALSE(Registry::TryAdd(e, BoxedValue()));
    EXPECT_NO_THROW(Registry::AddOrReplace(e, BoxedValue()));
    EXPECT_THROW(Registry::Set(e, BoxedValue()), Engine::NullReferenceException);

    EXPECT_TRUE(Registry::Remove(e, kColor));
    EXPECT_FALSE(Registry::Remove(e, kColor));
}

TEST(NonGenericRegistry, DisabledIsTheFirstLevelOnly) {
    const Entity e = Entity::CreateEmpty();
    e.Add(Color{});
    e.SetEnabled<Color>(false);
    // Disables the marker that disables Color. The typed check follows this second level and
    // reports Color as enabled, while the lookup by TypeId sees only that the marker exists and
    // still says disabled.
    e.SetEnabled<DisabledComponent<Color>>(false);
    EXPECT_TRUE(e.IsComponentEnabled<Color>());
    EXPECT_TRUE(Registry::IsComponentDisabled(e, kColor));
    EXPECT_FALSE(Registry::IsOverridden(e, kColor));
    int count = 0;
    // Counts matches for e alone, so other entities holding a Color cannot affect the result.
    for (Entity x : Registry::GetEntitiesWith(kColor)) count += x == e;
    EXPECT_EQ(count, 1);
}

TEST(NonGenericRegistry, SubscriptionsForEveryEntityOrOne) {
    Trace trace;
    const Entity a = Entity::CreateEmpty();
    const Entity b = Entity::CreateEmpty();
    const Handler all = Handler::FromLambda(&trace, [&](Entity target) { trace("all:" + std::to_string(target.ID)); });
    const Handler onlyA = Handler::FromLambda(&a, [&](Entity target) { trace("a:" + std::to_string(target.ID)); });
    // Entity::Null as the target subscribes to removals on every entity, while a real entity
    // limits the handler to that one.
    Registry::SubscribeToComponentRemovedEvent(Entity::Null, kColor, all);
    // Order 5 puts this after the general handler, so removing from a traces "all" and then "a";
    // removing from b traces "all" only.
    Registry::SubscribeToComponentRemovedEvent(a, kColor, onlyA, 5);
    a.Add(Color{});
    b.Add(Color{});
    a.Remove<Color>();
    b.Remove<Color>();
    EXPECT_EQ(trace.Joined(), "all:" + std::to_string(a.ID) + ",a:" + std::to_string(a.ID) + ",all:" + std::to_string(b.ID));

    trace.items.clear();
    Registry::UnsubscribeFromComponentRemovedEvent(Entity::Null, kColor, all);
    Registry::UnsubscribeFromComponentRemovedEvent(a, kColor, onlyA);
    // Nothing may be traced for a now that both handlers are unsubscribed; the expected string
    // below holds entries for b alone.
    a.Add(Color{});
    a.Remove<Color>();
    Registry::SubscribeToComponentAddedEvent(b, kColor, onlyA);
    Registry::SubscribeToComponentChangedEvent(b, kColor, all);
    b.Add(Color{});
    EXPECT_EQ(trace.Joined(), "a:" + std::to_string(b.ID) + ",all:" + std::to_string(b.ID));
}

TEST(NonGenericRegistry, ReinterpretationChecksTheLayout) {
    const Entity e = Entity::CreateEmpty();
    e.Add(Color{0x123456});
    EXPECT_EQ(Registry::GetAs<Color>(e, kColor).rgb, 0x123456);
    EXPECT_EQ(Registry::GetAs<SameShape>(e, kColor).bits, 0x123456);
    EXPECT_THROW(Registry::GetAs<Wider>(e, kColor), Engine::InvalidCastException);
    SameShape written{7};
    // Writes through the other type, and the typed Get then reads 7, so both views reach the same
    // stored value.
    Registry::SetAs(e, kColor, written);
    EXPECT_EQ(e.Get<Color>().rgb, 7);
    Wider wrong{};
    EXPECT_THROW(Registry::SetAs(e, kColor, wrong), Engine::InvalidCastException);
    // The types match here but the entity has no Color, so the error is the missing component and
    // not a bad cast.
    EXPECT_THROW(Registry::GetAs<Color>(Entity::CreateEmpty(), kColor), MissingComponentException<Color>);
}

TEST(NonGenericRegistry, PrewarmByType) {
    // Local to this test, so no earlier use can have added blocks and the count of 3 comes from
    // prewarming for 9 alone.
    struct Warmed {
        int v = 0;
    };
    EntityComponentsRegistry<Warmed>::RegisterType();
    Registry::Prewarm(Engine::TypeId::Of<Warmed>(), 9);
    EXPECT_EQ(EntityComponentsRegistry<Warmed>::BlockCount(), 3);
    EXPECT_THROW(Registry::Prewarm(Engine::TypeId::Of<Unregistered>()), Engine::Exception);
}

} // namespace NonGenericRegistryTests
