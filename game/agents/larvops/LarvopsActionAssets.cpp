/*
 * Fills the wander, dash and attack settings from JSON and finds the attack's projectile template.
 * The readers run at load time and, for the projectile, only store its key. ProjectilePrefab()
 * turns that key into a template when asked and keeps the result in the asset, so later calls skip
 * the registry.
 */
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

void from_json(const nlohmann::json& json, LarvopsWanderScriptableObject& asset) {
    Common::DataAssetJson::ReadIfPresent(json, "_samplePositionRetries", asset._samplePositionRetries);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_sampleForwardDistance", asset._sampleForwardDistance);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_sampleRadius", asset._sampleRadius);
    Common::DataAssetJson::ReadIfPresent(json, "_angleIncrement", asset._angleIncrement);
    Common::DataAssetJson::ReadIfPresent(json, "_wallDistanceRequirement", asset._wallDistanceRequirement);
}

void from_json(const nlohmann::json& json, LarvopsDashScriptableObject& asset) {
    Common::DataAssetJson::ReadIfPresent(json, "_wallDistanceRequirement", asset._wallDistanceRequirement);
    Common::DataAssetJson::ReadIfPresent(json, "_moveDistance", asset._moveDistance);
    Common::DataAssetJson::ReadIfPresent(json, "_attempts", asset._attempts);
    Common::DataAssetJson::ReadIfPresent(json, "_angleOffset", asset._angleOffset);
    Common::DataAssetJson::ReadIfPresent(json, "_dashInRandomDirection", asset._dashInRandomDirection);
}

// Const to its callers, but it fills the mutable cache. A template already set wins over the key,
// and an empty key returns the empty reference without an error.
const Common::Prefab& LarvopsAttackScriptableObject::ProjectilePrefab() const {
    if (!_projectilePrefab && !_projectilePrefabKey.empty()) {
        // An object template registered under the key is preferred; a scene object is tried only
        // when there is none.
        if (auto* objectTemplate = Common::AssetRegistry::Find<Engine::ObjectTemplate>(_projectilePrefabKey))
            _projectilePrefab = Common::Prefab(objectTemplate);
        else if (auto* object = Common::AssetRegistry::Find<Engine::SceneObject>(_projectilePrefabKey))
            _projectilePrefab = Common::Prefab(object);
        else if (!_reportedMissingPrefab) {
            // Silences only the message. The lookup is repeated on each call while the cache is
            // empty, so a template registered later is still found.
            _reportedMissingPrefab = true;
            Engine::Log::Error("'" + name() + "' names the projectile template '" + _projectilePrefabKey + "', which is not registered.");
        }
    }
    return _projectilePrefab;
}

void from_json(const nlohmann::json& json, LarvopsAttackScriptableObject& asset) {
    Common::DataAssetJson::ReadAssetIfPresent(json, "_projectileChargeAudio", asset._projectileChargeAudio, "sound asset");
    // Clears the cached template and the key first, so reading into a used asset cannot keep the
    // old projectile when the new JSON has none.
    asset._projectilePrefab = Common::Prefab::Null;
    asset._projectilePrefabKey.clear();
    // A missing or null entry leaves the key empty; a value that is not a string makes get throw.
    if (auto it = json.find("_projectilePrefab"); it != json.end() && !it->is_null()) asset._projectilePrefabKey = it->get<std::string>();
    Common::DataAssetJson::ReadIfPresent(json, "_startingForce", asset._startingForce);
    Common::DataAssetJson::ReadIfPresent(json, "_chargeAttackDuration", asset._chargeAttackDuration);
    Common::DataAssetJson::ReadIfPresent(json, "_attackDuration", asset._attackDuration);
    Common::DataAssetJson::ReadIfPresent(json, "_useSpawnPointDirection", asset._useSpawnPointDirection);
}

} // namespace Verrin::WildWeave::Agents::Larvops
