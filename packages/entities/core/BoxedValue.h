#pragma once
// A value of a type known only at run time: the form in which code that does not know an event's or a
// component's type holds it. Copies share the one boxed value (a box is a reference); Clone makes an
// independent copy.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/core/TypeRegistry.h"

namespace Verrin::Entities {

class BoxedValue {
public:
    BoxedValue() noexcept = default;

    template <class T>
    static BoxedValue Of(const T& value) {
        static_assert(!std::is_same_v<std::remove_cvref_t<T>, BoxedValue>, "a box does not hold a box");
        BoxedValue box;
        box._type = Engine::TypeId::Of<T>();
        box._value = std::make_shared<std::remove_cvref_t<T>>(value);
        box._clone = &CloneValue<std::remove_cvref_t<T>>;
        return box;
    }

    bool HasValue() const noexcept { return _value != nullptr; }
    explicit operator bool() const noexcept { return HasValue(); }
    // The run-time type of the value; null for an empty box.
    Engine::TypeId Type() const noexcept { return _type; }

    template <class T>
    bool Is() const noexcept {
        return _value != nullptr && _type == Engine::TypeId::Of<T>();
    }
    // Null unless the box holds exactly a T.
    template <class T>
    T* TryGet() const noexcept {
        return Is<T>() ? static_cast<T*>(_value.get()) : nullptr;
    }
    // The value; InvalidCastException unless the box holds exactly a T.
    template <class T>
    T& Get() const {
        if (T* value = TryGet<T>()) return *value;
        throw Engine::InvalidCastException("Unable to cast a boxed '" + Engine::TypeRegistry::FullName(_type) +
                                           "' to '" + Engine::TypeRegistry::FullName(Engine::TypeId::Of<T>()) + "'.");
    }

    // The storage of the value, for layout-checked reinterpretation.
    void* Data() const noexcept { return _value.get(); }

    BoxedValue Clone() const { return _value ? _clone(*this) : BoxedValue(); }

private:
    template <class T>
    static BoxedValue CloneValue(const BoxedValue& box) {
        return Of(*static_cast<const T*>(box._value.get()));
    }

    Engine::TypeId _type;
    std::shared_ptr<void> _value;
    BoxedValue (*_clone)(const BoxedValue&) = nullptr;
};

} // namespace Verrin::Entities
