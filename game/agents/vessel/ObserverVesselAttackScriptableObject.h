#pragma once
// "Verrin/Agents/ObserverVessel/Attack/Observer Vessel - Attack": the vessel's attack clip. Data-asset
// JSON: {"type": "ObserverVesselAttackScriptableObject", "name": ..., "_attackDuration": s,
// "_animationClipSettings": {...}} (AnimationPlayContainer.h). Main thread only.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "game/agents/AnimationPlayContainer.h"

namespace Verrin::WildWeave::Agents::Vessel {

class ObserverVesselAttackScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "ObserverVesselAttackScriptableObject";
    explicit ObserverVesselAttackScriptableObject(std::string name = "Observer Vessel - Attack") : Engine::Object(std::move(name)) {}

    // Read by the graph only; the attack lasts as long as its clip.
    float AttackDuration() const noexcept { return _attackDuration; }
    const AnimationPlayContainer& AnimationClipSettings() const noexcept { return _animationClipSettings; }

    float _attackDuration = 0.0f;
    AnimationPlayContainer _animationClipSettings;
    friend void from_json(const nlohmann::json& json, ObserverVesselAttackScriptableObject& asset);
};

} // namespace Verrin::WildWeave::Agents::Vessel
