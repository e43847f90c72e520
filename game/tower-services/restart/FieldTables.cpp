/*
 * Registers SceneRestartManager for scene files under its full name, inside RegisterOnce; its
 * table has no fields because the component holds no data.
 */
#include "game/tower-services/restart/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/tower-services/restart/SceneRestartManager.h"

namespace WildWeave::TowerServices {

void RegisterSceneRestartFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.TowerServices.Restart", [] {
        Engine::FieldTableBuilder<SceneRestartManager>("WildWeave.TowerServices.SceneRestartManager", "WildWeave").Register();
    });
}

} // namespace WildWeave::TowerServices
