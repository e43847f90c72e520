#pragma once
// The one entry point of object pooling, keyed by template (the template's root object, or any scene
// object used as one). Every pool makes its instances through one shared instantiator: a child
// container of the scene's injection container (SceneContextRegistry), made on first use, in which a
// PoolManagerBinding is bound, so that what is injected into a pooled object can tell it lives in one.
// The pools and the instantiator are kept in the engine's state, released before its timer service.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/scene/PrefabPool.h"

namespace Engine::DI {
class SceneContext;
}

namespace Verrin::Scene {

class PoolManager {
public:
    // Makes instances through a child container of the scene's injection container.
    class ContainerInstantiator final : public PrefabPool::IPrefabInstantiator {
    public:
        // Throws InvalidOperationException, making nothing, when no loaded scene has an injection context.
        Engine::SceneObject* Instantiate(const Engine::SceneObject& objectTemplate, Engine::Transform* parent) override;
        // The child container, made again when the scene of the cached context has gone.
        Engine::DI::DiContainer& SubContainer();

    private:
        std::weak_ptr<Engine::DI::SceneContext> _sceneContext;
        std::shared_ptr<Engine::DI::DiContainer> _subContainer;
    };

    // The template's pool, made when missing (see PrefabPool's constructor). On an existing pool a
    // positive `maxPoolSize` becomes its limit (destroying surplus idle instances) and a positive
    // `preloadCount` warms it. Null for an absent or destroyed template.
    static PrefabPool* GetOrCreatePool(const Engine::SceneObject* objectTemplate, int32_t maxPoolSize, int32_t preloadCount);
    // A pool holding `count` idle instances with the limit `count`.
    static PrefabPool* Prewarm(const Engine::SceneObject* objectTemplate, int32_t count);

    // An instance from the template's pool at a world pose under `parent` (null: the scene root).
    // Throws ArgumentNullException for an absent or destroyed template.
    static Engine::SceneObject* Spawn(const Engine::SceneObject* objectTemplate, Engine::Vector3 position,
                                      Engine::Quaternion rotation, Engine::Transform* parent, bool invokeCallbacks);
    // At the world origin, no rotation, at the scene root.
    static Engine::SceneObject* Spawn(const Engine::SceneObject* objectTemplate, bool invokeCallbacks);
    // An instance from the template's pool (made on first use with MAX_POOL_SIZE idle instances),
    // under `parent` and at its world position and rotation; a null parent means the scene root at
    // the world origin. Throws ArgumentNullException for an absent or destroyed template.
    static Engine::SceneObject* Spawn(const Engine::SceneObject* objectTemplate, Engine::Transform* parent,
                                      bool invokeCallbacks);
    // A new injected instance under `parent` that no pool keeps; no naming, no callbacks.
    static Engine::SceneObject* SpawnWithoutPool(const Engine::SceneObject* objectTemplate, Engine::Transform* parent);
    // Offers the instance to every pool in turn; one that no pool takes back is destroyed.
    static void Despawn(Engine::SceneObject* instance, bool invokeCallbacks);
    // Offers a delayed despawn to every pool in turn (see PrefabPool); an instance that no pool
    // handed out is destroyed by the engine after `delay` seconds of game time.
    static void DespawnWithDelayScaled(Engine::SceneObject* instance, float delay, bool invokeCallbacks);
    static void DespawnWithDelayUnscaledIgnorePause(Engine::SceneObject* instance, float delay, bool invokeCallbacks);
    // Forgets every pool; instances, pooled or handed out, stay where they are.
    static void ClearCache();

    static ContainerInstantiator& Instantiator();
};

struct PoolExtensions {
    // At the parent's world position and rotation, under it (null: the scene root at the origin).
    static Engine::SceneObject* Spawn(PrefabPool& prefabPool, Engine::Transform* parent, bool invokeCallbacks);
};

struct PoolManagerExtensions {
    static void Despawn(Engine::SceneObject& instance, bool invokeCallbacks) { PoolManager::Despawn(&instance, invokeCallbacks); }
};

} // namespace Verrin::Scene
