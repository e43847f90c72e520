/*
 * Turns callbacks and listener methods into handler objects and registers or removes them in one
 * entity's lists. A method form binds method and object into a delegate and calls the callback
 * form of the same name; a pair form calls that callback form twice. The callback forms do the
 * real work: they make the adapter and hand it to EntityEvents. Nothing is remembered here, so a
 * caller who wants a listener gone has to name the same entity, the matching removal and an equal
 * callback again.
 */
#pragma once
// Entity-first listener registration with plain callbacks of any of the four kinds
// (EntityEventListenerDelegate.h), or with a listener method:
//
//   EntityEventListenerDelegateExtensions::SubscribeTo<Damage>(door, onDamage, 10);
//   EntityEventListenerDelegateExtensions::SubscribeTo<&Door::OnDamage>(door, this);
//   EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Door::OnDamage>(door, this);
//
// Each registration wraps the callback in a new adapter; removal builds another and finds the
// registered one by equality, so the same method of the same object (or the same function) is enough.
// SubscribeToBefore, Implement and SubscribeTo register in the entity's target list in the Before,
// During and After band; SubscribeToSource in its source list (After band). Main thread only.
#include <cstdint>
#include <memory>

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/dispatch/EntityEventListenerDelegate.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/ToEntityEventListenerContext.h"

