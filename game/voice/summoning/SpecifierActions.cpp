/*
 * Applies a specifier to one summoned entity, by sending a multiplier event to its concept or by
 * adding a component.
 */
#include "game/voice/summoning/SpecifierActions.h"

#include "game/concepts/MultiplierEvents.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;

void SetConceptMultiplierAction::ExecuteAction(Entity targetEntity) {
    if (targetEntity.IsNull()) return;
    // The event goes to the entity the resolver finds from the target, which need not be the
    // target itself.
    const Entity conceptEntity = _conceptResolver.Resolve(targetEntity);
    ::WildWeave::SetEntityMultiplierEvent set{_multiplierToSet};
    ::Verrin::Entities::Events::EntityEvents::Invoke(set, conceptEntity, Entity::Null);
}

void AddComponentAction::ExecuteAction(Entity targetEntity) {
    // Checked first, so the registry is not called without both an entity and a value.
    if (targetEntity.IsNull() || !_component.HasValue()) return;
    ::Verrin::Entities::Components::EntityComponentsRegistryNonGeneric::TryAdd(targetEntity, _component);
}

} // namespace Verrin::WildWeave::Voice
