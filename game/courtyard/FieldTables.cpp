#include "game/courtyard/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/WellFunctionality.h"

namespace WildWeave {

void RegisterCourtyardFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard", [] {
        Engine::FieldTableBuilder<WellFunctionality>("WildWeave.WellFunctionality", "WildWeave").Register();
    });
}

} // namespace WildWeave
