/*
 * Registers the field table that describes GlueImplementation; RegisterOnce guards it by name, so
 * calling the function again adds nothing.
 */
#include "game/concepts/glue/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/concepts/glue/GlueImplementation.h"

namespace WildWeave {

void RegisterConceptsGlueFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Concepts.Glue", [] {
        Engine::FieldTableBuilder<GlueImplementation>("WildWeave.GlueImplementation", "WildWeave").Register();
    });
}

} // namespace WildWeave
