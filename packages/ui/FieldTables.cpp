#include "packages/ui/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/ui/DialogDisplay.h"
#include "packages/ui/SubtitlesDisplay.h"

namespace Verrin::UI {

void RegisterUIFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.UI", [] {
        Engine::FieldTableBuilder<SubtitlesDisplay>("Verrin.UI.SubtitlesDisplay", "Verrin.UI").Register();
        Engine::FieldTableBuilder<DialogDisplay>("Verrin.UI.DialogDisplay", "Verrin.UI").Register();
    });
}

} // namespace Verrin::UI
