#pragma once
// One look of the gesture magic (a data asset): the tunables of gathering, throwing, the particle
// projectile and its hits. The user's magic holds a default asset; booster assets replace it for a
// while. Read-only once loaded; every field has a getter of its own name.
//
// Loaded from JSON (the data-asset type "WildWeaveSettings", MagicAssets.h): each field under its
// stored name ("_castCooldownAfterHandWasUsed"), references as asset keys or null, ranges as
// {"min", "max"}, colours as {"r", "g", "b", "a"}, curves as a number (a constant) or {"mode",
// "constantMin", "constantMax", "curveMin", "curveMax", "curveMultiplier"} (mode as the particle
// curve mode's value, curves as DataAssetJson::ReadCurve reads them), the neutron orb's settings as an
// object of their own field names. A field left out keeps its default. A bad value (the wrong kind, not
// finite, a negative time, count, speed or damage, a charge outside 0..1, a key that names no loaded
// asset of the field's kind) is logged as a warning with the asset as context, and the field keeps
// its default; so is a field name the asset does not have. Main thread only.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/scene/LayerMask.h"
#include "game/magic/WildWeaveNeutronOrbSettings.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"

namespace WildWeave {

class WildWeaveSettings final : public Engine::Object {
public:
    // The name the data-asset loader knows the type by.
    static constexpr const char* AssetTypeName = "WildWeaveSettings";

    WildWeaveSettings() = default;
    explicit WildWeaveSettings(std::string name) : Engine::Object(std::move(name)) {}

    // Push impulse range of one particle hit, and the particle speeds mapped onto it.
    Verrin::Common::Range ParticleForceMultiplier() const noexcept { return _particleForceMultiplier; }
    Verrin::Common::Range ParticleForceImpactVelocities() const noexcept { return _particleForceImpactVelocities; }
    // Damage of one particle hit in the headset and on the flat screen.
    float PerParticleDamage() const noexcept { return _perParticleDamage; }
    float DesktopPerParticleDamage() const noexcept { return _desktopPerParticleDamage; }
    // Least seconds between two hit sounds, and between two damage sounds, of one cluster.
    float HitAudioSpawningFrequency() const noexcept { return _hitAudioSpawningFrequency; }
    // Layers of the objects that particles can hit.
    Engine::LayerMask HitLayerMask() const noexcept { return _hitLayerMask; }
    // Seconds of real time that a cast cluster lives.
    float CastClusterLifetime() const noexcept { return _castClusterLifetime; }
    float TimeBeforeGravityEffectorStops() const noexcept { return _timeBeforeGravityEffectorStops; }
    // Peak intensity of a cluster's light, for a full cluster.
    float CentralLightIntensity() const noexcept { return _centralLightIntensity; }
    // Kept for the stored data; nothing reads these five.
    int32_t ParticleRegenerationRate() const noexcept { return _particleRegenerationRate; }
    float PalmAngleDotForCircularMovementDetection() const noexcept { return _palmAngleDotForCircularMovementDetection; }
    float HandVelocityForCircularMovementDetection() const noexcept { return _handVelocityForCircularMovementDetection; }
    float HandMovementTimeRequiredForCircularMovementDetection() const noexcept {
        return _handMovementTimeRequiredForCircularMovementDetection;
    }
    Verrin::Common::Range GravityEffectorRadiusIncrease() const noexcept { return _gravityEffectorRadiusIncrease; }
    // Cap on the particles the user's magic holds.
    int32_t SimulatedParticlesMax() const noexcept { return _simulatedParticlesMax; }
    // Seconds after a hand stopped being used before it can gather again.
    float RegenerationCooldownAfterHandWasUsed() const noexcept { return _regenerationCooldownAfterHandWasUsed; }
    // Headset: particle speed (times the user's scale) above which a hit damages.
    float ParticleVelocityRequiredForDamage() const noexcept { return _particleVelocityRequiredForDamage; }
    float DesktopParticleVelocityRequiredForOrbital() const noexcept { return _desktopParticleVelocityRequiredForOrbital; }
    float DesktopParticleVelocityRequiredForDamage() const noexcept { return _desktopParticleVelocityRequiredForDamage; }
    // Radius around the throw origin within which held particles leave with the cast.
    float OnCastingHandToParticleRadius() const noexcept { return _onCastingHandToParticleRadius; }
    // Seconds after a hand stopped being used before its throw casts.
    float CastCooldownAfterHandWasUsed() const noexcept { return _castCooldownAfterHandWasUsed; }
    float PostCastParticleControlMultiplier() const noexcept { return _postCastParticleControlMultiplier; }
    Verrin::Common::Range ThrowCastVelocityMultiplier() const noexcept { return _throwCastVelocityMultiplier; }
    // Half width of the random start-speed band.
    float ThrowCastSpeedOffset() const noexcept { return _throwCastSpeedOffset; }
    // Particles made by one gather, and the most that leave with one throw.
    int32_t CastParticlesAmountOnSingleThrow() const noexcept { return _castParticlesAmountOnSingleThrow; }
    // Kept for the stored data; nothing reads it.
    float HapticResponseFrequency() const noexcept { return _hapticResponseFrequency; }
    const Engine::MinMaxCurve& ProjectileSpreadCurve() const noexcept { return _projectileSpreadCurve; }
    Verrin::Common::Range SpreadCurveMultiplier() const noexcept { return _spreadCurveMultiplier; }
    Verrin::Common::Range ProjectileVelocity() const noexcept { return _projectileVelocity; }
    const Engine::MinMaxCurve& ProjectileOrbital() const noexcept { return _projectileOrbital; }
    float ProjectileRadialOrbit() const noexcept { return _projectileRadialOrbit; }
    // High-dynamic-range colours.
    Engine::Color ParticleControlledColor() const noexcept { return _particleControlledColor; }
    Engine::Color ParticleDefaultColor() const noexcept { return _particleDefaultColor; }
    Engine::Color ParticleDamageColor() const noexcept { return _particleDamageColor; }
    // Empty when there is none.
    const Verrin::Common::Prefab& OptionalCastPrefabEffect() const noexcept { return _optionalCastPrefabEffect; }
    // Default casts after which booster settings fall back to the default.
    int32_t MaxCastPerBooster() const noexcept { return _maxCastPerBooster; }
    // Kept for the stored data; nothing reads it.
    float HandsSlowParticleSpeedLimitation() const noexcept { return _handsSlowParticleSpeedLimitation; }
    const WildWeaveNeutronOrbSettings& EnergySphereSettings() const noexcept { return _energySphereSettings; }
    float CastNoiseStrength() const noexcept { return _castNoiseStrength; }
    // Sounds: null when none was given or the asset is gone.
    Verrin::Audio::AudioAsset* EffectGainedAudioAsset() const noexcept { return _effectGainedAudioAsset.Get(); }
    Verrin::Audio::AudioAsset* CastingAudioAsset() const noexcept { return _castingAudioAsset.Get(); }
    // The hit sound (stored as "_particleImpactAudioAsset").
    Verrin::Audio::AudioAsset* ParticleHitAudioAsset() const noexcept { return _particleImpactAudioAsset.Get(); }
    Verrin::Audio::AudioAsset* ParticleDamageAudioAsset() const noexcept { return _particleDamageAudioAsset.Get(); }
    Engine::AudioClip* LoopingCastingAudioClip() const noexcept { return _loopingCastingAudioClip.Get(); }

