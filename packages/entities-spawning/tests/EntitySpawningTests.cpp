/*
 * Drives whole spawns through the public chain and checks the scene object, the entity and the
 * callbacks that result. The fixture rebuilds the engine state for each case, loads a scene and
 * gives it an injection context, because instantiating fails without one. Crate builds the
 * template most cases spawn, InstanceOf goes from an entity to its copy, and Probe writes
 * callbacks to a shared list that TakeCalls empties. The copy's name tells which path made it:
 * "Crate(Clone)" outside the pool, "Crate(0)", "Crate(1)" and so on from the pool. Destruction
 * shows only after Step, so cases step before they check handles.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities-spawning/EntityPrefab.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/PrefabPool.h"
#include "packages/scene/SceneContextRegistry.h"

namespace EntitySpawningTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using namespace Verrin::Entities::Events;
using namespace Verrin::Entities::Spawning;
using Engine::Handle;
using Engine::ObjectTemplate;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using SpawnedPrefabComponent = EntityPrefabSpawner::SpawnedPrefabComponent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One list shared by all probes and the tests, since the probes are created by the engine and
// cannot be handed a reference. SetUp and TearDown both clear it, so nothing carries over between
// cases.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records its wake-ups and spawn callbacks, and what it can read of its entity when spawned.
class Probe : public Verrin::Common::WiredComponent<Probe>, public Verrin::Common::ISpawnable {
public:
    // Fills entity from the proxy on this object or on one above it. The probe on "Lid" has no
    // proxy beside it and so gets the entity of the crate's root.
    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentInParentsAttribute(&Probe::entity));
    }
    Entity entity;
    void OnEnable() override { Calls().push_back(sceneObject().name() + ".OnEnable"); }
    // The suffix proves that the spawn components can already be read in the callback: a velocity
    // of 7,0,0 gives " v=7", and an entity without the component gives no suffix. Only x is
    // recorded, cut to an integer.
    void OnSpawned(bool firstSpawn) override {
        SpawnVelocityComponent velocity;
        const bool hasVelocity = entity.TryGet(velocity);
        Calls().push_back(sceneObject().name() + ".OnSpawned(" + (firstSpawn ? "true" : "false") + ")" +
                          (hasVelocity ? " v=" + std::to_string(static_cast<int>(velocity.Velocity.x)) : ""));
    }
};

// Gives each case a fresh engine with one loaded scene and the listeners a spawn needs. Tests that
// need a scene without an injection context clear the registry themselves.
class SpawningTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        // Time moves only when a test calls Step, so results do not depend on how fast the machine
        // runs.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::ComponentTypes::Register<Probe>();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        // The fixture calls these initializers directly instead of going through the load-time
        // hooks, so a spawn works here without RuntimeInitialize having run.
        EntityDestroyComponentAdder::OnInitialize();
        ParentEntityComponent::OnInitialize();
        EntityPrefabSpawner::OnInitialize();
        Calls().clear();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        // A failed load is fatal: SetUp returns at once and the test body is skipped, though
        // TearDown still runs. AddSceneContext must come after this line because it dereferences
        // the active scene.
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
        AddSceneContext();
    }
    // The pools and contexts are cleared before the engine reset. That reset destroys the entities
    // still alive, so a listener that refers to a test's locals must be gone by then if it can
    // hear their destruction.
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Calls().clear();
    }

    // Registers an injection context without a parent for the active scene. The fixture keeps its
    // own shared pointer, so the context lives as long as the test, whatever the registry does
    // with its copy.
    void AddSceneContext() {
        _context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), _context);
    }

    // A template "Crate" with a proxy (poolable when asked) and a probe on its root and on a child.
    static ObjectTemplate* Crate(bool poolable = false, bool active = true) {
        ObjectTemplate* crate = ObjectTemplate::Create("Crate");
        // The proxy's data is boxed because it can hold components of different types.
        // PoolableComponent in it is what sends the template through its pool; with an empty list
        // the copies are plain clones.
        std::vector<BoxedValue> data;
        if (poolable) data.push_back(BoxedValue::Of(PoolableComponent{}));
        crate->root().AddComponent<EntityBehavior>(std::move(data));
        crate->root().AddComponent<Probe>();
        // The child shows that callbacks reach the whole hierarchy, root first, and not just the
        // object with the proxy.
        SceneObject::Create("Lid", &crate->root().transform())->AddComponent<Probe>();
        crate->root().SetActive(active);
        return crate;
    }

    // Meant for entities that have been spawned; the failure cases ask Has instead. After a second
    // spawn of the same entity it answers the newer copy.
    static SceneObject* InstanceOf(Entity entity) { return entity.Get<SpawnedPrefabComponent>().Instance.Get(); }
    static void Step() { Engine::FrameLoop::Step(0.02f); }
    // The swap leaves the shared list empty, so each check sees only the callbacks since the
    // previous take.
    static std::vector<std::string> TakeCalls() {
        std::vector<std::string> out;
        out.swap(Calls());
        return out;
    }

private:
    std::shared_ptr<Engine::DI::SceneContext> _context;
};

} // namespace

// SpawnedBy spawns inside the call, so everything below is checked without a Step. A change that
// put the work off to the next frame would fail here.
TEST_F(SpawningTest, SpawnedByMakesTheSceneObjectPlacedAndBoundBeforeItReturns) {
    ObjectTemplate* crate = Crate();
    const Entity source = Entity::CreateEmpty();
    const Entity made = PrefabComponentExtensions::AsNewEntity(crate)
                            .WithPosition({1, 2, 3})
                            .WithRotation(Quaternion::Euler(0, 90, 0))
                            .WithLocalScale(2.0f)
                            .WithVelocity({7, 0, 0})
                            .SpawnedBy(source);

    SceneObject* instance = InstanceOf(made);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name(), "Crate(Clone)");
    EXPECT_TRUE(instance->activeInHierarchy());
    EXPECT_EQ(instance->transform().parent(), nullptr);
    EXPECT_EQ(instance->scene(), Engine::SceneManager::GetActiveScene());
    EXPECT_EQ(instance->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(instance->transform().rotation(), Quaternion::Euler(0, 90, 0));
    // The single float becomes the same factor on all three axes: 2 gives 2,2,2.
    EXPECT_EQ(instance->transform().localScale(), Vector3(2, 2, 2));

    // The binding is checked from both ends: the proxy on the copy names the entity, and the
    // entity holds a handle to the copy.
    EXPECT_EQ(instance->GetComponent<EntityBehavior>()->Entity(), made);
    EXPECT_EQ(made.GetValue<Handle<SceneObject>>().Get(), instance);
    EXPECT_EQ(made.GetSpawnedBy(), source);
    // The entity waiting for the next proxy must be used up by this spawn. One left here could be
    // taken by an unrelated proxy that initializes later.
    EXPECT_EQ(EntityProxy::NextInitializeEntity(), Entity::Null);
    // Nothing woke before it was placed and switched on; the spawn callbacks see the velocity.
    EXPECT_THAT(TakeCalls(), ElementsAre("Crate(Clone).OnEnable", "Lid.OnEnable", "Crate(Clone).OnSpawned(false) v=7",
                                         "Lid.OnSpawned(false) v=7"));

    // The hidden holder of active templates' copies.
    Engine::Transform& holder = EntityPrefabSpawner::GetOrCreateInactivePrefabParent();
    EXPECT_EQ(holder.sceneObject().name(), "_PrefabParent");
    EXPECT_FALSE(holder.sceneObject().activeSelf());
    // Repeated calls must give the same holder, not a new hidden object for each spawn.
    EXPECT_EQ(&EntityPrefabSpawner::GetOrCreateInactivePrefabParent(), &holder);
}

// Runs one template through several chains and compares the local values of each copy. Template
// and shelf have placements that differ from the defaults and from each other, so a value taken
// from the wrong place shows up.
TEST_F(SpawningTest, PlacementFollowsTheSpawnComponents) {
    ObjectTemplate* crate = Crate();
    crate->root().transform().SetLocalPosition({5, 6, 7});
    crate->root().transform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
    crate->root().transform().SetLocalScale({3, 3, 3});
    SceneObject* shelf = SceneObject::Create("Shelf");
    shelf->transform().SetPosition({10, 0, 0});
    // A quarter turn about y points the shelf's local x along world -z. Local 1,0,0 is doubled to
    // a length of 2 and so lands 2 below the shelf's z of 0, at 10,0,-2.
    shelf->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The factor makes a kept world scale visible: the template's 3 under a parent of 2 becomes 3
    // / 2 = 1.5 locally, while a scale copied as a local value stays 3.
    shelf->transform().SetLocalScale({2, 2, 2});
    Engine::Transform* parent = &shelf->transform();

    struct Expect {
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
    };
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture; the parent is
        // passed in as an argument for that reason.
        PrefabEntityContext (*describe)(PrefabEntityContext, Engine::Transform*);
        Expect expected;
    };
    const Quaternion q45 = Quaternion::Euler(0, 45, 0);
    const Quaternion q30 = Quaternion::Euler(30, 0, 0);
    const Case cases[] = {
        // Nothing asked: local zero and identity under the parent; the world scale of the copy is kept.
        {"nothing", [](PrefabEntityContext c, Engine::Transform* p) { return c.WithParent(p); },
         {Vector3::zero(), Quaternion::identity(), Vector3(1.5f, 1.5f, 1.5f)}},
        {"local pose", [](PrefabEntityContext c, Engine::Transform* p) {
             return c.WithParent(p).WithLocalPosition({1, 0, 0}).WithLocalRotation(Quaternion::Euler(30, 0, 0)).WithLocalScale({1, 2, 3});
         },
         {Vector3(1, 0, 0), q30, Vector3(1, 2, 3)}},
        // World position 10,0,-2 is local 1,0,0 under the turned, doubled shelf.
        {"world position", [](PrefabEntityContext c, Engine::Transform* p) { return c.WithParent(p).WithPosition({10, 0, -2}); },
         {Vector3(1, 0, 0), Quaternion::identity(), Vector3(1.5f, 1.5f, 1.5f)}},
        {"keep local", [](PrefabEntityContext c, Engine::Transform* p) { return c.WithParent(p).KeepPrefabLocalTransform(); },
         {Vector3(5, 6, 7), q45, Vector3(3, 3, 3)}},
        // The spawn position wins; rotation and scale come from the template.
        {"keep world with position", [](PrefabEntityContext c, Engine::Transform*) {
             // No parent is set, so the copy sits at the root, where local and world values are
             // the same and can be compared with the same fields as the other rows.
             return c.KeepPrefabWorldTransform().WithPosition({0, 1, 0});
         },
         {Vector3(0, 1, 0), q45, Vector3(3, 3, 3)}},
    };
    for (const Case& c : cases) {
        // Each row gets its own entity, so components set by one chain cannot leak into the next.
        const Entity made = c.describe(PrefabComponentExtensions::AsNewEntity(crate), parent).SpawnedBy(Entity::Null);
        SceneObject* instance = InstanceOf(made);
        ASSERT_NE(instance, nullptr) << c.name;
        EXPECT_EQ(instance->transform().localPosition(), c.expected.localPosition) << c.name;
        EXPECT_EQ(instance->transform().localRotation(), c.expected.localRotation) << c.name;
        EXPECT_EQ(instance->transform().localScale(), c.expected.localScale) << c.name;
    }
    // Without a parent the copy lands at the world origin.
    const Entity loose = PrefabComponentExtensions::AsNewEntity(crate).SpawnedBy(Entity::Null);
    // The template itself sits at 5,6,7 and is turned by 45 degrees. Its own position and rotation
    // count only after one of the Keep steps.
    EXPECT_EQ(InstanceOf(loose)->transform().position(), Vector3::zero());
    EXPECT_EQ(InstanceOf(loose)->transform().rotation(), Quaternion::identity());
}

// Covers three ways to raise the event: the chain with a null source, the bare event without a
// source, and the bare event with one. A recorded null and a missing component are different
// results.
TEST_F(SpawningTest, TheSourceIsRecordedBySpawnedByAndByTheSpawnerOnlyWhenThereIsOne) {
    ObjectTemplate* crate = Crate();
    const Entity viaChain = PrefabComponentExtensions::AsNewEntity(crate).SpawnedBy(Entity::Null);
    SpawnedByComponent spawnedBy;
    EXPECT_TRUE(viaChain.TryGet(spawnedBy));
    EXPECT_EQ(spawnedBy.Entity, Entity::Null);

    const PrefabEntityContext context = PrefabComponentExtensions::AsNewEntity(crate);
    // Without SpawnedBy in the chain nothing writes the component beforehand, so its absence
    // afterwards shows that the spawner does not record a null source.
    context.SpawnEvent().InvokeImmediately();
    EXPECT_NE(InstanceOf(context.Entity()), nullptr);
    EXPECT_FALSE(context.Entity().Has<SpawnedByComponent>());

    const Entity source = Entity::CreateEmpty();
    const PrefabEntityContext sourced = EntityPrefabExtensions::AsNewEntity(EntityPrefab(crate));
    // Here the source travels only in the event, so the recorded value must come from the spawner.
    EntitySpawnedEventExtensions::SpawnEvent(sourced.Entity()).From(source).InvokeImmediately();
    EXPECT_EQ(sourced.Entity().GetSpawnedBy(), source);
}

// Fixes the spawner's place in the dispatch. A listener that prepares the entity must run before
// it, and one that needs the scene object must run after it.
TEST_F(SpawningTest, ListenersAroundTheSpawnerSeeTheEntityBeforeAndAfterItsSceneObjectExists) {
    ObjectTemplate* crate = Crate();
    std::vector<std::string> seen;
    auto probe = [&seen](const char* name) {
        return Engine::Delegate<void(EntitySpawnedEvent&, Entity)>::FromLambda(name, [&seen, name](EntitySpawnedEvent&, Entity target) {
            // The instance component marks the moment: absent means the entity is only described
            // so far, present means its copy exists.
            seen.push_back(std::string(name) + (target.Has<SpawnedPrefabComponent>() ? " spawned" : " described"));
        });
    };
    EntityEvents::SubscribeToBefore<EntitySpawnedEvent>(probe("before"));
    // The orders -11 and -9 enclose the spawner: the first still sees a described entity, the
    // second a spawned one. Moving the spawner's order out of that gap breaks listeners that rely
    // on either side.
    EntityEvents::Implement<EntitySpawnedEvent>(probe("during-11"), -11);
    EntityEvents::Implement<EntitySpawnedEvent>(probe("during-9"), -9);
    EntityEvents::SubscribeTo<EntitySpawnedEvent>(probe("after"));
    PrefabComponentExtensions::AsNewEntity(crate).SpawnedBy(Entity::Null);
    EXPECT_THAT(seen, ElementsAre("before described", "during-11 described", "during-9 spawned", "after spawned"));
}

// An inactive template must yield a placed and bound copy that is still switched off. Switching it
// on for a moment during the spawn would show up as an OnEnable in the list.
TEST_F(SpawningTest, AnInactiveTemplateIsCopiedAtTheRootAndStaysInactiveWithoutCallbacks) {
    ObjectTemplate* crate = Crate(false, /*active*/ false);
    const Entity made = PrefabComponentExtensions::AsNewEntity(crate).WithPosition({1, 0, 0}).SpawnedBy(Entity::Null);
    SceneObject* instance = InstanceOf(made);
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(instance->transform().parent(), nullptr);
    EXPECT_EQ(instance->transform().position(), Vector3(1, 0, 0));
    // Asks for the entity without creating one, so a proxy that was never bound cannot hide behind
    // a new entity made by the question itself.
    EXPECT_EQ(instance->GetComponent<EntityBehavior>()->GetEntityWithoutCreating(), made);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

