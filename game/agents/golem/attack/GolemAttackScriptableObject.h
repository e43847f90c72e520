#pragma once
// "Verrin/Agents/Golem/Attack/Golem - Attack": the golem's melee attack. Data-asset JSON:
// {"type": "GolemAttackScriptableObject", "name": ..., fields by their stored names}; sounds are asset
// keys (or null), ranges {"min", "max"}. Every value comes from the asset: a field left out is 0 or
// none. A sound key that names no loaded sound asset refuses the asset. Main thread only.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemAttackScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "GolemAttackScriptableObject";
    explicit GolemAttackScriptableObject(std::string name = "Golem - Attack") : Engine::Object(std::move(name)) {}

    Verrin::Audio::AudioAsset* AttackAudio() const noexcept { return _attackAudio.Get(); }
    Verrin::Audio::AudioAsset* ChargeAttackAudio() const noexcept { return _chargeAttackAudio.Get(); }
    // Read by the graph only; the attack's own timing does not use it.
    float AttackDuration() const noexcept { return _attackDuration; }
    // The strike lasts max - min seconds.
    Common::Range ForceAttractionTime() const noexcept { return _forceAttractionTime; }
    float ForceAttractionFadeOutTime() const noexcept { return _forceAttractionFadeOutTime; }
    float MaxForceAttraction() const noexcept { return _maxForceAttraction; }
    // Read by the graph only.
    float HitDistanceRequired() const noexcept { return _hitDistanceRequired; }
    float EndDelay() const noexcept { return _endDelay; }
    // The wind-up starts after min seconds and lasts max - min seconds.
    Common::Range TempAnimationForceAttractionTime() const noexcept { return _tempAnimationForceAttractionTime; }
    float TempAnimationMaxForceAttraction() const noexcept { return _tempAnimationMaxForceAttraction; }
    float TempAnimationUpwardsRatio() const noexcept { return _tempAnimationUpwardsRatio; }

    Engine::Handle<Verrin::Audio::AudioAsset> _attackAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _chargeAttackAudio;
    float _attackDuration = 0.0f;
    Common::Range _forceAttractionTime{0.0f, 0.0f};
    float _forceAttractionFadeOutTime = 0.0f;
    float _maxForceAttraction = 0.0f;
    float _hitDistanceRequired = 0.0f;
    float _endDelay = 0.0f;
    Common::Range _tempAnimationForceAttractionTime{0.0f, 0.0f};
    float _tempAnimationMaxForceAttraction = 0.0f;
    float _tempAnimationUpwardsRatio = 0.0f;
    friend void from_json(const nlohmann::json& json, GolemAttackScriptableObject& asset);
};

} // namespace Verrin::WildWeave::Agents::Golem
