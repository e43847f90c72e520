#include "game/damage/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/damage/UserCollisionDamage.h"
#include "game/damage/UserOnDeathEffect.h"

namespace Verrin::WildWeave::Damage {

void RegisterDamageFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Damage", [] {
        Engine::FieldTableBuilder<UserOnDeathEffect>("Verrin.WildWeave.Damage.UserOnDeathEffect", "WildWeave")
            .Register();
        using U = UserCollisionDamage;
        Engine::FieldTableBuilder<U>("Verrin.WildWeave.Damage.UserCollisionDamage", "WildWeave")
            .Field("_optionalVelocityPoint", &U::optionalVelocityPoint, &U::SetOptionalVelocityPoint)
            .Field("_minVelocity", &U::minVelocity, &U::SetMinVelocity)
            .Field("_doNotRunCode", &U::DONotRunCode, &U::SetDONotRunCode)
            .Field("_userLayers", &U::userLayers, &U::SetUserLayers)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Damage
