#pragma once
// The dungeon run's configuration assets read from JSON, for the game's data-asset loader. Field names
// are the assets' own; references name other assets by key, resolved through `find`; an override is
// {"_shouldOverride", "_value"}; ranges {"min", "max"}, colours {"r", "g", "b", "a" (default 1)},
// curves as DataAssetJson::ReadCurve reads them. Missing fields keep their defaults.
//
//   {"type": "DungeonFlowArchetypeSettings", "name": ..., "_archetype": <archetype>,
//    "_lengthOfInjectedArchetype": {"min": 0.25, "max": 0.4},
//    "_allowedRangeForInjectedArchetype": {"min": 0.05, "max": 0.95}, "_transitionTiles": [<tile set>...]}
//   {"type": "DungeonLevelsConfiguration", "name": ...,
//    "_dungeonFlowCreator": {"_baseArchetype", "_startTile", "_endTile",
//                            "_injectedArchetype": [{"_weight": 1, "_item": <archetype settings>}]},
//    "_levelConfigurationOverrides": [{"Level": 1, "Configuration": {"Seed": {...}, "Length": {...},
//        "EntityOverrideChances": [{"SpawnableEntity": <key>, "OverrideChance": {...}}],
//        "TileInjectionRules": [<as in a DungeonFlow>], ...}}],
//    "_additiveTileSettings" (formerly "_additiveTiles"): [{"Level", "LightingSetting", "FogSetting",
//        "TileSets", "BranchCapTileSets", "EntityOverrideChances"}],
//    "_globalConfiguration": {"Length": {"StartRange", "EndRange", "Curve"}, "BranchingDepth", "BranchCount",
//        "EnemyDensityMultiplier": {"Range", "Curve"}}}
//
// Refused, with the field named (Engine::ArgumentException or a JSON error; the loader drops the asset
// and the asset keeps what it had): a reference naming nothing of the right type; a flow creator
// without its base archetype, start or end tile set; archetype settings whose fractions leave 0..1, run
// backwards, or whose longest section does not fit the allowed stretch. Main thread only.
#include <nlohmann/json_fwd.hpp>

#include "engine/dungeon/DungeonAssetReaders.h"
#include "game/dungeon/DungeonFlowCreator.h"
#include "game/dungeon/DungeonLevelsConfiguration.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace WildWeave {

void ReadDungeonFlowArchetypeSettings(const nlohmann::json& json, DungeonFlowArchetypeSettings& settings,
                                      const Engine::DungeonAssetFinder& find);
void ReadDungeonFlowCreator(const nlohmann::json& json, DungeonFlowCreator& creator, const Engine::DungeonAssetFinder& find);
void ReadDungeonLevelsConfiguration(const nlohmann::json& json, DungeonLevelsConfiguration& configuration,
                                    const Engine::DungeonAssetFinder& find);

// Adds the two data-asset types to the loader.
void AddDungeonConfigurationAssetTypes(Verrin::Common::DataAssetLoader& loader, const Engine::DungeonAssetFinder& find);

} // namespace WildWeave
