/*
 * Tells the engine which members of four skull components are stored and under what names. Each
 * builder chain pairs a name with a member pointer and ends in Register, which completes that
 * component's table. The tables are registered together under one key, after the tables they
 * depend on. Runtime state is left out: the drowning reaction's _entity, for example, is wired
 * from its parents instead.
 */
#include "game/skull/touch-reactions/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/skull/MindFieldTables.h"
#include "game/skull/touch-reactions/BonewickFingerBiteBehavior.h"
#include "game/skull/touch-reactions/BonewickKissingBehavior.h"
#include "game/skull/touch-reactions/BonewickKissingDetection.h"
#include "game/skull/touch-reactions/BonewickPotDrowningReaction.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

// The mind tables come first, outside the keyed block, because the drowning table below stores a
// SerializedFeatureReservationRequest as a nested struct.
void RegisterSkullTouchReactionFieldTables() {
    // The reservation request's table.
    RegisterSkullMindFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.TouchReactions", [] {
        using Engine::FieldTableBuilder;
        using D = BonewickPotDrowningReaction;
        // These are the same eight settings that CopyFields copies, so the two lists have to
        // change together. The request is the one field given an explicit codec.
        FieldTableBuilder<D>("WildWeave.BonewickPotDrowningReaction", "WildWeave")
            .Field("_timeToStartDrowning", &D::_timeToStartDrowning)
            .Field("_durationToStayUnconscious", &D::_durationToStayUnconscious)
            .Field("_afterQuickDipReaction", &D::_afterQuickDipReaction)
            .Field("_drowningReaction", &D::_drowningReaction)
            .Field("_afterDrowningReaction", &D::_afterDrowningReaction)
            .Field("_afterUnconsciousDrowningReaction", &D::_afterUnconsciousDrowningReaction)
            .Field("_igorDrowningReaction", &D::_igorDrowningReaction)
            .Field("_reservationRequest", &D::_reservationRequest, Engine::Codecs::Struct<SerializedFeatureReservationRequest>())
            .Register();

        using K = BonewickKissingDetection;
        // The start, end and reset distances have to grow in that order. In the kissing tests a
        // kiss starts at 0.015 m, holds at 0.035 m and is over at 0.045 m, and a new one needs the
        // lips to have moved off, there to 0.07 m.
        FieldTableBuilder<K>("WildWeave.BonewickKissingDetection", "WildWeave")
            .Field("_lipsReference", &K::_lipsReference)
            .Field("_colliders", &K::_colliders)
            .Field("_userLipsOffset", &K::_userLipsOffset)
            .Field("_maxVelocityWhenUngrabbed", &K::_maxVelocityWhenUngrabbed)
            .Field("_maxLipsAngle", &K::_maxLipsAngle)
            .Field("_maxLipsDistanceToStart", &K::_maxLipsDistanceToStart)
            .Field("_minLipsDistanceToEnd", &K::_minLipsDistanceToEnd)
            .Field("_minLipsDistanceToReset", &K::_minLipsDistanceToReset)
            .Field("_minLipToLipDistance", &K::_minLipToLipDistance)
            .Field("_bonewickLipsWidth", &K::_bonewickLipsWidth)
            .Field("_desktopMinDistanceFromUser", &K::_desktopMinDistanceFromUser)
            .Register();

        using B = BonewickKissingBehavior;
        // Length matters to the comment only for kisses on the lips: in the tests a 5 s kiss there
        // gets the long line, while one on the head gets the same line as after 1 s.
        FieldTableBuilder<B>("WildWeave.BonewickKissingBehavior", "WildWeave")
            .Field("_quickKissAudio", &B::_quickKissAudio)
            .Field("_quickKissOnLipsReactionAudio", &B::_quickKissOnLipsReactionAudio)
            .Field("_kissOnHeadReactionAudio", &B::_kissOnHeadReactionAudio)
            .Field("_longKissOnLipsReactionAudio", &B::_longKissOnLipsReactionAudio)
            .Field("_delayBetweenKissesAudio", &B::_delayBetweenKissesAudio)
            .Field("_reactionDelay", &B::_reactionDelay)
            .Field("_timeTillSleep", &B::_timeTillSleep)
            .Field("_decalRenderer", &B::_decalRenderer)
            .Field("_kissDecal", &B::_kissDecal)
            .Register();

        using F = BonewickFingerBiteBehavior;
        // _durationBeforeBite counts time the fingertip is still. In the test, with the range set
        // to 1 s, a tip that has stopped moving is unbitten after 0.9 s and bitten by 1.1 s.
        FieldTableBuilder<F>("WildWeave.BonewickFingerBiteBehavior", "WildWeave")
            .Field("_bonewickRigidbody", &F::_bonewickRigidbody)
            .Field("_biteTransformReference", &F::_biteTransformReference)
            .Field("_bonewickIgnoreColliders", &F::_bonewickIgnoreColliders)
            .Field("_durationBeforeBite", &F::_durationBeforeBite)
            .Field("_maxFingerVelocity", &F::_maxFingerVelocity)
            .Field("_jointBreakForceOverTimeDuration", &F::_jointBreakForceOverTimeDuration)
            .Field("_jointBreakForceOverTime", &F::_jointBreakForceOverTime)
            .Field("_openMouthAmount", &F::_openMouthAmount)
            .Field("_biteAudio", &F::_biteAudio)
            .Field("_whileBitingAudio", &F::_whileBitingAudio)
            .Field("_releaseAudio", &F::_releaseAudio)
            .Register();
    });
}

} // namespace WildWeave
