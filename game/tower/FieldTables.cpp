#include "game/tower/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/tower/GameManager.h"

namespace WildWeave {

void RegisterTowerFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Tower", [] {
        Engine::FieldTableBuilder<GameManager>("WildWeave.GameManager", "WildWeave").Register();
    });
}

} // namespace WildWeave
