/*
 * Turns a callback or a listener method into an object that the dispatch can call through the
 * handler interface. At compile time a method yields its event and callback type, and the callback
 * type selects an adapter class. The shared base stores the callback and settles equality, while
 * each adapter forwards the arguments its kind takes and drops the rest. Filters have a separate
 * wrapper that answers a bool and takes no part in this equality.
 */
#pragma once
// Callback adapters: a plain callback of one of four kinds wrapped as a listener. Two adapters of the
// same kind around equal callbacks (the same function, or the same method of the same object) are
// equal; adapters of different kinds never are.
//
//   Empty   void()                                  EntityEventListenerDelegateEmpty<TEvent>
//   None    void(TEvent&)                           EntityEventListenerDelegateNone<TEvent>
//   Simple  void(TEvent&, Entity target)            EntityEventListenerDelegateSimple<TEvent>
//   Full    void(TEvent&, Entity target, Entity source)  EntityEventListenerDelegateFull<TEvent>
#include <utility>

#include "engine/base/Delegate.h"
#include "packages/entities/core/dispatch/IEntityEventHandler.h"

namespace Verrin::Entities::Events {

// T is the adapter class deriving from this base. Knowing it lets the base cast to the exact
// adapter type, so the comparison is written once for the four kinds.
template <class T, class TEvent, class TDelegate>
class EntityEventListenerDelegate : public IEntityEventHandler<TEvent> {
public:
    explicit EntityEventListenerDelegate(TDelegate handler) : Handler(std::move(handler)) {}

    // Takes the handler type without an event, so listeners of different events can be compared
    // too; they come out unequal because the cast below fails.
    bool Equals(const IEntityEventHandler<void>& other) const noexcept override {
        if (&other == this) return true;
        // T includes both the callback kind and the event type. An adapter of void() and one of
        // void(TEvent&) therefore differ even when both lead to the same object.
        const T* typed = dynamic_cast<const T*>(&other);
        return typed != nullptr && Equals(*typed);
    }
    // The call above picks this overload because its argument is exactly a T. Without it, that
    // call would resolve to the virtual Equals again and recurse without end.
    bool Equals(const T& other) const noexcept { return &other == this || Handler == other.Handler; }