    // Throws nlohmann::json::exception when the asset is not an object; every field fault is logged.
    friend void from_json(const nlohmann::json& json, WildWeaveSettings& settings);

private:
    // Every stored field once, in declaration order: visit(name, field[, rule]).
    template <class Visit>
    void VisitFields(Visit&& visit);

    Verrin::Common::Range _particleForceMultiplier;
    Verrin::Common::Range _particleForceImpactVelocities;
    float _perParticleDamage = 0.0f;
    float _desktopPerParticleDamage = 0.0f;
    float _hitAudioSpawningFrequency = 0.0f;
    Engine::LayerMask _hitLayerMask;
    float _castClusterLifetime = 0.0f;
    float _timeBeforeGravityEffectorStops = 0.0f;
    float _centralLightIntensity = 0.0f;
    int32_t _particleRegenerationRate = 0;
    float _palmAngleDotForCircularMovementDetection = 0.0f;
    float _handVelocityForCircularMovementDetection = 0.0f;
    float _handMovementTimeRequiredForCircularMovementDetection = 0.0f;
    Verrin::Common::Range _gravityEffectorRadiusIncrease;
    int32_t _simulatedParticlesMax = 0;
    float _regenerationCooldownAfterHandWasUsed = 1.0f;
    float _particleVelocityRequiredForDamage = 0.0f;
    float _desktopParticleVelocityRequiredForOrbital = 0.0f;
    float _desktopParticleVelocityRequiredForDamage = 0.0f;
    float _onCastingHandToParticleRadius = 0.0f;
    float _castCooldownAfterHandWasUsed = 1.0f;
    float _postCastParticleControlMultiplier = 0.0f;
    Verrin::Common::Range _throwCastVelocityMultiplier;
    float _throwCastSpeedOffset = 0.0f;
    int32_t _castParticlesAmountOnSingleThrow = 0;
    float _hapticResponseFrequency = 0.0f;
    Engine::MinMaxCurve _projectileSpreadCurve;
    Verrin::Common::Range _spreadCurveMultiplier;
    Verrin::Common::Range _projectileVelocity;
    Engine::MinMaxCurve _projectileOrbital;
    float _projectileRadialOrbit = 0.0f;
    Engine::Color _particleControlledColor;
    Engine::Color _particleDefaultColor;
    Engine::Color _particleDamageColor;
    Verrin::Common::Prefab _optionalCastPrefabEffect;
    int32_t _maxCastPerBooster = 0;
    float _handsSlowParticleSpeedLimitation = 0.0f;
    WildWeaveNeutronOrbSettings _energySphereSettings;
    float _castNoiseStrength = 0.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _effectGainedAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _castingAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _particleImpactAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _particleDamageAudioAsset;
    Engine::Handle<Engine::AudioClip> _loopingCastingAudioClip;
};

} // namespace WildWeave
