/*
 * Binds the stored field names of five tornado components to their members, so that scene and
 * template data can fill them. A single guarded registration builds one table per component, each
 * under the component's full type name. It has to run before data naming these types is loaded.
 */
#include "game/magic/tornado/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/tornado/HandTornadoEffect.h"
#include "game/magic/tornado/WildWeaveHandTornadoBehavior.h"
#include "game/magic/tornado/WildWeaveTornado.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionDesktop.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionVR.h"
#include "packages/common/assets/PrefabCodec.h"

namespace WildWeave {

void RegisterTornadoFieldTables() {
    // The key guards the whole group: a repeated call finds it taken and registers none of the
    // five tables again.
    Engine::FieldTables::RegisterOnce("WildWeave.Tornado", [] {
        using V = WildWeaveTornadoDetectionVR;
        Engine::FieldTableBuilder<V>("WildWeave.WildWeaveTornadoDetectionVR", "WildWeave")
            .Field("_behaviorGraph", &V::_behaviorGraph)
            .Field("_minParticleCount", &V::_minParticleCount)
            .Field("_chargeDuration", &V::_chargeDuration)
            .Field("_dischargeDuration", &V::_dischargeDuration)
            .Field("_minCharge", &V::_minCharge)
            .Field("_throwCooldown", &V::_throwCooldown)
            .Field("_handLastUsedCooldown", &V::_handLastUsedCooldown)
            .Register();
        using H = WildWeaveHandTornadoBehavior;
        // The strings must match the stored data letter for letter, including the capital in
        // _TornadoPrefab beside the small letter in _tornadoHandPrefab. A member can be renamed
        // freely as long as its string stays.
        Engine::FieldTableBuilder<H>("WildWeave.WildWeaveHandTornadoBehavior", "WildWeave")
            .Field("_TornadoPrefab", &H::_TornadoPrefab)
            .Field("_tornadoHandPrefab", &H::_tornadoHandPrefab)
            .Field("_minChargeForHandEffect", &H::_minChargeForHandEffect)
            .Register();
        using D = WildWeaveTornadoDetectionDesktop;
        Engine::FieldTableBuilder<D>("WildWeave.WildWeaveTornadoDetectionDesktop", "WildWeave")
            .Field("_chargeUpDuration", &D::_chargeUpDuration)
            .Field("_minCharge", &D::_minCharge)
            .Register();
        using T = WildWeaveTornado;
        Engine::FieldTableBuilder<T>("WildWeave.WildWeaveTornado", "WildWeave")
            .Field("_spawnVelocityMultiplier", &T::_spawnVelocityMultiplier)
            .Field("_body", &T::_body)
            .Register();
        using W = HandTornadoEffect;
        // Only the three smoothing speeds are stored. The effect's _originalCurve is left out
        // because it is read from the particle system at spawn.
        Engine::FieldTableBuilder<W>("WildWeave.HandTornadoEffect", "WildWeave")
            .Field("_positionLerpSpeed", &W::_positionLerpSpeed)
            .Field("_rotationSlerpSpeed", &W::_rotationSlerpSpeed)
            .Field("_radiusLerpSpeed", &W::_radiusLerpSpeed)
            .Register();
    });
}

} // namespace WildWeave
