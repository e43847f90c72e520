/*
 * Registers the handler's table with no field entries of its own, under a string key that keeps a
 * repeated call from registering it twice.
 */
#include "game/concepts/floating/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/concepts/floating/MakeFloatableEffectHandler.h"

namespace WildWeave {

void RegisterConceptsFloatingFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Concepts.Floating", [] {
        Engine::FieldTableBuilder<MakeFloatableEffectHandler>("WildWeave.MakeFloatableEffectHandler", "WildWeave")
            .Register();
    });
}

} // namespace WildWeave
