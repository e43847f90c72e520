/*
 * Moves instances of one template between an idle stack and a list of handed-out ones, making a
 * new one when the stack has nothing usable. Spawn pops, resets, places and records an instance
 * before it calls back; Despawn strikes it off the list first, then calls back, then stacks it or
 * destroys it when the stack is full. Both lists hold handles, because hooks and callbacks may
 * destroy objects in between, so liveness is tested again after such calls. Delayed despawns are
 * timers keyed by instance id that end in Despawn.
 */
#include "packages/scene/PrefabPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Application.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/wiring/ComponentWiring.h"
#include "packages/common/scene-objects/IDespawnable.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/scene/IPoolableInitialization.h"

namespace Verrin::Scene {

using Common::IDespawnable;
using Common::ISpawnable;
using Common::ListPool;
using Engine::Handle;
using Engine::SceneObject;

namespace {

struct PrefabPoolStaticState {
    Handle<SceneObject> inactivePrefabParent;
};

Handle<SceneObject>& InactivePrefabParent() {
    return Engine::EngineState::Get<PrefabPoolStaticState>(Engine::TeardownRank::LiveObjects).inactivePrefabParent;
}

template <class T>
bool HasActiveComponent(const SceneObject& root) {
    std::vector<T*>* found = nullptr;
    // The guard lends the list for this scope, so it must live as long as the list is read.
    auto scoped = ListPool<T*>::Get(found);
    root.GetComponentsInChildren(*found, false);
    return !found->empty();
}

void ZeroVelocities(SceneObject& root) {
    std::vector<Engine::RigidBody*>* bodies = nullptr;
    auto scoped = ListPool<Engine::RigidBody*>::Get(bodies);
    // Inactive objects are included because Spawn calls this while the instance is still switched
    // off; an active-only search would miss its bodies.
    root.GetComponentsInChildren(*bodies, true);
    for (Engine::RigidBody* body : *bodies) {
        body->SetVelocity(Engine::Vector3::zero());
        body->SetAngularVelocity(Engine::Vector3::zero());
    }
}

// Calls `call` on every T of the active objects of the hierarchy, in hierarchy order; a failure is
// logged with its component and the rest still run. Nothing is called when there is no T. The lists
// are borrowed per call, so a callback may spawn or despawn other instances.
template <class T, class TBefore, class TCall>
void InvokeGuarded(SceneObject& root, TBefore&& beforeFirst, TCall&& call) {
    std::vector<T*>* found = nullptr;
    auto scopedFound = ListPool<T*>::Get(found);
    root.GetComponentsInChildren(*found, false);
    if (found->empty()) return;
    // Held as handles: a callback may destroy components further down the list.
    std::vector<Handle<Engine::Component>>* components = nullptr;
    auto scopedComponents = ListPool<Handle<Engine::Component>>::Get(components);
    // T is a callback interface, so the cast crosses over to the component that implements it; the
    // handle then tells whether that component still exists.
    for (T* target : *found) components->emplace_back(dynamic_cast<Engine::Component*>(target));
    // Reached only when there is at least one target, so Spawn uses up an instance's first-spawn
    // mark only if somebody is there to be told.
    beforeFirst();
    for (std::size_t i = 0; i < found->size(); ++i) {
        if ((*components)[i].IsNull()) continue;
        try {
            call(*(*found)[i]);
        } catch (...) {
            Engine::Log::Exception(std::current_exception(), (*components)[i].Get());
        }
    }
}

} // namespace

PrefabPool::PrefabPool(const SceneObject& prefab, IPrefabInstantiator& instantiator, int32_t maxPoolSize,
                       int32_t preloadCount, ObjectMethod resetObjectMethod, ObjectMethod initializeObjectMethod)
    : _prefab(const_cast<SceneObject*>(&prefab)),
      _instantiator(instantiator),
      _resetObjectMethod(std::move(resetObjectMethod)),
      _initializeObjectMethod(std::move(initializeObjectMethod)),
      _maxPoolSize(maxPoolSize < 1 ? MAX_POOL_SIZE : maxPoolSize) {
    WW_ASSERT_MAIN_THREAD("PrefabPool::PrefabPool");
    if (_prefab.IsNull()) throw Engine::ArgumentNullException("prefab");
    const int32_t preload = std::max(preloadCount, 0);
    // A preload above the limit raises it: a limit of 4 with a preload of 10 gives 10. With both
    // arguments left at -1 the limit is 8 and nothing is preloaded.
    _maxPoolSize = std::max(_maxPoolSize, preload);
    _objectsInPool.reserve(static_cast<std::size_t>(std::max(preload, _maxPoolSize)));
    _activeObjects.reserve(static_cast<std::size_t>(_maxPoolSize));
    // Asked once, of the template, to spare Spawn and Despawn a search. If the template's only
    // such component sits on an inactive child the answer is false, and instances get no callback
    // even when that child is active by then.
    _prefabHasSpawnable = HasActiveComponent<ISpawnable>(prefab);
    _prefabHasDespawnable = HasActiveComponent<IDespawnable>(prefab);
    Warm(preload);
}

PrefabPool::~PrefabPool() {
    // Each timer's action captures this pool's address. The instances themselves, idle or handed
    // out, are left in the scene.
    for (auto& [id, delayed] : _delayedDespawns) delayed.Cancel();
}

void PrefabPool::SetMaxPoolSize(int32_t value) {
    WW_ASSERT_MAIN_THREAD("PrefabPool::SetMaxPoolSize");
    _maxPoolSize = value;
    // The empty test ends the loop for a negative value. With a limit of 0 all idle instances go,
    // and AddObjectToPool then destroys each one that comes back.
    while (static_cast<int32_t>(_objectsInPool.size()) > _maxPoolSize && !_objectsInPool.empty()) {
        Handle<SceneObject> surplus = _objectsInPool.back();
        _objectsInPool.pop_back();
        if (SceneObject* object = surplus.Get()) Engine::Object::Destroy(object);
    }
}

void PrefabPool::Warm(int32_t warmCount) {
    WW_ASSERT_MAIN_THREAD("PrefabPool::Warm");
    // With 3 idle, a limit of 8 and a `warmCount` of 5, two are made. A `warmCount` of 2 gives -1,
    // so the loop does not run and nothing is removed.
    const int32_t missing = std::min(warmCount - static_cast<int32_t>(_objectsInPool.size()), _maxPoolSize);
    for (int32_t i = 0; i < missing; ++i) {
        SceneObject* made = CreateNewObject(&GetOrCreateInactivePrefabParent().transform());
        AddObjectToPool(*made);
    }
}

SceneObject& PrefabPool::GetOrCreateInactivePrefabParent() {
    WW_ASSERT_MAIN_THREAD("PrefabPool::GetOrCreateInactivePrefabParent");
    Handle<SceneObject>& cached = InactivePrefabParent();
    // A holder about to be destroyed would take the instances parented to it along, so a new one
    // is made in its place.
    if (SceneObject* existing = cached.Get(); existing != nullptr && !existing->IsDestroyPending()) return *existing;
    SceneObject* made = SceneObject::Create("_PrefabPoolParent");
    made->SetActive(false);
    made->SetHideFlags(made->hideFlags() | Engine::HideFlags::HideInHierarchy);
    cached = made;
    return *made;
}

SceneObject* PrefabPool::CreateNewObject(Engine::Transform* parent) {
    SceneObject* prefab = _prefab.Get();
    // Idle instances can still be handed out after the template is gone; only making a new one
    // fails.
    if (prefab == nullptr) throw Engine::InvalidOperationException("The pool's template has been destroyed.");
    Handle<SceneObject> made(_instantiator.Instantiate(*prefab, parent));
    if (made.IsNull()) throw Engine::InvalidOperationException("The template '" + prefab->name() + "' could not be instantiated.");
    // Numbers start at 0 and count warmed instances too: a template "Crate" gives "Crate(0)", then
    // "Crate(1)".
    made->SetName(prefab->name() + "(" + std::to_string(_latestObjectID) + ")");
    ++_latestObjectID;
    if (_initializeObjectMethod) _initializeObjectMethod(*made);
    if (made.IsNull()) throw Engine::InvalidOperationException("A new instance of '" + prefab->name() + "' was destroyed while it was set up.");
    {
        std::vector<IPoolableInitialization*>* initializations = nullptr;
        auto scoped = ListPool<IPoolableInitialization*>::Get(initializations);
        // Inactive objects count here: a warmed instance sits under the inactive holder, where an
        // active-only search finds nothing.
        made->GetComponentsInChildren(*initializations, true);
        for (IPoolableInitialization* initialization : *initializations) initialization->Initialize();
    }
    if (made.IsNull()) throw Engine::InvalidOperationException("A new instance of '" + prefab->name() + "' was destroyed while it was set up.");
    // The mark stays until a spawn with callbacks finds an active ISpawnable. An instance first
    // spawned without callbacks therefore still reports `firstSpawn` as true the first time
    // callbacks do run.
    _objectsThatHaventSpawned.insert(made->GetInstanceID());
    return made.Get();
}

SceneObject* PrefabPool::Spawn(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent,
                               bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PrefabPool::Spawn");
    Handle<SceneObject> instance;
    while (!_objectsInPool.empty()) {
        Handle<SceneObject> pooled = _objectsInPool.back();
        // Taken off before any hook runs, so a hook that spawns from this pool cannot be given the
        // same instance.
        _objectsInPool.pop_back();
        // Destroyed meanwhile (or about to be at the end of the frame): try the next one.
        if (pooled.IsNull() || pooled->IsDestroyPending()) continue;
        SceneObject& reused = *pooled;
        ZeroVelocities(reused);
        reused.transform().SetParent(parent, true);
        // Reset and wiring come before SetActive, so code that runs on activation meets an
        // instance that is already prepared. Either may destroy it, in which case the loop goes on
        // to the next one.
        if (_resetObjectMethod) _resetObjectMethod(reused);
        if (invokeCallbacks) Common::ComponentWiring::RunAllGuarded(reused);
        if (pooled.IsNull()) continue;
        reused.SetActive(true);
        reused.SetHideFlags(reused.hideFlags() & ~Engine::HideFlags::HideInHierarchy);
        instance = pooled;
        break;
    }
    if (instance.IsNull()) instance = CreateNewObject(parent);

    // Done after the reset hook and for new instances as well, so the requested pose replaces
    // whatever pose they had.
    instance->transform().SetPositionAndRotation(position, rotation);
    // Recorded before the callbacks, so that one of them may despawn the instance again.
    _activeObjects.push_back(instance);

    if (invokeCallbacks && _prefabHasSpawnable && instance) {
        bool firstSpawn = false;
        const int32_t id = instance->GetInstanceID();
        InvokeGuarded<ISpawnable>(
            *instance, [&] { firstSpawn = _objectsThatHaventSpawned.erase(id) > 0; },
            [&firstSpawn](ISpawnable& s) { s.OnSpawned(firstSpawn); });
    }
    // Null when a callback destroyed the instance. One that a callback despawned is still
    // returned, though it is idle again.
    return instance.Get();
}

SceneObject* PrefabPool::Spawn(bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PrefabPool::Spawn");
    return Spawn(Engine::Vector3::zero(), Engine::Quaternion::identity(), nullptr, invokeCallbacks);
}

bool PrefabPool::Despawn(SceneObject* instance, bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PrefabPool::Despawn");
    if (instance == nullptr || instance->IsDestroyed()) return false;
    auto it = std::find_if(_activeObjects.begin(), _activeObjects.end(),
                           [instance](const Handle<SceneObject>& h) { return h.Get() == instance; });
    if (it == _activeObjects.end()) return false;
    // Erasing keeps the order, on which the oldest-first methods rely. Doing it before the
    // callbacks makes a nested Despawn of the same instance return false instead of pooling it
    // twice.
    _activeObjects.erase(it);
    // Before the callbacks: whatever they do, the old timer must not cut a later use short.
    CancelDelayedDespawn(instance->GetInstanceID());
    // The instance is forgotten and its timer cancelled, but it is neither called back nor pooled;
    // true still tells the caller that it belonged to this pool.
    if (Engine::Application::isQuitting()) return true;

    Handle<SceneObject> held(instance);
    if (invokeCallbacks && _prefabHasDespawnable)
        InvokeGuarded<IDespawnable>(*instance, [] {}, [](IDespawnable& d) { d.OnDespawned(); });
    // A callback may have destroyed it.
    if (held.IsNull() || held->IsDestroyPending()) return true;
    AddObjectToPool(*instance);
    return true;
}

void PrefabPool::CancelDelayedDespawn(int32_t instanceId) {
    if (_delayedDespawns.empty()) return;
    auto it = _delayedDespawns.find(instanceId);
    if (it == _delayedDespawns.end()) return;
    it->second.Cancel();
    _delayedDespawns.erase(it);
}

bool PrefabPool::DespawnWithDelay(SceneObject* instance, float delay, bool invokeCallbacks, bool scaled) {
    if (instance == nullptr || instance->IsDestroyed()) return false;
    const bool handedOut = std::any_of(_activeObjects.begin(), _activeObjects.end(),
                                       [instance](const Handle<SceneObject>& h) { return h.Get() == instance; });
    if (!handedOut) return false;
    const int32_t id = instance->GetInstanceID();
    // A second request replaces the first: after a delay of 5 and then one of 2, only the second
    // timer runs.
    CancelDelayedDespawn(id);
    Handle<SceneObject> held(instance);
    // The action keeps a handle, not the pointer: if the instance is destroyed during the delay,
    // Despawn receives null and returns false.
    auto action = Engine::Action::FromLambda(this, [this, held, id, invokeCallbacks] {
        // Fired: forgotten first, so that Despawn does not cancel the timer that is running.
        _delayedDespawns.erase(id);
        Despawn(held.Get(), invokeCallbacks);
    });
    _delayedDespawns[id] = scaled ? Common::DelayedInvoke::DelayScaled(std::move(action), delay)
                                  : Common::DelayedInvoke::DelayedUnscaledIgnorePause(std::move(action), delay);
    return true;
}

bool PrefabPool::DespawnWithDelayScaled(SceneObject* instance, float delay, bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PrefabPool::DespawnWithDelayScaled");
    return DespawnWithDelay(instance, delay, invokeCallbacks, true);
}

bool PrefabPool::DespawnWithDelayUnscaledIgnorePause(SceneObject* instance, float delay, bool invokeCallbacks) {
    WW_ASSERT_MAIN_THREAD("PrefabPool::DespawnWithDelayUnscaledIgnorePause");
    return DespawnWithDelay(instance, delay, invokeCallbacks, false);
}

void PrefabPool::DespawnOldest() {
    WW_ASSERT_MAIN_THREAD("PrefabPool::DespawnOldest");
    // Destroyed entries at the front are dropped on the way, so one live instance is despawned if
    // there is any.
    while (!_activeObjects.empty()) {
        SceneObject* oldest = _activeObjects.front().Get();
        if (oldest != nullptr) {
            Despawn(oldest, true);
            return;
        }
        _activeObjects.erase(_activeObjects.begin());
    }
}

void PrefabPool::DespawnAll() {
    WW_ASSERT_MAIN_THREAD("PrefabPool::DespawnAll");
    std::vector<Handle<SceneObject>>* copy = nullptr;
    auto scoped = ListPool<Handle<SceneObject>>::Get(copy);
    // Despawn erases from `_activeObjects` and callbacks may alter it, so the loop walks a copy.
    // Instances spawned by a callback are not in the copy and stay out; those a callback already
    // despawned are refused.
    copy->assign(_activeObjects.begin(), _activeObjects.end());
    for (const Handle<SceneObject>& instance : *copy) Despawn(instance.Get(), true);
}

SceneObject* PrefabPool::GetOldest() const {
    WW_ASSERT_MAIN_THREAD("PrefabPool::GetOldest");
    return _activeObjects.empty() ? nullptr : _activeObjects.front().Get();
}

void PrefabPool::RemoveNullObjects() {
    WW_ASSERT_MAIN_THREAD("PrefabPool::RemoveNullObjects");
    // Survivors keep their order, so GetOldest afterwards gives the oldest live instance, or null
    // if none is left.
    std::erase_if(_activeObjects, [](const Handle<SceneObject>& h) { return h.IsNull(); });
}

void PrefabPool::AddObjectToPool(SceneObject& instance) {
    // Destroyed entries keep no instance.
    std::erase_if(_objectsInPool, [](const Handle<SceneObject>& h) { return h.IsNull(); });
    // With a limit of 8, the instance that finds 7 idle is kept and the one that finds 8 is
    // destroyed.
    if (static_cast<int32_t>(_objectsInPool.size()) >= _maxPoolSize) {
        Engine::Object::Destroy(&instance);
        return;
    }
    _objectsInPool.emplace_back(&instance);
    // The inactive holder alone would not do: Spawn moves the instance out from under it before
    // reset and wiring, and an instance still switched on itself could become active there too
    // early.
    instance.SetActive(false);
    instance.SetHideFlags(instance.hideFlags() | Engine::HideFlags::HideInHierarchy);
    instance.transform().SetParent(&GetOrCreateInactivePrefabParent().transform(), true);
}

} // namespace Verrin::Scene
