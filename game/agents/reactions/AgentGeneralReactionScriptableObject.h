#pragma once
// "Verrin/Agents/General Reaction": the clip the general reaction plays. Data-asset JSON:
// {"type": "AgentGeneralReactionScriptableObject", "name": ..., "_animationClipSettings": {...}}
// (AnimationPlayContainer.h). Main thread only.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "game/agents/AnimationPlayContainer.h"

namespace Verrin::WildWeave::Agents::Reactions {

class AgentGeneralReactionScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "AgentGeneralReactionScriptableObject";
    explicit AgentGeneralReactionScriptableObject(std::string name = "Agent General Reaction") : Engine::Object(std::move(name)) {}

    const AnimationPlayContainer& AnimationClipSettings() const noexcept { return _animationClipSettings; }

    AnimationPlayContainer _animationClipSettings;
    friend void from_json(const nlohmann::json& json, AgentGeneralReactionScriptableObject& asset);
};

} // namespace Verrin::WildWeave::Agents::Reactions
