/*
 * Checks how a scene object's proxy and its entity are tied together: when the entity is made,
 * where its components come from, and how look-ups find it. On an inactive object nothing happens
 * until Entity() is read, which makes the entity and fills it from the proxy's list, the rigid
 * body, the renderers and the transform; GetEntityWithoutCreating only reports what is already
 * there. On an active object the entity exists without that read, and Step runs a frame where a
 * test needs one. The prepared next entity, the world entity and the monitor's counts are static
 * state, so the tests that use them also check how they are reset or left alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/math/Bounds.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/Transform.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/Entities.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/EntityDebuggerProxy.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/EntityPerformanceMonitor.h"
#include "packages/entities/core/components/OriginalComponent.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/proxies/EntityProxyReference.h"
#include "packages/entities/proxies/WorldEntityBehavior.h"
#include "packages/entities/proxies/testing/ProxyTestSupport.h"

namespace EntityProxyTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector3;
using ProxyTest::ProxyFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Verrin::Common::GetComponentType;

namespace {

// A plain value held as a component. Tests give it different numbers so that a result shows which
// list or which write it came from.
struct Tag {
    int value = 0;
};
// No registry of this type is ever used directly, so reaching it by run-time type fails.
struct Unreachable {
    int value = 0;
};

class EntityProxyTest : public ProxyFixture {};

// Unwraps the handles in the order the component holds them, so a test can compare both identity
// and order with plain pointers.
std::vector<const Engine::Renderer*> RendererPointers(Entity entity) {
    std::vector<const Engine::Renderer*> out;
    for (const auto& handle : entity.Get<RenderersComponent>().Renderers()) out.push_back(handle.Get());
    return out;
}

// A script whose entity field is wired from the nearest proxy at or above it.
class EntityUser : public Verrin::Common::WiredComponent<EntityUser> {
public:
    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        // The field is filled while the component is being added, so a test can read it straight
        // from what AddComponent returns.
        return WireFields(GetComponentInParentsAttribute(&EntityUser::entity));
    }
    Entity entity;
};

} // namespace

TEST_F(EntityProxyTest, AnUnaskedProxyOnAnInactiveObjectHasNoEntityUntilItIsRead) {
    SceneObject* cup = Inactive("Cup");
    cup->transform().SetPosition({1, 2, 3});
    auto* proxy = cup->AddComponent<EntityBehavior>();
    // A whole frame passes and still no entity appears, because an inactive object does not wake
    // its proxy.
    Step();
    EXPECT_TRUE(proxy->GetEntityWithoutCreating().IsNull());

    // IDs are handed out in sequence, so an empty entity made here predicts the next one: if it
    // gets 41, the proxy must get 42. Anything that made another entity between these two lines
    // would break the check.
    const uint64_t next = Entity::CreateEmpty().ID + 1;
    const Entity entity = proxy->Entity();
    EXPECT_EQ(entity.ID, next);
    // Later reads return the entity made by the first one, and the read that does not create now
    // sees it as well.
    EXPECT_EQ(proxy->Entity(), entity);
    EXPECT_EQ(proxy->GetEntityWithoutCreating(), entity);

    EXPECT_EQ(entity.Get<NameComponent>().Name(), "Cup");
    // There is no rigid body, so the centre of mass is simply the transform's position set above.
    EXPECT_EQ(entity.GetCenterOfMass(), Vector3(1, 2, 3));
    EXPECT_EQ(entity.GetValue<Handle<SceneObject>>().Get(), cup);
    // These three are present even though the cup has no renderer at all; having the component
    // does not mean that a renderer was found.
    EXPECT_TRUE(entity.Has<RenderersComponent>());
    EXPECT_TRUE(entity.Has<BoundsComponent>());
    EXPECT_TRUE(entity.Has<ScaleComponent>());
    // Without a body there is nothing to move or weigh.
    EXPECT_FALSE(entity.Has<VelocityComponent>());
    EXPECT_FALSE(entity.Has<MassComponent>());
    EXPECT_FALSE(entity.Has<ValueComponent<Verrin::Common::PhysicsBody>>());

    EntityProxy* found = nullptr;
    // The look-up by transform works although the object has never been active, so registration
    // does not depend on the proxy waking.
    ASSERT_TRUE(EntityProxy::TryGetEntity(cup->transform(), found));
    EXPECT_EQ(found, proxy);
    EXPECT_EQ(EntityProxy::ToEntity(found), entity);
}

TEST_F(EntityProxyTest, ScenesBuiltWithProxiesHaveTheirEntitiesOnceTheFrameLoopRuns) {
    // The callback builds the scene when LoadScene runs it, not here. Leg is a child of Table,
    // which shows that a nested proxy still gets an entity of its own.
    Engine::SceneManager::RegisterScene("Room", [](Engine::Scene&) {
        SceneObject* table = SceneObject::Create("Table");
        table->AddComponent<EntityBehavior>();
        SceneObject::Create("Leg", &table->transform())->AddComponent<EntityBehavior>();
        SceneObject::Create("Lamp")->AddComponent<EntityBehavior>();
    });
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Room"));
    Step();

    std::vector<std::string> names;
    for (const char* name : {"Table", "Leg", "Lamp"}) {
        SceneObject* object = SceneObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        EntityProxy* proxy = nullptr;
        ASSERT_TRUE(EntityProxy::TryGetEntity(object->transform(), proxy)) << name;
        // Reading without creating matters: Entity() would make a missing entity on the spot and
        // hide the failure this test looks for.
        const Entity entity = proxy->GetEntityWithoutCreating();
        ASSERT_FALSE(entity.IsNull()) << name;
        EXPECT_TRUE(entity.IsEnabled()) << name;
        names.push_back(entity.ToString());
    }
    // IDs depend on what was made earlier, so only the part of the text before the number is
    // compared.
    EXPECT_THAT(names, ElementsAre(HasSubstr("Table (Entity "), HasSubstr("Leg (Entity "), HasSubstr("Lamp (Entity ")));
    EXPECT_EQ(EntityProxy::RegisteredProxyCount(), 3u);
}

TEST_F(EntityProxyTest, APreparedEntityIsTakenByTheNextProxyThatMakesOne) {
    const Entity prepared = Entity::CreateEmpty();
    // The mass of 7 differs from the body's 3 below, so the final value shows which of the two
    // won.
    prepared.Add(MassComponent(7));
    EntityProxy::InitializeNextProxyAs(prepared);
    EXPECT_EQ(EntityProxy::NextInitializeEntity(), prepared);

    SceneObject* ball = Inactive("Ball");
    ball->AddComponent<Engine::RigidBody>()->SetMass(3);
    auto* proxy = ball->AddComponent<EntityBehavior>();
    // The first read takes the prepared entity instead of making one and empties the slot, so a
    // later proxy cannot take the same entity.
    EXPECT_EQ(proxy->Entity(), prepared);
    EXPECT_TRUE(EntityProxy::NextInitializeEntity().IsNull());
    // The result tells whether the slot was already empty: true here, after a proxy took the
    // entity, and false further down, where one was still waiting. The slot is empty afterwards in
    // both cases.
    EXPECT_TRUE(EntityProxy::ClearNextInitializeEntity());
    // An existing mass stays; its original value is recorded.
    EXPECT_EQ(prepared.Get<MassComponent>().Mass, 7.0f);
    // The original is recorded from the mass that was kept, 7, and not from the body's 3.
    EXPECT_EQ(prepared.Get<Overrides::OriginalComponent<MassComponent>>().Value.Mass, 7.0f);

    // Nobody took this one.
    EntityProxy::InitializeNextProxyAs(Entity::CreateEmpty());
    EXPECT_FALSE(EntityProxy::ClearNextInitializeEntity());
    EXPECT_TRUE(EntityProxy::NextInitializeEntity().IsNull());

    // Nor this one, before the engine's state was released: the next run's first proxy makes its own.
    const Entity stale = Entity::CreateEmpty();
    // Left waiting on purpose: without the reset in Teardown, the crate's proxy below would pick
    // up this entity from the earlier run.
    EntityProxy::InitializeNextProxyAs(stale);
    Engine::EngineState::Teardown();
    EXPECT_TRUE(EntityProxy::NextInitializeEntity().IsNull());
    auto* fresh = Inactive("Crate")->AddComponent<EntityBehavior>();
    EXPECT_NE(fresh->Entity(), stale);
}

TEST_F(EntityProxyTest, ABodyGivesMassVelocityAndCentreOfMass) {
    SceneObject* ball = Inactive("Ball");
    // Away from the origin, so that the fall back to the transform at the end of the test cannot
    // be mistaken for a zero vector.
    ball->transform().SetPosition({0, 5, 0});
    Engine::RigidBody* body = ball->AddComponent<Engine::RigidBody>();
    body->SetMass(3);
    const Entity entity = ball->AddComponent<EntityBehavior>()->Entity();

    EXPECT_EQ(entity.Get<MassComponent>().Mass, 3.0f);
    // With no mass on the entity beforehand, both the current and the original mass are taken from
    // the body.
    EXPECT_EQ(entity.Get<Overrides::OriginalComponent<MassComponent>>().Value.Mass, 3.0f);
    EXPECT_TRUE(entity.GetValue<Verrin::Common::PhysicsBody>().Equals(Verrin::Common::PhysicsBody(body)));
    EXPECT_EQ(entity.GetCenterOfMass(), body->worldCenterOfMass());

    // The velocity is set after the entity was made, so the query has to look at the body rather
    // than at a copy taken at creation.
    body->SetVelocity({1, 0, 2});
    Vector3 velocity;
    ASSERT_TRUE(entity.TryGetVelocity(velocity));
    EXPECT_EQ(velocity, Vector3(1, 0, 2));

    // A body removed later leaves the last velocity, and the centre of mass follows the transform.
    Engine::Object::DestroyImmediate(body);
    ASSERT_TRUE(entity.TryGetVelocity(velocity));
    EXPECT_EQ(velocity, Vector3(1, 0, 2));
    EXPECT_EQ(entity.GetCenterOfMass(), Vector3(0, 5, 0));
}

TEST_F(EntityProxyTest, TheNameComesFromTheListOrElseFollowsTheSceneObject) {
    // One row per source of the name: the list given to the proxy, the name expected at first, and
    // the name expected once the object has been renamed.
    struct Case {
        std::vector<BoxedValue> components;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {{BoxedValue::Of(NameComponent("Cup"))}, "Cup", "Cup"},
        {{}, "Mug", "Renamed"},
        {{BoxedValue::Of(Tag{1})}, "Mug", "Renamed"},
    };
    // A NameComponent in the list fixes the name, so the first row stays "Cup" through the rename.
    // An empty list, or one that holds only a Tag, leaves the name tied to the object, so it goes
    // from "Mug" to "Renamed".
    for (const Case& c : cases) {
        SceneObject* object = Inactive("Mug");
        const Entity entity = object->AddComponent<EntityBehavior>(c.components)->Entity();
        EXPECT_EQ(entity.Get<NameComponent>().Name(), c.before);
        object->SetName("Renamed");
        EXPECT_EQ(entity.Get<NameComponent>().Name(), c.after);
        // The text is built from the current name, so it follows a rename in the same way.
        EXPECT_EQ(entity.ToString(), std::string(c.after) + " (Entity " + std::to_string(entity.ID) + ")");
    }
}

TEST_F(EntityProxyTest, ListElementsThatAreEmptyOrFailAreLoggedAndTheRestStillAdded) {
    Engine::LogCapture log;
    SceneObject* crate = Inactive("Crate");
    // An empty element, one whose type has no registry to add it, and a good one placed last, so
    // that Tag can only arrive if the loop carries on past both failures.
    auto* proxy = crate->AddComponent<EntityBehavior>(
        std::vector<BoxedValue>{BoxedValue(), BoxedValue::Of(Unreachable{4}), BoxedValue::Of(Tag{9})});
    const Entity entity = proxy->Entity();

    EXPECT_EQ(entity.Get<Tag>().value, 9);
    // The computed components are still added after the list has had failures.
    EXPECT_TRUE(entity.Has<RenderersComponent>());
    // The two failures are logged differently: the empty element as one error that names the
    // object, the unreachable type as one exception.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "EntityBehavior on 'Crate' has null component! It must be removed or replaced."));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "Failed to get component registry for"));

    Tag tag;
    // This look-up reads the proxy's list and not the entity, and it gets past the two bad
    // elements to find the Tag.
    EXPECT_TRUE(proxy->TryGetSerializedComponent(tag));
    EXPECT_EQ(tag.value, 9);
    // The entity does have a name, but it was computed from the object and was never in the list,
    // so the answer is false.
    EXPECT_FALSE(proxy->HasSerializedComponent<NameComponent>());
}

// A list set after something beside the proxy asked for its entity (a scene file sets fields after
// making every component) still reaches that entity; a list set before it is read as it is made.
TEST_F(EntityProxyTest, AListSetAfterTheEntityWasMadeReachesIt) {
    SceneObject* early = Inactive("Early");
    auto* proxy = early->AddComponent<EntityBehavior>();
    const Entity entity = proxy->Entity();
    // Guards the test itself: the Tag found below can then only have come from the list set
    // afterwards.
    ASSERT_FALSE(entity.Has<Tag>());
    // The entity already exists, so the new list has to be written to it at once. The listed name
    // also takes over from the object's own name, "Early".
    proxy->SetComponents({BoxedValue::Of(Tag{3}), BoxedValue::Of(NameComponent("Jar"))});
    EXPECT_EQ(entity.Get<Tag>().value, 3);
    EXPECT_EQ(entity.Get<NameComponent>().Name(), "Jar");
    EXPECT_EQ(proxy->Entity(), entity) << "the same entity, not a new one";
    proxy->SetComponents({BoxedValue::Of(Tag{5})});
    EXPECT_EQ(entity.Get<Tag>().value, 5) << "a later list replaces the values it holds";

    SceneObject* late = Inactive("Late");
    auto* unread = late->AddComponent<EntityBehavior>();
    // No entity exists yet, so the list is only kept; the first read of Entity() further down
    // applies it.
    unread->SetComponents({BoxedValue::Of(Tag{7})});
    EXPECT_TRUE(unread->GetEntityWithoutCreating().IsNull()) << "setting the list makes no entity";
    EXPECT_EQ(unread->Entity().Get<Tag>().value, 7);
}

TEST_F(EntityProxyTest, ComponentsFromTheListSuppressTheComputedOnes) {
    SceneObject* object = Inactive("Statue");
    // A cube of side 4 gives a computed scale of 4, far enough from the listed 9 to tell the two
    // apart.
    object->AddComponent<Engine::SkinnedMeshRenderer>()->SetLocalBounds(Engine::Bounds({0, 0, 0}, {4, 4, 4}));
    const Entity entity =
        object->AddComponent<EntityBehavior>(std::vector<BoxedValue>{BoxedValue::Of(ScaleComponent(9))})->Entity();
    EXPECT_EQ(entity.Get<ScaleComponent>().Scale, 9.0f);
    EXPECT_FALSE(entity.Get<ScaleComponent>().Scale == 4.0f);
    // Suppression works per component type: the list held only a scale, so the bounds are still
    // worked out from the renderer.
    EXPECT_EQ(entity.Get<BoundsComponent>().Bounds.size(), Vector3(4, 4, 4));
}

// The tree holds seven renderers and just two may be found. Left out are the line renderer, the
// disabled one, the one on the hidden child, and those on or below the nested proxy.
TEST_F(EntityProxyTest, TheRendererSearchStopsAtNestedEntitiesAndSkipsWhatIsNotShown) {
    SceneObject* root = Inactive("Root");
    auto* own = root->AddComponent<Engine::MeshRenderer>();
    root->AddComponent<Engine::LineRenderer>();
    root->AddComponent<Engine::MeshRenderer>()->SetEnabled(false);
    SceneObject* arm = SceneObject::Create("Arm", &root->transform());
    auto* skinned = arm->AddComponent<Engine::SkinnedMeshRenderer>();
    SceneObject* hidden = SceneObject::Create("Hidden", &root->transform());
    hidden->AddComponent<Engine::MeshRenderer>();
    // Root is inactive as well, yet its own renderer counts. What rules this one out is the
    // child's own active flag, not whether it is active in the whole hierarchy.
    hidden->SetActive(false);
    SceneObject* nested = SceneObject::Create("Nested", &arm->transform());
    // A proxy here marks the start of another entity, so the search must not take this object's
    // renderer or go down to BelowNested.
    nested->AddComponent<EntityBehavior>();
    nested->AddComponent<Engine::MeshRenderer>();
    SceneObject::Create("BelowNested", &nested->transform())->AddComponent<Engine::MeshRenderer>();

    const Entity entity = root->AddComponent<EntityBehavior>()->Entity();
    // The order is part of the check: the root's own renderer comes before the one found on its
    // child.
    EXPECT_THAT(RendererPointers(entity), ElementsAre(own, skinned));
}

TEST_F(EntityProxyTest, BoundsAndScaleComeFromTheRenderersAndTheCacheWaitsForAHierarchyChange) {
    SceneObject* root = Inactive("Root");
    // Centred on the origin with size (1, 2, 1), this box runs from -0.5 to 0.5 in x and z and
    // from -1 to 1 in y.
    root->AddComponent<Engine::SkinnedMeshRenderer>()->SetLocalBounds(Engine::Bounds({0, 0, 0}, {1, 2, 1}));
    SceneObject* far = SceneObject::Create("Far", &root->transform());
    // Moves the second, equal box to z from 1.5 to 2.5. Joined with the first, the whole runs from
    // -0.5 to 2.5 in z and is unchanged in x and y.
    far->transform().SetLocalPosition({0, 0, 2});
    far->AddComponent<Engine::SkinnedMeshRenderer>()->SetLocalBounds(Engine::Bounds({0, 0, 0}, {1, 2, 1}));
    const Entity entity = root->AddComponent<EntityBehavior>()->Entity();

    const Engine::Bounds bounds = entity.Get<BoundsComponent>().Bounds;
    EXPECT_EQ(bounds.min(), Vector3(-0.5f, -1, -0.5f));
    EXPECT_EQ(bounds.max(), Vector3(0.5f, 1, 2.5f));
    // The joined box measures (1, 2, 3), so the scale is not its longest side.
    EXPECT_FLOAT_EQ(entity.Get<ScaleComponent>().Scale, 2.0f);

    // The cached renderers stay until the entity hears that its hierarchy changed.
    SceneObject* extra = SceneObject::Create("Extra", &root->transform());
    auto* added = extra->AddComponent<Engine::MeshRenderer>();
    // Still two: adding the child changed the scene but sent the entity no event, so the earlier
    // search result is reused.
    EXPECT_EQ(RendererPointers(entity).size(), 2u);
    // The listener is registered while the behaviour is enabled.
    root->SetActive(true);
    // Raised by hand on this entity. It drops the cached search, and the next read finds the new
    // renderer, placed last.
    Events::EntityEvents::Invoke(Events::EntityTransformHierarchyChangedEvent{}, entity, Entity::Null);
    EXPECT_EQ(RendererPointers(entity).size(), 3u);
    EXPECT_EQ(RendererPointers(entity).back(), added);

    // A renderer destroyed since the search is passed over.
    Engine::Object::DestroyImmediate(far);
    // Only the far box reached z = 2.5, so without it the upper limit drops back to 0.5.
    EXPECT_EQ(entity.Get<BoundsComponent>().Bounds.max(), Vector3(0.5f, 1, 0.5f));
}

TEST_F(EntityProxyTest, DisablingTheObjectDisablesTheEntityAndEnablingBringsItBack) {
    SceneObject* lamp = SceneObject::Create("Lamp");
    // The object is active, so the entity exists as soon as the component has been added, with
    // neither a frame nor a read of Entity().
    const Entity entity = lamp->AddComponent<EntityBehavior>()->GetEntityWithoutCreating();
    ASSERT_FALSE(entity.IsNull());
    // Passing false leaves disabled entities out, so the list shows whether other code going
    // through the registry would still meet this one.
    auto enabledNamed = [] {
        std::vector<Entity> out;
        for (Entity e : EntityComponentsRegistry<NameComponent>::GetEntities(false)) out.push_back(e);
        return out;
    };
    EXPECT_TRUE(entity.IsEnabled());
    EXPECT_THAT(enabledNamed(), ElementsAre(entity));

    lamp->SetActive(false);
    EXPECT_FALSE(entity.IsEnabled());
    EXPECT_TRUE(enabledNamed().empty());
    // A frame passes while the lamp is off. The entity has to survive it, since the same one is
    // expected when the lamp comes back on.
    Step();

    lamp->SetActive(true);
    EXPECT_TRUE(entity.IsEnabled());
    EXPECT_THAT(enabledNamed(), ElementsAre(entity));
}

TEST_F(EntityProxyTest, GetEntityComponentFindsTheProxyBySearchKind) {
    SceneObject* parent = SceneObject::Create("Parent");
    const Entity parentEntity = parent->AddComponent<EntityBehavior>()->Entity();
    SceneObject* child = SceneObject::Create("Child", &parent->transform());
    // A plain component on an object with no proxy of its own. Only the search through the parents
    // can succeed from here.
    auto* script = child->AddComponent<Engine::SceneComponent>();
    SceneObject* holder = SceneObject::Create("Holder");
    auto* holderScript = holder->AddComponent<Engine::SceneComponent>();
    SceneObject* inner = SceneObject::Create("Inner", &holder->transform());
    // Inner is switched off to show that the search through the children also finds proxies on
    // inactive objects.
    inner->SetActive(false);
    const Entity innerEntity = inner->AddComponent<EntityBehavior>()->Entity();

    EXPECT_EQ(EntityProxy::GetEntityComponent(*script, GetComponentType::InParents), parentEntity);
    EXPECT_EQ(EntityProxy::GetEntityComponent(*parent->GetComponent<EntityBehavior>(), GetComponentType::Self),
              parentEntity);
    EXPECT_EQ(EntityProxy::GetEntityComponent(*holderScript, GetComponentType::InChildren), innerEntity);

    // A search that finds no proxy throws instead of returning a null entity, so callers need not
    // test the result but must expect the exception.
    EXPECT_THROW(EntityProxy::GetEntityComponent(*script, GetComponentType::Self), Engine::NullReferenceException);
    EXPECT_THROW(EntityProxy::GetEntityComponent(*script, GetComponentType::InChildren),
                 Engine::NullReferenceException);
    try {
        // The cast makes a value that is none of the kinds used above. It must be refused by
        // naming the parameter, not treated as a search that found nothing.
        EntityProxy::GetEntityComponent(*script, static_cast<GetComponentType>(3));
        ADD_FAILURE() << "no error for an unknown search kind";
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "getComponentType");
    }

    // Wired entity fields go through the same look-up.
    EXPECT_EQ(SceneObject::Create("Grandchild", &child->transform())->AddComponent<EntityUser>()->entity, parentEntity);
}

TEST_F(EntityProxyTest, AReferenceStandsForTheReferencedProxysEntity) {
    SceneObject* body = SceneObject::Create("Body");
    auto* proxy = body->AddComponent<EntityBehavior>(std::vector<BoxedValue>{BoxedValue::Of(Tag{5})});
    SceneObject* handle = SceneObject::Create("Handle");
    auto* reference = EntityProxyReference::Create(*handle, proxy);
    SceneObject* grip = SceneObject::Create("Grip", &handle->transform());
    auto* gripScript = grip->AddComponent<Engine::SceneComponent>();

    EntityProxy* found = nullptr;
    ASSERT_TRUE(EntityProxy::TryGetEntity(handle->transform(), found));
    // The look-up returns the reference itself, not the proxy it points to. The step to the real
    // entity is made by ToEntity.
    EXPECT_EQ(found, reference);
    EXPECT_EQ(EntityProxy::ToEntity(found), proxy->Entity());
    // Grip lies under the object with the reference, so the parent search passes through the
    // reference and ends at Body's entity.
    EXPECT_EQ(EntityProxy::GetEntityComponent(*gripScript, GetComponentType::InParents), proxy->Entity());
    EXPECT_EQ(reference->GetEntityWithoutCreating(), proxy->Entity());
    Tag tag;
    // The reference has no list of its own here; the Tag comes from the list of the proxy it
    // points to.
    EXPECT_TRUE(reference->TryGetSerializedComponent(tag));
    EXPECT_EQ(tag.value, 5);

    const Entity assigned = Entity::CreateEmpty();
    // The assignment goes through to the referenced proxy, so both give the new entity afterwards.
    reference->SetEntity(assigned);
    EXPECT_EQ(proxy->GetEntityWithoutCreating(), assigned);

    Engine::Object::DestroyImmediate(body);
    // Once its proxy is gone the reference throws; it does not make an entity of its own to stand
    // in.
    EXPECT_THROW(reference->Entity(), Engine::NullReferenceException);
}

TEST_F(EntityProxyTest, TheWorldProxyFillsTheWorldAndStaysOutOfTheMap) {
    // Put on the world before the proxy exists, to clash with the Tag{2} in the list below.
    Entity::World.Add(Tag{1});
    SceneObject* world = SceneObject::Create("WorldObject");
    auto* proxy = world->AddComponent<WorldEntityBehavior>(
        std::vector<BoxedValue>{BoxedValue::Of(Tag{2}), BoxedValue(), BoxedValue::Of(ScaleComponent(3))});

    // What the world already holds wins over the list, so the Tag stays 1. The empty element is
    // passed over, since the scale listed after it still arrives.
    EXPECT_EQ(Entity::World.Get<Tag>().value, 1);
    EXPECT_EQ(Entity::World.Get<ScaleComponent>().Scale, 3.0f);
    EXPECT_EQ(Entity::World.Get<NameComponent>().Name(), "World");
    EXPECT_EQ(proxy->Entity(), Entity::World);
    // Assigning another entity has no effect, because this proxy always stands for the world.
    proxy->SetEntity(Entity::CreateEmpty());
    EXPECT_EQ(proxy->GetEntityWithoutCreating(), Entity::World);
    EntityProxy* found = nullptr;
    // The transform look-up does not find it, so objects cannot reach the world by way of a parent
    // transform. Asking through the component itself, as below, still works.
    EXPECT_FALSE(EntityProxy::TryGetEntity(world->transform(), found));
    EXPECT_EQ(EntityProxy::GetEntityComponent(*proxy, GetComponentType::Self), Entity::World);
}

TEST_F(EntityProxyTest, ClonedProxiesKeepTheirListAndMakeTheirOwnEntities) {
    Engine::ObjectTemplate* crate = Engine::ObjectTemplate::Create("Crate");
    crate->root().AddComponent<EntityBehavior>(std::vector<BoxedValue>{BoxedValue::Of(Tag{3})});
    SceneObject* lid = SceneObject::Create("Lid", &crate->root().transform());
    // The reference points at a proxy inside the same template, so cloning has to redirect it to
    // the matching proxy in the copy.
    EntityProxyReference::Create(*lid, crate->root().GetComponent<EntityBehavior>());

    SceneObject* a = Engine::Instantiate(*crate, nullptr, false);
    SceneObject* b = Engine::Instantiate(*crate, nullptr, false);
    // No frame is run in between: the clones have their entities as soon as Instantiate returns.
    const Entity ea = a->GetComponent<EntityBehavior>()->GetEntityWithoutCreating();
    const Entity eb = b->GetComponent<EntityBehavior>()->GetEntityWithoutCreating();
    ASSERT_FALSE(ea.IsNull());
    EXPECT_NE(ea, eb);
    EXPECT_EQ(ea.Get<Tag>().value, 3);
    EXPECT_EQ(eb.Get<Tag>().value, 3);
    // The lid's reference points into its own clone.
    EntityProxy* lidProxy = nullptr;
    ASSERT_TRUE(EntityProxy::TryGetEntity(a->GetChild(0).transform(), lidProxy));
    // Comparing with the first clone's entity rules out both the template's proxy and the second
    // clone's.
    EXPECT_EQ(EntityProxy::ToEntity(lidProxy), ea);
}

// The entity is made by hand, so the view needs no proxy or scene object. Its text has the same
// form as the entity's own.
TEST_F(EntityProxyTest, DebuggerViewShowsIdAndText) {
    const Entity entity = Entity::CreateEmpty();
    entity.Add(NameComponent("Door"));
    const EntityDebuggerProxy view(entity);
    EXPECT_EQ(view.ID(), entity.ID);
    EXPECT_EQ(view.ToString(), "Door (Entity " + std::to_string(entity.ID) + ")");
    EXPECT_TRUE(view.Components().empty());
}

TEST_F(EntityProxyTest, TheMonitorWarnsAboutCrowdedFramesAfterTheFirst) {
    Engine::LogCapture log;
    EntityPerformanceMonitor::OnInitialize();
    Verrin::Common::CustomPhysicsUpdate::OnInitialize();
    auto report = [](int count) {
        // The same type is reported again and again, yet each report counts, so 15 calls amount to
        // 15 initializations in the warning.
        for (int i = 0; i < count; ++i) EntityPerformanceMonitor::OnEntityComponentInitialized<ValueComponent<Tag>>();
    };

    report(20);
    Step(); // the first frame never warns
    // One below the limit. It also shows that the counts do not add up across frames, since 20 +
    // 14 would be well past it.
    report(14);
    Step();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    // Exactly 15 is enough to warn, so the limit itself is included.
    report(15);
    Step();
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    const std::string message = log.Entries().back().message;
    EXPECT_THAT(message, HasSubstr("<b>Performance Warning</b>: 15 entity component and event types were initialized "
                                   "this frame. This likely caused a performance spike, consider pre-warming them."));
    // The types follow the opening text on lines of their own, written with their friendly names.
    EXPECT_THAT(message,
                HasSubstr("\n" + EntityPerformanceMonitor::GetFriendlyName(Engine::TypeId::Of<ValueComponent<Tag>>())));
    // The list is emptied once the frame has been checked, so the next frame starts from zero.
    EXPECT_TRUE(EntityPerformanceMonitor::InitializationsThisFrame().empty());
    EXPECT_THAT(EntityPerformanceMonitor::GetFriendlyName(Engine::TypeId::Of<ValueComponent<Tag>>()), HasSubstr("<"));

    // After the engine's state is released the next frame is a first frame again.
    report(3);
    Engine::EngineState::Teardown();
    EXPECT_TRUE(EntityPerformanceMonitor::InitializationsThisFrame().empty());
    // Both are started again after the teardown, in the same order as at the top of the test.
    EntityPerformanceMonitor::OnInitialize();
    Verrin::Common::CustomPhysicsUpdate::OnInitialize();
    report(20);
    Step();
    // The total stays at one because the 20 reports fell in a first frame. The log capture
    // outlives the teardown, so the next warning brings it to two.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    report(15);
    Step();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

TEST_F(EntityProxyTest, LoadTimeHooksAreRegisteredByTheExplicitCall) {
    RegisterLoadTimeHooks();
    // Contains allows other hooks in the same phase, so adding one does not break the test. The
    // phases differ: the monitor starts at subsystem registration, the proxies after the scene has
    // loaded.
    EXPECT_THAT(Engine::RuntimeInitialize::RegisteredNames(Engine::LoadType::SubsystemRegistration),
                ::testing::Contains("EntityPerformanceMonitor.OnInitialize"));
    EXPECT_THAT(Engine::RuntimeInitialize::RegisteredNames(Engine::LoadType::AfterSceneLoad),
                ::testing::Contains("EntityProxy.OnInitialize"));
}

} // namespace EntityProxyTests
