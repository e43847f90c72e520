/*
 * Registers, behind one named guard, the concept types' stored names and then the default
 * multiplier implementation's field table, so that calling it again has no further effect.
 */
#include "game/concepts/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/DefaultMultiplierImplementation.h"

namespace WildWeave {

void RegisterConceptsFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Concepts", [] {
        AbstractConceptInitializer::RegisterTypeNames();
        Engine::FieldTableBuilder<DefaultMultiplierImplementation>("WildWeave.DefaultMultiplierImplementation", "WildWeave")
            .Register();
    });
}

} // namespace WildWeave
