/*
 * Enters Grabbable and Touchable in the field tables under their full type names. The key given to
 * RegisterOnce guards both together, so a repeated call does not register them a second time.
 */
#include "packages/interaction/interactables/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/Touchable.h"

namespace Verrin::Interaction::Interactables {

void RegisterInteractablesFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Interaction.Interactables", [] {
        Engine::FieldTableBuilder<Grabbable>("Verrin.Interaction.Interactables.Grabbable", "Verrin.Interaction").Register();
        Engine::FieldTableBuilder<Touchable>("Verrin.Interaction.Interactables.Touchable", "Verrin.Interaction").Register();
    });
}

} // namespace Verrin::Interaction::Interactables
