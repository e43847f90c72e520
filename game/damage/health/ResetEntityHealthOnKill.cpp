/*
 * Refills an entity's health in answer to its killed event. The entity is looked up at creation,
 * and the listener lives from enabling until disabling or destruction. The kill is delivered after
 * the damage has emptied the health, so the refill is not overwritten by that same damage.
 */
#include "game/damage/health/ResetEntityHealthOnKill.h"

#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

ResetEntityHealthOnKill::~ResetEntityHealthOnKill() { OnDisable(); }

void ResetEntityHealthOnKill::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Entity entity;
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void ResetEntityHealthOnKill::OnEnable() {
    if (_entity.IsNull() || !_subscribed.IsNull()) return;
    _subscribed = _entity;
    // The low order puts the refill ahead of After listeners with larger orders, which then find
    // the health at 1.
    EntityEventListenerDelegateExtensions::SubscribeTo<&ResetEntityHealthOnKill::OnKilled>(_subscribed, this, -100);
}

void ResetEntityHealthOnKill::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ResetEntityHealthOnKill::OnKilled>(_subscribed, this);
    _subscribed = Entity::Null;
}

void ResetEntityHealthOnKill::OnKilled(EntityKilledEvent&) {
    bool exists = false;
    // Unlike Get, this lets an entity without health pass quietly instead of failing the handler.
    HealthComponent& health = _entity.TryGetByRef<HealthComponent>(exists);
    if (!exists) return;
    health.SetCurrent(1.0f);
    const HealthComponent now = health;
    _entity.ComponentChangedEvent(now).Invoke();
}

} // namespace WildWeave
