#pragma once
// The base of every engine-owned object (scene objects, scene components, assets). Game code keeps
// Handle<T>, which reads as null once the object is destroyed. Destroy() is deferred to the end of the
// frame (the object stays usable until then); DestroyImmediate() releases it at once, unless the object
// is busy (see BusyScope). Whether an object still lives is asked of a handle or a Ref
// (engine/core/Ref.h), never of a pointer kept from earlier.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class HideFlags : uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr HideFlags operator~(HideFlags a) { return static_cast<HideFlags>(~static_cast<uint32_t>(a)); }
constexpr bool HasFlag(HideFlags value, HideFlags flag) {
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int32_t GetInstanceID() const noexcept { return _instanceId; }
    HideFlags hideFlags() const noexcept { return _hideFlags; }
    void SetHideFlags(HideFlags flags) noexcept { _hideFlags = flags; }

    // True from the moment the object is released (immediately or at the end of the frame).
    bool IsDestroyed() const noexcept { return _destroyed; }
    // True once Destroy() was called and the end-of-frame release is pending.
    bool IsDestroyPending() const noexcept { return _destroyPending; }

    // Slot and generation in the object table, for handles.
    uint32_t HandleSlot() const noexcept { return _slot; }
    uint32_t HandleGeneration() const noexcept { return _generation; }

    // Queues the object for release at the end of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);
    // Releases the object now. A busy object (a callback runs on it or on something it takes with it,
    // see BusyScope) is released instead when the outermost such callback ends: until then it reads as
    // alive (handles reach it, IsDestroyPending() is true), so the code of that callback may still read
    // its members. Debug builds log a warning naming it. Asking again meanwhile, or while the object's
    // release is under way, does nothing; a Destroy() queued before or after is skipped once it is gone.
    static void DestroyImmediate(Object* object);

protected:
    // Asked by Destroy and DestroyImmediate before anything happens; an object that cannot be destroyed
    // on its own (a scene object's transform) logs why and answers false, and nothing is queued or released.
    virtual bool CanDestroy() const { return true; }
    // The object whose release takes this one with it (a component's scene object, a child's parent);
    // null when there is none. A busy object makes every object up this chain busy too.
    virtual Object* DestroyedWith() const noexcept { return nullptr; }
    // Called once when the object is released, before its owner frees it. Subclasses tear down here
    // (a scene object destroys its children and components, a component runs its destroy callback).
    virtual void OnObjectDestroy() {}
    // Frees the storage: the owner (scene, scene object, asset store) drops its owning pointer. The
    // default deletes the object, for objects created with `new` and owned by nobody else.
    virtual void ReleaseObject();

private:
    friend class ObjectTable;
    friend class DestroyQueue;
    friend class BusyScope;

    void MarkReleased();
    // Whether a running BusyScope's object is this one or is released with it.
    bool IsBusy() const noexcept;

    std::string _name;
    int32_t _instanceId;
    HideFlags _hideFlags = HideFlags::None;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    bool _destroyed = false;
    bool _destroyPending = false;
    bool _releasing = false;
    bool _destroyDeferred = false;
};

// Marks an object busy while engine code runs user code on it: its lifecycle calls, its contact and
// particle messages, its routines, the events raised on its entity. DestroyImmediate of a busy object
// (or of one that takes it with it: its scene object, an ancestor) is turned into a release when the
// last scope that keeps it busy ends; scopes nest, and one ending by an exception still ends. A scope
// on null marks nothing. The resolving form names its object only when a destroy asks (`resolve(key)`,
// null for none), for raisers whose object costs a look-up, and keeps the objects released with it
// directly busy too (the components and children of an entity's scene object, whose listeners hear
// the entity's events). An object's own release keeps it busy as well, so a component whose OnDestroy
// destroys its root has the root released after it. Main thread only, as destroying is.
//
// Scopes are automatic objects and end in reverse order; each links itself in front of the running ones,
// so opening and ending one (entity events open one per dispatch) costs a few stores and no call.
class BusyScope {
public:
    explicit BusyScope(const Object* object) noexcept : _outer(_innermost) {
        // A scope on null or on a released object marks nothing (slot 0 is never used).
        if (object != nullptr && !object->_destroyed) {
            _slot = object->_slot;
            _generation = object->_generation;
        }
        _innermost = this;
    }
    BusyScope(Object* (*resolve)(uint64_t key), uint64_t key) noexcept : _resolve(resolve), _key(key), _outer(_innermost) {
        _innermost = this;
    }
    ~BusyScope() {
        _innermost = _outer;
        if (_releasesWaiting) ReleaseDeferred();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Scopes running now, and objects whose release waits for them (for tests and diagnostics).
    static std::size_t ActiveCount() noexcept;
    static std::size_t DeferredCount() noexcept;

private:
    friend class Object;
    friend class DestroyQueue;
    static void ReleaseDeferred() noexcept;

    uint32_t _slot = 0;
    uint32_t _generation = 0;
    Object* (*_resolve)(uint64_t key) = nullptr;
    uint64_t _key = 0;
    BusyScope* _outer;
    // The innermost running scope; null when none runs.
    static BusyScope* _innermost;
    // Whether some object's release waits for the scopes (the deferred list is not empty).
    static bool _releasesWaiting;
};

// The table behind handles: slot -> (object, generation). Registering and releasing objects is main
// thread only (checked); Lookup may run on any thread, as the slots never move.
class ObjectTable {
public:
    static Object* Lookup(uint32_t slot, uint32_t generation) noexcept;
    static std::size_t LiveCount() noexcept;

private:
    friend class Object;
    static void Register(Object& object);
    static void Unregister(Object& object);
};

// Deferred destruction. The frame loop calls ProcessEndOfFrame once per frame with the scaled time.
class DestroyQueue {
public:
    static void Enqueue(Object* object, double dueTime);
    // Releases every queued object whose due time has come (objects destroyed meanwhile are skipped).
    static void ProcessEndOfFrame(double now);
    static std::size_t PendingCount() noexcept;
    // The scaled time used for delayed destroys; set by the time service.
    static void SetClock(double (*now)());
    static void Reset();
};

} // namespace Engine
