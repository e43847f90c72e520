#pragma once
// The settings assets of the Larvops's wander, dash and attack ("Verrin/Agents/Larvops/Wander",
// ".../Dash", ".../Attack"). The attack's sound is an asset key (a key naming no loaded sound refuses
// the asset), its projectile a template key looked up at first use: the creatures' settings are read
// before the templates they may name. Data-asset JSON: {"type": <AssetTypeName>, "name": ..., fields by their stored names},
// ranges {"min", "max"}; a field left out is 0. Main thread only.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Agents::Larvops {

class LarvopsWanderScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "LarvopsWanderScriptableObject";
    explicit LarvopsWanderScriptableObject(std::string name = "Larvops - Wander") : Engine::Object(std::move(name)) {}

    // Not read by the wander task, which tries once per direction.
    int SamplePositionRetries() const noexcept { return _samplePositionRetries; }
    Common::Range SampleForwardDistance() const noexcept { return _sampleForwardDistance; }
    Common::Range SampleRadius() const noexcept { return _sampleRadius; }
    // Degrees; must be above 0 for the sweep to end.
    float AngleIncrement() const noexcept { return _angleIncrement; }
    float WallDistanceRequirement() const noexcept { return _wallDistanceRequirement; }

    int _samplePositionRetries = 0;
    Common::Range _sampleForwardDistance{0.0f, 0.0f};
    Common::Range _sampleRadius{0.0f, 0.0f};
    float _angleIncrement = 0.0f;
    float _wallDistanceRequirement = 0.0f;
    friend void from_json(const nlohmann::json& json, LarvopsWanderScriptableObject& asset);
};

class LarvopsDashScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "LarvopsDashScriptableObject";
    explicit LarvopsDashScriptableObject(std::string name = "Larvops - Dash") : Engine::Object(std::move(name)) {}

    float WallDistanceRequirement() const noexcept { return _wallDistanceRequirement; }
    float MoveDistance() const noexcept { return _moveDistance; }
    int Attempts() const noexcept { return _attempts; }
    float AngleOffset() const noexcept { return _angleOffset; }
    bool DashInRandomDirection() const noexcept { return _dashInRandomDirection; }

    float _wallDistanceRequirement = 0.0f;
    float _moveDistance = 0.0f;
    int _attempts = 0;
    float _angleOffset = 0.0f;
    bool _dashInRandomDirection = false;
    friend void from_json(const nlohmann::json& json, LarvopsDashScriptableObject& asset);
};

class LarvopsAttackScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "LarvopsAttackScriptableObject";
    explicit LarvopsAttackScriptableObject(std::string name = "Larvops - Attack") : Engine::Object(std::move(name)) {}

    Verrin::Audio::AudioAsset* ProjectileChargeAudio() const noexcept { return _projectileChargeAudio.Get(); }
    // The template set in code, else the one _projectilePrefabKey names once it is registered (a key
    // naming none gives the empty reference, with an error logged once).
    const Common::Prefab& ProjectilePrefab() const;
    // The projectile's launch speed.
    float StartingForce() const noexcept { return _startingForce; }
    float ChargeAttackDuration() const noexcept { return _chargeAttackDuration; }
    float AttackDuration() const noexcept { return _attackDuration; }
    bool UseSpawnPointDirection() const noexcept { return _useSpawnPointDirection; }

    Engine::Handle<Verrin::Audio::AudioAsset> _projectileChargeAudio;
    mutable Common::Prefab _projectilePrefab;
    std::string _projectilePrefabKey;
    float _startingForce = 0.0f;
    float _chargeAttackDuration = 0.0f;
    float _attackDuration = 0.0f;
    bool _useSpawnPointDirection = false;
    friend void from_json(const nlohmann::json& json, LarvopsAttackScriptableObject& asset);

private:
    mutable bool _reportedMissingPrefab = false;
};

} // namespace Verrin::WildWeave::Agents::Larvops
