/*
 * Connects the dressing components to template files and the debris asset to the data asset
 * loader. Each field table pairs a field name with a getter and a setter.
 */
#include "game/dungeon/dressing/DressingRegistration.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/dressing/DebrisSO.h"
#include "game/dungeon/dressing/DebrisSpawner.h"
#include "game/dungeon/dressing/RandomObjectEnabler.h"

namespace WildWeave::Code::Spawners {

void RegisterDungeonDressingFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Code.Spawners", [] {
        // The debris field goes through the key accessors, so reading a template stores only a
        // string and the spawner looks the asset up in Awake. The field names are the ones
        // template files use, so "angleRange" has to stay without the underscore the others have.
        Engine::FieldTableBuilder<DebrisSpawner>("WildWeave.Code.Spawners.DebrisSpawner", "WildWeave.Code.Spawners")
            .Field("_debrisSO", &DebrisSpawner::debrisSOKey, &DebrisSpawner::SetDebrisSOKey)
            .Field("_layerMask", &DebrisSpawner::layerMask, &DebrisSpawner::SetLayerMask)
            .Field("_spawnCount", &DebrisSpawner::spawnCount, &DebrisSpawner::SetSpawnCount)
            .Field("angleRange", &DebrisSpawner::angleRange, &DebrisSpawner::SetAngleRange)
            .Register();
        Engine::FieldTableBuilder<RandomObjectEnabler>("WildWeave.Code.Spawners.RandomObjectEnabler", "WildWeave.Code.Spawners")
            .Field("_objects", &RandomObjectEnabler::objects, &RandomObjectEnabler::SetObjects)
            .Register();
    });
}

void AddDungeonDressingAssetTypes(Verrin::Common::DataAssetLoader& loader) { loader.AddType<DebrisSO>(DebrisSO::AssetTypeName); }

} // namespace WildWeave::Code::Spawners
