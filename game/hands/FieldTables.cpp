/*
 * Registers the tables of three hand components under a single name, so that repeated calls add
 * nothing.
 */
#include "game/hands/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/hands/GrabHandlerEntityWrapper.h"
#include "game/hands/HandEntityGrabManager.h"
#include "game/hands/TouchHandlerEntityWrapper.h"

namespace WildWeave {

void RegisterHandsFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Hands", [] {
        // None of the three builders is given a field, so a table identifies its type and
        // describes no data of it.
        Engine::FieldTableBuilder<GrabHandlerEntityWrapper>("WildWeave.GrabHandlerEntityWrapper", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<TouchHandlerEntityWrapper>("WildWeave.TouchHandlerEntityWrapper", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<HandEntityGrabManager>("WildWeave.HandEntityGrabManager", "WildWeave").Register();
    });
}

} // namespace WildWeave
