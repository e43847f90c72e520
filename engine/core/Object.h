#pragma once
// The base of every engine-owned object (scene objects, scene components, assets). Game code keeps
// Handle<T>, which reads as null once the object is destroyed. Destroy() is deferred to the end of the
// frame (the object stays usable until then); DestroyImmediate() releases it at once. Whether an object
// still lives is asked of a handle or a Ref (engine/core/Ref.h), never of a pointer kept from earlier.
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
    // Releases the object now.
    static void DestroyImmediate(Object* object);

protected:
    // Asked by Destroy and DestroyImmediate before anything happens; an object that cannot be destroyed
    // on its own (a scene object's transform) logs why and answers false, and nothing is queued or released.
    virtual bool CanDestroy() const { return true; }
    // Called once when the object is released, before its owner frees it. Subclasses tear down here
    // (a scene object destroys its children and components, a component runs its destroy callback).
    virtual void OnObjectDestroy() {}
    // Frees the storage: the owner (scene, scene object, asset store) drops its owning pointer. The
    // default deletes the object, for objects created with `new` and owned by nobody else.
    virtual void ReleaseObject();

private:
    friend class ObjectTable;
    friend class DestroyQueue;

    void MarkReleased();

    std::string _name;
    int32_t _instanceId;
    HideFlags _hideFlags = HideFlags::None;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    bool _destroyed = false;
    bool _destroyPending = false;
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
