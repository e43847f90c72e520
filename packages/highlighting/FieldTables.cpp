/*
 * Describes three highlighting types to the engine's field tables, pairing each field name with a
 * getter and a setter. RegisterOnce runs the block under the key "Highlighting", so calling the
 * function again adds nothing.
 */
#include "packages/highlighting/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/highlighting/HighlightCamera.h"
#include "packages/highlighting/HighlightManager.h"
#include "packages/highlighting/NoHighlighting.h"

void RegisterHighlightingFieldTables() {
    Engine::FieldTables::RegisterOnce("Highlighting", [] {
        using Mask = HighlightManager::VisionMask;
        Engine::FieldTableBuilder<HighlightManager>("HighlightManager", "Highlighting")
            .Field("_highlightMaterial", &HighlightManager::HighlightMaterialField, &HighlightManager::SetHighlightMaterialField)
            .Register();
        // The mask goes through a flags codec that names its values. Writing it on an enabled
        // camera reaches HighlightManager only when the component is next enabled.
        Engine::FieldTableBuilder<HighlightCamera>("HighlightCamera", "Highlighting")
            .Field("_visionMask", &HighlightCamera::VisionMask, &HighlightCamera::SetVisionMask,
                   Engine::Codecs::Flags<Mask>({{"None", Mask::None},
                                                {"VRUser", Mask::VRUser},
                                                {"CoopUser", Mask::CoopUser},
                                                {"All", Mask::All}}))
            .Register();
        Engine::FieldTableBuilder<Verrin::Highlighting::NoHighlighting>("Verrin.Highlighting.NoHighlighting", "Highlighting")
            .Register();
    });
}
