/*
 * Turns damage, healing and revival events into changes of one entity's health. Creation finds the
 * entity, enabling registers the three handlers on it and disabling removes them, with _subscribed
 * telling which state holds. Each handler writes the component first and announces the stored
 * value afterwards.
 */
#include "game/damage/health/EntityHealthBehavior.h"

#include <algorithm>
#include <limits>

#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

EntityHealthBehavior::~EntityHealthBehavior() { OnDisable(); }

void EntityHealthBehavior::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Entity entity;
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void EntityHealthBehavior::OnEnable() {
    if (_entity.IsNull() || !_subscribed.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::Implement<&EntityHealthBehavior::OnDamaged>(_subscribed, this, 0);
    EntityEventListenerDelegateExtensions::Implement<&EntityHealthBehavior::OnHealed>(_subscribed, this, 0);
    EntityEventListenerDelegateExtensions::Implement<&EntityHealthBehavior::OnRevived>(_subscribed, this, 0);
}

void EntityHealthBehavior::OnDisable() {
    // The destructor calls this too; after an ordinary disable _subscribed is already null and
    // nothing is removed twice.
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::Unimplement<&EntityHealthBehavior::OnDamaged>(_subscribed, this);
    EntityEventListenerDelegateExtensions::Unimplement<&EntityHealthBehavior::OnHealed>(_subscribed, this);
    EntityEventListenerDelegateExtensions::Unimplement<&EntityHealthBehavior::OnRevived>(_subscribed, this);
    _subscribed = Entity::Null;
}

void EntityHealthBehavior::OnDamaged(EntityDamagedEvent& damaged, Entity, Entity source) {
    HealthComponent& health = _entity.Get<HealthComponent>();
    const DamageResistanceComponent& resistance = _entity.Get<DamageResistanceComponent>();
    // The lower bound keeps the divisor above zero: 0.001 at resistance 0 gives about 8.5e34, more
    // than any health.
    const float reduced =
        damaged.InflictedDamage.Amount() / std::max(resistance.Resistance, std::numeric_limits<float>::min());
    const float old = health.Current();
    // Must be decided before SetCurrent, while the old health is known: at 0.3 health, 30 / 100
    // just reaches it and kills. The test for old > 0 stops a second kill.
    const bool killed = old > 0.0f && reduced >= old;
    health.SetCurrent(old - reduced);
    const HealthComponent now = health;
    _entity.ComponentChangedEvent(now).Invoke();
    // Reports the amount after resistance, not capped to the health that was left.
    _entity.Event(EntityHealthDamagedEvent{reduced}).Invoke();
    if (killed) EntityKilledEventExtensions::KilledEvent(_entity).From(source).Invoke();
}

void EntityHealthBehavior::OnHealed(EntityHealedEvent& healed) {
    HealthComponent& health = _entity.Get<HealthComponent>();
    // The sum is not limited here; SetCurrent keeps the stored value within range, so 0.25 + 5
    // ends at 1.
    health.SetCurrent(health.Current() + healed.Amount);
    const HealthComponent now = health;
    _entity.ComponentChangedEvent(now).Invoke();
}

void EntityHealthBehavior::OnRevived(EntityRevivedEvent&) {
    HealthComponent& health = _entity.Get<HealthComponent>();
    health.SetCurrent(1.0f);
    const HealthComponent now = health;
    _entity.ComponentChangedEvent(now).Invoke();
}

} // namespace WildWeave