    // Equality rests on this callback alone, so replacing it on a registered adapter changes which
    // adapters count as equal to it.
    TDelegate Handler;
};

template <class TEvent>
class EntityEventListenerDelegateEmpty final
    : public EntityEventListenerDelegate<EntityEventListenerDelegateEmpty<TEvent>, TEvent, Engine::Delegate<void()>> {
public:
    using EntityEventHandler = Engine::Delegate<void()>;
    using EntityEventListenerDelegate<EntityEventListenerDelegateEmpty, TEvent, EntityEventHandler>::EntityEventListenerDelegate;
    // Handler lives in a base that depends on the template parameters, so it is found only through
    // this->; the same holds in the other adapters.
    void OnEntityEvent(TEvent&, Entity, Entity) override { this->Handler(); }
};

template <class TEvent>
class EntityEventListenerDelegateNone final
    : public EntityEventListenerDelegate<EntityEventListenerDelegateNone<TEvent>, TEvent, Engine::Delegate<void(TEvent&)>> {
public:
    using EntityEventHandler = Engine::Delegate<void(TEvent&)>;
    using EntityEventListenerDelegate<EntityEventListenerDelegateNone, TEvent, EntityEventHandler>::EntityEventListenerDelegate;
    // The event is passed on by reference, so what the callback changes is visible to the caller
    // of OnEntityEvent.
    void OnEntityEvent(TEvent& entityEvent, Entity, Entity) override { this->Handler(entityEvent); }
};

template <class TEvent>
class EntityEventListenerDelegateSimple final
    : public EntityEventListenerDelegate<EntityEventListenerDelegateSimple<TEvent>, TEvent,
                                         Engine::Delegate<void(TEvent&, Entity)>> {
public:
    using EntityEventHandler = Engine::Delegate<void(TEvent&, Entity)>;
    using EntityEventListenerDelegate<EntityEventListenerDelegateSimple, TEvent, EntityEventHandler>::EntityEventListenerDelegate;
    // Drops the source; a callback that needs to know who raised the event has to be of the full
    // kind.
    void OnEntityEvent(TEvent& entityEvent, Entity targetEntity, Entity) override {
        this->Handler(entityEvent, targetEntity);
    }
};

template <class TEvent>
class EntityEventListenerDelegateFull final
    : public EntityEventListenerDelegate<EntityEventListenerDelegateFull<TEvent>, TEvent,
                                         Engine::Delegate<void(TEvent&, Entity, Entity)>> {
public:
    using EntityEventHandler = Engine::Delegate<void(TEvent&, Entity, Entity)>;
    using EntityEventListenerDelegate<EntityEventListenerDelegateFull, TEvent, EntityEventHandler>::EntityEventListenerDelegate;
    void OnEntityEvent(TEvent& entityEvent, Entity targetEntity, Entity sourceEntity) override {
        this->Handler(entityEvent, targetEntity, sourceEntity);
    }
};

// The adapter for each callback kind, so that registration code can be written once over the kinds.
template <class TEvent, class TDelegate>
struct EntityEventListenerAdapterOf;
// One specialisation per callback kind. The primary template is only declared, so a delegate with
// any other signature fails to compile instead of getting a wrong adapter.
template <class TEvent>
struct EntityEventListenerAdapterOf<TEvent, Engine::Delegate<void()>> {
    using Type = EntityEventListenerDelegateEmpty<TEvent>;
};
template <class TEvent>
struct EntityEventListenerAdapterOf<TEvent, Engine::Delegate<void(TEvent&)>> {
    using Type = EntityEventListenerDelegateNone<TEvent>;
};
template <class TEvent>
struct EntityEventListenerAdapterOf<TEvent, Engine::Delegate<void(TEvent&, Entity)>> {
    using Type = EntityEventListenerDelegateSimple<TEvent>;
};
template <class TEvent>
struct EntityEventListenerAdapterOf<TEvent, Engine::Delegate<void(TEvent&, Entity, Entity)>> {
    using Type = EntityEventListenerDelegateFull<TEvent>;
};

// The event type and callback kind of a listener method `void (C::*)(TEvent&[, Entity[, Entity]])`.
template <auto Method>
struct EntityEventListenerMethod;
// Deduces the types from the method pointer. For a method void C::M(Hit&, Entity), the
// two-parameter form below gives Event = Hit and DelegateType = Delegate<void(Hit&, Entity)>,
// which the adapter lookup above maps to the simple adapter.
template <class C, class TEvent, void (C::*M)(TEvent&)>
struct EntityEventListenerMethod<M> {
    using Event = TEvent;
    using DelegateType = Engine::Delegate<void(TEvent&)>;
};
template <class C, class TEvent, void (C::*M)(TEvent&, Entity)>
struct EntityEventListenerMethod<M> {
    using Event = TEvent;
    using DelegateType = Engine::Delegate<void(TEvent&, Entity)>;
};
// The three forms cover non-const methods returning void; a const method has a different pointer
// type, matches none of them and does not compile.
template <class C, class TEvent, void (C::*M)(TEvent&, Entity, Entity)>
struct EntityEventListenerMethod<M> {
    using Event = TEvent;
    using DelegateType = Engine::Delegate<void(TEvent&, Entity, Entity)>;
};

// Callback types of filters.
template <class TEvent>
using EntityEventFilter = Engine::Delegate<bool(const TEvent&, Entity, Entity)>;

// Wraps a filter callback in the filter interface; the Where operations of the listener context
// create one for each filter they are given.
template <class TEvent>
class EntityEventFilterDelegate final : public IEntityEventFilter<TEvent> {
public:
    explicit EntityEventFilterDelegate(EntityEventFilter<TEvent> filter) : _filter(std::move(filter)) {}
    // The event arrives as const here, unlike in the listeners: a filter decides on the event but
    // does not change it through this parameter.
    bool IsValid(const TEvent& entityEvent, Entity targetEntity, Entity sourceEntity) override {
        return _filter(entityEvent, targetEntity, sourceEntity);
    }

private:
    EntityEventFilter<TEvent> _filter;
};

} // namespace Verrin::Entities::Events
