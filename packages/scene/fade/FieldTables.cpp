#include "packages/scene/fade/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/scene/fade/ScreenFade.h"

void RegisterSceneFadeFieldTables() {
    // The fade finds its material by name and its image through the rig; nothing is set in the editor.
    Engine::FieldTables::RegisterOnce("Verrin.Scene.Fade", [] {
        Engine::FieldTableBuilder<ScreenFade>("ScreenFade", "Verrin.Scene").Register();
    });
}
