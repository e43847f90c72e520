/*
 * Registers the five concept implementations under fixed text names, so that scene data can refer
 * to them by name.
 */
#include "game/concepts/implementations/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/concepts/implementations/DefaultDamageResistanceConceptImplementation.h"
#include "game/concepts/implementations/DefaultFrictionConceptImplementation.h"
#include "game/concepts/implementations/DefaultGravityConceptImplementation.h"
#include "game/concepts/implementations/DefaultHealthConceptImplementation.h"
#include "game/concepts/implementations/DefaultTimeConceptImplementation.h"

namespace WildWeave {

void RegisterConceptsImplementationsFieldTables() {
    // The key names the whole group: a repeated call with it does not run the lambda again, so no
    // class is registered twice. A new implementation belongs inside this lambda.
    Engine::FieldTables::RegisterOnce("WildWeave.Concepts.Implementations", [] {
        // The name is given as text and not derived from the C++ type, so renaming the class
        // leaves it unchanged; altering the text changes what the class is registered as.
        Engine::FieldTableBuilder<DefaultDamageResistanceConceptImplementation>("WildWeave.DefaultDamageResistanceConceptImplementation", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<DefaultFrictionConceptImplementation>("WildWeave.DefaultFrictionConceptImplementation", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<DefaultGravityConceptImplementation>("WildWeave.DefaultGravityConceptImplementation", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<DefaultHealthConceptImplementation>("WildWeave.DefaultHealthConceptImplementation", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<DefaultTimeConceptImplementation>("WildWeave.DefaultTimeConceptImplementation", "WildWeave")
            .Register();
    });
}

} // namespace WildWeave
