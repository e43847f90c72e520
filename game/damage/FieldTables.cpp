/*
 * Registers the field tables of three damage components with the engine in one guarded step,
 * binding the listed field names to the members or accessors behind them.
 */
#include "game/damage/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/damage/DamageVignetteEffect.h"
#include "packages/common/math/RangeCodec.h"
#include "game/damage/UserCollisionDamage.h"
#include "game/damage/UserOnDeathEffect.h"

namespace Verrin::WildWeave::Damage {

void RegisterDamageFieldTables() {
    // The builders run inside the callback, so the key WildWeave.Damage covers all three types
    // together: a repeated call does not register them again.
    Engine::FieldTables::RegisterOnce("WildWeave.Damage", [] {
        Engine::FieldTableBuilder<UserOnDeathEffect>("Verrin.WildWeave.Damage.UserOnDeathEffect", "WildWeave")
            .Register();
        using V = DamageVignetteEffect;
        // Bound by member pointer, so renaming or retyping one of these fields in
        // DamageVignetteEffect has to be matched here.
        Engine::FieldTableBuilder<V>("Verrin.WildWeave.Damage.DamageVignetteEffect", "WildWeave")
            .Field("_vignetteColor", &V::_vignetteColor)
            .Field("_vignetteMaxSize", &V::_vignetteMaxSize)
            .Field("_vignetteMaxSizeDesktop", &V::_vignetteMaxSizeDesktop)
            .Field("_damageRange", &V::_damageRange)
            .Field("_vignetteFadeOutDuration", &V::_vignetteFadeOutDuration)
            .Register();
        using U = UserCollisionDamage;
        // These fields are private, so each name is bound to a getter and setter pair instead.
        Engine::FieldTableBuilder<U>("Verrin.WildWeave.Damage.UserCollisionDamage", "WildWeave")
            .Field("_optionalVelocityPoint", &U::optionalVelocityPoint, &U::SetOptionalVelocityPoint)
            .Field("_minVelocity", &U::minVelocity, &U::SetMinVelocity)
            .Field("_doNotRunCode", &U::DONotRunCode, &U::SetDONotRunCode)
            .Field("_userLayers", &U::userLayers, &U::SetUserLayers)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Damage