namespace Verrin::Entities::Events {

// The overloads of one name are told apart by their first template argument and the parameters
// after it: an event type with one callback, a method pointer with an object, or a component type
// with two callbacks.
struct EntityEventListenerDelegateExtensions {
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static ToEntityEventListenerContext<TEvent> SubscribeToBefore(Entity entity, const TDelegate& eventHandler,
                                                                  int32_t order = 0) {
        // The braces build the returned context from the entity and the new listener. The entity
        // travels along because the context's widening operations need it.
        return {entity, EntityEvents::RegisterTargetEntityEventHandlerBefore<TEvent>(entity, Adapt<TEvent>(eventHandler), order)};
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static ToEntityEventListenerContext<TEvent> Implement(Entity entity, const TDelegate& eventHandler, int32_t order = 0) {
        // Goes to the During band, the one whose listeners decide the bool that
        // EntityEvents::Invoke answers.
        return {entity, EntityEvents::RegisterTargetEntityEventHandlerDuring<TEvent>(entity, Adapt<TEvent>(eventHandler), order)};
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static ToEntityEventListenerContext<TEvent> SubscribeTo(Entity entity, const TDelegate& eventHandler, int32_t order = 0) {
        // Registering an equal callback again is not checked for here; each call makes its own
        // adapter and asks for another registration.
        return {entity, EntityEvents::RegisterTargetEntityEventHandlerAfter<TEvent>(entity, Adapt<TEvent>(eventHandler), order)};
    }
    // Hears events whose source is the entity. It returns no context, so the filter cannot be
    // changed through the result.
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static void SubscribeToSource(Entity entity, const TDelegate& eventHandler, int32_t order = 0) {
        EntityEvents::RegisterSourceEntityEventHandlerAfter<TEvent>(entity, Adapt<TEvent>(eventHandler), order);
    }

    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static void UnsubscribeFromBefore(Entity entity, const TDelegate& eventHandler) {
        // The adapter is a temporary that serves only for the comparison, so it needs no
        // shared_ptr. Its type follows from TDelegate, so pass the callback as the same delegate
        // type that was registered.
        EntityEvents::UnregisterTargetEntityEventHandlerBefore<TEvent>(entity, AdapterOf<TEvent, TDelegate>(eventHandler));
    }
    // Counterpart of Implement; the removals for the other bands are separate calls.
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static void Unimplement(Entity entity, const TDelegate& eventHandler) {
        EntityEvents::UnregisterTargetEntityEventHandlerDuring<TEvent>(entity, AdapterOf<TEvent, TDelegate>(eventHandler));
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static void UnsubscribeFrom(Entity entity, const TDelegate& eventHandler) {
        // The order plays no part in the search. If onDamage was registered on the door with order
        // 0 and again with order 10, one call removes both.
        EntityEvents::UnregisterTargetEntityEventHandlerAfter<TEvent>(entity, AdapterOf<TEvent, TDelegate>(eventHandler));
    }
    // Counterpart of SubscribeToSource. A callback registered for the same entity as target and as
    // source needs this call and UnsubscribeFrom.
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static void UnsubscribeFromSource(Entity entity, const TDelegate& eventHandler) {
        EntityEvents::UnregisterSourceEntityEventHandlerAfter<TEvent>(entity, AdapterOf<TEvent, TDelegate>(eventHandler));
    }

    // ---- The same with a listener method, the event type taken from its signature.

    template <auto Method, class T>
    static auto SubscribeToBefore(Entity entity, T* object, int32_t order = 0) {
        using M = EntityEventListenerMethod<Method>;
        // M supplies the event type and the delegate kind that fit the method's signature. The
        // first template argument is now a type, which cannot match the auto parameter, so the
        // call reaches the callback form and not this one again. The object is passed as a plain
        // pointer with no ownership, so it has to outlive the registration or be unsubscribed
        // first.
        return SubscribeToBefore<typename M::Event>(entity, M::DelegateType::template From<Method>(object), order);
    }
    template <auto Method, class T>
    static auto Implement(Entity entity, T* object, int32_t order = 0) {
        using M = EntityEventListenerMethod<Method>;
        // The auto return type hands on the callback form's context, so the caller can use it as
        // if that form had been called directly.
        return Implement<typename M::Event>(entity, M::DelegateType::template From<Method>(object), order);
    }
    template <auto Method, class T>
    static auto SubscribeTo(Entity entity, T* object, int32_t order = 0) {
        using M = EntityEventListenerMethod<Method>;
        // For a method OnDamage that takes a Damage event, SubscribeTo<&Door::OnDamage>(door,
        // this, 10) becomes SubscribeTo<Damage>(door, delegate, 10).
        return SubscribeTo<typename M::Event>(entity, M::DelegateType::template From<Method>(object), order);
    }
    template <auto Method, class T>
    static void SubscribeToSource(Entity entity, T* object, int32_t order = 0) {
        using M = EntityEventListenerMethod<Method>;
        // As in the callback form, nothing is returned.
        SubscribeToSource<typename M::Event>(entity, M::DelegateType::template From<Method>(object), order);
    }
    template <auto Method, class T>
    static void UnsubscribeFromBefore(Entity entity, T* object) {
        using M = EntityEventListenerMethod<Method>;
        // The delegate is built again from the same method and object, which makes it equal to the
        // registered one.
        UnsubscribeFromBefore<typename M::Event>(entity, M::DelegateType::template From<Method>(object));
    }
    template <auto Method, class T>
    static void Unimplement(Entity entity, T* object) {
        using M = EntityEventListenerMethod<Method>;
        Unimplement<typename M::Event>(entity, M::DelegateType::template From<Method>(object));
    }
    template <auto Method, class T>
    static void UnsubscribeFrom(Entity entity, T* object) {
        using M = EntityEventListenerMethod<Method>;
        // The object is part of the equality: when two objects registered the same method on one
        // entity, only the listener of the object given here goes.
        UnsubscribeFrom<typename M::Event>(entity, M::DelegateType::template From<Method>(object));
    }
    template <auto Method, class T>
    static void UnsubscribeFromSource(Entity entity, T* object) {
        using M = EntityEventListenerMethod<Method>;
        UnsubscribeFromSource<typename M::Event>(entity, M::DelegateType::template From<Method>(object));
    }

    // ---- Pair forms for a component type's added and removed events: the added event first, both
    // with the same order.

#define VERRIN_ENTITY_PAIR_FORM(Name)                                                                        \
    template <class TComponent, class TAdded, class TRemoved>                                                \
        requires(EntityEventCallback<TAdded, EntityComponentAddedEvent<TComponent>> &&                       \
                 EntityEventCallback<TRemoved, EntityComponentRemovedEvent<TComponent>>)                     \
    static void Name(Entity entity, const TAdded& addedEventHandler, const TRemoved& removedEventHandler,   \
                     int32_t order = 0) {                                                                    \
        Name<EntityComponentAddedEvent<TComponent>>(entity, addedEventHandler, order);                       \
        Name<EntityComponentRemovedEvent<TComponent>>(entity, removedEventHandler, order);                   \
    }
    // The requires clause in the macro keeps calls such as SubscribeTo<Damage>(door, onDamage, 10)
    // out of the pair form, where 10 would be taken as the removed callback with TRemoved = int.
    // The two registrations are independent, so either can be removed alone through the callback
    // form. The contexts they return are dropped, and Implement gets no pair form.
    VERRIN_ENTITY_PAIR_FORM(SubscribeToBefore)
    VERRIN_ENTITY_PAIR_FORM(SubscribeTo)
    VERRIN_ENTITY_PAIR_FORM(SubscribeToSource)
#undef VERRIN_ENTITY_PAIR_FORM

#define VERRIN_ENTITY_PAIR_REMOVAL(Name)                                                                     \
    template <class TComponent, class TAdded, class TRemoved>                                                \
        requires(EntityEventCallback<TAdded, EntityComponentAddedEvent<TComponent>> &&                       \
                 EntityEventCallback<TRemoved, EntityComponentRemovedEvent<TComponent>>)                     \
    static void Name(Entity entity, const TAdded& addedEventHandler, const TRemoved& removedEventHandler) {  \
        Name<EntityComponentAddedEvent<TComponent>>(entity, addedEventHandler);                              \
        Name<EntityComponentRemovedEvent<TComponent>>(entity, removedEventHandler);                          \
    }
    VERRIN_ENTITY_PAIR_REMOVAL(UnsubscribeFromBefore)
    VERRIN_ENTITY_PAIR_REMOVAL(UnsubscribeFrom)
    VERRIN_ENTITY_PAIR_REMOVAL(UnsubscribeFromSource)
#undef VERRIN_ENTITY_PAIR_REMOVAL

private:
    // The handler class that wraps a TDelegate for TEvent. The removals build it directly, so it
    // has to be the type that MakeAdapter produces for the same callback, or a registered listener
    // would not be found.
    template <class TEvent, class TDelegate>
    using AdapterOf = typename EntityEventListenerAdapterOf<TEvent, TDelegate>::Type;

    // Gives the adapter out as a shared_ptr to the handler interface, so the registration calls
    // take every callback kind in the same form.
    template <class TEvent, class TDelegate>
    static std::shared_ptr<IEntityEventHandler<TEvent>> Adapt(const TDelegate& callback) {
        return EntityEvents::MakeAdapter<TEvent>(callback);
    }
};

} // namespace Verrin::Entities::Events
