/*
 * Registers the editor-set fields of the blinker and the creature by name, leaving out run-time
 * state such as routines and dead flags.
 */
#include "game/courtyard/wall-eye/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/wall-eye/EyeBlinking.h"
#include "game/courtyard/wall-eye/WallEyeCreature.h"

namespace WildWeave {

void RegisterWallEyeFieldTables() {
    // The key stands for the whole block, so both tables are registered together and a repeated
    // call adds nothing.
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.WallEye", [] {
        Engine::FieldTableBuilder<EyeBlinking>("WildWeave.EyeBlinking", "WildWeave")
            .Field("_force", &EyeBlinking::_force)
            .Field("eyeMovementSounds", &EyeBlinking::eyeMovementSounds)
            .Field("_connenctedEye", &EyeBlinking::_connenctedEye)
            .Field("eyeCount", &EyeBlinking::eyeCount)
            .Register();
        // The strings repeat the member names exactly, underscores included.
        Engine::FieldTableBuilder<WallEyeCreature>("WildWeave.WallEyeCreature", "WildWeave")
            .Field("_eyes", &WallEyeCreature::_eyes)
            .Field("_popSound", &WallEyeCreature::_popSound)
            .Field("physicMaterial", &WallEyeCreature::physicMaterial)
            .Field("_layersToUse", &WallEyeCreature::_layersToUse)
            .Register();
    });
}

} // namespace WildWeave
