/*
 * Stops damage to marked entities by consuming the event before other bands see it. Enabling adds
 * one filtered listener for the whole event type, disabling removes it, and _listening keeps the
 * two calls paired.
 */
#include "game/damage/health/InvulnerableToDamageImplementation.h"

#include "engine/base/Delegate.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEventFilters;
using Verrin::Entities::Events::EntityEvents;

namespace {
using Handler = Engine::Delegate<void(EntityDamagedEvent&)>;
}

InvulnerableToDamageImplementation::~InvulnerableToDamageImplementation() { OnDisable(); }

void InvulnerableToDamageImplementation::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeToBefore<EntityDamagedEvent>(
        Handler::From(&OnDamaged), 0,
        EntityEventFilters::Pool<EntityDamagedEvent>::ToEntitiesWithComponent<InvulnerableToDamageComponent>());
}

void InvulnerableToDamageImplementation::OnDisable() {
    if (!_listening) return;
    _listening = false;
    // OnDamaged is static, so the handler holds no object, and the delegate built here matches the
    // one given to SubscribeToBefore.
    EntityEvents::UnsubscribeFromBefore<EntityDamagedEvent>(Handler::From(&OnDamaged));
}

void InvulnerableToDamageImplementation::OnDamaged(EntityDamagedEvent& damaged) { EntityEvents::Consume(damaged); }

} // namespace WildWeave