// Follows one pooled copy through spawn, destruction and reuse. The copy must outlive its entity
// and return bound to a different one.
TEST_F(SpawningTest, DestroyingAPooledEntityReturnsItsSceneObjectToThePoolAfterTheDispatch) {
    ObjectTemplate* crate = Crate(/*poolable*/ true);
    const Entity first = PrefabComponentExtensions::AsNewEntity(crate).SpawnedBy(Entity::Null);
    // A handle rather than a pointer, because the test must be able to ask later whether the
    // object still exists.
    const Handle<SceneObject> instance(InstanceOf(first));
    EXPECT_EQ(instance->name(), "Crate(0)");
    // Drops the callbacks of the first spawn, so the check at the end covers the reuse alone.
    TakeCalls();

    // Destroyed inside another event's dispatch: the copy stays until the outermost dispatch ends.
    struct Ping {};
    bool activeDuringDispatch = false;
    bool silenced = false;
    // Checks that the entity already carries the silencing component when listeners subscribed in
    // this way hear of its destruction. The delegate is kept in a local because the same one is
    // needed to unsubscribe.
    const auto onDestroyed = Engine::Delegate<void(EntityDestroyedEvent&, Entity)>::FromLambda(
        &silenced, [&silenced](EntityDestroyedEvent&, Entity target) { silenced = target.Has<DontPlayConceptEffectsComponent>(); });
    const auto onPing = Engine::Delegate<void()>::FromLambda(&activeDuringDispatch, [&] {
        first.Destroy();
        // Tests the handle before using it, so a copy destroyed too early fails the expectation
        // below instead of crashing here.
        activeDuringDispatch = instance && instance->activeSelf();
    });
    EntityEvents::SubscribeTo<EntityDestroyedEvent>(onDestroyed);
    EntityEvents::SubscribeTo<Ping>(onPing);
    EntityEvents::Invoke(Ping{}, Entity::Null, Entity::Null);
    EXPECT_TRUE(activeDuringDispatch);
    EXPECT_TRUE(silenced);
    ASSERT_TRUE(instance);
    // Holds straight after Invoke and before any Step: the return to the pool waits for the
    // outermost dispatch, not for the next frame.
    EXPECT_FALSE(instance->activeSelf());
    // This is the pool's own holder, reached through PrefabPool and not through the spawner's
    // function of the same name.
    EXPECT_EQ(instance->transform().parent(), &Verrin::Scene::PrefabPool::GetOrCreateInactivePrefabParent().transform());
    EXPECT_TRUE(first.IsDestroyed());
    // A frame gives a pending destruction the chance to happen, so a handle that is still valid
    // afterwards shows the copy was kept.
    Step();
    ASSERT_TRUE(instance);  // pooled, not destroyed

    // The next spawn takes it again, with a new entity.
    const Entity second = PrefabComponentExtensions::AsNewEntity(crate).WithPosition({0, 4, 0}).SpawnedBy(Entity::Null);
    // The same object as before, now placed at 0,4,0: a reused copy takes the placement of the new
    // spawn and keeps nothing of the old one.
    EXPECT_EQ(InstanceOf(second), instance.Get());
    EXPECT_EQ(instance->GetComponent<EntityBehavior>()->Entity(), second);
    EXPECT_TRUE(instance->activeInHierarchy());
    EXPECT_EQ(instance->transform().position(), Vector3(0, 4, 0));
    EXPECT_THAT(TakeCalls(), ElementsAre("Crate(0).OnEnable", "Lid.OnEnable", "Crate(0).OnSpawned(false)", "Lid.OnSpawned(false)"));
    // The listeners hold this case's locals; the reset after it destroys the entities left.
    EntityEvents::UnsubscribeFrom<EntityDestroyedEvent>(onDestroyed);
    EntityEvents::UnsubscribeFrom<Ping>(onPing);
}

