/*
 * Reads the reaction's clip settings from JSON; when the key is absent, the asset keeps the
 * settings it already has.
 */
#include "game/agents/reactions/AgentGeneralReactionScriptableObject.h"

#include <nlohmann/json.hpp>

namespace Verrin::WildWeave::Agents::Reactions {

void from_json(const nlohmann::json& json, AgentGeneralReactionScriptableObject& asset) {
    if (const auto it = json.find("_animationClipSettings"); it != json.end()) ReadAnimationPlayContainer(*it, asset._animationClipSettings);
}

} // namespace Verrin::WildWeave::Agents::Reactions
