/*
 * Exercises the component calls of Entity from the outside: reads, adds, replacements, overrides
 * and the filtered walk over a list of entities. Small structs with distinct numbers stand in for
 * components, so a result shows which source it came from: the stored value, a fallback, an
 * override or a default. Event order is checked by letting listeners append words to a Trace and
 * comparing the joined text.
 */
#include <gtest/gtest.h>

#include "packages/entities/Entities.h"
#include "packages/entities/core/testing/TestSupport.h"

namespace ComponentAccessTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Components::Overrides;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using EntitiesTest::Trace;

namespace {

// The default is not zero, so a default-constructed Speed can be told from zeroed memory.
struct Speed {
    float value = 1.5f;
};
struct Mass {
    int value = 0;
};

template <class T>
void Record(Trace& trace) {
    EntityEvents::SubscribeTo<EntityComponentAddedEvent<T>>(Fn<void()>([&] { trace("added"); }));
    EntityEvents::SubscribeTo<EntityComponentChangedEvent<T>>(Fn<void()>([&] { trace("changed"); }));
    EntityEvents::SubscribeTo<EntityComponentRemovedEvent<T>>(Fn<void()>([&] { trace("removed"); }));
}

// Children of nothing in particular: a fixed list walked by value.
struct ListEnumerator {
    // Points at the caller's vector, which must outlive the walk.
    const std::vector<Entity>* entities = nullptr;
    // Starts before the first element, so MoveNext has to return true before Current may be read.
    int index = -1;
    bool MoveNext() { return ++index < static_cast<int>(entities->size()); }
    Entity Current() const { return (*entities)[static_cast<size_t>(index)]; }
};

} // namespace

TEST(ComponentAccess, ReadsOfPresentMissingAndDisabled) {
    const Entity e = Entity::CreateEmpty();
    // Starts at 9 so that the check below sees a failed TryGet overwrite it with the default 0.
    Mass out{9};
    EXPECT_FALSE(e.Has<Mass>());
    EXPECT_FALSE(e.TryGet(out));
    EXPECT_EQ(out.value, 0);
    bool exists = true;
    EXPECT_EQ(e.TryGetByRef<Mass>(exists).value, 0);
    EXPECT_FALSE(exists);
    EXPECT_EQ(e.GetOrDefault<Mass>().value, 0);
    EXPECT_EQ(e.GetOrDefault(Mass{4}).value, 4);
    Mass fallback{6};
    // Comparing addresses shows that the caller's own object comes back, not a copy of it.
    EXPECT_EQ(&e.GetOrDefault(fallback), &fallback);
    EXPECT_FALSE(Entity::Null.Has<Mass>());
    EXPECT_FALSE(Entity::Null.TryGet(out));
    EXPECT_EQ(e.GetOrDefault<Speed>().value, 1.5f);  // the default-constructed value

    e.Add(Mass{3});
    EXPECT_TRUE(e.Has<Mass>());
    EXPECT_TRUE(e.TryGet(out));
    EXPECT_EQ(out.value, 3);
    EXPECT_EQ(&e.GetOrDefault(fallback), &e.Get<Mass>());

    // Disabled: only reads that include disabled ones find it; Get and GetOrAdd still return it.
    e.SetEnabled<Mass>(false);
    EXPECT_FALSE(e.Has<Mass>());
    EXPECT_TRUE(e.Has<Mass>(true));
    EXPECT_FALSE(e.TryGet(out));
    EXPECT_TRUE(e.TryGet(out, true));
    // A disabled component counts as missing here, so the fallback 4 is returned although 3 is
    // stored.
    EXPECT_EQ(e.GetOrDefault(Mass{4}).value, 4);
    EXPECT_EQ(e.Get<Mass>().value, 3);
    EXPECT_EQ(e.GetOrAdd(Mass{8}).value, 3);
    EXPECT_FALSE(e.TryAdd(Mass{8}));
    // Caught by hand because the message is checked as well as the type; it holds the literal word
    // TComponent, not the name Mass.
    try {
        e.Add(Mass{8});
        FAIL();
    } catch (const ComponentAlreadyAddedException<Mass>& ex) {
        EXPECT_STREQ(ex.what(), "Entity already has a TComponent");
    }
    EXPECT_EQ(e.Get<Mass>().value, 3);
}

