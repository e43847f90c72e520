/*
 * Keeps the base class's force multiplier equal to the world's gravity multiplier, first by
 * reading it on enable and then through change events on the world entity. The _subscribed flag
 * pairs the two halves, so a repeated enable or disable does nothing.
 */
#include "game/courtyard/forces/ArticulationButtonConstantForce.h"

#include "engine/scene/ComponentTypes.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

ArticulationButtonConstantForce::ArticulationButtonConstantForce() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ArticulationButtonConstantForce>(&ArticulationButtonConstantForce::CopyFields), true);
    (void)registered;
}

void ArticulationButtonConstantForce::CopyFields(const ArticulationButtonConstantForce& from, ArticulationButtonConstantForce& to) {
    // The subscription flag is left out on purpose: a copy that took over a true flag would return
    // from OnEnable without ever subscribing.
    ArticulationConstantForce::CopyFields(from, to);
}

void ArticulationButtonConstantForce::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    EntityEventListenerDelegateExtensions::SubscribeTo<&ArticulationButtonConstantForce::OnWorldGravityChanged>(Entity::World, this, 0);
    // An event tells only of later changes, so the present value is read here; this also catches
    // up on changes made while disabled.
    SetForceMultiplier(AbstractEntityConcept::GetMultiplierOfConcept<GravityConcept>(Entity::World));
}

void ArticulationButtonConstantForce::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ArticulationButtonConstantForce::OnWorldGravityChanged>(Entity::World, this);
}

void ArticulationButtonConstantForce::OnWorldGravityChanged(
    Verrin::Entities::Events::EntityComponentChangedEvent<GravityMultiplierComponent>& changed) {
    SetForceMultiplier(changed.Component.Multiplier);
}

} // namespace WildWeave
