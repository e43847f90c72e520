/*
 * Binds the text names used by stored data to the members of the cluster and its collision impact;
 * the names repeat the members' spelling exactly, odd spellings included, so changing one means
 * changing the stored files too.
 */
#include "game/magic/cluster/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/particle-effectors/FieldTables.h"

namespace WildWeave {

void RegisterClusterFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Cluster", [] {
        // The cluster stores a handle to a gravity effector from this package, so the package's
        // tables are registered along with these.
        Verrin::ParticleEffectors::RegisterParticleEffectorsFieldTables();
        using C = WildWeaveParticleCluster;
        // The reference particle count has no entry here, so it stays at its default of 50 unless
        // code calls SetOnSpawnedParticleCount.
        Engine::FieldTableBuilder<C>("WildWeave.WildWeaveParticleCluster", "WildWeave")
            .Field("_particleSystemLooping", &C::_particleSystemLooping)
            .Field("_blossarParticles", &C::_blossarParticles)
            .Field("_trailParticles", &C::_trailParticles)
            .Field("_firstParticleFollower", &C::_firstParticleFollower)
            .Field("_castedGravityParticleEffector", &C::_castedGravityParticleEffector)
            .Field("_audio", &C::_audio)
            .Field("_light", &C::_light)
            .Field("_lightLifeTimeCurve", &C::_lightLifeTimeCurve)
            .Field("_collisionImpact", &C::_collisionImpact)
            .Field("_pitchMultipler", &C::_pitchMultipler)
            .Register();
        using I = WildWeaveParticleCollisionImpact;
        // Most entries bind the member directly, but the hit ratio is stored through its setter,
        // so a value outside 0..1 throws while loading.
        Engine::FieldTableBuilder<I>("WildWeave.WildWeaveParticleCollisionImpact", "WildWeave")
            .Field("_SettingsSO", &I::_SettingsSO)
            .Field("_hitBlossiPrefab", &I::_hitBlossiPrefab)
            .Field("_SpecialBlossiEnabed", &I::_SpecialBlossiEnabed)
            .Field("_IsOnCastingCluster", &I::_IsOnCastingCluster)
            .Field("_projectileEntity", &I::_projectileEntity)
            .Field("_successHitRatio", [](const I& impact) { return impact._successHitRatio; }, &I::SetSuccessHitRatio)
            .Register();
    });
}

} // namespace WildWeave
