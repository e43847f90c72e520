#pragma once
// Spreads making, removing, showing and hiding scene objects over frames. Requests wait in five lists
// (create, destroy, enable, disable, respawn); each frame one list has its turn (Destroy, Enable,
// Disable, Respawn, Spawn, Destroy, ...) and at most one of its requests is served, so a burst of
// requests never costs more than one operation in a frame. The same operations can be done at once.
//
// A queued create, destroy, enable or disable whose object (or template) was destroyed before its turn
// is dropped without effect. Respawn entries stay for the manager's life: on its turn an entry whose
// object moved more than RESPAWN_DISTANCE from where it was registered is put back there, unless the
// object is gone or its IRespawnable says no. Main thread only; ticked by the container each frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/ITickable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/scene/spawning/SpawnContainer.h"

namespace Verrin::Scene {

class SpawnManager : public Engine::DI::ITickable {
public:
    enum class SpawnType : int32_t { Spawn = 0, Destroy = 1, Enable = 2, Disable = 3, Respawn = 4 };

    static constexpr float RESPAWN_DISTANCE = 1.0f;
    static constexpr float RESPAWN_Y_DISTANCE = 1.0f;

    using ContainerPtr = std::shared_ptr<SpawnContainer>;

    SpawnManager() = default;

    // Queued: the returned container is the one in the list, so effects may be chained onto it.
    // `spawnDelay` is stored only: a creation happens on its turn.
    ContainerPtr CreateOutOfVision(const Engine::SceneObject* objectTemplate, Engine::Vector3 position,
                                   Engine::Quaternion rotation, float spawnDelay, Engine::Transform* parent);
    ContainerPtr DestroyOutOfVision(Engine::SceneObject* gameObject, float destroyDelay);
    ContainerPtr EnableOutOfVision(Engine::SceneObject* gameObject);
    ContainerPtr DisableOutOfVision(Engine::SceneObject* gameObject, float disableDelay);

    // At once; a creation's container then holds the new instance. A null or destroyed object is an
    // ArgumentNullException ("gameObject"), a template PoolManager's.
    ContainerPtr CreateImmediately(const Engine::SceneObject* objectTemplate, Engine::Vector3 position,
                                   Engine::Quaternion rotation, float spawnDelay, Engine::Transform* parent);
    ContainerPtr DestroyImmediately(Engine::SceneObject* gameObject, float destroyDelay);
    ContainerPtr EnableImmediately(Engine::SceneObject* gameObject);
    ContainerPtr DisableImmediately(Engine::SceneObject* gameObject, float disableDelay);

    // Records the object's world position and rotation and local scale. ArgumentNullException
    // ("gameObject") for a null or destroyed object.
    ContainerPtr RegisterForRespawn(Engine::SceneObject* gameObject);

    // A plain instance (not pooled, not injected) at the position, destroyed after `lifeTime` seconds of
    // game time.
    Engine::SceneObject* SpawnAndDestroy(const Engine::SceneObject* objectTemplate, Engine::Vector3 position, float lifeTime);

    void Tick() override;

    SpawnType CurrentSpawnType() const noexcept { return _currentSpawnType; }
    std::size_t QueuedCount(SpawnType type) const noexcept;

private:
    struct Queue {
        std::vector<ContainerPtr>& list;
        int32_t& index;
    };
    Queue QueueOf(SpawnType type) noexcept;

    ContainerPtr Enqueue(SpawnType type, const Engine::SceneObject* gameObject, float delay);
    static ContainerPtr MakeImmediate(const Engine::SceneObject* gameObject, float delay);
    // Nothing when the request's object (or template) is gone.
    static void Carry(SpawnType type, SpawnContainer& container);
    static void Create(SpawnContainer& container);
    static void Destroy(SpawnContainer& container);
    static void Enable(SpawnContainer& container);
    static void Disable(SpawnContainer& container);
    static void CheckRespawn(SpawnContainer& container);
    static void Respawn(SpawnContainer& container);

    const int32_t _spawnTypeEnumLength = 5;
    std::vector<ContainerPtr> _spawnQueue;
    std::vector<ContainerPtr> _destroyQueue;
    std::vector<ContainerPtr> _enableQueue;
    std::vector<ContainerPtr> _disableQueue;
    std::vector<ContainerPtr> _respawnQueue;
    int32_t _spawnIndex = 0;
    int32_t _destroyIndex = 0;
    int32_t _enableIndex = 0;
    int32_t _disableIndex = 0;
    int32_t _respawnIndex = 0;
    SpawnType _currentSpawnType = SpawnType::Spawn;
};

} // namespace Verrin::Scene
