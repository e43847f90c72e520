/*
 * Scales the damage reaching an entity by a factor set per part. Creation looks up the entity
 * once; enabling subscribes OnDamaged to it, and disabling or destruction undoes that. A non-null
 * _subscribed marks the listener as registered, so a repeated call of either side does nothing.
 */
#include "game/damage/health/DamageableBodyPart.h"

#include <algorithm>

#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

DamageableBodyPart::~DamageableBodyPart() { OnDisable(); }

void DamageableBodyPart::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Entity entity;
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void DamageableBodyPart::OnEnable() {
    if (_entity.IsNull() || !_subscribed.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&DamageableBodyPart::OnDamaged>(_subscribed, this, 0);
}

void DamageableBodyPart::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DamageableBodyPart::OnDamaged>(_subscribed, this);
    _subscribed = Entity::Null;
}

void DamageableBodyPart::OnDamaged(EntityDamagedEvent& damaged) {
    // With a multiplier of 2, 20 becomes 40; with -3 the product -60 is raised to 0.
    damaged.InflictedDamage.SetAmount(std::max(damaged.InflictedDamage.Amount() * _damageMultiplier, 0.0f));
}

} // namespace WildWeave
