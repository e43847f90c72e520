/*
 * Registers the tile spawner's type for scene files; the group name passed to RegisterOnce lets
 * the lambda run on the first call only.
 */
#include "game/dungeon/debug/DebugTileFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/debug/CairnworkDebugTileSpawner.h"

namespace WildWeave::Code {

void RegisterDungeonDebugFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Code.DebugTile", [] {
        Engine::FieldTableBuilder<CairnworkDebugTileSpawner>("WildWeave.Code.CairnworkDebugTileSpawner", "WildWeave.Code").Register();
    });
}

} // namespace WildWeave::Code
