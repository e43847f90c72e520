/*
 * Ties the hoop types and their stored fields to string names, under one key that keeps a repeated
 * call from registering them twice. The forces' tables are requested before that guarded block, on
 * every call, and rely on their own guard.
 */
#include "game/courtyard/hoops/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/forces/FieldTables.h"
#include "game/courtyard/hoops/AimAssist.h"
#include "game/courtyard/hoops/Hoop.h"
#include "game/courtyard/hoops/HoopEvents.h"
#include "game/courtyard/hoops/HoopGrabHandler.h"

namespace WildWeave {

void RegisterCourtyardHoopsFieldTables() {
    // The hoop's wobble is a noise controller.
    RegisterCourtyardForcesFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.Hoops", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<HoopScoreEvent>("WildWeave.HoopScoreEvent", "WildWeave").Register();
        FieldTableBuilder<UnlockHoopStickerEvent>("WildWeave.UnlockHoopStickerEvent", "WildWeave").Register();
        // These are the same four fields that Hoop::CopyFields copies. State found at run time,
        // such as _startColor, is in neither list, and a new stored field needs an entry in both.
        FieldTableBuilder<Hoop>("WildWeave.Hoop", "WildWeave")
            .Field("_scoringParticles", &Hoop::_scoringParticles)
            .Field("_scoreAudio", &Hoop::_scoreAudio)
            .Field("_mainRenderer", &Hoop::_mainRenderer)
            .Field("_emissionScoreColor", &Hoop::_emissionScoreColor)
            .Register();
        FieldTableBuilder<AimAssist>("WildWeave.AimAssist", "WildWeave").Field("_aimTarget", &AimAssist::_aimTarget).Register();
        FieldTableBuilder<HoopGrabHandler>("WildWeave.HoopGrabHandler", "WildWeave")
            .Field("_nonConvexCollider", &HoopGrabHandler::_nonConvexCollider)
            .Register();
    });
}

} // namespace WildWeave
