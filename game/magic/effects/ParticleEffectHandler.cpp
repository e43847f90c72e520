/*
 * Holds the parts of the timed particle effects that need no template argument: checking a
 * setting's value and raising the damage event.
 */
#include "game/magic/effects/ParticleEffectHandler.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace WildWeave {

float ParticleEffectSettings::Checked(float value, std::string_view handlerName, const char* name) {
    // The finite test is needed besides the comparison: NaN < 0 is false and positive infinity is
    // not below 0, so both would otherwise pass. Zero is accepted.
    if (!std::isfinite(value) || value < 0.0f)
        throw Engine::ArgumentOutOfRangeException(name, "The " + std::string(handlerName) + "'s " + name +
                                                            " must be finite and 0 or more (got " +
                                                            std::to_string(value) + ").");
    return value;
}

void ParticleEffectSettings::Damage(Verrin::Entities::Entity entity, Verrin::Entities::Entity user, float amount) {
    entity.Event(EntityDamagedEvent{InflictedDamage(DamageType::Generic, amount)})
        .From(user)
        .PropagateToParents()
        .Invoke();
}

} // namespace WildWeave
