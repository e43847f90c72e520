/*
 * Builds, names, hashes and stores references to object templates, leaning on Common::Prefab for
 * the hash and for turning a template into its key and back. Reading clears the target first, so a
 * failed read leaves an empty reference, not the old one.
 */
#include "packages/entities-spawning/EntityPrefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"

namespace Verrin::Entities::Spawning {

EntityPrefab::EntityPrefab(const Engine::ObjectTemplate* objectTemplate) noexcept {
    // A null or destroyed template leaves the handle empty; root() is asked for only after both
    // checks.
    if (objectTemplate != nullptr && !objectTemplate->IsDestroyed()) _gameObject = &objectTemplate->root();
}

int32_t EntityPrefab::GetHashCode() const noexcept { return Common::Prefab(_gameObject.Get()).GetHashCode(); }

std::string EntityPrefab::ToString() const {
    const Engine::SceneObject* object = _gameObject.Get();
    return object == nullptr ? "Verrin.Entities.Spawning.EntityPrefab" : object->name();
}

void to_json(nlohmann::json& json, const EntityPrefab& prefab) {
    json = nlohmann::json::object();
    json["_gameObject"] = static_cast<Common::Prefab>(prefab);
}

void from_json(const nlohmann::json& json, EntityPrefab& prefab) {
    prefab = EntityPrefab();
    if (json.is_null()) return;
    if (!json.is_object()) {
        Engine::Log::Error("An entity template reference must be an object with \"_gameObject\"; it is read as empty.");
        return;
    }
    // The presence of the newer name decides, not its value: with "_gameObject" null and
    // "gameObject" set, the result is empty.
    const auto field = json.contains("_gameObject") ? json.find("_gameObject") : json.find("gameObject");
    if (field == json.end() || field->is_null()) return;
    if (!field->is_string()) {
        Engine::Log::Error("The template of an entity template reference must be a key; it is read as empty.");
        return;
    }
    Common::Prefab resolved;
    from_json(*field, resolved);
    prefab = EntityPrefab(resolved.GameObject());
}

} // namespace Verrin::Entities::Spawning
