/*
 * Registers the field table that describes ApplicationQuit to the engine under a fixed type name,
 * with no fields listed.
 */
#include "game/flow/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/flow/ApplicationQuit.h"

namespace Verrin::WildWeave {

void RegisterFlowFieldTables() {
    // The string identifies this group to the once-only guard, so another group needs a different
    // one.
    Engine::FieldTables::RegisterOnce("WildWeave.Flow", [] {
        Engine::FieldTableBuilder<ApplicationQuit>("Verrin.WildWeave.ApplicationQuit", "WildWeave").Register();
    });
}

} // namespace Verrin::WildWeave