// The component on the entity overrides the template's pool setting, but only while it is enabled.
TEST_F(SpawningTest, SpawnWithoutPoolComponentKeepsAPoolableTemplateOutOfItsPoolWhileEnabled) {
    ObjectTemplate* crate = Crate(/*poolable*/ true);
    const Entity unpooled = PrefabComponentExtensions::AsNewEntity(crate).With(SpawnWithoutPoolComponent{}).SpawnedBy(Entity::Null);
    EXPECT_EQ(InstanceOf(unpooled)->name(), "Crate(Clone)");

    const PrefabEntityContext context = PrefabComponentExtensions::AsNewEntity(crate).With(SpawnWithoutPoolComponent{});
    // The component is still on the entity, only disabled. The name "Crate(0)" shows that the
    // spawner then treats it as absent.
    context.Entity().SetEnabled<SpawnWithoutPoolComponent>(false);
    EXPECT_EQ(InstanceOf(context.SpawnedBy(Entity::Null))->name(), "Crate(0)");

    // Destroyed, a copy no pool holds is destroyed by the pool manager.
    const Handle<SceneObject> instance(InstanceOf(unpooled));
    unpooled.Destroy();
    // Destroying the entity does not remove the copy at once; it goes during the next frame, so
    // the handle must hold here and be empty after Step.
    ASSERT_TRUE(instance);
    Step();
    EXPECT_FALSE(instance);
}

