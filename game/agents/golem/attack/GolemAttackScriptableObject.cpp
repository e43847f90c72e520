/*
 * Fills the golem's attack settings from a JSON object, with one helper for each kind of value:
 * asset keys, plain numbers and ranges.
 */
#include "game/agents/golem/attack/GolemAttackScriptableObject.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::WildWeave::Agents::Golem {

// Found by nlohmann's argument-dependent lookup, so it must stay in the asset's namespace. A key
// left out keeps what the member already holds.
void from_json(const nlohmann::json& json, GolemAttackScriptableObject& asset) {
    Common::DataAssetJson::ReadAssetIfPresent(json, "_attackAudio", asset._attackAudio, "sound asset");
    Common::DataAssetJson::ReadAssetIfPresent(json, "_chargeAttackAudio", asset._chargeAttackAudio, "sound asset");
    Common::DataAssetJson::ReadIfPresent(json, "_attackDuration", asset._attackDuration);
    // Only the difference sets the strike's length: {1, 2.5} and {0, 1.5} both give 1.5 s.
    Common::DataAssetJson::ReadRangeIfPresent(json, "_forceAttractionTime", asset._forceAttractionTime);
    Common::DataAssetJson::ReadIfPresent(json, "_forceAttractionFadeOutTime", asset._forceAttractionFadeOutTime);
    Common::DataAssetJson::ReadIfPresent(json, "_maxForceAttraction", asset._maxForceAttraction);
    Common::DataAssetJson::ReadIfPresent(json, "_hitDistanceRequired", asset._hitDistanceRequired);
    Common::DataAssetJson::ReadIfPresent(json, "_endDelay", asset._endDelay);
    // Here min matters as well, as the delay before the wind-up.
    Common::DataAssetJson::ReadRangeIfPresent(json, "_tempAnimationForceAttractionTime", asset._tempAnimationForceAttractionTime);
    Common::DataAssetJson::ReadIfPresent(json, "_tempAnimationMaxForceAttraction", asset._tempAnimationMaxForceAttraction);
    Common::DataAssetJson::ReadIfPresent(json, "_tempAnimationUpwardsRatio", asset._tempAnimationUpwardsRatio);
}

} // namespace Verrin::WildWeave::Agents::Golem
