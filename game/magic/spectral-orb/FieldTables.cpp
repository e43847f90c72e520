/*
 * Describes which members of the orb and its damage component are stored and how each is read and
 * written, under the names used in scene and template files. Both tables are registered together
 * by one guarded call.
 */
#include "game/magic/spectral-orb/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/spectral-orb/WildWeaveSpectralOrb.h"
#include "game/magic/spectral-orb/WildWeaveSpectralOrbDamage.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterSpectralOrbFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.SpectralOrb", [] {
        using O = WildWeaveSpectralOrb;
        // Fields given as a plain member pointer are written directly. Those with a setter go
        // through its checks, so a stored negative cooldown is refused just as one set from code,
        // and a new throw order renews the subscription.
        Engine::FieldTableBuilder<O>("WildWeave.WildWeaveSpectralOrb", "WildWeave")
            .Field("_bouncyCastPrefab", &O::_bouncyCastPrefab)
            .Field("_forceMultiplier", [](const O& orb) { return orb._forceMultiplier; }, &O::SetForceMultiplier)
            .Field("_throwOrder", &O::ThrowOrder, &O::SetThrowOrder)
            .Field("_throwCooldown", [](const O& orb) { return orb._throwCooldown; }, &O::SetThrowCooldown)
            .Field("_minParticleCount", &O::MinParticleCount, &O::SetMinParticleCount)
            .Field("_behaviorGraph", &O::_behaviorGraph)
            .Field("_throwAudios", &O::_throwAudios)
            .Field("_throwAudioExtra", &O::_throwAudioExtra)
            .CopyFromFields()
            .Register();
        using D = WildWeaveSpectralOrbDamage;
        // The same split applies here: _damageRange is written through its setter, while
        // _velocityRange goes straight into the member.
        Engine::FieldTableBuilder<D>("WildWeave.WildWeaveSpectralOrbDamage", "WildWeave")
            .Field("_rigidbody", &D::_rigidbody)
            .Field("_cooldown", [](const D& damage) { return damage._cooldown; }, &D::SetCooldown)
            .Field("_slashEffect", &D::_slashEffect)
            .Field("_damageRange", [](const D& damage) { return damage._damageRange; }, &D::SetDamageRange)
            .Field("_velocityRange", &D::_velocityRange)
            .Field("_forceMultiplier", [](const D& damage) { return damage._forceMultiplier; }, &D::SetForceMultiplier)
            .Field("_slashAudio", &D::_slashAudio)
            .Register();
    });
}

} // namespace WildWeave
