/*
 * Registers under one key the fields of the default cast that are stored, tying each stored name
 * to a member pointer.
 */
#include "game/magic/cast/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/held/FieldTables.h"
#include "game/magic/held/IWildWeaveEffectCast.h"
#include "packages/common/assets/PrefabCodec.h"

namespace WildWeave {

void RegisterCastFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Cast", [] {
        // Nested inside the once-guard, so one call to this function brings in the held-magic
        // tables as well, ahead of the cast's own entry.
        RegisterHeldMagicFieldTables();
        using C = WildWeaveEffectCast;
        // The strings are the stored names: a member can be renamed freely, but its string must
        // stay the same for existing data to match.
        Engine::FieldTableBuilder<C>("WildWeave.WildWeaveEffectCast", "WildWeave")
            .Implements<IWildWeaveEffectCast>()
            .Field("_projectile", &C::_projectile)
            .Field("_particleCounterR", &C::_particleCounterR)
            .Field("_particleCounterL", &C::_particleCounterL)
            .Field("_maxAngleFromProjectileForDesktopGuiding", &C::_maxAngleFromProjectileForDesktopGuiding)
            .Field("_spawnedParticleClusterCoolDownRequired", &C::_spawnedParticleClusterCoolDownRequired)
            .Register();
    });
}

} // namespace WildWeave
