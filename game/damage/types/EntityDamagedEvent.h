#pragma once
// Damage dealt to the target entity by the source entity.
#include "game/damage/types/DamageType.h"

namespace WildWeave {

struct InflictedDamageData {
    float _amount = 0.0f;
    DamageType Type = DamageType::Kinetic;

    float Amount() const noexcept { return _amount; }
};

struct EntityDamagedEvent {
    InflictedDamageData InflictedDamage;
};

} // namespace WildWeave
