#pragma once
// A key that stands for "any object": a requester, an owner, a type, an entity. Objects given by
// address compare by identity (the most-derived object for polymorphic types, so a base pointer and a
// derived pointer to the same object are one key); entities by id; types by type; text and any other
// value boxed with Of by its own == and std::hash. Keys of different kinds are never equal. The
// default key is the null key.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/base/TypeId.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {

class ObjectKey {
public:
    ObjectKey() noexcept = default;
    ObjectKey(std::nullptr_t) noexcept {}

    template <class T>
    ObjectKey(T* object) noexcept {
        if (object == nullptr) return;
        _kind = Kind::Object;
        if constexpr (std::is_polymorphic_v<T>)
            _pointer = dynamic_cast<const void*>(object);
        else
            _pointer = static_cast<const void*>(object);
    }
    // Text compares by its characters, not by where it is stored.
    ObjectKey(const char* text) : ObjectKey(text == nullptr ? ObjectKey() : Of(std::string(text))) {}
    ObjectKey(const std::string& text) : ObjectKey(Of(text)) {}
    ObjectKey(Entity entity) noexcept : _kind(Kind::Entity), _bits(entity.ID) {}
    ObjectKey(Engine::TypeId type) noexcept : _kind(type.IsNull() ? Kind::Null : Kind::Type), _type(type) {}

    // A value compared by its own equality.
    template <class T>
    static ObjectKey Of(const T& value) {
        using V = std::remove_cvref_t<T>;
        static_assert(!std::is_pointer_v<V>, "pass an object's address straight to the constructor");
        ObjectKey key;
        key._kind = Kind::Value;
        key._type = Engine::TypeId::Of<V>();
        auto stored = std::make_shared<const V>(value);
        key._bits = static_cast<uint64_t>(std::hash<V>{}(*stored));
        key._pointer = stored.get();
        key._value = std::move(stored);
        key._equals = [](const void* a, const void* b) {
            return *static_cast<const V*>(a) == *static_cast<const V*>(b);
        };
        return key;
    }

    bool IsNull() const noexcept { return _kind == Kind::Null; }

    friend bool operator==(const ObjectKey& a, const ObjectKey& b) noexcept {
        if (a._kind != b._kind) return false;
        switch (a._kind) {
            case Kind::Null: return true;
            case Kind::Object: return a._pointer == b._pointer;
            case Kind::Entity: return a._bits == b._bits;
            case Kind::Type: return a._type == b._type;
            case Kind::Value:
                return a._type == b._type && a._bits == b._bits &&
                       (a._pointer == b._pointer || a._equals(a._pointer, b._pointer));
        }
        return false;
    }

    std::size_t GetHashCode() const noexcept {
        switch (_kind) {
            case Kind::Null: return 0;
            case Kind::Object: return std::hash<const void*>{}(_pointer);
            case Kind::Entity: return std::hash<uint64_t>{}(_bits);
            case Kind::Type: return std::hash<Engine::TypeId>{}(_type);
            case Kind::Value: return static_cast<std::size_t>(_bits) ^ std::hash<Engine::TypeId>{}(_type);
        }
        return 0;
    }

private:
    enum class Kind : uint8_t { Null, Object, Entity, Type, Value };

    Kind _kind = Kind::Null;
    Engine::TypeId _type;
    // Object: the address; Value: the boxed value.
    const void* _pointer = nullptr;
    // Entity: the id; Value: the value's hash.
    uint64_t _bits = 0;
    std::shared_ptr<const void> _value;
    bool (*_equals)(const void*, const void*) = nullptr;
};

} // namespace Verrin::Entities

template <>
struct std::hash<Verrin::Entities::ObjectKey> {
    std::size_t operator()(const Verrin::Entities::ObjectKey& key) const noexcept { return key.GetHashCode(); }
};
