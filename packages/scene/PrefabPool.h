#pragma once
// The pool of one object template: inactive instances kept for reuse, the instances handed out, and
// the spawn and despawn callbacks of their components (ISpawnable, IDespawnable).
//
// An instance is handed out (in ActiveObjects), pooled (inactive, hidden, under the shared hidden
// holder "_PrefabPoolParent") or gone. Main thread only. Callback lists are borrowed per call from
// ListPool, so a callback may spawn and despawn, also into the same pool.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/timing/DelayedInvoke.h"

namespace Verrin::Scene {

class PrefabPool {
public:
    // Makes new instances of a template under a parent.
    class IPrefabInstantiator {
    public:
        virtual ~IPrefabInstantiator() = default;
        virtual Engine::SceneObject* Instantiate(const Engine::SceneObject& objectTemplate, Engine::Transform* parent) = 0;
    };

    // Run on a reused instance before it is switched on again (reset), or on a new one (initialize).
    using ObjectMethod = std::function<void(Engine::SceneObject&)>;

    // The idle limit when none (or one below 1) is given.
    static constexpr int32_t MAX_POOL_SIZE = 8;

    // `prefab` is the template's root object (or any scene object used as one). The instantiator must
    // outlive the pool. The idle limit is `maxPoolSize` (MAX_POOL_SIZE below 1), raised to the preload
    // when that is larger; `preloadCount` idle instances are made at once. Throws
    // ArgumentNullException for a destroyed template.
    PrefabPool(const Engine::SceneObject& prefab, IPrefabInstantiator& instantiator, int32_t maxPoolSize = -1,
               int32_t preloadCount = -1, ObjectMethod resetObjectMethod = {}, ObjectMethod initializeObjectMethod = {});
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;
    // Cancels the pending delayed despawns: they name this pool.
    ~PrefabPool();

    int32_t MaxPoolSize() const noexcept { return _maxPoolSize; }
    // Destroys idle instances, the last pooled first, while more than `value` are kept.
    void SetMaxPoolSize(int32_t value);
    // Idle instances kept now (destroyed ones included until the next take-back or hand-out).
    int32_t PooledCount() const noexcept { return static_cast<int32_t>(_objectsInPool.size()); }
    // The instances handed out, oldest first (destroyed ones read as null).
    const std::vector<Engine::Handle<Engine::SceneObject>>& ActiveObjects() const noexcept { return _activeObjects; }

    // Hands out the instance pooled last (velocities zeroed, moved under `parent` keeping its world
    // pose, reset, re-wired when `invokeCallbacks`, switched on and shown) or a new one made under
    // `parent` and named "<template>(<n>)"; then places it at the world pose, records it as handed
    // out and, when `invokeCallbacks` and the template has spawnables, tells its active ISpawnable
    // components OnSpawned(firstSpawn). A failing callback is logged and the others still run.
    Engine::SceneObject* Spawn(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent,
                               bool invokeCallbacks);
    // At the world origin, no rotation, at the scene root.
    Engine::SceneObject* Spawn(bool invokeCallbacks);

    // Makes new idle instances until `warmCount` are idle, at most MaxPoolSize in one call.
    void Warm(int32_t warmCount);

    // Takes back an instance this pool handed out: false (and nothing happens) for anything else.
    // Unless the application is quitting it tells the instance's active IDespawnable components
    // OnDespawned (when `invokeCallbacks` and the template has despawnables) and keeps the instance
    // idle, or destroys it when MaxPoolSize instances are idle already.
    bool Despawn(Engine::SceneObject* instance, bool invokeCallbacks);

    // Despawns a handed-out instance after `delay` seconds of game time (standing still while paused)
    // or of real time running on through pauses. A pending delayed despawn of the instance is replaced,
    // and a direct despawn cancels it. False (nothing scheduled) for an instance not handed out.
    bool DespawnWithDelayScaled(Engine::SceneObject* instance, float delay, bool invokeCallbacks);
    bool DespawnWithDelayUnscaledIgnorePause(Engine::SceneObject* instance, float delay, bool invokeCallbacks);

    // The oldest handed-out instance, despawned with callbacks; nothing when none is out.
    void DespawnOldest();
    // Every handed-out instance, oldest first, with callbacks.
    void DespawnAll();
    // The oldest handed-out instance, or null.
    Engine::SceneObject* GetOldest() const;
    // Forgets destroyed instances among those handed out.
    void RemoveNullObjects();

    // The hidden, inactive holder of every pool's idle instances, made in the active scene when missing;
    // the engine's state keeps it.
    static Engine::SceneObject& GetOrCreateInactivePrefabParent();

private:
    Engine::SceneObject* CreateNewObject(Engine::Transform* parent);
    void AddObjectToPool(Engine::SceneObject& instance);
    bool DespawnWithDelay(Engine::SceneObject* instance, float delay, bool invokeCallbacks, bool scaled);
    void CancelDelayedDespawn(int32_t instanceId);

    Engine::Handle<Engine::SceneObject> _prefab;
    IPrefabInstantiator& _instantiator;
    ObjectMethod _resetObjectMethod;
    ObjectMethod _initializeObjectMethod;
    std::vector<Engine::Handle<Engine::SceneObject>> _objectsInPool; // the last pooled is handed out first
    std::vector<Engine::Handle<Engine::SceneObject>> _activeObjects;
    // Instance ids (never reused) of instances not yet handed out with callbacks.
    std::unordered_set<int32_t> _objectsThatHaventSpawned;
    // Instance id -> its pending delayed despawn.
    std::unordered_map<int32_t, Common::DelayedInvoke> _delayedDespawns;
    bool _prefabHasSpawnable = false;
    bool _prefabHasDespawnable = false;
    int32_t _latestObjectID = 0;
    int32_t _maxPoolSize = MAX_POOL_SIZE;
};

} // namespace Verrin::Scene
