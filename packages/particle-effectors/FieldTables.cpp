#include "packages/particle-effectors/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"

namespace Verrin::ParticleEffectors {

void RegisterParticleEffectorsFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.ParticleEffectors", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<GravityParticleEffector>("Verrin.ParticleEffectors.GravityParticleEffector", "Verrin.ParticleEffectors")
            .Field("_particleSystem", &GravityParticleEffector::ParticleSystem, &GravityParticleEffector::SetParticleSystem)
            .Field("_radiusMin", &GravityParticleEffector::RadiusMin, &GravityParticleEffector::SetRadiusMin)
            .Field("_radiusMax", &GravityParticleEffector::RadiusMax, &GravityParticleEffector::SetRadiusMax)
            .Field("_force", &GravityParticleEffector::Force, &GravityParticleEffector::SetForce)
            .Field("_forceMultiplier", &GravityParticleEffector::ForceMultiplier, &GravityParticleEffector::SetForceMultiplier)
            .Register();
        // The counted system is the one on the counter's own object.
        FieldTableBuilder<ParticleCountWithinRadius>("Verrin.ParticleEffectors.ParticleCountWithinRadius", "Verrin.ParticleEffectors")
            .Field("_centerOfRadius", &ParticleCountWithinRadius::CenterOfRadius, &ParticleCountWithinRadius::SetCenterOfRadius)
            .Field("_radius", &ParticleCountWithinRadius::Radius, &ParticleCountWithinRadius::SetRadius)
            .Field("_lifeTimeMultiplier", &ParticleCountWithinRadius::LifeTimeMultiplier, &ParticleCountWithinRadius::SetLifeTimeMultiplier)
            .Register();
    });
}

} // namespace Verrin::ParticleEffectors
