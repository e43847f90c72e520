#pragma once
// A reference to an object template (its root scene object) that can be spawned. Comparisons follow
// the engine's rule that a destroyed object equals null, so an empty reference equals null and every
// destroyed object.
//
// In data it is stored as the template's asset key (AssetRegistry), or null when empty.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/assets/IPrefab.h"

namespace Engine {
class ObjectTemplate;
}

namespace Verrin::Common {

struct Prefab final : IPrefab {
    Engine::Handle<Engine::SceneObject> _gameObject;

    static const Prefab Null;

    Prefab() = default;
    Prefab(Engine::SceneObject* gameObject) noexcept : _gameObject(gameObject) {}
    // The template's root object.
    Prefab(const Engine::ObjectTemplate* objectTemplate) noexcept;

    Engine::SceneObject* GameObject() const override { return _gameObject.Get(); }
    operator Engine::SceneObject*() const noexcept { return _gameObject.Get(); }
    // True while the template object exists.
    explicit operator bool() const noexcept { return _gameObject.Get() != nullptr; }

    bool Equals(const Engine::Object* other) const noexcept;
    friend bool operator==(const Prefab& a, const Prefab& b) noexcept { return a.GameObject() == b.GameObject(); }
    // Any engine object pointer, const or not (one template, so that it beats the built-in pointer
    // comparison reached through the conversion above).
    template <class U>
        requires std::is_base_of_v<Engine::Object, U>
    friend bool operator==(const Prefab& a, U* b) noexcept {
        return a.Equals(b);
    }
    friend bool operator==(const Prefab& a, std::nullptr_t) noexcept { return !a; }

    // The template object's when it exists, else 0.
    int32_t GetHashCode() const noexcept;
    // The template object's name when it exists, else the type's name.
    std::string ToString() const;
};

inline const Prefab Prefab::Null{};

// The template's asset key, or null.
void to_json(nlohmann::json& json, const Prefab& prefab);
// A key that names no registered template or scene object is logged and read as empty.
void from_json(const nlohmann::json& json, Prefab& prefab);

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::Prefab> {
    std::size_t operator()(const Verrin::Common::Prefab& prefab) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(prefab.GetHashCode()));
    }
};
