#pragma once
// A checked reference to a component, or to an interface that a component (or any engine object)
// implements: the reference a component keeps to another across frames.
//
// It holds the engine object's handle beside the interface pointer and hands the pointer out only while
// the handle still reads the object it was made for, so once that object is destroyed the reference reads
// as null instead of dangling. An implementation that is not an engine object (a service the container
// owns, a test double) is referred to through its shared_ptr and kept weak. A plain pointer to anything
// else is refused when the reference is made: it could not be checked later.
//
//     Engine::Ref<IGrabHandler> _grabbedBy = &handler;   // a component implementing the interface
//     if (IGrabHandler* h = _grabbedBy.Get()) h->ForceStopGrab();
//
// Equality follows the engine's "destroyed object equals null" rule, as Handle's does; IdentityKey()
// (or RefIdentityHash / RefIdentityEqual) names the object a reference was made for, dead or alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Engine {

template <class T>
class Ref {
    static_assert(!std::is_reference_v<T> && !std::is_pointer_v<T>, "Ref<T> takes the referred type itself.");
    using ObjectType = std::conditional_t<std::is_const_v<T>, const Object, Object>;

public:
    // The container injects a Ref<T> member from the binding of T.
    using InjectAs = std::remove_const_t<T>;

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    // An engine object (or what one implements), or null.
    Ref(T* object) { Assign(object); }
    Ref(T& object) { Assign(&object); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Handle<U>& handle) {
        Assign(static_cast<T*>(handle.Get()));
    }
    // An engine object is held by its handle, anything else weakly; a shared_ptr that owns nothing (a
    // non-owning view of an engine object) is taken by the object's handle.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::shared_ptr<U>& shared) {
        T* object = shared.get();
        if (object == nullptr) return;
        if (ObjectType* engineObject = AsObject(object)) {
            if (engineObject->IsDestroyed()) return;
            _handle = Handle<ObjectType>(engineObject);
            _object = object;
            return;
        }
        if (!HasOwner(shared)) Refuse();
        _weak = shared;
        _shared = true;
        _object = object;
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) noexcept {
        if (U* object = other.Get()) {
            _handle = other._handle;
            _weak = other._weak;
            _shared = other._shared;
            _object = object;
        }
    }

    // The object, or null once it is destroyed (or, for a shared object, released).
    T* Get() const noexcept {
        if (_object == nullptr) return nullptr;
        if (_shared) return _weak.expired() ? nullptr : _object;
        return _handle.Get() != nullptr ? _object : nullptr;
    }

    // Dereferencing a destroyed or null reference fails loudly.
    T* operator->() const {
        T* object = Get();
        if (object == nullptr)
            throw NullReferenceException("The object behind a reference to '" + std::string(typeid(T).name()) +
                                         "' has been destroyed but you are still trying to access it.");
        return object;
    }
    T& operator*() const { return *operator->(); }

    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool IsNull() const noexcept { return Get() == nullptr; }
    // True when this reference was ever set to an object, even one destroyed since.
    bool WasAssigned() const noexcept { return _object != nullptr; }
    void Reset() noexcept { *this = Ref(); }

    // The engine object behind the reference (null for a shared object or once destroyed).
    Handle<ObjectType> ObjectHandle() const noexcept { return _handle; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

    // The object this reference was made for, dead or alive (0 for one never assigned). A shared
    // object's key is its address, which may be reused only after it is released.
    uint64_t IdentityKey() const noexcept {
        if (_handle.WasAssigned()) return _handle.IdentityKey();
        return static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(_object));
    }

private:
    template <class U>
    friend class Ref;

    static ObjectType* AsObject(T* object) noexcept {
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>)
            return object;
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<ObjectType*>(object);
        else
            return nullptr;
    }
    template <class U>
    static bool HasOwner(const std::shared_ptr<U>& shared) noexcept {
        const std::weak_ptr<U> weak = shared;
        return weak.owner_before(std::weak_ptr<void>{}) || std::weak_ptr<void>{}.owner_before(weak);
    }
    [[noreturn]] static void Refuse() {
        throw ArgumentException("A reference to '" + std::string(typeid(T).name()) +
                                    "' needs an engine object or a shared_ptr that owns it: it could not be checked later.",
                                "object");
    }
    void Assign(T* object) {
        if (object == nullptr) return;
        ObjectType* engineObject = AsObject(object);
        if (engineObject == nullptr) Refuse();
        if (engineObject->IsDestroyed()) return;
        _handle = Handle<ObjectType>(engineObject);
        _object = object;
    }

    Handle<ObjectType> _handle;
    std::weak_ptr<T> _weak;
    T* _object = nullptr;
    bool _shared = false;
};

template <class T>
bool IsAlive(const Handle<T>& handle) noexcept {
    return handle.Get() != nullptr;
}
template <class T>
bool IsAlive(const Ref<T>& ref) noexcept {
    return ref.Get() != nullptr;
}

// Identity comparators: two references are the same key when they were made for the same object.
struct RefIdentityHash {
    template <class T>
    std::size_t operator()(const Ref<T>& r) const noexcept {
        return std::hash<uint64_t>()(r.IdentityKey());
    }
};
struct RefIdentityEqual {
    template <class T>
    bool operator()(const Ref<T>& a, const Ref<T>& b) const noexcept {
        return a.IdentityKey() == b.IdentityKey();
    }
};

} // namespace Engine
