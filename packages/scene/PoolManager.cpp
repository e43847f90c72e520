/*
 * Keeps one pool per template and routes spawning and despawning through them. A pooled spawn
 * checks its template, finds or makes the pool under the template's handle and lets that pool
 * supply the instance; the pools share one instantiator, which injects new instances from a
 * sub-container of the loaded scene's context. A despawn knows only the instance, so it asks the
 * pools one after another and destroys what none of them takes. The state sits in one Pools object
 * held by EngineState and is meant for the main thread.
 */
#include "packages/scene/PoolManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/MainThread.h"
#include "engine/di/SceneContext.h"
#include "packages/common/scene-objects/PoolManagerBinding.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/SceneObjectInjector.h"

namespace Verrin::Scene {

namespace {

// The list owns the pools and byTemplate points at them, so the two must be filled and emptied
// together. Each pool is held by unique_ptr so that these pointers, and those handed to callers,
// stay valid when the vector grows.
struct Pools {
    // Declared first, so that it outlives the pools that make instances through it.
    PoolManager::ContainerInstantiator instantiator;
    // In creation order: despawning offers an instance to the pools in this order.
    std::vector<std::unique_ptr<PrefabPool>> list;
    // Template handle (slot and generation, never reused) -> pool.
    std::unordered_map<uint64_t, PrefabPool*> byTemplate;
};

// Dropped by ClearCache and with the engine's state, before the timer service the pools cancel their
// timers with.
Pools& P() { return Engine::EngineState::Get<Pools>(Engine::TeardownRank::LiveObjects); }

// Packs the slot into the upper 32 bits and the generation into the lower 32: slot 3 with
// generation 5 gives 0x0000000300000005. The const_cast is there because the handle takes a
// non-const pointer; nothing is changed through it here.
uint64_t KeyOf(const Engine::SceneObject& objectTemplate) {
    Engine::Handle<Engine::SceneObject> h(const_cast<Engine::SceneObject*>(&objectTemplate));
    return (static_cast<uint64_t>(h.Slot()) << 32) | h.Generation();
}

const Engine::SceneObject& RequireTemplate(const Engine::SceneObject* objectTemplate) {
    if (objectTemplate == nullptr || objectTemplate->IsDestroyed()) throw Engine::ArgumentNullException("template");
    return *objectTemplate;
}

// Values below 1 mean no request: an existing pool then keeps its limit and is not warmed. With
// positive values the limit is set before warming, so that the instances are made under the new
// limit.
PrefabPool& GetOrCreatePool(const Engine::SceneObject& objectTemplate, int32_t maxPoolSize = -1, int32_t preloadCount = -1) {
    Pools& pools = P();
    const uint64_t key = KeyOf(objectTemplate);
    if (auto it = pools.byTemplate.find(key); it != pools.byTemplate.end()) {
        PrefabPool& pool = *it->second;
        if (maxPoolSize > 0) pool.SetMaxPoolSize(maxPoolSize);
        if (preloadCount > 0) pool.Warm(preloadCount);
        return pool;
    }
    // Stored before it warms: an instance made now may ask for pools itself.
    const int32_t limit = std::max(maxPoolSize < 1 ? PrefabPool::MAX_POOL_SIZE : maxPoolSize, preloadCount);
    // The limit never starts below the preload count: maxPoolSize 10 with preloadCount 25 gives
    // 25. The pool is built with a preload of 0 because a nested request for the same template can
    // find it only once it is in byTemplate.
    auto made = std::make_unique<PrefabPool>(objectTemplate, PoolManager::Instantiator(), limit, 0);
    PrefabPool& pool = *made;
    pools.list.push_back(std::move(made));
    pools.byTemplate.emplace(key, &pool);
    if (preloadCount > 0) pool.Warm(preloadCount);
    return pool;
}

} // namespace

Engine::DI::DiContainer& PoolManager::ContainerInstantiator::SubContainer() {
    WW_ASSERT_MAIN_THREAD("ContainerInstantiator::SubContainer");
    std::shared_ptr<Engine::DI::SceneContext> cached = _sceneContext.lock();
    // The cached sub-container is used only while its scene context is both alive and still
    // registered; otherwise a new one is made from the context found now. The context is held
    // weakly, so this cache does not keep a closed scene's context alive.
    if (_subContainer && cached && SceneContextRegistry::Contains(*cached)) return *_subContainer;

    std::shared_ptr<Engine::DI::SceneContext> context = SceneContextRegistry::FindInLoadedScenes();
    if (!context)
        throw Engine::InvalidOperationException(
            "Cannot spawn objects: the scene's dependency-injection context is missing.");
    _sceneContext = context;
    _subContainer = context->Container().CreateSubContainer();
    _subContainer->Bind<Common::PoolManagerBinding>().AsSingle();
    return *_subContainer;
}

Engine::SceneObject* PoolManager::ContainerInstantiator::Instantiate(const Engine::SceneObject& objectTemplate,
                                                                     Engine::Transform* parent) {
    WW_ASSERT_MAIN_THREAD("ContainerInstantiator::Instantiate");
    // Asks for the sub-container on each call, so a pool that outlives its scene makes its next
    // instances with the current scene's dependencies.
    return SceneObjectInjector::Instantiate(SubContainer(), objectTemplate, parent);
}

PoolManager::ContainerInstantiator& PoolManager::Instantiator() {
    WW_ASSERT_MAIN_THREAD("PoolManager::Instantiator");
    return P().instantiator;
}

PrefabPool* PoolManager::GetOrCreatePool(const Engine::SceneObject* objectTemplate, int32_t maxPoolSize,
                                         int32_t preloadCount) {
    WW_ASSERT_MAIN_THREAD("PoolManager::GetOrCreatePool");
    if (objectTemplate == nullptr || objectTemplate->IsDestroyed()) return nullptr;
    return &Verrin::Scene::GetOrCreatePool(*objectTemplate, maxPoolSize, preloadCount);
}

// The count serves as limit and as preload, so 20 asks for room for 20 and warms 20. With 0 or
// less, a new pool is made empty with the default limit and an existing one is left as it is.
PrefabPool* PoolManager::Prewarm(const Engine::SceneObject* objectTemplate, int32_t count) {
    WW_ASSERT_MAIN_THREAD("PoolManager::Prewarm");
    return GetOrCreatePool(objectTemplate, count, count);
}

Engine::SceneObject* PoolManager::Spawn(const Engine::SceneObject* objectTemplate, Engine::Vector3 position,
                                        Engine::Quaternion rotation, Engine::Transform* parent, bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PoolManager::Spawn");
    return Verrin::Scene::GetOrCreatePool(RequireTemplate(objectTemplate)).Spawn(position, rotation, parent, invokeCallbacks);
}

Engine::SceneObject* PoolManager::Spawn(const Engine::SceneObject* objectTemplate, bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PoolManager::Spawn");
    return Spawn(objectTemplate, Engine::Vector3::zero(), Engine::Quaternion::identity(), nullptr, invokeCallbacks);
}

Engine::SceneObject* PoolExtensions::Spawn(PrefabPool& prefabPool, Engine::Transform* parent, bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PoolExtensions::Spawn");
    if (parent == nullptr) return prefabPool.Spawn(invokeCallbacks);
    return prefabPool.Spawn(parent->position(), parent->rotation(), parent, invokeCallbacks);
}

Engine::SceneObject* PoolManager::Spawn(const Engine::SceneObject* objectTemplate, Engine::Transform* parent,
                                        bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PoolManager::Spawn");
    const Engine::SceneObject& checked = RequireTemplate(objectTemplate);
    return PoolExtensions::Spawn(Verrin::Scene::GetOrCreatePool(checked), parent, invokeCallbacks);
}

// Injected like a pooled instance but made outside the pools, so no pool is found or created for
// the template.
Engine::SceneObject* PoolManager::SpawnWithoutPool(const Engine::SceneObject* objectTemplate, Engine::Transform* parent) {
    WW_ASSERT_MAIN_THREAD("PoolManager::SpawnWithoutPool");
    return Instantiator().Instantiate(RequireTemplate(objectTemplate), parent);
}

void PoolManager::Despawn(Engine::SceneObject* instance, bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PoolManager::Despawn");
    if (instance == nullptr || instance->IsDestroyed()) return;
    // By index: a despawn callback may make a new pool.
    Pools& pools = P();
    for (std::size_t i = 0; i < pools.list.size(); ++i)
        if (pools.list[i]->Despawn(instance, invokeCallbacks)) return;
    Engine::Object::Destroy(instance);
}

// The first pool that returns true has taken the instance over, and the rest are not asked. If
// none does, the engine destroys it after the same delay, and invokeCallbacks has no effect on
// that path.
void PoolManager::DespawnWithDelayScaled(Engine::SceneObject* instance, float delay, bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PoolManager::DespawnWithDelayScaled");
    if (instance == nullptr || instance->IsDestroyed()) return;
    Pools& pools = P();
    for (std::size_t i = 0; i < pools.list.size(); ++i)
        if (pools.list[i]->DespawnWithDelayScaled(instance, delay, invokeCallbacks)) return;
    Engine::Object::Destroy(instance, delay);
}

void PoolManager::DespawnWithDelayUnscaledIgnorePause(Engine::SceneObject* instance, float delay, bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PoolManager::DespawnWithDelayUnscaledIgnorePause");
    if (instance == nullptr || instance->IsDestroyed()) return;
    Pools& pools = P();
    for (std::size_t i = 0; i < pools.list.size(); ++i)
        if (pools.list[i]->DespawnWithDelayUnscaledIgnorePause(instance, delay, invokeCallbacks)) return;
    Engine::Object::Destroy(instance, delay);
}

void PoolManager::ClearCache() {
    WW_ASSERT_MAIN_THREAD("PoolManager::ClearCache");
    Pools& pools = P();
    // The lookup goes first, so that it holds no pointer to a pool being destroyed. The
    // instantiator stays, and a later spawn starts a new pool.
    pools.byTemplate.clear();
    pools.list.clear();
}

} // namespace Verrin::Scene
