/*
 * Maps the names used in scene and template files onto the members of the neutron orb and of its
 * spawned effect, one table per class. Both tables are built inside a single guarded block, so
 * they appear together or not at all. A loader can fill a member from a file only if it is listed
 * here; the services the orb gets by injection are not.
 */
#include "game/magic/neutron-orb/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/neutron-orb/NeutronOrbForcesCodec.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrb.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrbEffect.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterNeutronOrbFieldTables() {
    // The key names the whole block, so a new table for this spell belongs inside the lambda, not
    // behind a second call with the same key.
    Engine::FieldTables::RegisterOnce("WildWeave.NeutronOrb", [] {
        using O = WildWeaveNeutronOrb;
        // The strings are the keys in stored files: renaming a member is free, changing its string
        // orphans saved data. A stored _centerLight holds only while the forming ball has no
        // child, as OnEnable otherwise takes the light from the ball's first child.
        Engine::FieldTableBuilder<O>("WildWeave.WildWeaveNeutronOrb", "WildWeave")
            .Field("_clusterEffect", &O::_clusterEffect)
            .Field("_centerExplosion", &O::_centerExplosion)
            .Field("_centerFormationBall", &O::_centerFormationBall)
            .Field("_centerFormationBallCollider", &O::_centerFormationBallCollider)
            .Field("_centerLight", &O::_centerLight)
            .Field("_formingMagicAudios", &O::_formingMagicAudios)
            .Field("_centerExplosionAudios", &O::_centerExplosionAudios)
            .Field("_extraKickSounds", &O::_extraKickSounds)
            .Field("_formingAudioChargeDone", &O::_formingAudioChargeDone)
            .Field("_chargeAudioSource", &O::_chargeAudioSource)
            .Field("_maxAudioVolume", &O::_maxAudioVolume)
            .Field("_particleCount", &O::_particleCount)
            .Field("_WWSetting", &O::_WWSetting)
            .Field("_formingBehavior", &O::_formingBehavior)
            .Field("_explosionBehavior", &O::_explosionBehavior)
            .Field("_pitchCurve", &O::_pitchCurve)
            .Field("_handDistanceRange", &O::_handDistanceRange)
            .Field("_handDistanceRangeWhenActive", &O::_handDistanceRangeWhenActive)
            .Register();
        using E = WildWeaveNeutronOrbEffect;
        // The _forces entry is a struct, read through the CodecOf specialisation in
        // NeutronOrbForcesCodec.h, so that include must stay ahead of this line.
        Engine::FieldTableBuilder<E>("WildWeave.WildWeaveNeutronOrbEffect", "WildWeave")
            .Field("_rigidbody", &E::_rigidbody)
            .Field("_spawnVelocityMultiplier", &E::_spawnVelocityMultiplier)
            .Field("_forces", &E::_forces)
            .Field("_ExplosionEndDamage", &E::_ExplosionEndDamage)
            .Field("_LifeTime", &E::_LifeTime)
            .Field("_EffectStartTime", &E::_EffectStartTime)
            .Field("_FinalEffect", &E::_FinalEffect)
            .Field("_explodeAudios", &E::_explodeAudios)
            .Field("_loopingAudioSources", &E::_loopingAudioSources)
            .Register();
    });
}

} // namespace WildWeave
