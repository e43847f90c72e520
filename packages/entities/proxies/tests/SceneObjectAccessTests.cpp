/*
 * Checks lookups in both directions between scene pieces and entities, on real objects in the
 * scene that the fixture loads for each test. One direction starts from an object, component,
 * raycast hit, collision or physics body and asks for its entity; the other starts from an entity
 * and asks for its object, transform, body, renderers, bounds or components. Out variables are
 * often filled with a stale value before a lookup that must fail, so the test also sees whether
 * the failure cleared them. Several tests destroy an object halfway to see what the same entity or
 * record gives afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace SceneObjectAccessTests {

using namespace Engine;
using namespace SceneEntityTest;
using Verrin::Entities::Entity;
using Verrin::Entities::EntityBehavior;
using Verrin::Entities::MissingComponentException;
using Verrin::Entities::TryGetEntity;
using Verrin::Entities::Components::BoundsComponent;
using Verrin::Entities::Components::RenderersComponent;
using Verrin::Entities::Components::ValueComponent;
namespace Access = Verrin::Entities::Components;
using Verrin::Common::PhysicsBody;

namespace {

class SceneObjectAccessTest : public SceneEntityFixture {};

// A proxy that makes its entity only when asked for it.
class LazyProxy : public Verrin::Entities::EntityProxy {
public:
    Verrin::Entities::Entity Entity() override {
        // Creation happens only while the field is null, so repeated calls give the same entity.
        if (_entity.IsNull()) _entity = Verrin::Entities::Entity::CreateEmpty();
        return _entity;
    }
    void SetEntity(Verrin::Entities::Entity value) override { _entity = value; }
    // Reads the field without filling it, which lets a test tell whether an entity existed before
    // a lookup.
    Verrin::Entities::Entity GetEntityWithoutCreating() const override { return _entity; }

private:
    Verrin::Entities::Entity _entity;
};

// Keeps the first collision its object is told of.
class CollisionRecorder : public SceneComponent {
public:
    void OnCollisionEnter(const Collision& collision) override {
        if (!first) first = collision;
    }
    // Empty until the first contact, which is what the collision test polls for.
    std::optional<Collision> first;
};

// The entity of a piece of the scene ----------------------------------------------------------------------

TEST_F(SceneObjectAccessTest, TryGetEntityWalksUpToTheNearestProxyAndFailsPastTheTop) {
    // The tree is Root with Middle below it, and Leaf and Owned below Middle; Loose stands alone.
    // Only Root and Owned get a proxy, so Leaf has to climb two levels.
    SceneObject* root = Node("Root");
    SceneObject* middle = Node("Middle", Vector3::zero(), root);
    SceneObject* leaf = Node("Leaf", Vector3::zero(), middle);
    SceneObject* owned = Node("Owned", Vector3::zero(), middle);
    SceneObject* loose = Node("Loose");
    auto* rootProxy = root->AddComponent<LazyProxy>();
    auto* ownedProxy = owned->AddComponent<EntityBehavior>();
    // No collision happens in this test; the recorder is just a component from which to start a
    // lookup.
    auto* recorder = leaf->AddComponent<CollisionRecorder>();

    // The walk makes the entity on demand, as the proxy does.
    ASSERT_TRUE(rootProxy->GetEntityWithoutCreating().IsNull());
    Entity found;
    ASSERT_TRUE(TryGetEntity(*leaf, found));
    EXPECT_FALSE(found.IsNull());
    // Reading without creating matters here: it shows that the walk itself left the entity in the
    // root's proxy.
    EXPECT_EQ(found, rootProxy->GetEntityWithoutCreating());

    Entity fromTransform, fromComponent, fromOwned, fromMiddle;
    EXPECT_TRUE(TryGetEntity(leaf->transform(), fromTransform));
    EXPECT_TRUE(TryGetEntity(*recorder, fromComponent));
    EXPECT_TRUE(TryGetEntity(*middle, fromMiddle));
    EXPECT_TRUE(TryGetEntity(*owned, fromOwned));
    EXPECT_EQ(fromTransform, found);
    EXPECT_EQ(fromComponent, found);
    EXPECT_EQ(fromMiddle, found);
    // A proxy of its own comes before any above it.
    EXPECT_EQ(fromOwned, ownedProxy->Entity());
    EXPECT_NE(fromOwned, found);

    // Starts from a non-null value, so the check below fails if the lookup returns false but
    // leaves its output alone.
    Entity none = Entity(42);
    EXPECT_FALSE(TryGetEntity(*loose, none));
    EXPECT_EQ(none, Entity::Null);
}

TEST_F(SceneObjectAccessTest, CollisionGivesTheHitBodysEntityAndRaycastHitTheHitCollidersEntity) {
    // A body whose collider sits on a child object that has a proxy of its own.
    SceneObject* crate = Node("Crate", Vector3(0.0f, 2.0f, 0.0f));
    // The lid's unit box is centred at y 2 and spans 1.5 to 2.5, while the ground's top is at 0.5,
    // so the crate has 1 unit to fall before they touch.
    SceneObject* lid = Node("Lid", Vector3(0.0f, 2.0f, 0.0f), crate);
    lid->AddComponent<BoxCollider>()->SetSize(Vector3::one());
    auto* body = crate->AddComponent<RigidBody>();
    const Entity crateEntity = EntityOf(crate);
    const Entity lidEntity = EntityOf(lid);

    SceneObject* ground = Node("Ground", Vector3(0.0f, 0.0f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(10.0f, 1.0f, 10.0f));
    auto* recorder = ground->AddComponent<CollisionRecorder>();
    (void)body;

    RaycastHit hit;
    // Cast before any physics step, while the crate is still at its start: going down from y 10,
    // the ray meets the lid's top at 2.5 before the ground at 0.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3::down(), hit));
    ASSERT_EQ(hit.collider()->sceneObject().name(), "Lid");
    Entity fromHit;
    EXPECT_TRUE(TryGetEntity(hit, fromHit));
    // The lid's own proxy is nearest to the collider. A lookup by way of the body would have given
    // the crate's entity.
    EXPECT_EQ(fromHit, lidEntity);

    // Stops at the first contact and gives up after 100 steps; the assertion that follows keeps a
    // timeout from dereferencing an empty optional.
    for (int i = 0; i < 100 && !recorder->first; ++i) Steps(1);
    ASSERT_TRUE(recorder->first.has_value());
    Entity fromCollision;
    EXPECT_TRUE(TryGetEntity(*recorder->first, fromCollision));
    // The touching collider is again the lid's, but a collision answers for the body, which sits
    // on the crate.
    EXPECT_EQ(fromCollision, crateEntity);

    // Empty records and records whose objects are gone have no entity.
    Entity none = crateEntity;
    EXPECT_FALSE(TryGetEntity(RaycastHit{}, none));
    EXPECT_EQ(none, Entity::Null);
    none = crateEntity;
    EXPECT_FALSE(TryGetEntity(Collision{}, none));
    EXPECT_EQ(none, Entity::Null);
    // Destroying the crate takes the lid and the body with it, so this record then describes a hit
    // on objects that no longer exist.
    const Collision kept = *recorder->first;
    Object::DestroyImmediate(crate);
    none = crateEntity;
    EXPECT_FALSE(TryGetEntity(kept, none));
    EXPECT_EQ(none, Entity::Null);
}

// Scene object and transform ------------------------------------------------------------------------------

TEST_F(SceneObjectAccessTest, DestroyedSceneObjectIsStillReportedStoredButNotHandedOut) {
    SceneObject* lamp = Node("Lamp");
    const Entity entity = Entity::CreateEmpty();
    // No proxy is involved: the entity knows the lamp only through this stored handle.
    entity.AddOrReplaceValue(Handle<SceneObject>(lamp));

    Handle<SceneObject> stored;
    Transform* transform = nullptr;
    EXPECT_TRUE(Access::TryGetGameObject(entity, stored));
    EXPECT_EQ(stored.Get(), lamp);
    EXPECT_EQ(Access::GetGameObject(entity), lamp);
    EXPECT_TRUE(Access::TryGetTransform(entity, transform));
    EXPECT_EQ(transform, &lamp->transform());
    EXPECT_EQ(Access::GetTransform(entity), &lamp->transform());

    Object::DestroyImmediate(lamp);
    // The handle is still stored, so the call succeeds, but it now reads as null. A true result
    // therefore does not promise a usable object.
    EXPECT_TRUE(Access::TryGetGameObject(entity, stored));
    EXPECT_TRUE(stored.IsNull());
    EXPECT_EQ(Access::GetGameObject(entity), nullptr);
    // A destroyed object has no transform to give.
    EXPECT_FALSE(Access::TryGetTransform(entity, transform));
    // The variable still held the lamp's transform from the earlier call, so it must be cleared or
    // it would dangle.
    EXPECT_EQ(transform, nullptr);
    EXPECT_EQ(Access::GetTransform(entity), nullptr);
}

TEST_F(SceneObjectAccessTest, EntitiesWithoutSceneObjectGiveNothing) {
    // Covers both the null entity and a real entity that has no values.
    for (const Entity entity : {Entity::Null, Entity::CreateEmpty()}) {
        // Both outputs begin on a live object, so the null checks below prove that the failed
        // lookups reset them.
        Handle<SceneObject> stored(Node("Stale"));
        Transform* transform = &stored->transform();
        EXPECT_FALSE(Access::TryGetGameObject(entity, stored));
        EXPECT_TRUE(stored.IsNull());
        EXPECT_EQ(Access::GetGameObject(entity), nullptr);
        EXPECT_FALSE(Access::TryGetTransform(entity, transform));
        EXPECT_EQ(transform, nullptr);
    }
}

// Physics body --------------------------------------------------------------------------------------------

TEST_F(SceneObjectAccessTest, PhysicsBodyComesFromTheStoredValueThenFromTheSceneObject) {
    RigidBody* ball = Ball("Ball", Vector3::zero());
    const Entity proxied = EntityOf(ball);

    PhysicsBody body;
    ASSERT_TRUE(Access::TryGetPhysicsBody(proxied, body));
    EXPECT_EQ(body.rigidbody(), ball);
    // The stored value itself, by reference.
    PhysicsBody& stored = Access::GetPhysicsBody(proxied);
    EXPECT_EQ(&stored, &proxied.GetValue<PhysicsBody>());
    Entity back;
    EXPECT_TRUE(Access::TryGetEntity(body, back));
    EXPECT_EQ(back, proxied);

    // Only a scene object stored: the body found on it.
    RigidBody* other = Ball("Other", Vector3(3.0f, 0.0f, 0.0f));
    const Entity bare = Entity::CreateEmpty();
    bare.AddOrReplaceValue(Handle<SceneObject>(&other->sceneObject()));
    ASSERT_TRUE(Access::TryGetPhysicsBody(bare, body));
    EXPECT_EQ(body.rigidbody(), other);
    // The getter returns a reference to a stored value, and here there is none to refer to. The
    // throw also shows that the successful lookup above did not store the body it found.
    EXPECT_THROW(Access::GetPhysicsBody(bare), MissingComponentException<ValueComponent<PhysicsBody>>);

    // A stored body that was destroyed: stored, but holding none.
    Object::DestroyImmediate(ball);
    EXPECT_FALSE(Access::TryGetPhysicsBody(proxied, body));
    EXPECT_TRUE(body.IsNull());

    for (const Entity nothing : {Entity::Null, Entity::CreateEmpty()}) {
        // Refilled on each pass, because the failed lookup of the pass before has emptied it.
        body = PhysicsBody(other);
        EXPECT_FALSE(Access::TryGetPhysicsBody(nothing, body));
        EXPECT_TRUE(body.IsNull());
        EXPECT_THROW(Access::GetPhysicsBody(nothing), MissingComponentException<ValueComponent<PhysicsBody>>);
    }
    back = proxied;
    EXPECT_FALSE(Access::TryGetEntity(PhysicsBody(), back));
    EXPECT_EQ(back, Entity::Null);
}

// Renderers and bounds ------------------------------------------------------------------------------------

TEST_F(SceneObjectAccessTest, RenderersAndBoundsOfTheEntitysObjectTree) {
    std::unique_ptr<Mesh> cube(Mesh::CreatePrimitive(PrimitiveType::Cube));
    SceneObject* statue = Node("Statue");
    std::vector<Renderer*> made;
    for (float x : {-2.0f, 2.0f}) {
        SceneObject* part = Node("Part", Vector3(x, 0.0f, 0.0f), statue);
        part->AddComponent<MeshFilter>()->SetSharedMesh(cube.get());
        made.push_back(part->AddComponent<MeshRenderer>());
    }
    const Entity entity = EntityOf(statue);

    RenderersComponent::RendererList renderers;
    ASSERT_TRUE(Access::TryGetRenderers(entity, renderers));
    ASSERT_EQ(renderers.size(), 2u);
    // The list follows the order in which the parts were made: x -2 first, then x 2.
    EXPECT_EQ(renderers[0].Get(), made[0]);
    EXPECT_EQ(renderers[1].Get(), made[1]);

    Bounds bounds;
    ASSERT_TRUE(Access::TryGetBounds(entity, bounds));
    EXPECT_EQ(bounds.center(), Vector3::zero());
    // The unit cubes at x -2 and 2 span -2.5 to -1.5 and 1.5 to 2.5. Together they reach from -2.5
    // to 2.5, giving extents of 2.5 in x and 0.5 in y and z, centred on zero.
    EXPECT_EQ(bounds.extents(), Vector3(2.5f, 0.5f, 0.5f));

    // Disabled components count as absent.
    entity.SetEnabled<RenderersComponent>(false);
    entity.SetEnabled<BoundsComponent>(false);
    EXPECT_FALSE(Access::TryGetRenderers(entity, renderers));
    // The list held two renderers from the earlier call, so an empty list means the failure
    // cleared it.
    EXPECT_TRUE(renderers.empty());
    // A non-zero box makes the reset to zero visible.
    bounds = Bounds(Vector3::one(), Vector3::one());
    EXPECT_FALSE(Access::TryGetBounds(entity, bounds));
    EXPECT_TRUE(bounds.center().ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(bounds.extents().ExactlyEquals(Vector3::zero()));
}

TEST_F(SceneObjectAccessTest, EntityWithoutRenderersOrBoundsGivesEmptyListAndZeroBox) {
    for (const Entity entity : {Entity::Null, Entity::CreateEmpty()}) {
        // Starts with one null handle, so that an untouched list would not pass as empty.
        RenderersComponent::RendererList renderers{Handle<Renderer>()};
        Bounds bounds(Vector3::one(), Vector3::one());
        EXPECT_FALSE(Access::TryGetRenderers(entity, renderers));
        EXPECT_TRUE(renderers.empty());
        EXPECT_FALSE(Access::TryGetBounds(entity, bounds));
        EXPECT_TRUE(bounds.center().ExactlyEquals(Vector3::zero()));
        EXPECT_TRUE(bounds.extents().ExactlyEquals(Vector3::zero()));
    }
}

// Scene components ----------------------------------------------------------------------------------------

TEST_F(SceneObjectAccessTest, SceneComponentLookUpsOnTheEntitysObject) {
    SceneObject* cart = Node("Cart");
    SceneObject* wheel = Node("Wheel", Vector3::zero(), cart);
    SceneObject* spare = Node("Spare", Vector3::zero(), cart);
    auto* wheelCollider = wheel->AddComponent<SphereCollider>();
    auto* spareCollider = spare->AddComponent<SphereCollider>();
    // An inactive object separates the two kinds of child search: one sphere without inactive
    // objects, two with them.
    spare->SetActive(false);
    auto* box = cart->AddComponent<BoxCollider>();
    const Entity entity = EntityOf(cart);

    BoxCollider* foundBox = nullptr;
    EXPECT_TRUE(Access::TryGetVanticComponent(entity, foundBox));
    EXPECT_EQ(foundBox, box);
    EXPECT_EQ(Access::GetVanticComponent<BoxCollider>(entity), box);
    // The cart itself has only a box. The spheres are on its children, which this lookup must not
    // search.
    SphereCollider* onObject = wheelCollider;
    EXPECT_FALSE(Access::TryGetVanticComponent(entity, onObject));
    EXPECT_EQ(onObject, nullptr);

    EXPECT_EQ(Access::GetVanticComponentInChildren<SphereCollider>(entity), wheelCollider);
    // The leading null entry shows that the search replaces the list's contents instead of
    // appending to them.
    std::vector<SphereCollider*> spheres{nullptr};
    Access::GetVanticComponentsInChildren(entity, spheres);
    EXPECT_THAT(spheres, ::testing::ElementsAre(wheelCollider));
    // The flag brings in the inactive spare. The list is replaced again, so it holds two spheres
    // and not three.
    Access::GetVanticComponentsInChildren(entity, spheres, true);
    EXPECT_THAT(spheres, ::testing::ElementsAre(wheelCollider, spareCollider));

    // No scene object: nothing found, and the results are left alone.
    const Entity bare = Entity::CreateEmpty();
    foundBox = box;
    // The single lookup does change its output on failure: the pointer goes from the box to null.
    EXPECT_FALSE(Access::TryGetVanticComponent(bare, foundBox));
    EXPECT_EQ(foundBox, nullptr);
    EXPECT_EQ(Access::GetVanticComponent<BoxCollider>(bare), nullptr);
    EXPECT_EQ(Access::GetVanticComponentInChildren<SphereCollider>(bare), nullptr);
    // Here the list is left as it was, so the two spheres of the previous search are still in it.
    Access::GetVanticComponentsInChildren(bare, spheres, true);
    EXPECT_EQ(spheres.size(), 2u);
}

} // namespace

} // namespace SceneObjectAccessTests
