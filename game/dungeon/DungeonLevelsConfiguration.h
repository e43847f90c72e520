#pragma once
// The configuration of a mural's dungeon levels: per-level overrides, additions that apply from a level
// on, and curves over the run depth (the level over the mural's level count), with the flow creator of
// the mural. Data assets read by the game's loader (DungeonConfigurationReaders.h); the run managers
// read them. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ISerializationCallbackReceiver.h"
#include "engine/core/Object.h"
#include "engine/dungeon/IntRange.h"
#include "engine/dungeon/TileInjectionRule.h"
#include "engine/dungeon/TileSet.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/dungeon/DungeonFlowCreator.h"
#include "game/dungeon/spawning/SpawnableDungeonEntityProvider.h"
#include "packages/common/math/Range.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

template <class T>
using Override = Verrin::Common::OverrideProperty<T>;

struct LightingSetting {
    // Shown as a high-dynamic-range colour without alpha.
    Engine::Color _BakedLightColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The engine keeps reflection cube maps as textures.
    Engine::Handle<Engine::Texture2D> _ReflectionCubemap;
    float _ReflectionIntensity = 1.0f;

    LightingSetting() = default;
    LightingSetting(Engine::Color color, Engine::Handle<Engine::Texture2D> cubemap, float intensity)
        : _BakedLightColor(color), _ReflectionCubemap(std::move(cubemap)), _ReflectionIntensity(intensity) {}
    friend bool operator==(const LightingSetting&, const LightingSetting&) = default;
};

struct DungeonFogSetting {
    Engine::Color _FogColor{0.0f, 0.0f, 0.0f, 0.0f};
    // min: the fog's start distance, max: its end distance, in world units.
    Verrin::Common::Range _FogDensity{0.0f, 0.0f};
    friend bool operator==(const DungeonFogSetting&, const DungeonFogSetting&) = default;
};

struct DungeonEntityOverrideChance {
    // Evaluated at a spawn position's path depth.
    Override<Engine::AnimationCurve> PathChanceMultiplier;
    Override<float> OverallChanceMultiplier{1.0f};
};

struct EntityOverrideChance {
    // A spawn table of the spawners, named by its key.
    Engine::Handle<Spawners::SpawnableDungeonEntityProvider> SpawnableEntity;
    DungeonEntityOverrideChance OverrideChance;
};

// Every member an override with its flag off unless said otherwise.
struct DungeonLevelConfiguration {
    Override<int32_t> Seed{0};
    Override<int32_t> EnemySeed{0};
    Override<int32_t> PropSeed{0};
    // Bounds rounded to whole numbers when used.
    Override<Verrin::Common::Range> Length{Verrin::Common::Range(0.0f, 0.0f)};
    Override<Verrin::Common::Range> BranchCount{Verrin::Common::Range(0.0f, 0.0f)};
    Override<Verrin::Common::Range> BranchingDepth{Verrin::Common::Range(0.0f, 0.0f)};
    Override<Engine::AnimationCurve> EnemyPathDistribution{Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f)};
    Override<float> EnemyDensityMultiplier{1.0f};
    Override<WildWeave::LightingSetting> LightingSetting{WildWeave::LightingSetting()};
    Override<DungeonFogSetting> FogSetting{DungeonFogSetting()};
    ArchetypeSettingsOverride ArchetypeSettings;
    // Plain lists, no flag.
    std::vector<EntityOverrideChance> EntityOverrideChances;
    std::vector<Engine::TileInjectionRule> TileInjectionRules;
};

struct DungeonLevelConfigurationKeyValue : Engine::ISerializationCallbackReceiver {
    int32_t Level = 0;
    DungeonLevelConfiguration Configuration;
    // Editor label: "Level {0}".
    std::string _levelName;

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override {}
};

// Applies to every level at or above its Level.
struct DungeonAdditiveTile : Engine::ISerializationCallbackReceiver {
    int32_t Level = 0;
    Override<WildWeave::LightingSetting> LightingSetting{WildWeave::LightingSetting()};
    Override<DungeonFogSetting> FogSetting{DungeonFogSetting()};
    std::vector<Engine::Handle<Engine::TileSet>> TileSets;
    std::vector<Engine::Handle<Engine::TileSet>> BranchCapTileSets;
    std::vector<EntityOverrideChance> EntityOverrideChances;
    // Editor label: the level and what the entry adds.
    std::string _levelName;

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override {}
};

struct DungeonGlobalConfiguration {
    struct MinMaxCurve {
        Verrin::Common::Range StartRange;
        Verrin::Common::Range EndRange;
        Engine::AnimationCurve Curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // Each bound lerped from start to end by the curve at depth (clamped to 0..1), then rounded to
        // the nearest whole number, halves to even.
        Engine::IntRange GetValueAtDepth(float depth) const;
    };
    struct FloatCurve {
        Verrin::Common::Range Range{1.0f, 1.0f};
        Engine::AnimationCurve Curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float GetValueAtDepth(float depth) const;
    };

    MinMaxCurve Length;
    MinMaxCurve BranchingDepth;
    MinMaxCurve BranchCount;
    FloatCurve EnemyDensityMultiplier;
};

// A data asset, one per mural.
class DungeonLevelsConfiguration final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "DungeonLevelsConfiguration";

    explicit DungeonLevelsConfiguration(std::string name = "Dungeon Levels Configuration") : Engine::Object(std::move(name)) {}

    const DungeonFlowCreator& DungeonFlowGenerator() const noexcept { return _dungeonFlowCreator; }
    const std::vector<DungeonLevelConfigurationKeyValue>& LevelConfigurationKeyValues() const noexcept {
        return _levelConfigurationOverrides;
    }
    const std::vector<DungeonAdditiveTile>& AdditiveTileSettings() const noexcept { return _additiveTileSettings; }
    const DungeonGlobalConfiguration& GlobalConfiguration() const noexcept { return _globalConfiguration; }

    DungeonFlowCreator _dungeonFlowCreator;
    std::vector<DungeonLevelConfigurationKeyValue> _levelConfigurationOverrides;
    std::vector<DungeonAdditiveTile> _additiveTileSettings;
    DungeonGlobalConfiguration _globalConfiguration;
};

// Halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int32_t RoundToEven(float value);

} // namespace WildWeave
