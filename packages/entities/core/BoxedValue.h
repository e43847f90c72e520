#pragma once
// A value of a type known only at run time: the form in which code that does not know an event's or a
// component's type holds it. Copies share the one boxed value (a box is a reference); Clone makes an
// independent copy.
//
// The box keeps its own reference count in front of the value instead of a shared_ptr: every event
// and component type is boxed somewhere, and a make_shared per type emits a control block class with
// about twenty functions in each file that boxes it. Here a type adds only its holder's construction
// and destruction.
#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/core/TypeRegistry.h"

namespace Verrin::Entities {

class BoxedValue {
public:
    BoxedValue() noexcept = default;
    BoxedValue(const BoxedValue& other) noexcept;
    BoxedValue(BoxedValue&& other) noexcept;
    BoxedValue& operator=(const BoxedValue& other) noexcept;
    BoxedValue& operator=(BoxedValue&& other) noexcept;
    ~BoxedValue();

    template <class T>
    static BoxedValue Of(const T& value) {
        using U = std::remove_cvref_t<T>;
        static_assert(!std::is_same_v<U, BoxedValue>, "a box does not hold a box");
        BoxedValue box;
        box._header = new Holder<U>(value);
        return box;
    }

    bool HasValue() const noexcept { return _header != nullptr; }
    explicit operator bool() const noexcept { return HasValue(); }
    // The run-time type of the value; null for an empty box.
    Engine::TypeId Type() const noexcept { return _header != nullptr ? _header->type : Engine::TypeId(); }

    template <class T>
    bool Is() const noexcept {
        return _header != nullptr && _header->type == Engine::TypeId::Of<T>();
    }
    // Null unless the box holds exactly a T.
    template <class T>
    T* TryGet() const noexcept {
        return Is<T>() ? static_cast<T*>(_header->value) : nullptr;
    }
    // The value; InvalidCastException unless the box holds exactly a T.
    template <class T>
    T& Get() const {
        if (T* value = TryGet<T>()) return *value;
        ThrowInvalidCast(Engine::TypeId::Of<T>());
    }

    // The storage of the value, for layout-checked reinterpretation.
    void* Data() const noexcept { return _header != nullptr ? _header->value : nullptr; }

    BoxedValue Clone() const;

private:
    struct Header {
        using Destroyer = void (*)(Header*) noexcept;
        using Cloner = BoxedValue (*)(const Header&);
        Header(Engine::TypeId type, Destroyer destroy, Cloner clone) noexcept;

        Engine::TypeId type;
        void* value = nullptr;
        Destroyer destroy;
        Cloner clone;
        std::atomic<int32_t> references{1};
    };

    template <class U>
    struct Holder final : Header {
        explicit Holder(const U& from) : Header(Engine::TypeId::Of<U>(), &Destroy, &CloneHeld), held(from) {
            value = &held;
        }
        static void Destroy(Header* header) noexcept { delete static_cast<Holder*>(header); }
        static BoxedValue CloneHeld(const Header& header) { return Of(static_cast<const Holder&>(header).held); }
        U held;
    };

    [[noreturn]] void ThrowInvalidCast(Engine::TypeId wanted) const;
    void Release() noexcept;

    Header* _header = nullptr;
};

} // namespace Verrin::Entities
