#pragma once
// The spawners' field tables for scene and template files, and their data-asset types for the game's
// loader. Tile templates name spawn tables by key ({"_item": <table>, "_weight": w}); the spawners,
// placed in scenes read after the data assets, name them the same way.
//
//   "WildWeave.Spawners.EntitySpawnArea"           _spawnableEntities, _boundsCenter, _boundsSize,
//                                                  _densityMultiplier, _spawnSnapping ("None", "ToFloor",
//                                                  "ToWall"), _rotationBehavior ("None", "Random", "LookForward")
//   "WildWeave.Spawners.EntitySpawnPoint"          _spawnableEntities, _pathDistribution, _chanceOfSpawningMultiplier
//   "WildWeave.Spawners.DungeonEntityAreaSpawner"  _entityPrefabs, _pathDistribution, _density, DensityMultiplier, Seed
//   "WildWeave.Spawners.DungeonEntityPointSpawner" _entityPrefabs, _pathDistribution, Seed
//
// Registration is guarded: every caller may call it. Main thread only.
#include "packages/common/assets/DataAssetLoader.h"

namespace WildWeave::Spawners {

void RegisterDungeonSpawningFieldTables();
// "SpawnableDungeonEntity" and "SpawnableDungeonEntityCollection".
void AddDungeonSpawningAssetTypes(Verrin::Common::DataAssetLoader& loader);

} // namespace WildWeave::Spawners
