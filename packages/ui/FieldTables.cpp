/*
 * Registers the field table of DialogDisplay, through a callback handed to RegisterOnce under the
 * key "Verrin.UI".
 */
#include "packages/ui/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/ui/DialogDisplay.h"

namespace Verrin::UI {

void RegisterUIFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.UI", [] {
        Engine::FieldTableBuilder<DialogDisplay>("Verrin.UI.DialogDisplay", "Verrin.UI").Register();
    });
}

} // namespace Verrin::UI
