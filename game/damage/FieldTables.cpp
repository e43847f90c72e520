#include "game/damage/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/damage/UserOnDeathEffect.h"

namespace Verrin::WildWeave::Damage {

void RegisterDamageFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Damage", [] {
        Engine::FieldTableBuilder<UserOnDeathEffect>("Verrin.WildWeave.Damage.UserOnDeathEffect", "WildWeave")
            .Register();
    });
}

} // namespace Verrin::WildWeave::Damage
