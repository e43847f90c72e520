#pragma once
// The dressing components' field tables for template files, and the debris asset's type for the game's
// loader:
//
//   "WildWeave.Code.Spawners.DebrisSpawner"        _debrisSO (a DebrisSO's key), _layerMask, _spawnCount, angleRange
//   "WildWeave.Code.Spawners.RandomObjectEnabler"  _objects (an object of the same tree)
//
// Registration is guarded: every caller may call it. Main thread only.
#include "packages/common/assets/DataAssetLoader.h"

namespace WildWeave::Code::Spawners {

void RegisterDungeonDressingFieldTables();
// "DebrisSO" (DebrisSO.h).
void AddDungeonDressingAssetTypes(Verrin::Common::DataAssetLoader& loader);

} // namespace WildWeave::Code::Spawners
