/*
 * Makes the health behaviour and the invulnerability implementation known to the engine by name;
 * both registrations share one RegisterOnce key, so the pair is entered together and a repeated
 * call adds nothing.
 */
#include "game/damage/health/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/health/InvulnerableToDamageImplementation.h"

namespace WildWeave {

void RegisterDamageHealthFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Damage.Health", [] {
        Engine::FieldTableBuilder<EntityHealthBehavior>("WildWeave.EntityHealthBehavior", "WildWeave").Register();
        Engine::FieldTableBuilder<InvulnerableToDamageImplementation>("WildWeave.InvulnerableToDamageImplementation", "WildWeave")
            .Register();
    });
}

} // namespace WildWeave