// The reverse order of destruction: the scene object goes first and takes its entity with it.
TEST_F(SpawningTest, AnEntityWhoseSceneObjectGoesFirstIsLeftToTheUsualDestruction) {
    ObjectTemplate* crate = Crate(/*poolable*/ true);
    const Entity made = PrefabComponentExtensions::AsNewEntity(crate).SpawnedBy(Entity::Null);
    const Handle<SceneObject> instance(InstanceOf(made));
    Engine::Object::Destroy(instance.Get());
    Step();
    EXPECT_FALSE(instance);
    EXPECT_TRUE(made.IsDestroyed());
    // The pool did not take the destroyed copy back: the next spawn makes a new one.
    const Entity next = PrefabComponentExtensions::AsNewEntity(crate).SpawnedBy(Entity::Null);
    // Number 1 rather than 0 shows that this is a new copy and that the pool's numbering goes on
    // after a copy is lost.
    EXPECT_EQ(InstanceOf(next)->name(), "Crate(1)");
}

// Raising the event again does not replace the first copy. It stays active in the scene, while the
// entity's instance component and the new proxy refer to the second.
TEST_F(SpawningTest, ASecondSpawnEventMakesASecondCopy) {
    ObjectTemplate* crate = Crate();
    const PrefabEntityContext context = PrefabComponentExtensions::AsNewEntity(crate);
    const Entity made = context.SpawnedBy(Entity::Null);
    SceneObject* firstCopy = InstanceOf(made);
    context.SpawnEvent().InvokeImmediately();
    SceneObject* secondCopy = InstanceOf(made);
    ASSERT_NE(secondCopy, nullptr);
    EXPECT_NE(secondCopy, firstCopy);
    EXPECT_TRUE(firstCopy->activeInHierarchy());
    EXPECT_EQ(secondCopy->GetComponent<EntityBehavior>()->Entity(), made);
}

