/*
 * Describes the particle effector types to the engine's field tables, pairing each stored name
 * with the getter and setter that reach the value. The effector types form a chain, in which each
 * table names its base and lists only the fields its own class adds. The two component types at
 * the end name no base. Because access goes through the public accessors, the private members stay
 * private, and a setter with side effects keeps them when it is used to write a stored value.
 */
#include "packages/particle-effectors/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/particle-effectors/BaseParticleEffector.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/particle-effectors/ParticleEffector.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace Verrin::ParticleEffectors {

// A new stored field of these types needs its entry inside the lambda, under the key that scene
// and template files use.
void RegisterParticleEffectorsFieldTables() {
    // The lambda captures nothing: it works only from string literals and member pointers, so it
    // does not matter which caller gets here first.
    Engine::FieldTables::RegisterOnce("Verrin.ParticleEffectors", [] {
        using Effectors::BaseParticleEffector;
        using Effectors::GravityParticleEffector;
        using Engine::FieldTableBuilder;
        // The root of the chain comes first, ahead of the tables that name it as their base.
        FieldTableBuilder<ParticleEffector>("Verrin.ParticleEffectors.ParticleEffector", "Verrin.ParticleEffectors")
            .Field("_layers", &ParticleEffector::LayersMask, &ParticleEffector::SetLayers)
            .Register();
        // SetOrder does more than assign: a key that differs from the current one, 0 in a new
        // effector, also marks the effector dirty in the registry.
        FieldTableBuilder<BaseParticleEffector>("Verrin.ParticleEffectors.Effectors.BaseParticleEffector", "Verrin.ParticleEffectors")
            .Base<ParticleEffector>()
            .Field("_order", &BaseParticleEffector::Order, &BaseParticleEffector::SetOrder)
            .Register();
        // The alias gives this type a second name, without the Effectors part, and the former name
        // does the same for the ForceMultiplier field, which was stored with an underscore;
        // dropping either would cut off data saved under it. The eleven fields are the same ones
        // that GravityParticleEffector::CopyFields copies, so a new one belongs in both places.
        FieldTableBuilder<GravityParticleEffector>("Verrin.ParticleEffectors.Effectors.GravityParticleEffector", "Verrin.ParticleEffectors")
            .Alias("Verrin.ParticleEffectors.GravityParticleEffector")
            .Base<BaseParticleEffector>()
            .Field("_radiusMin", &GravityParticleEffector::RadiusMin, &GravityParticleEffector::SetRadiusMin)
            .Field("_radiusMax", &GravityParticleEffector::RadiusMax, &GravityParticleEffector::SetRadiusMax)
            .Field("_force", &GravityParticleEffector::Force, &GravityParticleEffector::SetForce)
            .Field("_vector", &GravityParticleEffector::Vector, &GravityParticleEffector::SetVector)
            .Field("_maxDrag", &GravityParticleEffector::MaxDrag, &GravityParticleEffector::SetMaxDrag)
            .Field("_limitedGravity", &GravityParticleEffector::LimitedGravity, &GravityParticleEffector::SetLimitedGravity)
            .Field("ForceMultiplier", &GravityParticleEffector::ForceMultiplier, &GravityParticleEffector::SetForceMultiplier)
            .FormerName("_forceMultiplier")
            .Field("_randomOffsetPosition", &GravityParticleEffector::RandomOffsetPosition,
                   &GravityParticleEffector::SetRandomOffsetPosition)
            .Field("_randomOffsetRotation", &GravityParticleEffector::RandomOffsetRotation,
                   &GravityParticleEffector::SetRandomOffsetRotation)
            .Field("_randomGoalOffset", &GravityParticleEffector::RandomGoalOffset, &GravityParticleEffector::SetRandomGoalOffset)
            .Field("_negativeForceEnabled", &GravityParticleEffector::NegativeForceEnabled,
                   &GravityParticleEffector::SetNegativeForceEnabled)
            .Register();
        // The system it serves is the one on its own object.
        FieldTableBuilder<ParticleSystemEffectors>("Verrin.ParticleEffectors.ParticleSystemEffectors", "Verrin.ParticleEffectors")
            .Field("_layerMask", &ParticleSystemEffectors::layerMask, &ParticleSystemEffectors::SetLayerMask)
            .Field("_particleEffectors", &ParticleSystemEffectors::particleEffectors, &ParticleSystemEffectors::SetParticleEffectors)
            .Register();
        // The counted system is the one on the counter's own object.
        FieldTableBuilder<ParticleCountWithinRadius>("Verrin.ParticleEffectors.ParticleCountWithinRadius", "Verrin.ParticleEffectors")
            .Field("_centerOfRadius", &ParticleCountWithinRadius::CenterOfRadius, &ParticleCountWithinRadius::SetCenterOfRadius)
            .Field("_radius", &ParticleCountWithinRadius::Radius, &ParticleCountWithinRadius::SetRadius)
            .Field("_lifeTimeMultiplier", &ParticleCountWithinRadius::LifeTimeMultiplier, &ParticleCountWithinRadius::SetLifeTimeMultiplier)
            .Method("RemoveParticlesInRadius", &ParticleCountWithinRadius::RemoveParticlesInRadius)
            .Register();
    });
}

} // namespace Verrin::ParticleEffectors
