#pragma once
// A reference to an object template meant to become an entity (its root object carries, or has below
// it, an entity proxy). Stored in data as {"_gameObject": <template key>}; the older field name
// "gameObject" is read as well. Whether a template is set follows the engine's rule that a destroyed
// object counts as none.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/assets/IPrefab.h"
#include "packages/common/assets/Prefab.h"

namespace Engine {
class ObjectTemplate;
}

namespace Verrin::Entities::Spawning {

struct EntityPrefab final : Common::IPrefab {
    Engine::Handle<Engine::SceneObject> _gameObject;

    EntityPrefab() = default;
    EntityPrefab(Engine::SceneObject* gameObject) noexcept : _gameObject(gameObject) {}
    // The template's root object.
    EntityPrefab(const Engine::ObjectTemplate* objectTemplate) noexcept;

    Engine::SceneObject* GameObject() const override { return _gameObject.Get(); }
    operator Engine::SceneObject*() const noexcept { return _gameObject.Get(); }
    operator Common::Prefab() const noexcept { return Common::Prefab(_gameObject.Get()); }
    explicit operator bool() const noexcept { return _gameObject.Get() != nullptr; }

    friend bool operator==(const EntityPrefab& a, const EntityPrefab& b) noexcept { return a.GameObject() == b.GameObject(); }

    // The template's hash when set, else 0.
    int32_t GetHashCode() const noexcept;
    // The template's name when set, else the type's name.
    std::string ToString() const;
};

void to_json(nlohmann::json& json, const EntityPrefab& prefab);
// Reads "_gameObject", else "gameObject"; anything else is logged and read as empty.
void from_json(const nlohmann::json& json, EntityPrefab& prefab);

} // namespace Verrin::Entities::Spawning

template <>
struct std::hash<Verrin::Entities::Spawning::EntityPrefab> {
    std::size_t operator()(const Verrin::Entities::Spawning::EntityPrefab& prefab) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(prefab.GetHashCode()));
    }
};