// SpawnedBy returns the entity even when spawning fails, so the missing instance component is how
// a caller can tell. A template without a proxy logs an error, while the other two cases end as
// logged exceptions.
TEST_F(SpawningTest, FailuresAreLoggedAndLeaveTheEntityUnspawned) {
    Engine::LogCapture log;
    // No proxy anywhere on the template.
    ObjectTemplate* bare = ObjectTemplate::Create("Bare");
    const Entity noProxy = PrefabComponentExtensions::AsNewEntity(bare).WithPosition({1, 1, 1}).SpawnedBy(Entity::Null);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Attempted to spawn a prefab ('Bare') as an entity, but there is no EntityBehavior on it or any of its children."));
    EXPECT_FALSE(noProxy.Has<SpawnedPrefabComponent>());
    // The description set by the chain is still there after the failure.
    EXPECT_TRUE(noProxy.Has<SpawnPositionComponent>());

    // An empty template: the listener's error is logged by the dispatch.
    log.Clear();
    const Entity empty = PrefabComponentExtensions::AsNewEntity(Verrin::Common::Prefab::Null).SpawnedBy(Entity::Null);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_FALSE(empty.Has<SpawnedPrefabComponent>());

    // Instantiating fails without an injection context; the prepared entity is not left behind.
    log.Clear();
    // Undoes what AddSceneContext did in SetUp, so the active scene has no context when the copy
    // is to be made.
    Verrin::Scene::SceneContextRegistry::Clear();
    Verrin::Scene::PoolManager::ClearCache();
    const Entity stranded = PrefabComponentExtensions::AsNewEntity(Crate()).SpawnedBy(Entity::Null);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_FALSE(stranded.Has<SpawnedPrefabComponent>());
    // The failure comes after the entity was set aside for the new proxy. It must be cleared on
    // this path too, or the next proxy to initialize would take it.
    EXPECT_EQ(EntityProxy::NextInitializeEntity(), Entity::Null);
}

