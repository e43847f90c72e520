/*
 * Checks that the link a child holds and the set its parent holds stay in step as links are added,
 * replaced, disabled, removed or lost with a destroyed entity. The fixture subscribes the
 * hierarchy's listeners before each test; the tests then act through Entity and read the result
 * back, mostly with the Collect helpers. One test also records events to pin their order. Children
 * come from an unordered set, so where a parent has several, the checks leave the order of
 * siblings open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/components/ChildEntityParentIterator.h"
#include "packages/entities/core/components/EntityWithComponentEnumerator.h"
#include "packages/entities/core/testing/TestSupport.h"
#include "packages/entities/hierarchy/EntityExtensions.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"

namespace HierarchyTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using EntitiesTest::Fn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// A component outside the hierarchy, used to show which entity a search stops at and which
// children a filter keeps.
struct Health {
    int value = 0;
};

// Copies the children out, so that the comparison works on a finished list and not on a walk that
// a later change would fail.
std::vector<Entity> Collect(ChildEntityIterator children) {
    std::vector<Entity> out;
    for (Entity child : children) out.push_back(child);
    return out;
}

// The list runs from the nearest parent upwards and leaves out the entity the walk started from.
std::vector<Entity> Collect(ChildEntityParentIterator parents) {
    std::vector<Entity> out;
    for (Entity parent : parents) out.push_back(parent);
    return out;
}

class HierarchyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One test provokes a logged exception on purpose; this keeps such output off stderr.
        Engine::Log::SetEchoToStderr(false);
        // Has to come before a test subscribes its recorders, because the expected event order
        // relies on the hierarchy's listeners running first.
        ParentEntityComponent::OnInitialize();
    }

    // Every added, changed and removed event of both hierarchy components, as "added:Child@<id>" etc.
    void RecordHierarchyEvents() {
        // Makes a recorder for one label. The generic first parameter lets the same lambda serve
        // all five event types subscribed below.
        auto add = [this](const char* what) {
            return [this, what](auto&, Entity target) { events.push_back(std::string(what) + "@" + std::to_string(target.ID)); };
        };
        using Simple = void(EntityComponentAddedEvent<ChildEntityComponent>&, Entity);
        EntityEvents::SubscribeTo<EntityComponentAddedEvent<ChildEntityComponent>>(Fn<Simple>(add("added:Child")));
        EntityEvents::SubscribeTo<EntityComponentChangedEvent<ChildEntityComponent>>(
            Fn<void(EntityComponentChangedEvent<ChildEntityComponent>&, Entity)>(add("changed:Child")));
        EntityEvents::SubscribeTo<EntityComponentRemovedEvent<ChildEntityComponent>>(
            Fn<void(EntityComponentRemovedEvent<ChildEntityComponent>&, Entity)>(add("removed:Child")));
        EntityEvents::SubscribeTo<EntityComponentAddedEvent<ParentEntityComponent>>(
            Fn<void(EntityComponentAddedEvent<ParentEntityComponent>&, Entity)>(add("added:Parent")));
        EntityEvents::SubscribeTo<EntityComponentRemovedEvent<ParentEntityComponent>>(
            Fn<void(EntityComponentRemovedEvent<ParentEntityComponent>&, Entity)>(add("removed:Parent")));
    }

    std::vector<std::string> events;
};

// Spells an event exactly as the recorder does, so the two formats must change together.
std::string At(const char* what, Entity e) { return std::string(what) + "@" + std::to_string(e.ID); }

} // namespace

// Moves c from p to q, then repeats the last call. The first part checks both sets and the order
// of events, the second that an unchanged parent causes no work.
TEST_F(HierarchyTest, MakeChildOfMovesTheChildBetweenParentsAndRepeatsNothing) {
    RecordHierarchyEvents();
    const Entity c = Entity::CreateEmpty(), p = Entity::CreateEmpty(), q = Entity::CreateEmpty();

    c.MakeChildOf(p);
    EXPECT_THAT(Collect(p.GetDirectChildren()), ElementsAre(c));
    EXPECT_TRUE(c.IsDirectChildOf(p));

    // The hierarchy changes the parent's component from inside its own listener for the child's
    // event, and that listener runs before the recorder. So removed:Parent for p is noted ahead of
    // removed:Child for c, and added:Parent for q ahead of changed:Child.
    c.MakeChildOf(q);
    // The true argument takes in disabled components too, so this shows that the component is gone
    // and not merely switched off.
    EXPECT_FALSE(p.Has<ParentEntityComponent>(true)) << "p's only child left";
    EXPECT_THAT(Collect(p.GetDirectChildren()), IsEmpty());
    EXPECT_THAT(Collect(q.GetDirectChildren()), ElementsAre(c));
    // The old link goes first, so the old parent lets go before the new one takes the child (the
    // hierarchy's own listeners run before these recorders, which subscribed later at the same order).
    EXPECT_THAT(events, ElementsAre(At("added:Child", c), At("added:Parent", p), At("changed:Child", c),
                                    At("removed:Parent", p), At("removed:Child", c), At("added:Child", c),
                                    At("added:Parent", q), At("changed:Child", c)));

    // Cleared so that the repeated call is judged alone.
    events.clear();
    c.MakeChildOf(q);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(Collect(q.GetDirectChildren()), ElementsAre(c));
}

// Two children are needed to tell the two cases apart: the first removal only shrinks the set, the
// second empties it and takes the component away.
TEST_F(HierarchyTest, ParentComponentLivesFromTheFirstChildToTheLast) {
    const Entity p = Entity::CreateEmpty(), a = Entity::CreateEmpty(), b = Entity::CreateEmpty();
    a.MakeChildOf(p);
    b.MakeChildOf(p);
    EXPECT_THAT(Collect(p.GetDirectChildren()), UnorderedElementsAre(a, b));

    a.Remove<ChildEntityComponent>();
    EXPECT_THAT(Collect(p.GetDirectChildren()), ElementsAre(b));
    EXPECT_TRUE(p.Has<ParentEntityComponent>());

    b.Remove<ChildEntityComponent>();
    EXPECT_FALSE(p.Has<ParentEntityComponent>(true));
    // The set went back to the pool and is handed out again, empty but for the new child.
    EXPECT_EQ(ParentEntityComponent::_pool.CountInactive(), 1u);
    const Entity r = Entity::CreateEmpty();
    // Linking a to r takes a set, so the count of idle sets falls from 1 to 0: the pooled set was
    // reused, not a new one made.
    a.MakeChildOf(r);
    EXPECT_EQ(ParentEntityComponent::_pool.CountInactive(), 0u);
    EXPECT_THAT(Collect(r.GetDirectChildren()), ElementsAre(a));
}

// Set writes the new link over the old one without the removal that MakeChildOf performs first. A
// parent's set is trimmed when a link is removed, so p goes on listing c while q lists it as well.
TEST_F(HierarchyTest, SetOverALinkTellsOnlyTheNewParent) {
    const Entity c = Entity::CreateEmpty(), p = Entity::CreateEmpty(), q = Entity::CreateEmpty();
    c.MakeChildOf(p);
    c.Set(ChildEntityComponent(q));
    EXPECT_THAT(Collect(q.GetDirectChildren()), ElementsAre(c));
    EXPECT_THAT(Collect(p.GetDirectChildren()), ElementsAre(c)) << "the documented stale entry";
}

TEST_F(HierarchyTest, RemovingAStaleLinkKeepsTheParentsOtherChild) {
    // p is destroyed with its children still linked, then gets a new child; an old child's link going
    // must not take the new child off p's list.
    const Entity p = Entity::CreateEmpty(), oldChild = Entity::CreateEmpty(), newChild = Entity::CreateEmpty();
    oldChild.MakeChildOf(p);
    // This drops p's component and set, but oldChild's link still names p, and p can still be
    // given children afterwards.
    p.Destroy();
    EXPECT_FALSE(p.Has<ParentEntityComponent>(true));
    EXPECT_TRUE(oldChild.IsDirectChildOf(p)) << "children keep their links";

    // p now gets a new component whose set holds newChild alone. Removing oldChild's link then
    // looks for an entry that isn't there, and must leave both the set and the component standing.
    newChild.MakeChildOf(p);
    oldChild.Remove<ChildEntityComponent>();
    EXPECT_THAT(Collect(p.GetDirectChildren()), ElementsAre(newChild));
}

// A disabled link reads as no link, so IsChild is false, yet the component is still stored on c.
// MakeChildOf must therefore replace it, and p must let go of c just as it would for an enabled
// link.
TEST_F(HierarchyTest, MakeChildOfReplacesADisabledLink) {
    const Entity c = Entity::CreateEmpty(), p = Entity::CreateEmpty(), q = Entity::CreateEmpty();
    c.MakeChildOf(p);
    c.SetEnabled<ChildEntityComponent>(false);
    EXPECT_FALSE(c.IsChild());

    EXPECT_NO_THROW(c.MakeChildOf(q));
    EXPECT_FALSE(p.Has<ParentEntityComponent>(true));
    EXPECT_THAT(Collect(q.GetDirectChildren()), ElementsAre(c));
    // The disabled mark belongs to the component type, not to the old value.
    EXPECT_FALSE(c.IsDirectChildOf(q));
    // Enabling the type again brings out the value stored meanwhile, which names q and not p.
    c.SetEnabled<ChildEntityComponent>(true);
    EXPECT_TRUE(c.IsDirectChildOf(q));
}

// The listener takes a set for the new link and then fails to give Null a component. The failure
// ends up in the log instead of reaching the caller of Add, so the capture has to start before
// that call.
TEST_F(HierarchyTest, ANullParentIsLoggedAndTheLinkStays) {
    Engine::LogCapture log;
    const Entity c = Entity::CreateEmpty();
    c.Add(ChildEntityComponent(Entity::Null));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "Cannot get or add component on a null entity."));
    EXPECT_TRUE(c.IsDirectChildOf(Entity::Null));
    EXPECT_EQ(ParentEntityComponent::_pool.CountInactive(), 1u) << "the set taken for Null went back";
    // The two reads differ on purpose: the direct parent is whatever the link holds, here Null,
    // while the root walk stops before Null and answers with c itself.
    EXPECT_EQ(c.GetDirectParent(), Entity::Null);
    EXPECT_EQ(c.GetRootParent(), c);
}

// The chain is g under p under r, which separates direct from indirect: r is an ancestor of g but
// not its direct parent.
TEST_F(HierarchyTest, WalksUpTheChain) {
    const Entity r = Entity::CreateEmpty(), p = Entity::CreateEmpty(), g = Entity::CreateEmpty();
    p.MakeChildOf(r);
    g.MakeChildOf(p);

    EXPECT_TRUE(g.IsChildOf(r));
    EXPECT_TRUE(g.IsChildOf(p));
    EXPECT_FALSE(g.IsDirectChildOf(r));
    EXPECT_FALSE(r.IsChildOf(g));
    EXPECT_FALSE(r.IsChild());
    EXPECT_TRUE(g.IsChild());

    EXPECT_THAT(Collect(g.Parents()), ElementsAre(p, r));
    EXPECT_THAT(Collect(r.Parents()), IsEmpty());
    EXPECT_THAT(Collect(Entity::Null.Parents()), IsEmpty());

    // An entity without a link is its own direct parent and its own root, as r shows, so callers
    // can't take a non-null answer as proof of a parent.
    EXPECT_EQ(g.GetDirectParent(), p);
    EXPECT_EQ(r.GetDirectParent(), r);
    EXPECT_EQ(g.GetRootParent(), r);
    EXPECT_EQ(r.GetRootParent(), r);
}

TEST_F(HierarchyTest, ThisOrAParentHas) {
    const Entity r = Entity::CreateEmpty(), p = Entity::CreateEmpty(), g = Entity::CreateEmpty();
    p.MakeChildOf(r);
    g.MakeChildOf(p);
    r.Add(Health{3});

    // Reused through the whole test, because the search writes it on a miss as well as on a hit.
    Entity found;
    EXPECT_TRUE(g.ThisOrAParentHas<Health>(found));
    EXPECT_EQ(found, r);
    EXPECT_TRUE(r.ThisOrAParentHas<Health>(found));
    EXPECT_EQ(found, r) << "the entity itself";

    r.SetEnabled<Health>(false);
    EXPECT_FALSE(g.ThisOrAParentHas<Health>(found));
    EXPECT_EQ(found, r) << "the topmost entity examined";
    // With the flag set, the disabled Health on r counts as a match again.
    EXPECT_TRUE(g.ThisOrAParentHas<Health>(found, true));

    // Health is enabled again first, so that the disabled link from p to r is the only possible
    // cause of the miss. The link from g to p is intact, which is why the search still gets as far
    // as p.
    r.SetEnabled<Health>(true);
    p.SetEnabled<ChildEntityComponent>(false);
    EXPECT_FALSE(g.ThisOrAParentHas<Health>(found)) << "a disabled link ends the walk";
    EXPECT_EQ(found, p);
    EXPECT_THAT(Collect(g.Parents()), ElementsAre(p));

    const Entity orphan = Entity::CreateEmpty();
    // Here the search follows the link and reports Null as the last entity reached, whereas
    // GetRootParent stops at the entity that holds such a link.
    orphan.Add(ChildEntityComponent(Entity::Null));
    EXPECT_FALSE(orphan.ThisOrAParentHas<Health>(found));
    EXPECT_EQ(found, Entity::Null);
}

// Siblings may come in either order, so only the place of a1 directly behind a is fixed. After
// World, both a, a1, b and b, a, a1 would pass.
TEST_F(HierarchyTest, AllChildrenRecursivelyPutEachSubtreeRightAfterItsRoot) {
    const Entity root = Entity::CreateEmpty(), a = Entity::CreateEmpty(), a1 = Entity::CreateEmpty(),
                 b = Entity::CreateEmpty();
    a.MakeChildOf(root);
    a1.MakeChildOf(a);
    b.MakeChildOf(root);

    // Starts with one entry to show that the call keeps what the list already holds.
    std::vector<Entity> all{Entity::World};
    root.GetAllChildrenRecursively(all);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], Entity::World) << "appends";
    const auto aAt = std::find(all.begin(), all.end(), a);
    ASSERT_NE(aAt, all.end());
    EXPECT_EQ(*(aAt + 1), a1);
    EXPECT_NE(std::find(all.begin(), all.end(), b), all.end());

    // a1 has Health but is a grandchild, and a is a direct child without Health, so a filter over
    // the direct children must leave just b.
    a1.Add(Health{});
    b.Add(Health{});
    std::vector<Entity> withHealth;
    for (Entity e : WithComponent<Health>(root.GetDirectChildren())) withHealth.push_back(e);
    EXPECT_THAT(withHealth, ElementsAre(b));
}

// Removing the link of the current child changes the set being walked, and the next MoveNext
// notices it by the set's version. The second child keeps the parent's component alive through
// that first removal.
TEST_F(HierarchyTest, ChangingTheChildrenWhileWalkingFailsTheWalk) {
    const Entity p = Entity::CreateEmpty(), a = Entity::CreateEmpty(), b = Entity::CreateEmpty();
    a.MakeChildOf(p);
    b.MakeChildOf(p);
    ChildEntityIterator walk = p.GetDirectChildren();
    ASSERT_TRUE(walk.MoveNext());
    walk.Current().Remove<ChildEntityComponent>();
    EXPECT_THROW(walk.MoveNext(), Engine::InvalidOperationException);

    // Collecting first is the safe way.
    std::vector<Entity> children;
    // One child is still linked here; which of the two depends on the order of the set. Its
    // removal empties the set, so the component goes too.
    p.GetAllChildrenRecursively(children);
    for (Entity child : children) child.Remove<ChildEntityComponent>();
    EXPECT_FALSE(p.Has<ParentEntityComponent>(true));
}

// Destroying a child takes its link along, which trims the parent's set. Destroying the parent
// does not reach down: b's link still names p, though p no longer has a set to walk.
TEST_F(HierarchyTest, DestroyingAChildTakesItOffItsParent) {
    const Entity p = Entity::CreateEmpty(), a = Entity::CreateEmpty(), b = Entity::CreateEmpty();
    a.MakeChildOf(p);
    b.MakeChildOf(p);
    a.Destroy();
    EXPECT_THAT(Collect(p.GetDirectChildren()), ElementsAre(b));
    p.Destroy();
    EXPECT_TRUE(b.IsDirectChildOf(p));
    EXPECT_THAT(Collect(p.GetDirectChildren()), IsEmpty());
}

TEST_F(HierarchyTest, SubscribingTwiceLeavesOneListenerEach) {
    // SetUp has already subscribed once, so this is the second call.
    ParentEntityComponent::OnInitialize();
    const Entity p = Entity::CreateEmpty(), a = Entity::CreateEmpty(), b = Entity::CreateEmpty();
    a.MakeChildOf(p);
    b.MakeChildOf(p);
    a.Remove<ChildEntityComponent>();
    EXPECT_THAT(Collect(p.GetDirectChildren()), ElementsAre(b));
}

} // namespace HierarchyTests
