/*
 * Binds field names to the editor members of the explosive components, one table per component
 * type. A single function builds the tables inside a callback passed to RegisterOnce. The tables
 * hold configuration only; runtime state such as timers, flags and cached entities stays out of
 * them.
 */
#include "game/explosive/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/explosive/DestroyEffect.h"
#include "game/explosive/EnvironmentMechanism.h"
#include "game/explosive/ExplosiveCameraShakeHandler.h"
#include "game/explosive/ExplosiveElement.h"
#include "game/explosive/ExplosiveTicker.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Explosive {

// Nothing in this file calls this function, so the tables exist only after some start-up code has
// done so.
void RegisterExplosiveFieldTables() {
    // One key covers the whole group, so a table for a further component of this namespace belongs
    // inside this callback.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Explosive", [] {
        using T = ExplosiveTicker;
        // The strings are independent of the C++ identifiers: renaming a member leaves its string
        // as it was, and changing a string changes the name the field is known by. Taking the
        // member pointers here also requires the fields to be public. The list matches the one in
        // ExplosiveTicker::CopyFields, and a new editor field needs an entry in both.
        Engine::FieldTableBuilder<T>("Verrin.WildWeave.Explosive.ExplosiveTicker", "WildWeave")
            .Field("_tickingStartDelay", &T::_tickingStartDelay)
            .Field("_tickingFinishDelay", &T::_tickingFinishDelay)
            .Field("_tickingDuration", &T::_tickingDuration)
            .Field("_tickingInterval", &T::_tickingInterval)
            .Field("_tickingFalloffCurve", &T::_tickingFalloffCurve)
            .Field("_takingDamageStartsTicker", &T::_takingDamageStartsTicker)
            .Field("_tickingTimerEffectedByDamage", &T::_tickingTimerEffectedByDamage)
            .Field("_selfDestructOnFinish", &T::_selfDestructOnFinish)
            .Register();
        using H = ExplosiveCameraShakeHandler;
        Engine::FieldTableBuilder<H>("Verrin.WildWeave.Explosive.ExplosiveCameraShakeHandler", "WildWeave")
            .Field("_distanceMultiplierRange", &H::_distanceMultiplierRange)
            .Register();
        using E = ExplosiveElement;
        // The explode modes are bit flags, so they get a codec that pairs names with bits: OnDeath
        // is 1, Manual is 2, and both together make 3. A new mode needs its own unused bit and a
        // name in this list.
        Engine::FieldTableBuilder<E>("Verrin.WildWeave.Explosive.ExplosiveElement", "WildWeave")
            .Field("_explodeModes", &E::_explodeModes,
                   Engine::Codecs::Flags<ExplodeModes>({{"OnDeath", ExplodeModes::OnDeath}, {"Manual", ExplodeModes::Manual}}))
            .Field("_explosiveEffectPrefab", &E::_explosiveEffectPrefab)
            .Field("_explosionAudio", &E::_explosionAudio)
            .Field("_explosionRadius", &E::_explosionRadius)
            .Field("_explosionForceRadius", &E::_explosionForceRadius)
            .Field("_explosionForce", &E::_explosionForce)
            .Field("_randomizedExplosionPosRadius", &E::_randomizedExplosionPosRadius)
            .Field("_destroySelfOnExplode", &E::_destroySelfOnExplode)
            .Field("_explosionDamageAmount", &E::_explosionDamageAmount)
            .Field("_useRelativeVelocity", &E::_useRelativeVelocity)
            .Field("_delay", &E::_delay)
            .Field("_userDamageMultiplier", &E::_userDamageMultiplier)
            .Field("_otherEntityDamageMultiplier", &E::_otherEntityDamageMultiplier)
            .Field("_enemyForceMultiplier", &E::_enemyForceMultiplier)
            .Register();
        Engine::FieldTableBuilder<EnvironmentMechanism>("Verrin.WildWeave.Explosive.EnvironmentMechanism", "WildWeave")
            .Field("_rigidbody", &EnvironmentMechanism::_rigidbody)
            .Register();
        // The _delay entries here and in the ExplosiveElement table share a name but belong to
        // separate tables, so they do not collide.
        Engine::FieldTableBuilder<DestroyEffect>("Verrin.WildWeave.Explosive.DestroyEffect", "WildWeave")
            .Field("_delay", &DestroyEffect::_delay)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Explosive