// An inactive poolable template is handed to the pool with the pool's hidden holder as parent: a
// reused copy is switched on there, where nothing of it wakes, rather than at the scene root.
TEST_F(SpawningTest, AnInactivePoolableTemplateWaitsUnderThePoolsHolderAndNeverWakes) {
    // The second argument switches off the root alone; the child's own flag stays on, so the child
    // would wake if any step enabled the root in an active place.
    ObjectTemplate* crate = Crate(/*poolable*/ true, /*active*/ false);
    const Entity first = PrefabComponentExtensions::AsNewEntity(crate).WithPosition({2, 0, 0}).SpawnedBy(Entity::Null);
    const Handle<SceneObject> instance(InstanceOf(first));
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->name(), "Crate(0)");
    // The copy leaves the holder once it is spawned: its parent is null although it is still
    // inactive.
    EXPECT_EQ(instance->transform().parent(), nullptr);
    EXPECT_EQ(instance->transform().position(), Vector3(2, 0, 0));
    EXPECT_FALSE(instance->activeSelf());

    first.Destroy();
    Step();
    const Entity second = PrefabComponentExtensions::AsNewEntity(crate).WithPosition({3, 0, 0}).SpawnedBy(Entity::Null);
    // The checks repeat for a reused copy because it takes another route than a fresh one;
    // position and entity must both be the new ones.
    EXPECT_EQ(InstanceOf(second), instance.Get());
    EXPECT_EQ(instance->transform().parent(), nullptr);
    EXPECT_EQ(instance->transform().position(), Vector3(3, 0, 0));
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(instance->GetComponent<EntityBehavior>()->GetEntityWithoutCreating(), second);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

