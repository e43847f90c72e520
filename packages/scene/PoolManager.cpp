#include "packages/scene/PoolManager.h"

#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/di/SceneContext.h"
#include "packages/common/scene-objects/PoolManagerBinding.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/SceneObjectInjector.h"

namespace Verrin::Scene {

namespace {

struct Pools {
    // In creation order: despawning offers an instance to the pools in this order.
    std::vector<std::unique_ptr<PrefabPool>> list;
    // Template handle (slot and generation, never reused) -> pool.
    std::unordered_map<uint64_t, PrefabPool*> byTemplate;
};

Pools& P() {
    static Pools pools;
    return pools;
}

uint64_t KeyOf(const Engine::SceneObject& objectTemplate) {
    Engine::Handle<Engine::SceneObject> h(const_cast<Engine::SceneObject*>(&objectTemplate));
    return (static_cast<uint64_t>(h.Slot()) << 32) | h.Generation();
}

const Engine::SceneObject& RequireTemplate(const Engine::SceneObject* objectTemplate) {
    if (!Engine::Object::IsAlive(objectTemplate)) throw Engine::ArgumentNullException("template");
    return *objectTemplate;
}

PrefabPool& GetOrCreatePool(const Engine::SceneObject& objectTemplate) {
    Pools& pools = P();
    const uint64_t key = KeyOf(objectTemplate);
    if (auto it = pools.byTemplate.find(key); it != pools.byTemplate.end()) return *it->second;
    pools.list.push_back(std::make_unique<PrefabPool>(objectTemplate, PoolManager::Instantiator()));
    pools.byTemplate.emplace(key, pools.list.back().get());
    return *pools.list.back();
}

} // namespace

Engine::DI::DiContainer& PoolManager::ContainerInstantiator::SubContainer() {
    std::shared_ptr<Engine::DI::SceneContext> cached = _sceneContext.lock();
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
    return SceneObjectInjector::Instantiate(SubContainer(), objectTemplate, parent);
}

PoolManager::ContainerInstantiator& PoolManager::Instantiator() {
    static ContainerInstantiator instantiator;
    return instantiator;
}

Engine::SceneObject* PoolManager::Spawn(const Engine::SceneObject* objectTemplate, Engine::Transform* parent,
                                        bool invokeCallbacks) {
    const Engine::SceneObject& checked = RequireTemplate(objectTemplate);
    PrefabPool& pool = GetOrCreatePool(checked);
    if (parent == nullptr) return pool.Spawn(Engine::Vector3::zero(), Engine::Quaternion::identity(), nullptr, invokeCallbacks);
    return pool.Spawn(parent->position(), parent->rotation(), parent, invokeCallbacks);
}

Engine::SceneObject* PoolManager::SpawnWithoutPool(const Engine::SceneObject* objectTemplate, Engine::Transform* parent) {
    return Instantiator().Instantiate(RequireTemplate(objectTemplate), parent);
}

void PoolManager::Despawn(Engine::SceneObject* instance, bool invokeCallbacks) {
    if (!Engine::Object::IsAlive(instance)) return;
    // By index: a despawn callback may make a new pool.
    Pools& pools = P();
    for (std::size_t i = 0; i < pools.list.size(); ++i)
        if (pools.list[i]->Despawn(instance, invokeCallbacks)) return;
    Engine::Object::Destroy(instance);
}

void PoolManager::ClearCache() {
    Pools& pools = P();
    pools.byTemplate.clear();
    pools.list.clear();
}

} // namespace Verrin::Scene
