#pragma once
// The entry points of damage. Damage travels as EntityDamagedEvent from the source to the target and
// on to the target's parents (a body part passes its hits to its owner); it is delivered at once, or
// after the running dispatch when dealt from inside one.
#include <algorithm>

#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

struct EntityDamagedEventExtensions {
    // Set to propagate to parents; the caller adds From or To and invokes.
    static Verrin::Entities::Events::EntityEventInvokeBuilder<EntityDamagedEvent> DamageEvent(
        Verrin::Entities::Entity targetEntity, InflictedDamage damage) {
        return targetEntity.Event(EntityDamagedEvent{damage}).PropagateToParents();
    }
};

struct EntityDamageExtensions {
    // A negative amount deals none. Answers the target.
    static Verrin::Entities::Entity DirectDamage(Verrin::Entities::Entity sourceEntity,
                                                 Verrin::Entities::Entity targetEntity, float damageAmount,
                                                 DamageType damageType) {
        return EntityDamagedEventExtensions::DamageEvent(targetEntity, InflictedDamage(damageType, std::max(damageAmount, 0.0f)))
            .From(sourceEntity)
            .Invoke();
    }
    // The entity of the object (its nearest proxy); nothing and the null entity when it has none.
    static Verrin::Entities::Entity DirectDamage(Verrin::Entities::Entity sourceEntity, const Engine::SceneObject& targetObject,
                                                 float damageAmount, DamageType damageType) {
        Verrin::Entities::Entity target;
        if (!Verrin::Entities::TryGetEntity(targetObject, target) || target.IsNull()) return Verrin::Entities::Entity::Null;
        return DirectDamage(sourceEntity, target, damageAmount, damageType);
    }
};

} // namespace WildWeave
