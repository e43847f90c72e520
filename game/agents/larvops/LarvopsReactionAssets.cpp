#include "game/agents/larvops/LarvopsReactionAssets.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::WildWeave::Agents::Larvops::Actions {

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
    // A misspelt key would silently mute the death.
    if (asset == nullptr) throw std::invalid_argument(std::string(key) + " names no loaded sound asset ('" + name + "')");
    into = asset;
}
} // namespace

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

void from_json(const nlohmann::json& json, LarvopsDamagedReactionScriptableObject& asset) {
    ReadRange(json, "_spinTime", asset._spinTime);
    Read(json, "_spinRecoveryTime", asset._spinRecoveryTime);
    ReadRange(json, "_perlinXMultiplier", asset._perlinXMultiplier);
    ReadRange(json, "_perlinYMultiplier", asset._perlinYMultiplier);
    ReadRange(json, "_perlinZMultiplier", asset._perlinZMultiplier);
    Read(json, "_noiseMultiplier", asset._noiseMultiplier);
    Read(json, "_interruptOnly", asset._interruptOnly);
}

void from_json(const nlohmann::json& json, LarvopsDeathReactionScriptableObject& asset) {
    ReadSound(json, "_resurrectionAudio", asset._resurrectionAudio);
    ReadRange(json, "_spinTime", asset._spinTime);
    ReadRange(json, "_perlinXMultiplier", asset._perlinXMultiplier);
    ReadRange(json, "_perlinYMultiplier", asset._perlinYMultiplier);
    ReadRange(json, "_perlinZMultiplier", asset._perlinZMultiplier);
    Read(json, "_noiseMultiplier", asset._noiseMultiplier);
    ReadRange(json, "_shakeInterval", asset._shakeInterval);
    ReadRange(json, "_shakeIntensity", asset._shakeIntensity);
}

} // namespace Verrin::WildWeave::Agents::Larvops::Actions