TEST(ComponentAccess, AddingAndReplacingRaiseTheirEvents) {
    Trace trace;
    Record<Mass>(trace);
    const Entity e = Entity::CreateEmpty();
    e.AddOrReplace(Mass{1});
    EXPECT_EQ(trace.Joined(), "added,changed");
    trace.items.clear();
    // Replacing is a removal followed by an addition, so listeners hear of both before the change.
    e.AddOrReplace(Mass{2});
    EXPECT_EQ(trace.Joined(), "removed,added,changed");
    EXPECT_EQ(e.Get<Mass>().value, 2);

    trace.items.clear();
    e.Set<Mass>(true);  // already there: stays unchanged
    EXPECT_EQ(trace.Joined(), "");
    EXPECT_EQ(e.Get<Mass>().value, 2);
    e.Set<Mass>(false);
    EXPECT_FALSE(e.Has<Mass>(true));
    e.Set<Mass>(true);
    EXPECT_EQ(e.Get<Mass>().value, 0);
    // Overwrites the existing component in place and raises only the changed event, unlike
    // AddOrReplace.
    e.Set(Mass{5});
    // Since the last clear: Set(true) on a present component gave nothing, Set(false) gave
    // removed, Set(true) gave added and changed, and Set(Mass{5}) gave the last changed.
    EXPECT_EQ(trace.Joined(), "removed,added,changed,changed");
    EXPECT_TRUE(e.Remove<Mass>());
    EXPECT_FALSE(e.Remove<Mass>());

    const Entity f = Entity::CreateEmpty();
    f.Add<Mass>();
    EXPECT_TRUE(f.TryAdd<Speed>());
    EXPECT_EQ(f.GetOrAdd<Speed>().value, 1.5f);
    EXPECT_THROW(Entity::Null.Add<Mass>(), NullEntityException);
    EXPECT_THROW(Entity::Null.Get<Mass>(), NullEntityException);
}

TEST(ComponentAccess, TryAddOverrideOnlyWhereTheComponentIsNotFound) {
    // Takes v by value, since the callback runs after this lambda has returned.
    auto setTo = [](int v) {
        return Fn<void(Mass&)>([v](Mass& m) { m.value = v; });
    };
    const Entity present = Entity::CreateEmpty();
    present.Add(Mass{1});
    // The component is present, so the override is refused and the value stays 1 instead of
    // becoming 2.
    EXPECT_FALSE(present.TryAddOverride<Mass>(std::make_shared<ComponentOverrideDelegate<Mass>>(setTo(2))));
    EXPECT_EQ(present.Get<Mass>().value, 1);

    const Entity missing = Entity::CreateEmpty();
    EXPECT_TRUE(missing.TryAddOverride<Mass>(std::make_shared<ComponentOverrideDelegate<Mass>>(setTo(2))));
    EXPECT_EQ(missing.Get<Mass>().value, 2);

    // Callback overrides: a fresh wrapper of an equal callback finds the registered one.
    struct Shaper {
        void Halve(Mass& m) { m.value = 50; }
    } shaper;
    using Callback = Engine::Delegate<void(Mass&)>;
    present.AddOverride(Callback::From<&Shaper::Halve>(&shaper), 3);
    EXPECT_EQ(present.Get<Mass>().value, 50);
    EXPECT_TRUE(present.RemoveOverride(Callback::From<&Shaper::Halve>(&shaper)));
    // The stored 1 shows again once the override is gone, so the 50 was never written over it for
    // good.
    EXPECT_EQ(present.Get<Mass>().value, 1);
    EXPECT_FALSE(present.RemoveOverride(Callback::From<&Shaper::Halve>(&shaper)));
}

TEST(ComponentAccess, EnumeratorKeepsEntitiesWithAnEnabledComponent) {
    const std::vector<Entity> children{Entity::CreateEmpty(), Entity::CreateEmpty(), Entity::CreateEmpty(),
                                       Entity::CreateEmpty()};
    std::vector<Entity> seen;
    for (Entity e : WithComponent<Mass>(ListEnumerator{&children})) seen.push_back(e);
    EXPECT_TRUE(seen.empty());

    // Child 1 gets no Mass and child 3 has its Mass disabled, which leaves children 0 and 2 for
    // the walk.
    children[0].Add(Mass{10});
    children[2].Add(Mass{30});
    children[3].Add(Mass{40});
    children[3].SetEnabled<Mass>(false);
    children[2].SetEnabled(false);  // the whole-entity marker plays no part
    for (Entity e : WithComponent<Mass>(ListEnumerator{&children})) seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<Entity>{children[0], children[2]}));

    int sum = 0;
    for (auto [entity, mass] : WithComponent<Mass>(ListEnumerator{&children}).ToTuple()) {
        // The sum alone would not do: 10 + 30 is 40, which is also the disabled value of child 3,
        // so the entities are checked too.
        EXPECT_TRUE(entity == children[0] || entity == children[2]);
        sum += mass.value;
    }
    EXPECT_EQ(sum, 40);
}

} // namespace ComponentAccessTests
