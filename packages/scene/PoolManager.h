#pragma once
// The one entry point of object pooling, keyed by template (the template's root object, or any scene
// object used as one). Every pool makes its instances through one shared instantiator: a child
// container of the scene's injection container (SceneContextRegistry), made on first use, in which a
// PoolManagerBinding is bound, so that what is injected into a pooled object can tell it lives in one.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/di/DiContainer.h"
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

    // An instance from the template's pool (made on first use with MAX_POOL_SIZE idle instances),
    // under `parent` and at its world position and rotation; a null parent means the scene root at
    // the world origin. Throws ArgumentNullException for an absent or destroyed template.
    static Engine::SceneObject* Spawn(const Engine::SceneObject* objectTemplate, Engine::Transform* parent,
                                      bool invokeCallbacks);
    // A new injected instance under `parent` that no pool keeps; no naming, no callbacks.
    static Engine::SceneObject* SpawnWithoutPool(const Engine::SceneObject* objectTemplate, Engine::Transform* parent);
    // Offers the instance to every pool in turn; one that no pool takes back is destroyed.
    static void Despawn(Engine::SceneObject* instance, bool invokeCallbacks);
    // Forgets every pool; instances, pooled or handed out, stay where they are.
    static void ClearCache();

    static ContainerInstantiator& Instantiator();
};

} // namespace Verrin::Scene
