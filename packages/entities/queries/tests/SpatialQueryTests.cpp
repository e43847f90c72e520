/*
 * Runs the volume and component queries of GetEntities on small physics scenes whose distances can
 * be worked out by hand. The fixture builds objects with a proxy and a sphere collider, and
 * Collect walks a query to its end and disposes it, so that a test can compare plain lists of
 * entities. A test that walks a query itself also has to dispose it, because the hit arrays are
 * pooled and shared by all copies. The order of entities follows the order of the physics hits, so
 * lists of several are compared unordered or against an order derived from a raw overlap.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/testing/ProxyTestSupport.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/entities/queries/GetEntitiesLayerMaskInitializer.h"

namespace SpatialQueryTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Query;
using Engine::Collider;
using Engine::QueryTriggerInteraction;
using Engine::SceneObject;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Carried by no proxy object here, so a search for it starts out with no match. The values are
// never read; only the presence of the component counts.
struct Health {
    int value = 0;
};

class SpatialQueryTest : public ProxyTest::ProxyFixture {
protected:
    // A scene object with a proxy and a unit sphere collider at `position`.
    static SceneObject* Thing(const std::string& name, Vector3 position, int layer = 0, float radius = 0.5f) {
        SceneObject* object = SceneObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        object->AddComponent<EntityBehavior>();
        object->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        return object;
    }
    // The proxy must sit on the object itself: the result of GetComponent is used unchecked, so a
    // child that belongs to its parent's entity cannot be passed.
    static Entity EntityOf(SceneObject* object) { return object->GetComponent<EntityBehavior>()->Entity(); }

    // Takes the query by value, and the loop walks a further copy. Disposing the parameter still
    // releases the caller's query, as the copies share one state, so a temporary can be passed in
    // and nothing has to be cleaned up afterwards.
    static std::vector<Entity> Collect(GetEntities::EntityIterator query) {
        std::vector<Entity> found;
        for (const Entity e : query) found.push_back(e);
        query.Dispose();
        return found;
    }
};

} // namespace

// A, B and C have radius 0.5 and stand at the origin, at x = 3 and at z = 6, far enough apart for
// each volume to pick out a known subset.
TEST_F(SpatialQueryTest, EachShapeFindsTheEntitiesInsideIt) {
    SceneObject* a = Thing("A", {0, 0, 0});
    SceneObject* b = Thing("B", {3, 0, 0});
    SceneObject* c = Thing("C", {0, 0, 6});
    SceneObject::Create("No entity")->AddComponent<Engine::SphereCollider>();  // at the origin, skipped
    const Entity ea = EntityOf(a), eb = EntityOf(b), ec = EntityOf(c);

    EXPECT_THAT(Collect(GetEntities::InsideSphere({0, 0, 0}, 1.0f)), ElementsAre(ea));
    // The volume spans x from 0 to 3, while A ends at 0.5 and B starts at 2.5, so it overlaps both
    // without holding either one whole.
    EXPECT_THAT(Collect(GetEntities::InsideSphere({1.5f, 0, 0}, 1.5f)), UnorderedElementsAre(ea, eb));
    EXPECT_THAT(Collect(GetEntities::InsideBox({3, 0, 0}, {0.2f, 0.2f, 0.2f})), ElementsAre(eb));
    // Long along x only, then turned a quarter about y to lie along z.
    EXPECT_THAT(Collect(GetEntities::InsideBox({0, 0, 0}, {10, 0.2f, 0.2f})), UnorderedElementsAre(ea, eb));
    // After the turn the box reaches 10 along z and only 0.2 along x: C at z = 6 comes in, and B
    // at x = 3 drops out. A rotation that was ignored would give A and B again.
    EXPECT_THAT(Collect(GetEntities::InsideBox({0, 0, 0}, {10, 0.2f, 0.2f}, Engine::Quaternion::Euler(0, 90, 0))),
                UnorderedElementsAre(ea, ec));
    // The capsule starts at z = 2.8, its first point less the radius, which is clear of A's edge
    // at 0.5.
    EXPECT_THAT(Collect(GetEntities::InsideCapsule({0, 0, 3}, {0, 0, 9}, 0.2f)), ElementsAre(ec));
    // From the tip at z = -1, A lies 1 and C 7 along the axis, both within the length of 10.
    EXPECT_THAT(Collect(GetEntities::InsideCone({0, 0, -1}, {0, 0, 1}, 10.0f, 5.0f)), UnorderedElementsAre(ea, ec));
    // Seen from the tip, the centres of A and C are 45 degrees off this axis and B's about 27, all
    // beyond 20. The edges of A and B do reach inside the cone, so the empty result also shows
    // that touching it is not enough.
    EXPECT_THAT(Collect(GetEntities::InsideCone({0, 0, -1}, {1, 0, 1}, 10.0f, 20.0f)), IsEmpty());
    EXPECT_THAT(Collect(GetEntities::InsideSphere({0, 50, 0}, 1.0f)), IsEmpty());
}

TEST_F(SpatialQueryTest, LayerMasksAllLayersUntilStartUpSetsTheEntityLayers) {
    // -1 has every bit set, so all layers are tested. This expects that no earlier step has set
    // the masks.
    EXPECT_EQ(GetEntities::EntityLayerMask(), -1);
    EXPECT_EQ(GetEntities::UserEntityLayerMask(), 0);
    SceneObject* onDefault = Thing("Default", {0, 0, 0}, 0);
    SceneObject* onProps = Thing("Prop", {0, 0, 0}, 6);
    SceneObject* onUser = Thing("Hand", {0, 0, 0}, 12);
    EXPECT_THAT(Collect(GetEntities::InsideSphere({0, 0, 0}, 1.0f)),
                UnorderedElementsAre(EntityOf(onDefault), EntityOf(onProps), EntityOf(onUser)));

    // Layer 0 is not among the game's entity layers, so the default object drops out from here on.
    // Layer 12 stays, because the user's layers are part of EntityLayerMask too.
    GetEntitiesLayerMaskInitializer::OnInitialize();
    EXPECT_EQ(GetEntities::EntityLayerMask(), 2232768);
    EXPECT_EQ(GetEntities::UserEntityLayerMask(), 2101248);
    // Taking the user's layers 12 and 21 out of 6, 7, 8, 12, 17 and 21 leaves these four.
    EXPECT_EQ(GetEntities::EntityLayerMaskWithoutUser(), (1 << 6) | (1 << 7) | (1 << 8) | (1 << 17));
    EXPECT_THAT(Collect(GetEntities::InsideSphere({0, 0, 0}, 1.0f)),
                UnorderedElementsAre(EntityOf(onProps), EntityOf(onUser)));
}

TEST_F(SpatialQueryTest, TriggersFollowTheSettingOfEachShape) {
    SceneObject* zone = Thing("Zone", {0, 0, 0});
    zone->GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    const Entity e = EntityOf(zone);
    EXPECT_THAT(Collect(GetEntities::InsideSphere({0, 0, 0}, 1.0f)), IsEmpty());
    EXPECT_THAT(Collect(GetEntities::InsideSphere({0, 0, 0}, 1.0f, QueryTriggerInteraction::Collide)), ElementsAre(e));
    EXPECT_THAT(Collect(GetEntities::InsideCone({0, 0, -1}, {0, 0, 1}, 3.0f, 10.0f)), IsEmpty());
    EXPECT_THAT(Collect(GetEntities::InsideCone({0, 0, -1}, {0, 0, 1}, 3.0f, 10.0f, QueryTriggerInteraction::Collide)),
                ElementsAre(e));
    // Box and capsule read the engine's global setting.
    EXPECT_THAT(Collect(GetEntities::InsideBox({0, 0, 0}, {1, 1, 1})), ElementsAre(e));
    // The capsule's axis runs through the zone's centre, so only the changed setting can account
    // for the empty result.
    Engine::Physics::SetQueriesHitTriggers(false);
    EXPECT_THAT(Collect(GetEntities::InsideCapsule({0, -1, 0}, {0, 1, 0}, 0.5f)), IsEmpty());
}

TEST_F(SpatialQueryTest, AnEntityWithSeveralHitCollidersComesOnceWithItsCollidersHighestHitFirst) {
    // Colliders on the proxy's object and on two children without proxies of their own; a child with its
    // own proxy is an entity of its own.
    SceneObject* table = Thing("Table", {0, 0, 0});
    for (const char* leg : {"Leg1", "Leg2"}) {
        SceneObject* child = SceneObject::Create(leg, &table->transform());
        child->transform().SetLocalPosition({0.3f, 0, 0});
        child->AddComponent<Engine::BoxCollider>();
    }
    SceneObject* lamp = SceneObject::Create("Lamp", &table->transform());
    lamp->AddComponent<EntityBehavior>();
    lamp->AddComponent<Engine::SphereCollider>();
    const Entity eTable = EntityOf(table), eLamp = EntityOf(lamp);

    // The expected order is read from a raw overlap of the same sphere instead of being written
    // out, since the order of physics hits is not for the test to assume. The 16 slots leave room
    // for a surplus hit to show up in the count of 4: the table's sphere, two legs and the lamp.
    std::array<Collider*, 16> raw{};
    const int32_t count = Engine::Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, raw);
    ASSERT_EQ(count, 4);
    // Expected: entities by their highest-indexed hit, from the last hit down; colliders likewise.
    std::vector<Entity> expectedEntities;
    std::vector<Collider*> expectedTable;
    // If the hits were table, lamp, Leg1, Leg2 at indices 0 to 3, the table would come first
    // through index 3 and the lamp second through index 1. The table's colliders would then be
    // listed as Leg2, Leg1, table.
    for (int32_t i = count - 1; i >= 0; --i) {
        // The legs have no proxy, so their colliders count for the table above them; the lamp's
        // own proxy ends the search before it gets that far.
        const Entity e = raw[static_cast<std::size_t>(i)]->sceneObject().name() == "Lamp" ? eLamp : eTable;
        if (std::find(expectedEntities.begin(), expectedEntities.end(), e) == expectedEntities.end())
            expectedEntities.push_back(e);
        if (e == eTable) expectedTable.push_back(raw[static_cast<std::size_t>(i)]);
    }

    auto query = GetEntities::InsideSphere({0, 0, 0}, 2.0f);
    std::vector<Entity> entities;
    std::vector<Collider*> tableColliders;
    std::vector<Collider*> lampColliders;
    for (const GetEntities::EntityAndColliders& item : query.IncludingColliders()) {
        entities.push_back(item.Entity);
        // Whatever is not the table's lands in the lamp's list, so a collider given to the wrong
        // entity fails one of the two comparisons below.
        std::vector<Collider*>& into = item.Entity == eTable ? tableColliders : lampColliders;
        for (Collider* collider : item.Colliders) into.push_back(collider);
    }
    query.Dispose();
    EXPECT_THAT(entities, ElementsAreArray(expectedEntities));
    EXPECT_THAT(tableColliders, ElementsAreArray(expectedTable));
    EXPECT_THAT(lampColliders, ElementsAre(lamp->GetComponent<Collider>()));
}

TEST_F(SpatialQueryTest, ClosestPointOnBoundsOfTheHitColliders) {
    SceneObject* crate = Thing("Crate", {0, 0, 0}, 0, 0.5f);
    SceneObject* handle = SceneObject::Create("Handle", &crate->transform());
    handle->transform().SetLocalPosition({2, 0, 0});
    handle->AddComponent<Engine::BoxCollider>();  // bounds x 1.5 .. 2.5
    SceneObject* single = Thing("Single", {0, 0, 10}, 0, 0.5f);

    // The crate, its handle and the single sphere all have their centres about 5.1 from (1, 0, 5),
    // so the radius of 6 reaches every collider.
    auto query = GetEntities::InsideSphere({1, 0, 5}, 6.0f).IncludingColliders();
    int seen = 0;
    while (query.MoveNext()) {
        const auto [entity, colliders] = query.Current();
        ++seen;
        if (entity == EntityOf(single)) {
            const Vector3 from{3, 0, 10};
            EXPECT_EQ(colliders.GetClosestPointOnBounds(from),
                      single->GetComponent<Collider>()->ClosestPointOnBounds(from));
            // Inside the bounds: the position itself.
            EXPECT_EQ(colliders.GetClosestPointOnBounds({0.1f, 0.2f, 10}), Vector3(0.1f, 0.2f, 10));
        } else {
            // From x = 4 the box ends 1.5 away at 2.5 and the sphere's bounds 3.5 away at 0.5, so
            // the box wins.
            EXPECT_EQ(entity, EntityOf(crate));
            // The handle's box is nearer than the sphere's bounds.
            EXPECT_EQ(colliders.GetClosestPointOnBounds({4, 0, 0}), Vector3(2.5f, 0, 0));
            // From the other side the sphere's bounds are 3.5 away at -0.5 and the box 5.5 away at
            // 1.5. The two positions together show that the choice depends on distance and not on
            // the order of the colliders.
            EXPECT_EQ(colliders.GetClosestPointOnBounds({-4, 0, 0}), Vector3(-0.5f, 0, 0));
        }
    }
    query.Dispose();
    // Each entity comes once and the second branch accepts only the crate, so a count of 2 proves
    // that both branches ran.
    EXPECT_EQ(seen, 2);

    // A view of no entity has no colliders and answers the position.
    EXPECT_EQ(GetEntities::ColliderEntityIterator::EntityCollidersIterator().GetClosestPointOnBounds({1, 2, 3}),
              Vector3(1, 2, 3));
}

TEST_F(SpatialQueryTest, DisposingGivesThePooledPartsBackOnceAndStaleCopiesAreRefused) {
    Thing("A", {0, 0, 0});
    // Nothing inside: nothing comes, and disposing still gives the array back.
    GetEntities::ColliderArray* array = GetEntities::TakeColliderArray();
    auto empty = GetEntities::GetEnumerator(array, 0);
    EXPECT_FALSE(empty.MoveNext());
    empty.Dispose();
    EXPECT_EQ(GetEntities::TakeColliderArray(), array);
    // Wrapping the array in an empty walk and disposing that is how the test returns an array it
    // took only to compare the pointer.
    GetEntities::GetEnumerator(array, 0).Dispose();

    auto query = GetEntities::InsideSphere({0, 0, 0}, 1.0f);
    const GetEntities::EntityIterator copy = query;
    ASSERT_TRUE(query.MoveNext());
    query.Dispose();
    query.Dispose();  // once is enough; again does nothing
    EXPECT_EQ(GetEntities::TakeColliderArray(), array);  // the query's array was the pooled one
    GetEntities::GetEnumerator(array, 0).Dispose();
    // By now the pooled array has been through another query, and the old copy must still be
    // refused instead of walking hits that are no longer its own. The new variable is needed
    // because copy is const and MoveNext is not.
    GetEntities::EntityIterator stale = copy;
    EXPECT_THROW(stale.MoveNext(), Engine::ObjectDisposedException);
    EXPECT_THROW(stale.Reset(), Engine::NotSupportedException);
    // The null array is refused even with a count of 0, where no entry would be read.
    EXPECT_THROW(GetEntities::GetEnumerator(nullptr, 0), Engine::ArgumentNullException);
}

TEST_F(SpatialQueryTest, ComponentQueries) {
    EXPECT_EQ(GetEntities::FirstWithComponent<Health>(), Entity::Null);
    const Entity dormant = Entity::CreateEmpty();
    dormant.Add(Health{1});
    dormant.SetEnabled(false);
    EXPECT_EQ(GetEntities::FirstWithComponent<Health>(), Entity::Null);
    EXPECT_EQ(GetEntities::FirstWithComponent<Health>(true), dormant);

    const Entity awake = Entity::CreateEmpty();
    awake.Add(Health{2});
    // The disabled entity was created first and is still passed over.
    EXPECT_EQ(GetEntities::FirstWithComponent<Health>(), awake);
    std::vector<Entity> all;
    for (const Entity e : GetEntities::WithComponent<Health>(true)) all.push_back(e);
    EXPECT_THAT(all, UnorderedElementsAre(dormant, awake));
    EXPECT_EQ(GetEntities::WithComponent<Health>().Count(), 1);
}

TEST_F(SpatialQueryTest, QueriesWalkedAtTheSameTimeKeepTheirOwnHits) {
    SceneObject* a = Thing("A", {0, 0, 0});
    SceneObject* b = Thing("B", {3, 0, 0});
    const Entity ea = EntityOf(a), eb = EntityOf(b);

    auto outer = GetEntities::InsideSphere({1.5f, 0, 0}, 2.0f);
    std::vector<Entity> outerFound;
    std::vector<std::vector<Entity>> innerFound;
    while (outer.MoveNext()) {
        outerFound.push_back(outer.Current());
        // A query of its own around each entity found, inside the walk of the first.
        SceneObject* around = outer.Current() == ea ? a : b;
        // The radius of 0.6 around one object ends well short of the other, 3 away, so each inner
        // query finds just its centre. It runs while the outer hits are still in use; a shared hit
        // array would be overwritten here and the outer walk would lose its place.
        innerFound.push_back(Collect(GetEntities::InsideSphere(around->transform().position(), 0.6f)));
    }
    outer.Dispose();
    ASSERT_THAT(outerFound, UnorderedElementsAre(ea, eb));
    for (std::size_t i = 0; i < outerFound.size(); ++i) EXPECT_THAT(innerFound[i], ElementsAre(outerFound[i]));
}

TEST_F(SpatialQueryTest, AtMostTheArrayOfHitsIsLookedAt) {
    // More colliders than the array holds, all in the volume: each hit that fits is one entity.
    constexpr int Crowd = GetEntities::ColliderArrayLength + 40;
    // The 1064 spheres are 0.001 apart, so even the last, at x = 1.063, is inside the radius of 2.
    // With one collider per entity, the number of entities found equals the number of hits looked
    // at.
    for (int i = 0; i < Crowd; ++i) Thing("T" + std::to_string(i), {0.001f * static_cast<float>(i), 0, 0}, 0, 0.1f);
    const std::vector<Entity> found = Collect(GetEntities::InsideSphere({0, 0, 0}, 2.0f));
    EXPECT_EQ(found.size(), static_cast<std::size_t>(GetEntities::ColliderArrayLength));

    // A count of the caller's own is held to the array.
    const Entity last = EntityOf(Thing("Last", {50, 0, 0}));
    struct Case {
        int32_t count;
        std::vector<Entity> expected;
    };
    // A count of -3 acts like 0, and 1524 is cut to 1024, which makes index 1023 the first entry
    // visited.
    for (const Case& c : {Case{-3, {}}, Case{0, {}}, Case{GetEntities::ColliderArrayLength + 500, {last}}}) {
        GetEntities::ColliderArray* array = GetEntities::TakeColliderArray();
        // Clears anything an earlier query left in the array. Null entries are skipped, so the
        // collider in the last slot is the only one that can yield an entity.
        array->fill(nullptr);
        array->back() = SceneObject::Find("Last")->GetComponent<Collider>();
        std::vector<Entity> walked;
        auto walk = GetEntities::GetEnumerator(array, c.count);
        for (const auto& item : walk) walked.push_back(item.Entity);
        walk.Dispose();
        EXPECT_EQ(walked, c.expected) << "count " << c.count;
    }
}

TEST_F(SpatialQueryTest, ColliderViewsKeptPastTheWalkStillListTheirEntitysColliders) {
    SceneObject* a = Thing("A", {0, 0, 0});
    SceneObject::Create("A2", &a->transform())->AddComponent<Engine::BoxCollider>();
    SceneObject* b = Thing("B", {1, 0, 0});

    auto query = GetEntities::InsideSphere({0.5f, 0, 0}, 1.0f).IncludingColliders();
    // Each view holds its own copy of the iterator, including the current entity, so moving the
    // walk on does not change the views already kept.
    std::vector<GetEntities::EntityAndColliders> kept;
    while (query.MoveNext()) kept.push_back(query.Current());
    ASSERT_EQ(kept.size(), 2u);
    for (const GetEntities::EntityAndColliders& item : kept) {
        Entity entity;
        GetEntities::ColliderEntityIterator::EntityCollidersIterator colliders;
        item.Deconstruct(entity, colliders);
        // The two calls must return spans over the same storage for this pair of iterators to form
        // a range. Reading the span leaves the view's position alone, so the walk below still
        // starts at the first collider.
        std::vector<Collider*> listed(colliders.Colliders().begin(), colliders.Colliders().end());
        std::vector<Collider*> walked;
        while (colliders.MoveNext()) walked.push_back(colliders.Current());
        EXPECT_EQ(walked, listed);
        if (entity == EntityOf(b)) {
            EXPECT_THAT(walked, ElementsAre(b->GetComponent<Collider>()));
        } else {
            EXPECT_EQ(entity, EntityOf(a));
            EXPECT_THAT(walked, UnorderedElementsAre(a->GetComponent<Collider>(),
                                                     SceneObject::Find("A2")->GetComponent<Collider>()));
        }
        // The loop ended with MoveNext returning false, and past the end there is no current
        // collider.
        EXPECT_THROW(colliders.Current(), Engine::InvalidOperationException);
        EXPECT_THROW(colliders.Reset(), Engine::NotSupportedException);
    }
    EXPECT_THROW(query.Reset(), Engine::NotSupportedException);
    query.Dispose();
    // Views of a disposed query are refused like the walk itself.
    EXPECT_THROW(kept[0].Colliders.Colliders(), Engine::ObjectDisposedException);
}

TEST_F(SpatialQueryTest, DestroyingEachEntityFoundWhileWalkingHandsEveryEntityOutOnce) {
    SceneObject* a = Thing("A", {0, 0, 0});
    SceneObject::Create("A2", &a->transform())->AddComponent<Engine::BoxCollider>();
    Thing("B", {0.5f, 0, 0});
    auto query = GetEntities::InsideSphere({0, 0, 0}, 2.0f);
    std::vector<Entity> destroyed;
    // A has two hit colliders, so its second hit may come up after A was destroyed. It must not be
    // handed out again, which would make three entries instead of two.
    for (const Entity entity : query) {
        destroyed.push_back(entity);
        entity.Destroy();
    }
    query.Dispose();
    EXPECT_EQ(destroyed.size(), 2u);
    // The volume is expected to be empty only after a Step, not straight after Destroy.
    Step();
    EXPECT_THAT(Collect(GetEntities::InsideSphere({0, 0, 0}, 2.0f)), IsEmpty());
}

} // namespace SpatialQueryTests
