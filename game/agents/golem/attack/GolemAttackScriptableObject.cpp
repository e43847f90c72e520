#include "game/agents/golem/attack/GolemAttackScriptableObject.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::WildWeave::Agents::Golem {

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
    // A misspelt key would silently mute the attack.
    if (asset == nullptr) throw std::invalid_argument(std::string(key) + " names no loaded sound asset ('" + name + "')");
    into = asset;
}
} // namespace

void from_json(const nlohmann::json& json, GolemAttackScriptableObject& asset) {
    ReadSound(json, "_attackAudio", asset._attackAudio);
    ReadSound(json, "_chargeAttackAudio", asset._chargeAttackAudio);
    Read(json, "_attackDuration", asset._attackDuration);
    ReadRange(json, "_forceAttractionTime", asset._forceAttractionTime);
    Read(json, "_forceAttractionFadeOutTime", asset._forceAttractionFadeOutTime);
    Read(json, "_maxForceAttraction", asset._maxForceAttraction);
    Read(json, "_hitDistanceRequired", asset._hitDistanceRequired);
    Read(json, "_endDelay", asset._endDelay);
    ReadRange(json, "_tempAnimationForceAttractionTime", asset._tempAnimationForceAttractionTime);
    Read(json, "_tempAnimationMaxForceAttraction", asset._tempAnimationMaxForceAttraction);
    Read(json, "_tempAnimationUpwardsRatio", asset._tempAnimationUpwardsRatio);
}

} // namespace Verrin::WildWeave::Agents::Golem
