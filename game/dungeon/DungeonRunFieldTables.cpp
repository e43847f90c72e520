/*
 * Registers the run component's field table under one fixed key, which is what makes repeated
 * calls harmless.
 */
#include "game/dungeon/DungeonRunFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/ActiveDungeonAssigner.h"

namespace WildWeave {

void RegisterDungeonRunFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.DungeonRun", [] {
        Engine::FieldTableBuilder<ActiveDungeonAssigner>("WildWeave.ActiveDungeonAssigner").Register();
    });
}

} // namespace WildWeave
