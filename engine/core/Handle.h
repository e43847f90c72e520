#pragma once
// A non-owning reference to an engine object that reads as null once the object is destroyed.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"

namespace Engine {

template <class T>
class Handle {
public:
    Handle() noexcept = default;
    Handle(std::nullptr_t) noexcept {}
    Handle(T* object) noexcept {
        if (object != nullptr && !object->IsDestroyed()) {
            _slot = object->HandleSlot();
            _generation = object->HandleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) noexcept : Handle(static_cast<T*>(other.Get())) {}

    // The object, or null once it is destroyed. Any thread may ask: the object table's slots never move.
    T* Get() const noexcept {
        if (_generation == 0) return nullptr;
        Object* object = ObjectTable::Lookup(_slot, _generation);
        return object == nullptr ? nullptr : static_cast<T*>(object);
    }

    // Dereferencing a destroyed or null handle fails loudly.
    T* operator->() const {
        T* object = Get();
        if (object == nullptr) throw NullReferenceException("The object of type '" + TypeName() + "' has been destroyed but you are still trying to access it.");
        return object;
    }
    T& operator*() const { return *operator->(); }

    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool IsNull() const noexcept { return Get() == nullptr; }

    // True when this handle was ever set to an object, even a destroyed one.
    bool WasAssigned() const noexcept { return _generation != 0; }

    // Equality follows the engine's "destroyed object equals null" rule: handles are equal when they reach
    // the same live object, and every null or dead handle equals every other. That is not a stable
    // identity, so handles have no std::hash and are not hash keys; key by IdentityKey() (or use
    // HandleIdentityHash / HandleIdentityEqual) when the slot a handle was made for is what matters.
    friend bool operator==(const Handle& a, const Handle& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) noexcept { return a.Get() == b; }

    uint32_t Slot() const noexcept { return _slot; }
    uint32_t Generation() const noexcept { return _generation; }
    // The object this handle was made for, dead or alive (0 for a handle never assigned).
    uint64_t IdentityKey() const noexcept { return (static_cast<uint64_t>(_slot) << 32) | _generation; }

private:
    static std::string TypeName() { return "Object"; }
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

template <class U, class T>
Handle<U> HandleCast(const Handle<T>& handle) noexcept {
    return Handle<U>(dynamic_cast<U*>(handle.Get()));
}

// Identity comparators: two handles are the same key when they were made for the same object, whether it
// still lives or not; the hash agrees with that equality.
struct HandleIdentityHash {
    template <class T>
    std::size_t operator()(const Handle<T>& h) const noexcept {
        return std::hash<uint64_t>()(h.IdentityKey());
    }
};
struct HandleIdentityEqual {
    template <class T>
    bool operator()(const Handle<T>& a, const Handle<T>& b) const noexcept {
        return a.IdentityKey() == b.IdentityKey();
    }
};

} // namespace Engine
