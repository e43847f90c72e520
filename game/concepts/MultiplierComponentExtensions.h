/*
 * Attaches and detaches handlers for multiplier changes on a single concept entity, leaving the
 * work to the general entity event listeners. The overloads that take a concept value only unwrap
 * its entity and forward, so a handler added through one form can be removed through the other.
 */
#pragma once
// Listening to the multiplier changes of one concept entity (After band, order 0).
#include "engine/base/Delegate.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

struct MultiplierComponentExtensions {
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;

    // handler(event), handler(event, target) or handler(event, target, source).
    template <class TDelegate>
    static void SubscribeToMultiplierChanged(Verrin::Entities::Entity conceptEntity, const TDelegate& handler) {
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<MultiplierChangedEvent>(conceptEntity,
                                                                                                          handler, 0);
    }
    template <class TDelegate>
    static void UnsubscribeFromMultiplierChanged(Verrin::Entities::Entity conceptEntity, const TDelegate& handler) {
        // No order is passed here: the entity and the handler identify the listener, so give the
        // same pair that was subscribed.
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::UnsubscribeFrom<MultiplierChangedEvent>(
            conceptEntity, handler);
    }
    // The delegate type is fixed, so only handlers of the event alone fit; one that also wants the
    // target or source goes through the Entity overload.
    template <EntityConcept TConcept>
    static void SubscribeToMultiplierChanged(TConcept concept_,
                                             const Engine::Delegate<void(MultiplierChangedEvent&)>& handler) {
        SubscribeToMultiplierChanged(concept_.Entity, handler);
    }
    template <EntityConcept TConcept>
    static void UnsubscribeFromMultiplierChanged(TConcept concept_,
                                                 const Engine::Delegate<void(MultiplierChangedEvent&)>& handler) {
        UnsubscribeFromMultiplierChanged(concept_.Entity, handler);
    }
};

} // namespace WildWeave
