#include "game/dungeon/DungeonCullingFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/DungeonCullingManager.h"
#include "game/dungeon/EventWhenFarFromUsersTile.h"
#include "game/dungeon/culling/CullingCamera.h"
#include "game/dungeon/culling/CullingSystemsInstaller.h"

namespace WildWeave {

void RegisterDungeonCullingFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.DungeonCulling", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<CullingSystemsInstaller>("WildWeave.CullingSystemsInstaller").Register();
        FieldTableBuilder<CullingCamera>("WildWeave.CullingCamera").Register();
        FieldTableBuilder<DungeonCullingCamera>("WildWeave.DungeonCullingCamera").Register();
        FieldTableBuilder<DungeonCullingManager>("WildWeave.DungeonCullingManager").Register();
        FieldTableBuilder<EventWhenFarFromUsersTile>("WildWeave.EventWhenFarFromUsersTile")
            .Field("_maxPathDistance", &EventWhenFarFromUsersTile::maxPathDistance, &EventWhenFarFromUsersTile::SetMaxPathDistance)
            .Register();
    });
}

} // namespace WildWeave
