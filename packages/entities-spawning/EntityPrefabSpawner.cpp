/*
 * Answers the spawned and destroyed events of entities by making, binding, placing and later
 * despawning their scene objects. OnInitialize hooks both handlers up, and its component filters
 * are what let them read PrefabComponent and SpawnedPrefabComponent without a check. The entity is
 * announced to EntityProxy just before the copy is made and has to be withdrawn on each way out,
 * or the next proxy to initialize would take it. SpawnedPrefabComponent carries the instance from
 * the spawn handler to the destroy handler.
 */
#include "packages/entities-spawning/EntityPrefabSpawner.h"

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/wiring/ComponentWiring.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityDestroyedListenerOrder.h"
#include "packages/entities/events/EntityEventFilters.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/PrefabPool.h"

namespace Verrin::Entities::Spawning {

namespace {
// Kept in EngineState, not in a plain static, so the holder's handle goes away with the engine's
// state at teardown.
struct EntityPrefabSpawnerStaticState {
    Engine::Handle<Engine::SceneObject> disabledGameObject;
};

EntityPrefabSpawnerStaticState& EntityPrefabSpawnerStatics() {
    return Engine::EngineState::Get<EntityPrefabSpawnerStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

using Engine::Handle;
using Engine::SceneObject;
using Events::EntityDestroyedEvent;
using Events::EntityEventFilters;
using Events::EntityEvents;

namespace {

using SpawnedHandler = Engine::Delegate<void(EntitySpawnedEvent&, Entity, Entity)>;
using DestroyedHandler = Engine::Delegate<void(EntityDestroyedEvent&, Entity, Entity)>;

// The placement asked for by the entity's spawn components, applied in a fixed order.
void Place(Engine::Transform& transform, Entity entity, const Common::TransformStruct& templatePose) {
    KeepPrefabTransformComponent keep;
    const bool hasKeep = entity.TryGet(keep);
    SpawnPositionComponent position;
    const bool hasPosition = entity.TryGet(position);
    SpawnRotationComponent rotation;
    const bool hasRotation = entity.TryGet(rotation);
    SpawnScaleComponent scale;
    const bool hasScale = entity.TryGet(scale);

    // The template's pose is only a base: position, rotation and scale components are applied
    // after it and win. With keep and a spawn position, the entity stands at the spawn position
    // but keeps the template's rotation and scale.
    if (hasKeep) {
        // The same stored local values are used either way; WorldSpace only decides whether they
        // are read as world or parent coordinates.
        if (keep.WorldSpace)
            transform.SetPositionAndRotation(templatePose.localPosition(), templatePose.localRotation());
        else
            transform.SetLocalPositionAndRotation(templatePose.localPosition(), templatePose.localRotation());
        transform.SetLocalScale(templatePose.localScale());
    } else if (!hasPosition) {
        // Zero in parent space: an entity with a parent but no position lands on the parent's
        // origin.
        transform.SetLocalPosition(Engine::Vector3::zero());
    }
    if (hasPosition) {
        if (position.IsLocal)
            transform.SetLocalPosition(position.Position);
        else
            transform.SetPosition(position.Position);
    }
    if (hasRotation) {
        if (rotation.IsLocal)
            transform.SetLocalRotation(rotation.Rotation);
        else
            transform.SetRotation(rotation.Rotation);
    } else if (!hasKeep) {
        transform.SetLocalRotation(Engine::Quaternion::identity());
    }
    // Comes last so that it overrides a kept scale. With neither component, the copy's scale is
    // not touched here.
    if (hasScale) transform.SetLocalScale(scale.Scale);
}

// The list is borrowed from a pool and held by the scoped guard until return. Inactive objects are
// skipped, so this has to run after the copy has been given its final active state.
void TellSpawned(SceneObject& instance) {
    std::vector<Common::ISpawnable*>* spawnables = nullptr;
    auto scoped = Common::ListPool<Common::ISpawnable*>::Get(spawnables);
    instance.GetComponentsInChildren(*spawnables, false);
    for (Common::ISpawnable* spawnable : *spawnables) spawnable->OnSpawned(false);
}

} // namespace

void EntityPrefabSpawner::OnInitialize() {
    WW_ASSERT_MAIN_THREAD("EntityPrefabSpawner::OnInitialize");
    // Serialized on template proxies, so the proxies add it to their entities by run-time type.
    Components::EntityComponentsRegistry<PoolableComponent>::RegisterType();

    const auto spawned = SpawnedHandler::From(&OnEntitySpawnedEvent);
    // Removing before adding keeps one registration when this runs again; without it a second call
    // would make the handler spawn twice.
    EntityEvents::Unimplement<EntitySpawnedEvent>(spawned);
    EntityEvents::Implement<EntitySpawnedEvent>(
        spawned, SpawnOrder, EntityEventFilters::ToEntitiesWithComponent<EntitySpawnedEvent, PrefabComponent>());

    const auto destroyed = DestroyedHandler::From(&OnEntityDestroyedEvent);
    EntityEvents::Unimplement<EntityDestroyedEvent>(destroyed);
    EntityEvents::Implement<EntityDestroyedEvent>(
        destroyed, Events::EntityDestroyedListenerOrder::SpawnerDespawn,
        EntityEventFilters::ToEntitiesWithComponent<EntityDestroyedEvent, SpawnedPrefabComponent>());
}

void EntityPrefabSpawner::OnEntitySpawnedEvent(EntitySpawnedEvent&, Entity entity, Entity source) {
    WW_ASSERT_MAIN_THREAD("EntityPrefabSpawner::OnEntitySpawnedEvent");
    SceneObject* prefab = entity.Get<PrefabComponent>().Prefab.GameObject();
    if (prefab == nullptr)
        throw Engine::NullReferenceException("The PrefabComponent of " + entity.ToString() +
                                             " names no object template, or its template was destroyed.");

    // The search includes inactive children. A template without a proxy is logged and skipped
    // before anything is made, whereas an absent template throws above.
    if (prefab->GetComponentInChildren<EntityProxy>(true) == nullptr) {
        Engine::Log::Error("Attempted to spawn a prefab ('" + prefab->name() +
                               "') as an entity, but there is no EntityBehavior on it or any of its children.",
                           prefab);
        return;
    }
    const EntityProxy& prefabProxy = *prefab->GetComponentInChildren<EntityProxy>(true);

    const bool prefabActive = prefab->activeSelf();
    const bool usePool = prefabProxy.HasSerializedComponent<PoolableComponent>() && !entity.Has<SpawnWithoutPoolComponent>();
    // Being under an inactive parent keeps an active template's copy from waking, although its own
    // active flag is set.
    Engine::Transform* parent = prefabActive ? &GetOrCreateInactivePrefabParent() : nullptr;
    // The pool places what it hands out at its parent and switches reused copies on there: an inactive
    // template's copy waits under the pool's own hidden holder, so nothing of it wakes at the root.
    if (usePool && parent == nullptr) parent = &Scene::PrefabPool::GetOrCreateInactivePrefabParent().transform();

    const Common::TransformStruct prefabPose(prefab->transform());

    // From here until it is cleared, the next proxy to initialize takes this entity, which lets a
    // copy bind while it is being made.
    EntityProxy::InitializeNextProxyAs(entity);
    Handle<SceneObject> instance;
    try {
        instance = usePool ? Scene::PoolManager::Spawn(prefab, parent, false) : Scene::PoolManager::SpawnWithoutPool(prefab, parent);
    } catch (...) {
        EntityProxy::ClearNextInitializeEntity();
        throw;
    }
    if (instance.IsNull()) {
        EntityProxy::ClearNextInitializeEntity();
        throw Engine::InvalidOperationException("The template '" + prefab->name() + "' could not be instantiated.");
    }
    // Switched off itself before it leaves the hidden holder; otherwise the reparenting below
    // would wake it unplaced and unwired.
    instance->SetActive(false);

    // Recorded before the proxy checks, so destroying the entity still finds the instance when
    // binding stops early.
    entity.AddOrReplace(SpawnedPrefabComponent{instance});
    entity.TryAddValue(instance);
    if (!source.IsNull()) entity.AddOrReplace(Components::SpawnedByComponent(source));

    EntityProxy* proxy = instance->GetComponentInChildren<EntityProxy>(true);
    if (proxy == nullptr) {
        Engine::Log::Error("Attempted to initialize a spawned prefab ('" + instance->name() +
                               "') as an entity, but there is no EntityBehavior on it or any of its children.",
                           instance.Get());
        EntityProxy::ClearNextInitializeEntity();
        return;
    }
    // True means a proxy took the entity during the copy. False means it was still waiting, so the
    // proxy is bound by hand below.
    if (!EntityProxy::ClearNextInitializeEntity()) {
        // Not asked for during the copy (a reused pooled copy keeps the entity of its last use).
        const Entity current = proxy->GetEntityWithoutCreating();
        // An entity that was destroyed since the last use may be replaced; a living one must not
        // lose its proxy, so the spawn stops with the copy switched off.
        if (!current.IsNull() && !current.IsDestroyed()) {
            Engine::Log::Error("Spawned entity prefab ('" + instance->name() +
                                   "') already has a living entity assigned to it. Something went wrong during pooling.",
                               instance.Get());
            return;
        }
        proxy->SetEntity(entity);
    }

    TransformParentComponent parentComponent;
    Engine::Transform* newParent = entity.TryGet(parentComponent) ? parentComponent.Parent.Get() : nullptr;
    Engine::Transform& transform = instance->transform();
    // Parent first, placement second: local values written before this would be relative to the
    // old parent.
    transform.SetParent(newParent, true);
    if (newParent == nullptr) instance->MoveToActiveScene();

    Place(transform, entity, prefabPose);

    // Wiring runs while the copy is still off, so its components are connected by the time they
    // wake. Both this and the activation run component code that may destroy the copy, hence a
    // null check after each.
    Common::ComponentWiring::RunAll(*instance);
    if (instance.IsNull()) return;
    instance->SetActive(prefabActive);
    if (instance.IsNull()) return;
    TellSpawned(*instance);
}

void EntityPrefabSpawner::OnEntityDestroyedEvent(EntityDestroyedEvent& entityEvent, Entity entity, Entity) {
    WW_ASSERT_MAIN_THREAD("EntityPrefabSpawner::OnEntityDestroyedEvent");
    // Returns without consuming the event, so other listeners still get it.
    if (entity.Has<Components::GameObjectBeingDestroyedComponent>()) return;
    // Already asked for by the game (a silent destruction) is as good as added here.
    entity.TryAdd<Components::DontPlayConceptEffectsComponent>();
    // The handle is read now and captured by value, so the queued action does not need the entity
    // or its components when it runs.
    const Handle<SceneObject> instance = entity.Get<SpawnedPrefabComponent>().Instance;
    EntityEvents::OnFinishedInvoking() +=
        Engine::Action::FromLambda(nullptr, [instance] { Scene::PoolManager::Despawn(instance.Get(), true); });
    EntityEvents::Consume(entityEvent);
}

Engine::Transform& EntityPrefabSpawner::GetOrCreateInactivePrefabParent() {
    WW_ASSERT_MAIN_THREAD("EntityPrefabSpawner::GetOrCreateInactivePrefabParent");
    // A holder waiting to be destroyed counts as gone, since a copy put under it would be
    // destroyed along with it.
    if (SceneObject* existing = EntityPrefabSpawnerStatics().disabledGameObject.Get();
        existing != nullptr && !existing->IsDestroyPending())
        return existing->transform();
    SceneObject* made = SceneObject::Create("_PrefabParent");
    made->SetHideFlags(made->hideFlags() | Engine::HideFlags::HideInHierarchy | Engine::HideFlags::DontSave);
    // Must be off before it is handed out: an active holder would let copies wake as soon as they
    // are made.
    made->SetActive(false);
    EntityPrefabSpawnerStatics().disabledGameObject = made;
    return made->transform();
}

} // namespace Verrin::Entities::Spawning
