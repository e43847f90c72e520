/*
 * Describes by name the fields of the silence behaviour, the loud sound reaction and its list
 * entries, so that they can be handled as data. The skull mind's tables are registered first, then
 * one guarded block builds the three tables here.
 */
#include "game/skull/silence/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/skull/MindFieldTables.h"
#include "game/skull/silence/BonewickLoudSoundReaction.h"
#include "game/skull/silence/BonewickSilenceBehavior.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterSkullSilenceFieldTables() {
    // The mood effect's table is the skull's.
    RegisterSkullMindFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Silence", [] {
        using Engine::FieldTableBuilder;
        using S = BonewickSilenceBehavior;
        // _igorOverrideActive is public and copied by CopyFields but has no entry, because it is
        // state that events set while running.
        FieldTableBuilder<S>("WildWeave.BonewickSilenceBehavior", "WildWeave")
            .Field("_labelAsset", &S::_labelAsset)
            .Field("_maxAngleOfGaze", &S::_maxAngleOfGaze)
            .Field("_bonewickShutUpReaction", &S::_bonewickShutUpReaction)
            .Field("_igorBonewickShutUpReaction", &S::_igorBonewickShutUpReaction)
            .Register();

        // Member and type share the name EmotionalEffect; the codec's argument is the type, as no
        // member is in scope here.
        FieldTableBuilder<LoudnessReaction>("WildWeave.LoudnessReaction", "WildWeave")
            .Field("MinLoudness", &LoudnessReaction::MinLoudness)
            .Field("Reaction", &LoudnessReaction::Reaction)
            .Field("EmotionalEffect", &LoudnessReaction::EmotionalEffect, Engine::Codecs::Struct<EmotionalEffect>())
            .Register();
        using L = BonewickLoudSoundReaction;
        // Nothing here sorts _loudnessReactions, so the data must already list them by rising
        // MinLoudness.
        FieldTableBuilder<L>("WildWeave.BonewickLoudSoundReaction", "WildWeave")
            .Field("_earTrumpetSensitivityMultiplier", &L::_earTrumpetSensitivityMultiplier)
            .Field("_loudnessReactions", &L::_loudnessReactions, Engine::Codecs::List(Engine::Codecs::Struct<LoudnessReaction>()))
            .Field("_cooldownRange", &L::_cooldownRange)
            .Field("_minDistance", &L::_minDistance)
            .Field("_earWearableSlot", &L::_earWearableSlot)
            .Field("_earTrumpetIdentifier", &L::_earTrumpetIdentifier)
            .Register();
    });
}

} // namespace WildWeave
