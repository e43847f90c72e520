/*
 * Makes the list of concept paths in PersistentUserConceptMultipliers known to the engine's field
 * tables by name, once per key, and only after the tables of the concepts it builds on have been
 * registered.
 */
#include "game/concepts/persistence/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/concepts/AbstractEntityConceptResolverCodec.h"
#include "game/concepts/FieldTables.h"
#include "game/concepts/persistence/PersistentUserConceptMultipliers.h"

namespace WildWeave {

void RegisterConceptsPersistenceFieldTables() {
    RegisterConceptsFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Concepts.Persistence", [] {
        Engine::FieldTableBuilder<PersistentUserConceptMultipliers>("WildWeave.PersistentUserConceptMultipliers", "WildWeave")
            .Field("_userConceptTypes", &PersistentUserConceptMultipliers::_userConceptTypes)
            .Register();
    });
}

} // namespace WildWeave
