#include "game/agents/larvops/LarvopsActionAssets.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::WildWeave::Agents::Larvops {

namespace {
template <class V>
void Read(const nlohmann::json& json, const char* key, V& into) {
    if (auto it = json.find(key); it != json.end()) into = it->template get<V>();
}
void ReadRange(const nlohmann::json& json, const char* key, Common::Range& into) {
    if (auto it = json.find(key); it != json.end()) into = Common::DataAssetJson::ReadRange(*it);
}
void ReadSound(const nlohmann::json& json, const char* key, Engine::Handle<Verrin::Audio::AudioAsset>& into) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    const std::string name = it->get<std::string>();
    if (name.empty()) return;
    auto* asset = Common::AssetRegistry::Find<Verrin::Audio::AudioAsset>(name);
    // A misspelt key would silently mute the charge.
    if (asset == nullptr) throw std::invalid_argument(std::string(key) + " names no loaded sound asset ('" + name + "')");
    into = asset;
}
} // namespace

void from_json(const nlohmann::json& json, LarvopsWanderScriptableObject& asset) {
    Read(json, "_samplePositionRetries", asset._samplePositionRetries);
    ReadRange(json, "_sampleForwardDistance", asset._sampleForwardDistance);
    ReadRange(json, "_sampleRadius", asset._sampleRadius);
    Read(json, "_angleIncrement", asset._angleIncrement);
    Read(json, "_wallDistanceRequirement", asset._wallDistanceRequirement);
}

void from_json(const nlohmann::json& json, LarvopsDashScriptableObject& asset) {
    Read(json, "_wallDistanceRequirement", asset._wallDistanceRequirement);
    Read(json, "_moveDistance", asset._moveDistance);
    Read(json, "_attempts", asset._attempts);
    Read(json, "_angleOffset", asset._angleOffset);
    Read(json, "_dashInRandomDirection", asset._dashInRandomDirection);
}

const Common::Prefab& LarvopsAttackScriptableObject::ProjectilePrefab() const {
    if (!_projectilePrefab && !_projectilePrefabKey.empty()) {
        if (auto* objectTemplate = Common::AssetRegistry::Find<Engine::ObjectTemplate>(_projectilePrefabKey))
            _projectilePrefab = Common::Prefab(objectTemplate);
        else if (auto* object = Common::AssetRegistry::Find<Engine::SceneObject>(_projectilePrefabKey))
            _projectilePrefab = Common::Prefab(object);
        else if (!_reportedMissingPrefab) {
            _reportedMissingPrefab = true;
            Engine::Log::Error("'" + name() + "' names the projectile template '" + _projectilePrefabKey + "', which is not registered.");
        }
    }
    return _projectilePrefab;
}

void from_json(const nlohmann::json& json, LarvopsAttackScriptableObject& asset) {
    ReadSound(json, "_projectileChargeAudio", asset._projectileChargeAudio);
    asset._projectilePrefab = Common::Prefab::Null;
    asset._projectilePrefabKey.clear();
    if (auto it = json.find("_projectilePrefab"); it != json.end() && !it->is_null()) asset._projectilePrefabKey = it->get<std::string>();
    Read(json, "_startingForce", asset._startingForce);
    Read(json, "_chargeAttackDuration", asset._chargeAttackDuration);
    Read(json, "_attackDuration", asset._attackDuration);
    Read(json, "_useSpawnPointDirection", asset._useSpawnPointDirection);
}

} // namespace Verrin::WildWeave::Agents::Larvops
