/*
 * Ties the stored field names of three spell-trail components to their C++ members through member
 * pointers. The tables are built inside one callback that goes to RegisterOnce under a single key.
 * A field added to one of these classes enters its table only when it is listed here too.
 */
#include "game/spell-trails/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/spell-trails/HandTrail.h"
#include "game/spell-trails/MagicalTrailToHand.h"
#include "game/spell-trails/MagicalhandTrail.h"

namespace WildWeave {

void RegisterSpellTrailFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.SpellTrails", [] {
        using Engine::FieldTableBuilder;
        using M = MagicalTrailToHand;
        FieldTableBuilder<M>("WildWeave.MagicalTrailToHand", "WildWeave")
            .Field("_REF_MagicGainParticles_Left", &M::_REF_MagicGainParticles_Left)
            .Field("_REF_MagicGainParticles_Right", &M::_REF_MagicGainParticles_Right)
            .Field("_magicGainedAudioEffect", &M::_magicGainedAudioEffect)
            .Field("_CONST_target", &M::_CONST_target)
            .Register();
        using S = MagicalhandTrail;
        // The follow delay and the transition are listed as fields here; in MagicalTrailToHand
        // they are static constants, so its table has no entry for them.
        FieldTableBuilder<S>("WildWeave.MagicalhandTrail", "WildWeave")
            .Field("_AUDIO_TrailDestroy", &S::_AUDIO_TrailDestroy)
            .Field("_CONST_target", &S::_CONST_target)
            .Field("_delayUntilFollowHand", &S::_delayUntilFollowHand)
            .Field("_transitionDuration", &S::_transitionDuration)
            .Register();
        FieldTableBuilder<HandTrail>("WildWeave.HandTrail", "WildWeave").Field("_REF_Hand", &HandTrail::_REF_Hand).Register();
    });
}

} // namespace WildWeave
