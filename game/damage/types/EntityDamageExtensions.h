#pragma once
#include <algorithm>

#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityEventInvokeBuilder.h"

namespace WildWeave {

struct EntityDamageExtensions {
    // Raises EntityDamagedEvent on the target from the source (queued when a dispatch is running);
    // a negative amount deals none. Answers the target.
    static Verrin::Entities::Entity DirectDamage(Verrin::Entities::Entity sourceEntity,
                                                 Verrin::Entities::Entity targetEntity, float damageAmount,
                                                 DamageType damageType) {
        EntityDamagedEvent damaged{InflictedDamageData{std::max(damageAmount, 0.0f), damageType}};
        return targetEntity.Event(damaged).From(sourceEntity).Invoke();
    }
};

} // namespace WildWeave
