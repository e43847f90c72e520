/*
 * Builds, compares, hashes and stores a reference to a template's root object. Everything reads
 * through the handle, so once the object is destroyed the reference equals null, hashes to 0 and
 * is written as null. In JSON it travels as a registry key, so the template must be registered
 * before reading.
 */
#include "packages/common/assets/Prefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::Common {

Prefab::Prefab(const Engine::ObjectTemplate* objectTemplate) noexcept {
    if (objectTemplate != nullptr && !objectTemplate->IsDestroyed()) _gameObject = &objectTemplate->root();
}

bool Prefab::Equals(const Engine::Object* other) const noexcept {
    const Engine::Object* mine = _gameObject.Get();
    // A destroyed object is turned into null before the pointers are compared, so it equals an
    // empty reference.
    const Engine::Object* theirs = (other != nullptr && !other->IsDestroyed()) ? other : nullptr;
    return mine == theirs;
}

int32_t Prefab::GetHashCode() const noexcept {
    const Engine::SceneObject* object = _gameObject.Get();
    return object == nullptr ? 0 : object->GetInstanceID();
}

std::string Prefab::ToString() const {
    const Engine::SceneObject* object = _gameObject.Get();
    return object == nullptr ? "Verrin.Common.Prefab" : object->name();
}

void to_json(nlohmann::json& json, const Prefab& prefab) {
    const Engine::SceneObject* object = prefab.GameObject();
    if (object == nullptr) {
        json = nullptr;
        return;
    }
    std::string key = AssetRegistry::KeyOf(object);
    if (key.empty()) {
        Engine::Log::Warning("The template '" + object->name() + "' is not a registered asset; it is stored as empty.",
                             object);
        json = nullptr;
        return;
    }
    json = std::move(key);
}

void from_json(const nlohmann::json& json, Prefab& prefab) {
    // Cleared first, so null, an empty key, an unknown key or a throw on a non-text value all
    // leave it empty.
    prefab = Prefab::Null;
    if (json.is_null()) return;
    const std::string& key = json.get_ref<const std::string&>();
    if (key.empty()) return;
    // The typed Find gives null for a key of another type, so a scene object registered directly
    // falls to the second lookup.
    if (auto* templ = AssetRegistry::Find<Engine::ObjectTemplate>(key)) {
        prefab = Prefab(templ);
    } else if (auto* object = AssetRegistry::Find<Engine::SceneObject>(key)) {
        prefab = Prefab(object);
    } else {
        Engine::Log::Error("No object template is registered as '" + key + "'; the template reference is empty.");
    }
}

} // namespace Verrin::Common
