#pragma once
// The dungeon's data assets read from JSON, for the game's data-asset loader. References name other
// assets by key, resolved through `find` (the loader makes every asset before it reads any):
//
//   {"type": "DungeonTileSet", "name": "Crypt Rooms", "tiles": [{"tile": "<template id>", "weight": 1}]}
//   {"type": "DungeonArchetype", "name": "Crypt", "tileSets": ["Crypt Rooms"], "branchCapTileSets": [],
//    "branchCount": {"min": 0, "max": 1}, "branchingDepth": {"min": 1, "max": 2}}
//   {"type": "DungeonFlow", "name": "Crypt Flow", "length": {"min": 8, "max": 10}, "branchMode": "Global",
//    "branchCount": {"min": 1, "max": 2},
//    "nodes": [{"label": "Start", "tileSets": ["Start Rooms"], "allowLocksOnEntrance": false,
//               "allowLocksOnExit": false, "locks": [], "keys": []}, ...],
//    "lines": [{"archetype": "Crypt", "length": 1, "locks": [], "keys": []}],
//    "tileInjectionRules": [{"tileSet": "Shrines", "normalizedPathDepth": {"min": 0.2, "max": 0.8},
//               "normalizedBranchDepth": {"min": 0, "max": 1}, "isRequired": false,
//               "canAppearOnMainPath": true, "canAppearOnBranchPath": false}]}
//
// Weights default to 1, ranges and flags to the types' defaults, and every list may be left out. A flow's nodes and lines go through DungeonFlowBuilder, whose checks
// apply (a flow has as many lines as gaps between its nodes). A reference that names nothing of the
// right type, an unknown branch mode or a value of the wrong kind throws (std::invalid_argument, a JSON
// error or the builder's error) and the asset keeps what it had. Main thread only.
#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/dungeon/DungeonArchetype.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/TileSet.h"

namespace Engine {

using DungeonAssetFinder = std::function<Object*(std::string_view key)>;

void ReadTileSet(const nlohmann::json& json, TileSet& tileSet, const DungeonAssetFinder& find);
void ReadDungeonArchetype(const nlohmann::json& json, DungeonArchetype& archetype, const DungeonAssetFinder& find);
void ReadDungeonFlow(const nlohmann::json& json, DungeonFlow& flow, const DungeonAssetFinder& find);

} // namespace Engine
