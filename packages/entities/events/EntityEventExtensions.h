#pragma once
// Entity-first listener registration with handler objects, and the short ways to raise an event.
//
//   EntityEventExtensions::RegisterEventHandler<Damage>(door, handler);      // After band, door only
//   EntityEventExtensions::Invoke(door, Damage{5}, attacker);                // queued inside a dispatch
//   EntityEventExtensions::InvokeImmediately(door, Damage{5}, attacker);     // always at once
//
// The target registrations put the listener into the entity's own target list: it hears events whose
// target is that entity, and nothing else. Main thread only.
#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/dispatch/IEntityEvent.h"
#include "packages/entities/core/dispatch/IEntityEventHandler.h"
#include "packages/entities/events/ToEntityEventListenerContext.h"

namespace Verrin::Entities::Events {

// An event type given by value where an entity could also stand: never an Entity itself, so that
// Invoke(target, source) cannot read as raising an Entity.
template <class TEvent>
concept EntityEventValue = IEntityEvent<TEvent> && !std::same_as<TEvent, Entity>;

struct EntityEventExtensions {
    template <class TEvent>
    using HandlerPtr = std::shared_ptr<IEntityEventHandler<TEvent>>;

    // ---- Target and source listeners with a handler object.

    template <class TEvent>
    static ToEntityEventListenerContext<TEvent> RegisterEventHandler(Entity entity, HandlerPtr<TEvent> eventHandler,
                                                                     int32_t order = 0) {
        return {entity, EntityEvents::RegisterTargetEntityEventHandlerAfter<TEvent>(entity, std::move(eventHandler), order)};
    }
    template <class TEvent>
    static ToEntityEventListenerContext<TEvent> RegisterEventHandlerBefore(Entity entity, HandlerPtr<TEvent> eventHandler,
                                                                           int32_t order = 0) {
        return {entity, EntityEvents::RegisterTargetEntityEventHandlerBefore<TEvent>(entity, std::move(eventHandler), order)};
    }
    template <class TEvent>
    static ToEntityEventListenerContext<TEvent> RegisterEventHandlerDuring(Entity entity, HandlerPtr<TEvent> eventHandler,
                                                                           int32_t order = 0) {
        return {entity, EntityEvents::RegisterTargetEntityEventHandlerDuring<TEvent>(entity, std::move(eventHandler), order)};
    }
    template <class TEvent>
    static void RegisterSourceEventHandler(Entity entity, HandlerPtr<TEvent> eventHandler, int32_t order = 0) {
        EntityEvents::RegisterSourceEntityEventHandlerAfter<TEvent>(entity, std::move(eventHandler), order);
    }

    // Every listener of the entity's list with an equal handler goes; nothing happens when there is none.
    template <class TEvent>
    static void UnregisterEventHandler(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) {
        EntityEvents::UnregisterTargetEntityEventHandlerAfter<TEvent>(entity, eventHandler);
    }
    template <class TEvent>
    static void UnregisterEventHandlerBefore(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) {
        EntityEvents::UnregisterTargetEntityEventHandlerBefore<TEvent>(entity, eventHandler);
    }
    template <class TEvent>
    static void UnregisterEventHandlerDuring(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) {
        EntityEvents::UnregisterTargetEntityEventHandlerDuring<TEvent>(entity, eventHandler);
    }
    template <class TEvent>
    static void UnregisterSourceEventHandler(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) {
        EntityEvents::UnregisterSourceEntityEventHandlerAfter<TEvent>(entity, eventHandler);
    }

    // ---- Raising at once (EntityEvents::Invoke, also inside another dispatch). Each answers whether a
    // During listener took the event.

    // Target and source Entity::Null.
    template <EntityEventValue TEvent>
    static bool Invoke(TEvent entityEvent) {
        return EntityEvents::Invoke(entityEvent, Entity::Null, Entity::Null);
    }
    template <EntityEventValue TEvent>
    static bool Invoke(TEvent entityEvent, Entity targetEntity, Entity sourceEntity) {
        return EntityEvents::Invoke(entityEvent, targetEntity, sourceEntity);
    }
    // A default-valued event.
    template <EntityEventValue TEvent>
    static bool Invoke(Entity targetEntity) {
        TEvent entityEvent{};
        return EntityEvents::Invoke(entityEvent, targetEntity, Entity::Null);
    }
    template <EntityEventValue TEvent>
    static bool Invoke(Entity targetEntity, Entity sourceEntity) {
        TEvent entityEvent{};
        return EntityEvents::Invoke(entityEvent, targetEntity, sourceEntity);
    }

    // ---- Raising through the invoke builder: queued when raised during a dispatch, and run when the
    // outermost dispatch ends. Answers the target.

    template <EntityEventValue TEvent>
    static Entity Invoke(Entity targetEntity, TEvent entityEvent) {
        return targetEntity.Event(entityEvent).From(Entity::Null).Invoke();
    }
    template <EntityEventValue TEvent>
    static Entity Invoke(Entity targetEntity, TEvent entityEvent, Entity sourceEntity) {
        return targetEntity.Event(entityEvent).From(sourceEntity).Invoke();
    }

    // ---- Raising at once with the target first.

    template <EntityEventValue TEvent>
    static bool InvokeImmediately(Entity targetEntity) {
        TEvent entityEvent{};
        return EntityEvents::Invoke(entityEvent, targetEntity, Entity::Null);
    }
    template <EntityEventValue TEvent>
    static bool InvokeImmediately(Entity targetEntity, Entity sourceEntity) {
        TEvent entityEvent{};
        return EntityEvents::Invoke(entityEvent, targetEntity, sourceEntity);
    }
    template <EntityEventValue TEvent>
    static bool InvokeImmediately(Entity targetEntity, TEvent entityEvent) {
        return EntityEvents::Invoke(entityEvent, targetEntity, Entity::Null);
    }
    template <EntityEventValue TEvent>
    static bool InvokeImmediately(Entity targetEntity, TEvent entityEvent, Entity sourceEntity) {
        return EntityEvents::Invoke(entityEvent, targetEntity, sourceEntity);
    }
};

} // namespace Verrin::Entities::Events