// A game that already marked the entity for a silent destruction still gets the copy back in its pool.
TEST_F(SpawningTest, ASilencedPooledEntityIsStillDespawned) {
    ObjectTemplate* crate = Crate(/*poolable*/ true);
    Engine::LogCapture log;
    const Entity made = PrefabComponentExtensions::AsNewEntity(crate).SpawnedBy(Entity::Null);
    const Handle<SceneObject> instance(InstanceOf(made));
    // Added before Destroy, so the component is already present when the despawn handling runs.
    made.Add(DontPlayConceptEffectsComponent{});
    made.Destroy();
    Step();
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance->activeSelf());
    // No exception may be logged: meeting the component already in place is a normal case.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
}

// Reading accepts "gameObject" and "_gameObject", writing uses only the second. Data in either
// form loads, and what is written can be read back.
TEST_F(SpawningTest, EntityPrefabReadsBothFieldNamesAndActsAsItsTemplate) {
    ObjectTemplate* crate = Crate();
    Verrin::Common::AssetRegistry::Register("crate", *crate);
    EntityPrefab read;
    from_json(nlohmann::json{{"gameObject", "crate"}}, read);
    EXPECT_EQ(read.GameObject(), &crate->root());
    EXPECT_EQ(read.ToString(), "Crate");
    nlohmann::json written;
    to_json(written, read);
    EXPECT_EQ(written, (nlohmann::json{{"_gameObject", "crate"}}));
    // Feeds the written form back in, which covers the second field name.
    from_json(written, read);
    EXPECT_EQ(static_cast<Verrin::Common::Prefab>(read).GameObject(), &crate->root());

    EntityPrefab none;
    // An empty prefab converts to false, prints its type name instead of a template's name and
    // hashes to 0.
    EXPECT_FALSE(none);
    EXPECT_EQ(none.ToString(), "Verrin.Entities.Spawning.EntityPrefab");
    EXPECT_EQ(none.GetHashCode(), 0);
    // TearDown does not touch this registry, so the entry is removed here. Only EXPECT checks come
    // before, so a failed one still reaches this line.
    Verrin::Common::AssetRegistry::Clear();
}

TEST_F(SpawningTest, StartUpHooksAreRegisteredByExplicitCalls) {
    // Starts from empty lists, because the exact matches below would also count hooks registered
    // earlier.
    Engine::RuntimeInitialize::Reset();
    RegisterSpawningLoadTimeHooks();
    RegisterServiceLoadTimeHooks();
    EXPECT_THAT(Engine::RuntimeInitialize::RegisteredNames(Engine::LoadType::BeforeSceneLoad),
                ElementsAre("EntityPrefabSpawner.OnInitialize"));
    EXPECT_THAT(Engine::RuntimeInitialize::RegisteredNames(Engine::LoadType::SubsystemRegistration),
                ElementsAre("PrewarmEntityComponents.OnInitialize"));
    EXPECT_THAT(Engine::RuntimeInitialize::RegisteredNames(Engine::LoadType::AfterSceneLoad),
                ElementsAre("GetEntitiesLayerMaskInitializer.OnInitialize"));
    // Registering alone must not run the hook: the mask still has its initial -1 until the phase
    // is run.
    EXPECT_EQ(Verrin::Entities::Query::GetEntities::EntityLayerMask(), -1);
    // Runs this one phase only. The fixture has already initialized the spawner directly, so its
    // phase is left alone.
    Engine::RuntimeInitialize::Run(Engine::LoadType::AfterSceneLoad);
    EXPECT_EQ(Verrin::Entities::Query::GetEntities::EntityLayerMask(), 0x2211C0);
    // The user mask is a subset: each bit of 0x201000 is also set in 0x2211C0.
    EXPECT_EQ(Verrin::Entities::Query::GetEntities::UserEntityLayerMask(), 0x201000);
}

} // namespace EntitySpawningTests
