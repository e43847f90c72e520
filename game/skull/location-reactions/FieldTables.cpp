/*
 * Ties the data names of the location-reaction types to their C++ members for the engine's field
 * tables. A single call first registers the skull's mind tables, then, under one guarded key,
 * those of the triggered event, the location, the skull's location component and the mural's line
 * choice. Members left out of the tables are filled by wiring, by injection or while the game
 * runs.
 */
#include "game/skull/location-reactions/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/skull/MindFieldTables.h"
#include "game/skull/location-reactions/FortressMuralLocationReaction.h"
#include "game/skull/location-reactions/SkullLocationBasedReactions.h"
#include "game/skull/location-reactions/SkullLocationReaction.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace WildWeave {

void RegisterSkullLocationReactionFieldTables() {
    // Sits outside the guard below, so it runs on every call of this function. It comes first
    // because the tables below use the skull's mood effect.
    RegisterSkullMindFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.LocationReactions", [] {
        using Engine::FieldTableBuilder;
        using L = SkullLocationReaction;
        using O = L::BonewickOrientation;
        FieldTableBuilder<SkullLocationReactionTriggeredEvent>("WildWeave.SkullLocationReactionTriggeredEvent", "WildWeave").Register();
        // One codec serves both effect fields. The OverrideProperty around the effect carries the
        // ShouldOverride flag that decides at run time whether the effect is pushed at all.
        const auto effect = Verrin::Common::OverridePropertyCodec<EmotionalEffect>(Engine::Codecs::Struct<EmotionalEffect>());
        // Orientations combine as bits: Upright with Sideways is 1 | 2 = 3. Any is -1, which has
        // every bit set, so it passes Allows for all four.
        FieldTableBuilder<L>("WildWeave.SkullLocationReaction", "WildWeave")
            .Field("_audioAsset", &L::_audioAsset)
            .Field("_minDuration", &L::_minDuration)
            .Field("_mustBeGrabbed", &L::_mustBeGrabbed)
            .Field("_mustBeStill", &L::_mustBeStill)
            .Field("_allowedOrientations", &L::_allowedOrientations,
                   Engine::Codecs::Flags<O>({{"Upright", O::Upright},
                                             {"Sideways", O::Sideways},
                                             {"UpsideDown", O::UpsideDown},
                                             {"FaceDown", O::FaceDown},
                                             {"Any", O::Any}}))
            .Field("_cooldown", &L::_cooldown)
            .Field("_locationSaveDataID", &L::_locationSaveDataID, Verrin::Common::OverridePropertyCodec<std::string>())
            .Field("_emotionalEffectOnEnter", &L::_emotionalEffectOnEnter, effect)
            .Field("_emotionalEffectOnStay", &L::_emotionalEffectOnStay, effect)
            .Register();
        FieldTableBuilder<SkullLocationBasedReactions>("WildWeave.SkullLocationBasedReactions", "WildWeave")
            .Field("_maxVelocityToBeStill", &SkullLocationBasedReactions::_maxVelocityToBeStill)
            .Register();
        using F = FortressMuralLocationReaction;
        // Describes one entry of the list in the table below. The order of entries in the data
        // matters, since LineFor stops at the first MinLevel above the level.
        FieldTableBuilder<F::MuralReaction>("WildWeave.FortressMuralLocationReaction.MuralReaction", "WildWeave")
            .Field("MinLevel", &F::MuralReaction::MinLevel)
            .Field("Reaction", &F::MuralReaction::Reaction)
            .Register();
        FieldTableBuilder<F>("WildWeave.FortressMuralLocationReaction", "WildWeave")
            .Field("_mural", &F::_mural)
            .Field("_muralReactions", &F::_muralReactions, Engine::Codecs::List(Engine::Codecs::Struct<F::MuralReaction>()))
            .Register();
    });
}

} // namespace WildWeave
