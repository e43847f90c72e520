/*
 * Fills the settings assets from JSON through from_json overloads, which nlohmann::json finds by
 * argument-dependent lookup, so they must stay in the namespace of the asset types. The key
 * strings are the stored field names; changing one makes existing data fall back to the default.
 */
#include "packages/ai/assets/ActionAssets.h"

#include <nlohmann/json.hpp>

#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::AI::Actions {

namespace {
void ReadRange(const nlohmann::json& json, const char* key, Common::Range& into) {
    if (auto it = json.find(key); it != json.end()) into = Common::DataAssetJson::ReadRange(*it);
}
template <class V>
void Read(const nlohmann::json& json, const char* key, V& into) {
    // Only an absent key is skipped. A key holding null, or a string where a number is expected,
    // makes get throw.
    if (auto it = json.find(key); it != json.end()) into = it->template get<V>();
}
} // namespace

void from_json(const nlohmann::json& json, IdleScriptableObject& asset) { ReadRange(json, "_idleRange", asset._idleRange); }

void from_json(const nlohmann::json& json, MoveToTransformScriptableObject& asset) {
    Read(json, "_distanceOffsetFromTarget", asset._distanceOffsetFromTarget);
    Read(json, "_gazeAtTarget", asset._gazeAtTarget);
}

// Fields are assigned one by one, so a throw partway leaves the earlier ones already changed.
void from_json(const nlohmann::json& json, FleeFromTransformScriptableObject& asset) {
    Read(json, "_angleRange", asset._angleRange);
    Read(json, "_angleIncrements", asset._angleIncrements);
    Read(json, "_forwardDistance", asset._forwardDistance);
    Read(json, "_fallbackTimer", asset._fallbackTimer);
    Read(json, "_wallDistanceRequirement", asset._wallDistanceRequirement);
    ReadRange(json, "_randomIntervalForGlance", asset._randomIntervalForGlance);
    ReadRange(json, "_randomGlanceDuration", asset._randomGlanceDuration);
}

} // namespace Verrin::AI::Actions
