#pragma once
// The settings assets of the Larvops's damaged and death reactions ("Verrin/Agents/Larvops/Damaged",
// ".../Death"). Times are seconds, shake intensities metres per second. The resurrection sound is an
// asset key (a key naming no loaded sound refuses the asset). Data-asset JSON as for the Larvops's
// action assets: fields by their stored names, ranges {"min", "max"}; a field left out is 0.
// Namespace Verrin::WildWeave::Agents::Larvops::Actions. Main thread only.
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Agents::Larvops::Actions {

class LarvopsDamagedReactionScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "LarvopsDamagedReactionScriptableObject";
    explicit LarvopsDamagedReactionScriptableObject(std::string name = "Larvops - DamagedReaction") : Engine::Object(std::move(name)) {}

    // A run-time copy with the same values, for one reaction to change.
    std::unique_ptr<LarvopsDamagedReactionScriptableObject> Copy() const;

    Common::Range SpinTime() const noexcept { return _spinTime; }
    void SetSpinTime(Common::Range spinTime) noexcept { _spinTime = spinTime; }
    float SpinRecoveryTime() const noexcept { return _spinRecoveryTime; }
    Common::Range PerlinXMultiplier() const noexcept { return _perlinXMultiplier; }
    Common::Range PerlinYMultiplier() const noexcept { return _perlinYMultiplier; }
    Common::Range PerlinZMultiplier() const noexcept { return _perlinZMultiplier; }
    float NoiseMultiplier() const noexcept { return _noiseMultiplier; }
    bool InterruptOnly() const noexcept { return _interruptOnly; }

    Common::Range _spinTime{0.0f, 0.0f};
    float _spinRecoveryTime = 0.0f;
    Common::Range _perlinXMultiplier{0.0f, 0.0f};
    Common::Range _perlinYMultiplier{0.0f, 0.0f};
    Common::Range _perlinZMultiplier{0.0f, 0.0f};
    float _noiseMultiplier = 0.0f;
    bool _interruptOnly = false;
    friend void from_json(const nlohmann::json& json, LarvopsDamagedReactionScriptableObject& asset);
};

class LarvopsDeathReactionScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "LarvopsDeathReactionScriptableObject";
    explicit LarvopsDeathReactionScriptableObject(std::string name = "Larvops - Death") : Engine::Object(std::move(name)) {}

    Verrin::Audio::AudioAsset* Resurrection() const noexcept { return _resurrectionAudio.Get(); }
    Common::Range SpinTime() const noexcept { return _spinTime; }
    Common::Range PerlinXMultiplier() const noexcept { return _perlinXMultiplier; }
    Common::Range PerlinYMultiplier() const noexcept { return _perlinYMultiplier; }
    Common::Range PerlinZMultiplier() const noexcept { return _perlinZMultiplier; }
    float NoiseMultiplier() const noexcept { return _noiseMultiplier; }
    Common::Range ShakeInterval() const noexcept { return _shakeInterval; }
    Common::Range ShakeIntensity() const noexcept { return _shakeIntensity; }

    Engine::Handle<Verrin::Audio::AudioAsset> _resurrectionAudio;
    Common::Range _spinTime{0.0f, 0.0f};
    Common::Range _perlinXMultiplier{0.0f, 0.0f};
    Common::Range _perlinYMultiplier{0.0f, 0.0f};
    Common::Range _perlinZMultiplier{0.0f, 0.0f};
    float _noiseMultiplier = 0.0f;
    Common::Range _shakeInterval{0.0f, 0.0f};
    Common::Range _shakeIntensity{0.0f, 0.0f};
    friend void from_json(const nlohmann::json& json, LarvopsDeathReactionScriptableObject& asset);
};

} // namespace Verrin::WildWeave::Agents::Larvops::Actions
