/*
 * Copies the damaged reaction's settings and fills both reactions' settings from JSON. The loader
 * functions write straight into the assets' fields, and Copy gives one reaction its own set of
 * values, so that a change made for it does not reach the shared asset.
 */
#include "game/agents/larvops/LarvopsReactionAssets.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::WildWeave::Agents::Larvops::Actions {

// Fields are copied one by one, so a new setting must be added here as well as in from_json, or
// the copy silently falls back to its default. The copy also keeps the asset's name.
std::unique_ptr<LarvopsDamagedReactionScriptableObject> LarvopsDamagedReactionScriptableObject::Copy() const {
    auto copy = std::make_unique<LarvopsDamagedReactionScriptableObject>(name());
    copy->_spinTime = _spinTime;
    copy->_spinRecoveryTime = _spinRecoveryTime;
    copy->_perlinXMultiplier = _perlinXMultiplier;
    copy->_perlinYMultiplier = _perlinYMultiplier;
    copy->_perlinZMultiplier = _perlinZMultiplier;
    copy->_noiseMultiplier = _noiseMultiplier;
    copy->_interruptOnly = _interruptOnly;
    return copy;
}

// The JSON library finds this by argument-dependent lookup, so it has to stay in the asset type's
// namespace. The key strings match stored data: when a member is renamed its key must stay, or
// existing assets lose the value without an error.
void from_json(const nlohmann::json& json, LarvopsDamagedReactionScriptableObject& asset) {
    Common::DataAssetJson::ReadRangeIfPresent(json, "_spinTime", asset._spinTime);
    Common::DataAssetJson::ReadIfPresent(json, "_spinRecoveryTime", asset._spinRecoveryTime);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_perlinXMultiplier", asset._perlinXMultiplier);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_perlinYMultiplier", asset._perlinYMultiplier);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_perlinZMultiplier", asset._perlinZMultiplier);
    Common::DataAssetJson::ReadIfPresent(json, "_noiseMultiplier", asset._noiseMultiplier);
    Common::DataAssetJson::ReadIfPresent(json, "_interruptOnly", asset._interruptOnly);
}

void from_json(const nlohmann::json& json, LarvopsDeathReactionScriptableObject& asset) {
    Common::DataAssetJson::ReadAssetIfPresent(json, "_resurrectionAudio", asset._resurrectionAudio, "sound asset");
    Common::DataAssetJson::ReadRangeIfPresent(json, "_spinTime", asset._spinTime);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_perlinXMultiplier", asset._perlinXMultiplier);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_perlinYMultiplier", asset._perlinYMultiplier);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_perlinZMultiplier", asset._perlinZMultiplier);
    Common::DataAssetJson::ReadIfPresent(json, "_noiseMultiplier", asset._noiseMultiplier);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_shakeInterval", asset._shakeInterval);
    Common::DataAssetJson::ReadRangeIfPresent(json, "_shakeIntensity", asset._shakeIntensity);
}

} // namespace Verrin::WildWeave::Agents::Larvops::Actions
