/*
 * Fills an attack asset from JSON key by key: a missing key leaves its field as it was, while a
 * duration given as text throws.
 */
#include "game/agents/vessel/ObserverVesselAttackScriptableObject.h"

#include <nlohmann/json.hpp>

namespace Verrin::WildWeave::Agents::Vessel {

void from_json(const nlohmann::json& json, ObserverVesselAttackScriptableObject& asset) {
    if (const auto it = json.find("_attackDuration"); it != json.end()) asset._attackDuration = it->get<float>();
    if (const auto it = json.find("_animationClipSettings"); it != json.end()) ReadAnimationPlayContainer(*it, asset._animationClipSettings);
}

} // namespace Verrin::WildWeave::Agents::Vessel
