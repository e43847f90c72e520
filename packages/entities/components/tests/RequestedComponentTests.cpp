/*
 * Covers components that several requesters can ask for, components that bring another along, and
 * the chained calls that build an entity. Requests are kept as keyed WantToAdd values in a
 * multi-component on the entity, and the wanted component goes when the last one is withdrawn.
 * Inheritance rests on the same requests, with the presence of one component asking for the other.
 * The context tests then check that each chained call works on the same entity.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/entities/Entities.h"
#include "packages/entities/core/testing/TestSupport.h"

namespace RequestedComponentTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using ::testing::ElementsAre;

namespace {

// Empty types used as tags: only their presence on an entity matters.
struct ZeroGravity {};
struct BeingUsed {};
struct Grabbed {};
struct Held {};
struct Health {
    int value = 0;
};
struct Slot {
    int index = 0;
};

using Requests = MultiComponent<ObjectKey, WantToAdd<ZeroGravity>>;

} // namespace

// The return values tell whether the call itself added or removed the component, not whether the
// request was recorded. Two requesters give true then false on adding, and false then true on
// removing.
TEST(WantToAdd, TheComponentStaysWhileAnyRequesterWantsIt) {
    const Entity e = Entity::CreateEmpty();
    int spell = 0, potion = 0, stranger = 0;

    EXPECT_TRUE(e.WantToAdd<ZeroGravity>(&spell));
    EXPECT_FALSE(e.WantToAdd<ZeroGravity>(&potion));
    EXPECT_FALSE(e.WantToAdd<ZeroGravity>(&spell));  // the same requester again changes nothing
    EXPECT_EQ(e.GetMultiComponentCount<WantToAdd<ZeroGravity>>(), 2);

    // Withdrawing a request that was never made leaves the two real ones in force.
    EXPECT_FALSE(e.WantToRemove<ZeroGravity>(&stranger));
    EXPECT_TRUE(e.Has<ZeroGravity>());
    EXPECT_FALSE(e.WantToRemove<ZeroGravity>(&spell));
    EXPECT_TRUE(e.Has<ZeroGravity>());
    EXPECT_TRUE(e.WantToRemove<ZeroGravity>(&potion));
    EXPECT_FALSE(e.Has<ZeroGravity>());
    // The multi-component of requests goes with its last key.
    EXPECT_FALSE(e.Has<Requests>(true));
    EXPECT_FALSE(e.WantToRemove<ZeroGravity>(&potion));

    // Requests are matched by key: an entity, a type, or a boxed value serve as well as an address.
    const Entity hand = Entity::CreateEmpty();
    // Three requests are made under an entity, a type and a text, then withdrawn through
    // separately built keys that compare equal. Only the third withdrawal returns true, as only
    // that one removes the component.
    EXPECT_TRUE(e.WantToSet<ZeroGravity>(hand, true));
    EXPECT_FALSE(e.WantToSet<ZeroGravity>(Engine::TypeId::Of<Health>(), true));
    EXPECT_FALSE(e.WantToSet<ZeroGravity>("menu", true));
    EXPECT_FALSE(e.WantToSet<ZeroGravity>(Entity(hand.ID), false));
    EXPECT_FALSE(e.WantToSet<ZeroGravity>(Engine::TypeId::Of<Health>(), false));
    EXPECT_TRUE(e.WantToSet<ZeroGravity>(ObjectKey::Of(std::string("menu")), false));
    EXPECT_FALSE(e.Has<ZeroGravity>());
}

TEST(WantToAdd, AComponentAddedOrRemovedByOtherMeansIsNotTracked) {
    const Entity e = Entity::CreateEmpty();
    int spell = 0;
    e.Add(ZeroGravity{});
    EXPECT_FALSE(e.WantToAdd<ZeroGravity>(&spell));  // already there: not added now
    // Removing the component directly does not withdraw the request, so the requester still has
    // one to take back, without effect on the component.
    e.Remove<ZeroGravity>();
    EXPECT_FALSE(e.WantToRemove<ZeroGravity>(&spell));  // the last request goes; nothing is left to remove
    EXPECT_FALSE(e.Has<ZeroGravity>());
}

TEST(WantToAdd, RemoveAllForgetsEveryRequest) {
    const Entity e = Entity::CreateEmpty();
    int a = 0, b = 0;
    e.WantToAdd<ZeroGravity>(&a);
    e.WantToAdd<ZeroGravity>(&b);
    int keyedRemovals = 0;
    EntityEvents::SubscribeTo<EntityMultiComponentRemovedEvent<ObjectKey, WantToAdd<ZeroGravity>>>(
        Fn<void()>([&] { ++keyedRemovals; }));

    // Returns true because there were requests to drop; the second call finds none and returns
    // false.
    EXPECT_TRUE(WantToAddComponentSystem<ZeroGravity>::WantToRemoveAll(e));
    EXPECT_TRUE(e.Has<ZeroGravity>());  // the system leaves the component itself
    EXPECT_FALSE(WantToAddComponentSystem<ZeroGravity>::WantToRemoveAll(e));
    // The two requests went together with their multi-component, so no keyed removed event was
    // raised for either.
    EXPECT_EQ(keyedRemovals, 0);

    e.WantToAdd<ZeroGravity>(&a);
    // Unlike the system's function, the entity's own call removes the component along with the
    // requests.
    EXPECT_TRUE(e.WantToRemoveAll<ZeroGravity>());
    EXPECT_FALSE(e.Has<ZeroGravity>());
    EXPECT_FALSE(e.Has<Requests>(true));
    EXPECT_FALSE(e.WantToRemoveAll<ZeroGravity>());
}

TEST(ComponentInheritance, ABaseComponentBringsItsDerivedOne) {
    // The second type is the one brought along: adding Grabbed to an entity makes it request
    // BeingUsed. The pairs apply to entities in general, including those created later.
    EntityComponentInheritance::Register<Grabbed, BeingUsed>();
    EntityComponentInheritance::Register<Held, BeingUsed>();
    const Entity e = Entity::CreateEmpty();

    e.Add(Grabbed{});
    EXPECT_TRUE(e.Has<BeingUsed>());
    e.Remove<Grabbed>();
    EXPECT_FALSE(e.Has<BeingUsed>());

    // Wanted by two bases, and by other code: it goes only with the last request.
    int tool = 0;
    e.Add(Grabbed{});
    e.Add(Held{});
    e.WantToAdd<BeingUsed>(&tool);
    // Three requests stand for BeingUsed: Grabbed, Held and tool. Each removal withdraws one, so
    // the component survives the first two and goes with the third.
    e.Remove<Grabbed>();
    EXPECT_TRUE(e.Has<BeingUsed>());
    e.Remove<Held>();
    EXPECT_TRUE(e.Has<BeingUsed>());
    EXPECT_TRUE(e.WantToRemove<BeingUsed>(&tool));
    EXPECT_FALSE(e.Has<BeingUsed>());

    // Destroying the entity removes the base, which withdraws the request.
    e.Add(Grabbed{});
    EntityEvents::Invoke(EntityDestroyedEvent{}, e, Entity::Null);
    EXPECT_FALSE(e.Has<Grabbed>());
    EXPECT_FALSE(e.Has<BeingUsed>());

    EntityComponentInheritance::Unregister<Grabbed, BeingUsed>();
    const Entity later = Entity::CreateEmpty();
    later.Add(Grabbed{});
    EXPECT_FALSE(later.Has<BeingUsed>());
    later.Add(Held{});
    EXPECT_TRUE(later.Has<BeingUsed>());  // the other pair still listens
}

// After Unregister, removing Grabbed no longer withdraws its request, so BeingUsed outlives it.
TEST(ComponentInheritance, UnregisteringKeepsWhatEntitiesHave) {
    EntityComponentInheritance::Register<Grabbed, BeingUsed>();
    const Entity e = Entity::CreateEmpty();
    e.Add(Grabbed{});
    EntityComponentInheritance::Unregister<Grabbed, BeingUsed>();
    EXPECT_TRUE(e.Has<BeingUsed>());
    e.Remove<Grabbed>();
    EXPECT_TRUE(e.Has<BeingUsed>());
}

TEST(EntityContext, BuildingInOneChain) {
    const Entity hand = Entity::CreateEmpty();
    int owner = 0;
    // The keyed With calls take an entity, an object address and an int; the int form names its
    // key type explicitly.
    const BasicEntityContext context = Entity::Build()
                                           .With(Health{10})
                                           .WithValue(std::string("crate"))
                                           .With(hand, Slot{1})
                                           .With(ObjectKey(&owner), Slot{2})
                                           .With<int, Slot>(3, Slot{3});
    const Entity e = context.Entity();
    EXPECT_FALSE(e.IsNull());
    EXPECT_NE(e, hand);
    EXPECT_EQ(e.Get<Health>().value, 10);
    EXPECT_EQ(e.GetValue<std::string>(), "crate");
    EXPECT_EQ(e.Get<Slot>(hand).index, 1);
    EXPECT_EQ(e.Get<Slot>(&owner).index, 2);
    EXPECT_EQ((e.Get<int, Slot>(3).index), 3);

    // With replaces; Without and WithoutValue remove.
    const BasicEntityContext same = context.With(Health{20}).Without<Slot>().WithoutValue<std::string>();
    // The chain returned a context for the same entity, so the changes show through e as well.
    EXPECT_EQ(same.Entity(), e);
    EXPECT_EQ(e.Get<Health>().value, 20);
    EXPECT_FALSE(e.Has<ValueComponent<std::string>>());
    EXPECT_TRUE(e.Has<Slot>(hand));  // Without<Slot> is the plain component, not a keyed one

    // The static forms work on any context type.
    struct Named {
        ::Verrin::Entities::Entity entity;
        ::Verrin::Entities::Entity Entity() const { return entity; }
    };
    const Named named{Entity::CreateEmpty()};
    // Named offers only Entity(), and the extensions hand back that same context type, which is
    // what lets the calls nest.
    const Named back = EntityContextExtensions::WithValue(EntityContextExtensions::With(named, Health{5}), 2.5f);
    EXPECT_EQ(back.entity, named.entity);
    EXPECT_EQ(named.entity.Get<Health>().value, 5);
    EXPECT_EQ(named.entity.GetValue<float>(), 2.5f);
    EXPECT_EQ(EntityContextExtensions::Without<Health>(named).entity, named.entity);
    EXPECT_FALSE(named.entity.Has<Health>());
}

// Replacing is announced as a removal followed by an addition. The first With finds no Health and
// raises only added; the second raises removed, then added.
TEST(EntityContext, WithReplacesAndAnnouncesTheComponent) {
    std::vector<std::string> events;
    EntityEvents::SubscribeTo<EntityComponentAddedEvent<Health>>(Fn<void()>([&] { events.push_back("added"); }));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<Health>>(Fn<void()>([&] { events.push_back("removed"); }));
    const BasicEntityContext context = Entity::Build().With(Health{1});
    context.With(Health{2});
    EXPECT_THAT(events, ElementsAre("added", "removed", "added"));
}

} // namespace RequestedComponentTests
