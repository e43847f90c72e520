/*
 * Registers the names under which the decal components' fields are stored, one table per type. A
 * single guarded function builds them all in one lambda, so a second call adds nothing. Each table
 * pairs strings with member pointers, except the group's, which goes through accessors.
 */
#include "game/trail-decals/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/trail-decals/DecalDropletDrawer.h"
#include "game/trail-decals/DecalDropletRenderer.h"
#include "game/trail-decals/DecalDropletRendererGroup.h"
#include "game/trail-decals/MagicParticleDecalDrawer.h"
#include "game/trail-decals/SwordSliceDecalDrawer.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave {

void RegisterTrailDecalFieldTables() {
    // The classes with private fields befriend this function, and a lambda inside it shares that
    // access; a free helper elsewhere could not name those members.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.TrailDecals", [] {
        using Engine::FieldTableBuilder;
        using M = MagicParticleDecalDrawer;
        FieldTableBuilder<M>("Verrin.WildWeave.MagicParticleDecalDrawer", "WildWeave")
            .Field("_decalSO", &M::_decalSO)
            .Field("_particleDecalMaterial", &M::_particleDecalMaterial)
            .Field("_fadeMaterial", &M::_fadeMaterial)
            .Register();
        using S = SwordSliceDecalDrawer;
        FieldTableBuilder<S>("Verrin.WildWeave.SwordSliceDecalDrawer", "WildWeave")
            .Field("_decalSO", &S::_decalSO)
            .Field("_swordLength", &S::_swordLength)
            .Field("_swordRadius", &S::_swordRadius)
            .Field("_decalDrawerMaterial", &S::_decalDrawerMaterial)
            .Field("_minDistanceForQuad", &S::_minDistanceForQuad)
            .Field("_dropletSpawnDistanceRange", &S::_dropletSpawnDistanceRange)
            .Register();
        using Settings = DecalDropletRenderer::Settings;
        FieldTableBuilder<Settings>("Verrin.WildWeave.DecalDropletRenderer.Settings", "WildWeave")
            .Field("Speed", &Settings::Speed)
            .Field("NormalLerp", &Settings::NormalLerp)
            .Field("LifetimeRange", &Settings::LifetimeRange)
            .Field("NoisyGravityMultiplier", &Settings::NoisyGravityMultiplier)
            .Field("NoiseGravityFrequency", &Settings::NoiseGravityFrequency)
            .Register();
        using G = DecalDropletRendererGroup;
        // The settings sit behind a shared pointer, so they are read and written as a whole
        // record. SetSettings assigns into the existing record instead of replacing the pointer,
        // which keeps one record for the droplet renderers the group hands it to.
        FieldTableBuilder<G>("Verrin.WildWeave.DecalDropletRendererGroup", "WildWeave")
            .Field("_settings", &G::StoredSettings, &G::SetSettings, Engine::Codecs::Struct<Settings>())
            .Register();
        using D = DecalDropletDrawer;
        FieldTableBuilder<D>("Verrin.WildWeave.DecalDropletDrawer", "WildWeave")
            .Field("_decalSO", &D::_decalSO)
            .Field("_dropletDecalMaterial", &D::_dropletDecalMaterial)
            .Register();
    });
}

} // namespace Verrin::WildWeave
