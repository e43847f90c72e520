#pragma once
// Entity events: plain value types raised on a target entity by a source entity and delivered to the
// listeners of their type, lowest order first, in three bands (Before, During, After). Per event type
// there is one store of listeners: those of every event of the type, those of one target entity and
// those of one source entity; a dispatch merges the three lists in order. Listeners may subscribe and
// unsubscribe while a dispatch runs. Failures of listeners and filters are logged and never reach the
// code that raised the event.
//
// Consumption: a listener calls ConsumeEvent(). Consumed in the Before or After band, the dispatch
// stops; consumed in the During band (an "implementer" taking the event), the other During listeners
// are passed over, the After listeners still run, and Invoke answers true.
//
// Work added to OnFinishedInvoking runs when the outermost dispatch ends, in the order it was added.
//
// Main thread only; nothing here locks.
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/core/TypeTable.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/common/collections/ObjectPool.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityDestroyedEvent.h"
#include "packages/entities/core/EntityDestroyedListenerOrder.h"
#include "packages/entities/core/EntityEventListenerContext.h"
#include "packages/entities/core/EntityEventListenerDelegate.h"
#include "packages/entities/core/EntityEventsNonGeneric.h"
#include "packages/entities/core/EventListener.h"
#include "packages/entities/core/IEntityEvent.h"
#include "packages/entities/core/IEntityEventHandler.h"
#include "packages/entities/core/ListenerOrder.h"

namespace Verrin::Entities::Events {

template <class TComponent>
struct EntityComponentAddedEvent;
template <class TComponent>
struct EntityComponentRemovedEvent;

// A callback of one of the four listener kinds for TEvent.
template <class TDelegate, class TEvent>
concept EntityEventCallback = requires { typename EntityEventListenerAdapterOf<TEvent, TDelegate>::Type; };

class EntityEvents {
public:
    EntityEvents() = delete;

    using ListenerOrder = Events::ListenerOrder;
    template <class TEvent>
    using EventListener = Events::EventListener<TEvent>;
    template <class TEvent>
    class EventListenerList;

    template <class TEvent>
    using HandlerPtr = std::shared_ptr<IEntityEventHandler<TEvent>>;
    template <class TEvent>
    using FilterPtr = std::shared_ptr<IEntityEventFilter<TEvent>>;

    // ---- Registration with a handler object. The same handler registered twice runs twice.

    template <class TEvent>
    static EntityEventListenerContext<TEvent> RegisterEventHandlerBefore(HandlerPtr<TEvent> eventHandler,
                                                                         int32_t order = 0,
                                                                         FilterPtr<TEvent> filter = nullptr) {
        return RegisterGeneric<TEvent>(std::move(eventHandler), ListenerOrder::OffsetFromBefore(order), std::move(filter));
    }
    template <class TEvent>
    static EntityEventListenerContext<TEvent> RegisterEventHandlerDuring(HandlerPtr<TEvent> eventHandler,
                                                                         int32_t order = 0,
                                                                         FilterPtr<TEvent> filter = nullptr) {
        return RegisterGeneric<TEvent>(std::move(eventHandler), ListenerOrder::OffsetFromDuring(order), std::move(filter));
    }
    template <class TEvent>
    static EntityEventListenerContext<TEvent> RegisterEventHandlerAfter(HandlerPtr<TEvent> eventHandler,
                                                                        int32_t order = 0,
                                                                        FilterPtr<TEvent> filter = nullptr) {
        return RegisterGeneric<TEvent>(std::move(eventHandler), ListenerOrder::OffsetFromAfter(order), std::move(filter));
    }

    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterTargetEntityEventHandlerBefore(Entity entity, HandlerPtr<TEvent> eventHandler, int32_t order = 0) {
        return RegisterTarget<TEvent>(entity, std::move(eventHandler), ListenerOrder::OffsetFromBefore(order));
    }
    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterTargetEntityEventHandlerDuring(Entity entity, HandlerPtr<TEvent> eventHandler, int32_t order = 0) {
        return RegisterTarget<TEvent>(entity, std::move(eventHandler), ListenerOrder::OffsetFromDuring(order));
    }
    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterTargetEntityEventHandlerAfter(Entity entity, HandlerPtr<TEvent> eventHandler, int32_t order = 0) {
        return RegisterTarget<TEvent>(entity, std::move(eventHandler), ListenerOrder::OffsetFromAfter(order));
    }
    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterSourceEntityEventHandlerBefore(Entity entity, HandlerPtr<TEvent> eventHandler, int32_t order = 0) {
        return RegisterSource<TEvent>(entity, std::move(eventHandler), ListenerOrder::OffsetFromBefore(order));
    }
    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterSourceEntityEventHandlerDuring(Entity entity, HandlerPtr<TEvent> eventHandler, int32_t order = 0) {
        return RegisterSource<TEvent>(entity, std::move(eventHandler), ListenerOrder::OffsetFromDuring(order));
    }
    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterSourceEntityEventHandlerAfter(Entity entity, HandlerPtr<TEvent> eventHandler, int32_t order = 0) {
        return RegisterSource<TEvent>(entity, std::move(eventHandler), ListenerOrder::OffsetFromAfter(order));
    }

    // ---- Removal with a handler object: every listener of the list whose handler equals the given one
    // goes, in any band (the band in the name plays no part). Removing what is not there does nothing.

    template <class TEvent>
    static void UnregisterEventHandlerBefore(const IEntityEventHandler<TEvent>& eventHandler) { EventListenerList<TEvent>::Remove(eventHandler); }
    template <class TEvent>
    static void UnregisterEventHandlerDuring(const IEntityEventHandler<TEvent>& eventHandler) { EventListenerList<TEvent>::Remove(eventHandler); }
    template <class TEvent>
    static void UnregisterEventHandlerAfter(const IEntityEventHandler<TEvent>& eventHandler) { EventListenerList<TEvent>::Remove(eventHandler); }
    template <class TEvent>
    static void UnregisterTargetEntityEventHandlerBefore(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) { EventListenerList<TEvent>::RemoveTarget(entity, eventHandler); }
    template <class TEvent>
    static void UnregisterTargetEntityEventHandlerDuring(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) { EventListenerList<TEvent>::RemoveTarget(entity, eventHandler); }
    template <class TEvent>
    static void UnregisterTargetEntityEventHandlerAfter(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) { EventListenerList<TEvent>::RemoveTarget(entity, eventHandler); }
    template <class TEvent>
    static void UnregisterSourceEntityEventHandlerBefore(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) { EventListenerList<TEvent>::RemoveSource(entity, eventHandler); }
    template <class TEvent>
    static void UnregisterSourceEntityEventHandlerDuring(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) { EventListenerList<TEvent>::RemoveSource(entity, eventHandler); }
    template <class TEvent>
    static void UnregisterSourceEntityEventHandlerAfter(Entity entity, const IEntityEventHandler<TEvent>& eventHandler) { EventListenerList<TEvent>::RemoveSource(entity, eventHandler); }

    // ---- Registration with a callback of any of the four kinds (EntityEventListenerDelegate.h):
    // SubscribeToBefore (Before band), Implement (During), SubscribeTo (After).

    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static EntityEventListenerContext<TEvent> SubscribeToBefore(const TDelegate& eventHandler, int32_t order = 0,
                                                                FilterPtr<TEvent> filter = nullptr) {
        return RegisterEventHandlerBefore<TEvent>(MakeAdapter<TEvent>(eventHandler), order, std::move(filter));
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static EntityEventListenerContext<TEvent> Implement(const TDelegate& eventHandler, int32_t order = 0,
                                                        FilterPtr<TEvent> filter = nullptr) {
        return RegisterEventHandlerDuring<TEvent>(MakeAdapter<TEvent>(eventHandler), order, std::move(filter));
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static EntityEventListenerContext<TEvent> SubscribeTo(const TDelegate& eventHandler, int32_t order = 0,
                                                          FilterPtr<TEvent> filter = nullptr) {
        return RegisterEventHandlerAfter<TEvent>(MakeAdapter<TEvent>(eventHandler), order, std::move(filter));
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static void UnsubscribeFromBefore(const TDelegate& eventHandler) {
        UnregisterEventHandlerBefore<TEvent>(typename EntityEventListenerAdapterOf<TEvent, TDelegate>::Type(eventHandler));
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static void Unimplement(const TDelegate& eventHandler) {
        UnregisterEventHandlerDuring<TEvent>(typename EntityEventListenerAdapterOf<TEvent, TDelegate>::Type(eventHandler));
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static void UnsubscribeFrom(const TDelegate& eventHandler) {
        UnregisterEventHandlerAfter<TEvent>(typename EntityEventListenerAdapterOf<TEvent, TDelegate>::Type(eventHandler));
    }

    // The same with a listener method, the event type taken from its signature:
    //   EntityEvents::SubscribeTo<&Door::OnDamage>(this, 10);
    template <auto Method, class T>
    static auto SubscribeToBefore(T* object, int32_t order = 0,
                                  FilterPtr<typename EntityEventListenerMethod<Method>::Event> filter = nullptr) {
        using M = EntityEventListenerMethod<Method>;
        return SubscribeToBefore<typename M::Event>(M::DelegateType::template From<Method>(object), order, std::move(filter));
    }
    template <auto Method, class T>
    static auto Implement(T* object, int32_t order = 0,
                          FilterPtr<typename EntityEventListenerMethod<Method>::Event> filter = nullptr) {
        using M = EntityEventListenerMethod<Method>;
        return Implement<typename M::Event>(M::DelegateType::template From<Method>(object), order, std::move(filter));
    }
    template <auto Method, class T>
    static auto SubscribeTo(T* object, int32_t order = 0,
                            FilterPtr<typename EntityEventListenerMethod<Method>::Event> filter = nullptr) {
        using M = EntityEventListenerMethod<Method>;
        return SubscribeTo<typename M::Event>(M::DelegateType::template From<Method>(object), order, std::move(filter));
    }
    template <auto Method, class T>
    static void UnsubscribeFromBefore(T* object) {
        using M = EntityEventListenerMethod<Method>;
        UnsubscribeFromBefore<typename M::Event>(M::DelegateType::template From<Method>(object));
    }
    template <auto Method, class T>
    static void Unimplement(T* object) {
        using M = EntityEventListenerMethod<Method>;
        Unimplement<typename M::Event>(M::DelegateType::template From<Method>(object));
    }
    template <auto Method, class T>
    static void UnsubscribeFrom(T* object) {
        using M = EntityEventListenerMethod<Method>;
        UnsubscribeFrom<typename M::Event>(M::DelegateType::template From<Method>(object));
    }

    // Pair forms for a component type's added and removed events (Empty, None or Simple callbacks):
    // both registered with the same order and no filter, the added event first.
    template <class TComponent, class TAdded, class TRemoved>
        requires(EntityEventCallback<TAdded, EntityComponentAddedEvent<TComponent>> &&
                 EntityEventCallback<TRemoved, EntityComponentRemovedEvent<TComponent>>)
    static void SubscribeTo(const TAdded& addedEventHandler, const TRemoved& removedEventHandler, int32_t order = 0) {
        SubscribeTo<EntityComponentAddedEvent<TComponent>>(addedEventHandler, order);
        SubscribeTo<EntityComponentRemovedEvent<TComponent>>(removedEventHandler, order);
    }
    template <class TComponent, class TAdded, class TRemoved>
        requires(EntityEventCallback<TAdded, EntityComponentAddedEvent<TComponent>> &&
                 EntityEventCallback<TRemoved, EntityComponentRemovedEvent<TComponent>>)
    static void Implement(const TAdded& addedEventHandler, const TRemoved& removedEventHandler, int32_t order = 0) {
        Implement<EntityComponentAddedEvent<TComponent>>(addedEventHandler, order);
        Implement<EntityComponentRemovedEvent<TComponent>>(removedEventHandler, order);
    }
    template <class TComponent, class TAdded, class TRemoved>
        requires(EntityEventCallback<TAdded, EntityComponentAddedEvent<TComponent>> &&
                 EntityEventCallback<TRemoved, EntityComponentRemovedEvent<TComponent>>)
    static void UnsubscribeFrom(const TAdded& addedEventHandler, const TRemoved& removedEventHandler) {
        UnsubscribeFrom<EntityComponentAddedEvent<TComponent>>(addedEventHandler);
        UnsubscribeFrom<EntityComponentRemovedEvent<TComponent>>(removedEventHandler);
    }
    template <class TComponent, class TAdded, class TRemoved>
        requires(EntityEventCallback<TAdded, EntityComponentAddedEvent<TComponent>> &&
                 EntityEventCallback<TRemoved, EntityComponentRemovedEvent<TComponent>>)
    static void Unimplement(const TAdded& addedEventHandler, const TRemoved& removedEventHandler) {
        Unimplement<EntityComponentAddedEvent<TComponent>>(addedEventHandler);
        Unimplement<EntityComponentRemovedEvent<TComponent>>(removedEventHandler);
    }

    // Empties the generic list and both maps of the event type. Refused while any dispatch is under way.
    template <class TEvent>
    static void ClearListeners();

    // ---- Dispatch: at once, also inside another dispatch. Answers whether a During listener consumed
    // the event. An lvalue event is dispatched by reference (listeners change it); a const or temporary
    // one through a copy.

    template <class TEvent>
        requires(!std::is_const_v<TEvent>)
    static bool Invoke(TEvent& entityEvent, Entity targetEntity, Entity sourceEntity);
    template <class TEvent>
    static bool Invoke(const TEvent& entityEvent, Entity targetEntity, Entity sourceEntity) {
        TEvent copy(entityEvent);
        return Invoke(copy, targetEntity, sourceEntity);
    }
    // Target and source Entity::Null: only generic listeners and listeners registered on Null hear it.
    template <class TEvent>
        requires(!std::is_const_v<TEvent>)
    static bool Invoke(TEvent& entityEvent) {
        return Invoke(entityEvent, Entity::Null, Entity::Null);
    }
    template <class TEvent>
    static bool Invoke(const TEvent& entityEvent) {
        TEvent copy(entityEvent);
        return Invoke(copy, Entity::Null, Entity::Null);
    }

    // ---- Consumption and dispatch state.

    // Marks the innermost dispatch's event as consumed; outside any dispatch does nothing.
    static void ConsumeEvent() noexcept;
    template <class TEvent>
    static void Consume(TEvent&) noexcept {
        ConsumeEvent();
    }
    static bool IsCurrentEventBeingConsumed() noexcept;
    static bool WasCurrentEventConsumedDuring() noexcept;
    // For After listeners that ask whether a During implementer handled the event.
    template <class TEvent>
    static bool WasImplemented(TEvent&) noexcept {
        return WasCurrentEventConsumedDuring();
    }
    static bool IsInvoking() noexcept { return _eventInvokeRecursionDepth > 0; }
    // Whether the dispatch that ended last (nested ones included) was consumed with stopping effect.
    static bool LastEventWasConsumed() noexcept { return _lastEventWasConsumed; }
    static void SetLastEventWasConsumed(bool value) noexcept { _lastEventWasConsumed = value; }

    // Work to run when the outermost dispatch ends.
    class FinishedInvokingQueue {
    public:
        void Add(const Engine::Action& work) {
            if (work) _work.push_back(work);
        }
        // Removes the first equal entry; false when there was none.
        bool Remove(const Engine::Action& work);
        FinishedInvokingQueue& operator+=(const Engine::Action& work) {
            Add(work);
            return *this;
        }
        FinishedInvokingQueue& operator-=(const Engine::Action& work) {
            Remove(work);
            return *this;
        }
        std::size_t Count() const noexcept { return _work.size(); }
        bool Empty() const noexcept { return _work.empty(); }

    private:
        friend class EntityEvents;
        std::vector<Engine::Action> _work;
    };
    static FinishedInvokingQueue& OnFinishedInvoking() noexcept { return _onFinishedInvoking; }

    // ---- Dispatch by run-time type.

    // Dispatches an event held in a box; the box's value is copied back into a TEvent.
    using NonGenericInvoke = bool (*)(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity);

    // Enters TEvent into the run-time dispatch table. Run when the first listener of the type is
    // registered; call it at start-up for event types that are raised by run-time type.
    template <class TEvent>
    static void InitializeNonGenericType() {
        RegisterNonGenericInvoke(Engine::TypeId::Of<TEvent>(), &NonGenericInvokeOf<TEvent>, &MakeDefaultEvent<TEvent>);
    }
    // false (wasConsumed false) when the value's type was never entered.
    static bool TryInvokeNonGeneric(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity,
                                    bool& wasConsumed);
    // A default-valued event of the type, when the type was entered; an empty box otherwise.
    static BoxedValue MakeDefaultNonGeneric(Engine::TypeId eventType);
    // Whether the type is an event type this program dispatches or listens to.
    static bool IsKnownEventType(Engine::TypeId type);

private:
    // Done before main for every type whose listener store is used.
    static bool RegisterEventType(Engine::TypeId type);
    template <class TEvent>
    static EntityEventListenerContext<TEvent> RegisterGeneric(HandlerPtr<TEvent> handler, int32_t order, FilterPtr<TEvent> filter) {
        auto listener = std::make_shared<EventListener<TEvent>>(std::move(handler), order, std::move(filter));
        EventListenerList<TEvent>::Add(listener);
        return EntityEventListenerContext<TEvent>(std::move(listener));
    }
    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterTarget(Entity entity, HandlerPtr<TEvent> handler, int32_t order) {
        auto listener = std::make_shared<EventListener<TEvent>>(std::move(handler), order);
        EventListenerList<TEvent>::AddTarget(entity, listener);
        return listener;
    }
    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterSource(Entity entity, HandlerPtr<TEvent> handler, int32_t order) {
        auto listener = std::make_shared<EventListener<TEvent>>(std::move(handler), order);
        EventListenerList<TEvent>::AddSource(entity, listener);
        return listener;
    }
    template <class TEvent, class TDelegate>
    static HandlerPtr<TEvent> MakeAdapter(const TDelegate& callback) {
        if (!callback) throw Engine::ArgumentNullException("eventHandler");
        return std::make_shared<typename EntityEventListenerAdapterOf<TEvent, TDelegate>::Type>(callback);
    }

    template <class TEvent>
    static bool NonGenericInvokeOf(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity) {
        TEvent copy(entityEvent.Get<TEvent>());
        return Invoke(copy, targetEntity, sourceEntity);
    }
    template <class TEvent>
    static BoxedValue MakeDefaultEvent() {
        return BoxedValue::Of(TEvent{});
    }
    static void RegisterNonGenericInvoke(Engine::TypeId type, NonGenericInvoke invoke, BoxedValue (*makeDefault)());

    // Dispatch bookkeeping shared by all event types.
    static int32_t BeginInvoke();
    static void EndInvoke(int32_t depth);
    // Checked after every listener: kept inline, and the list is almost always empty.
    static bool IsConsumedAt(int32_t depth) noexcept {
        for (const int32_t d : _invokeRecursionsConsumed)
            if (d == depth) return true;
        return false;
    }
    static void MarkConsumedDuring(int32_t depth);
    static void RunFinishedInvoking();
    static void LogListenerFailure() noexcept;

    inline static int32_t _eventInvokeRecursionDepth = 0;
    inline static std::vector<int32_t> _invokeRecursionsConsumed;
    inline static std::vector<int32_t> _invokeRecursionsDuringConsumed;
    inline static bool _lastEventWasConsumed = false;
    inline static FinishedInvokingQueue _onFinishedInvoking;
};

// The listener store of one event type; made on first registration, never destroyed.
template <class TEvent>
class EntityEvents::EventListenerList {
public:
    using ListenerPtr = std::shared_ptr<EventListener<TEvent>>;
    using List = std::vector<ListenerPtr>;

    // One merge over the generic, target and source lists for one dispatch. Lowest order first; at equal
    // orders generic, then target, then source. A listener below the order already reached is passed over.
    class Enumerator {
    public:
        int32_t GenericIndex = 0;
        int32_t TargetIndex = 0;
        int32_t SourceIndex = 0;
        // The target's and source's lists as found when the enumeration began.
        const List* TargetListeners = nullptr;
        const List* SourceListeners = nullptr;
        int32_t LastOrder = INT32_MIN;
        EventListener<TEvent>* Current = nullptr;

        bool MoveNext() noexcept;
    };

    static bool HasInitialized() noexcept { return _state != nullptr; }

    static void Add(ListenerPtr listener);
    static void Remove(const IEntityEventHandler<TEvent>& handler);
    static void AddTarget(Entity entity, ListenerPtr listener);
    static void RemoveTarget(Entity entity, const IEntityEventHandler<TEvent>& handler);
    static void AddSource(Entity entity, ListenerPtr listener);
    static void RemoveSource(Entity entity, const IEntityEventHandler<TEvent>& handler);
    static void Clear();

    // Null when the event type has no store yet (nothing to run). End it with DisposeEnumerator.
    static Enumerator* TryGetEnumerator(Entity targetEntity, Entity sourceEntity);
    static void DisposeEnumerator(Enumerator* enumerator) noexcept;

    // Read-only views for tools and tests; null when there is no such list.
    static const List* GenericListeners() noexcept { return _state ? &_state->genericListeners : nullptr; }
    static const List* TargetListenersOf(Entity entity) noexcept { return Find(_state ? &_state->targetListeners : nullptr, entity); }
    static const List* SourceListenersOf(Entity entity) noexcept { return Find(_state ? &_state->sourceListeners : nullptr, entity); }
    static std::size_t EnumerationsInProgress() noexcept { return _state ? _state->enumerators.size() : 0; }

private:
    using ListMap = std::unordered_map<Entity, std::shared_ptr<List>>;
    struct State {
        List genericListeners;
        ListMap targetListeners;
        ListMap sourceListeners;
        Common::ObjectPool<Enumerator> enumeratorPool;
        std::vector<std::unique_ptr<Enumerator>> enumerators;
        // Listeners and lists dropped while a dispatch of this type runs stay alive until the last
        // enumeration ends, so a listener may remove itself (or its entity's list) during its own call.
        std::vector<ListenerPtr> retiredListeners;
        std::vector<std::shared_ptr<List>> retiredLists;
    };

    static State& Initialize();
    static int32_t Insert(List& list, const ListenerPtr& listener);
    static void RemoveFrom(List& list, const IEntityEventHandler<TEvent>& handler, int32_t Enumerator::*index,
                           bool generic);
    static void ReleaseRetired(State& state) noexcept;
    static const List* Find(const ListMap* map, Entity entity) noexcept {
        if (map == nullptr || map->empty()) return nullptr;
        auto it = map->find(entity);
        return it == map->end() ? nullptr : it->second.get();
    }
    static void OnEntityDestroyed(EntityDestroyedEvent& entityEvent, Entity targetEntity, Entity sourceEntity);

    inline static State* _state = nullptr;
    inline static const bool _registeredEventType = EntityEvents::RegisterEventType(Engine::TypeId::Of<TEvent>());
};

// ---------------------------------------------------------------------------------------------------

template <class TEvent>
bool EntityEvents::EventListenerList<TEvent>::Enumerator::MoveNext() noexcept {
    State& state = *_state;
    for (;;) {
        EventListener<TEvent>* candidate = nullptr;
        int32_t* from = nullptr;
        const List& generic = state.genericListeners;
        if (GenericIndex < static_cast<int32_t>(generic.size())) {
            candidate = generic[static_cast<std::size_t>(GenericIndex)].get();
            from = &GenericIndex;
        }
        if (TargetListeners != nullptr && TargetIndex < static_cast<int32_t>(TargetListeners->size())) {
            EventListener<TEvent>* listener = (*TargetListeners)[static_cast<std::size_t>(TargetIndex)].get();
            if (candidate == nullptr || listener->Order < candidate->Order) {
                candidate = listener;
                from = &TargetIndex;
            }
        }
        if (SourceListeners != nullptr && SourceIndex < static_cast<int32_t>(SourceListeners->size())) {
            EventListener<TEvent>* listener = (*SourceListeners)[static_cast<std::size_t>(SourceIndex)].get();
            if (candidate == nullptr || listener->Order < candidate->Order) {
                candidate = listener;
                from = &SourceIndex;
            }
        }
        if (candidate == nullptr) {
            Current = nullptr;
            return false;
        }
        ++*from;
        if (candidate->Order < LastOrder) continue;
        Current = candidate;
        LastOrder = candidate->Order;
        return true;
    }
}

template <class TEvent>
typename EntityEvents::EventListenerList<TEvent>::State& EntityEvents::EventListenerList<TEvent>::Initialize() {
    if (_state != nullptr) return *_state;
    (void)_registeredEventType;
    // Marked made before the next steps, so that the clean-up registration below does not begin a
    // second initialisation (EntityDestroyedEvent's own store registers into itself).
    _state = new State();
    InitializeNonGenericType<TEvent>();
    SubscribeTo<EntityDestroyedEvent>(EntityEventListenerDelegateFull<EntityDestroyedEvent>::EntityEventHandler::From(&OnEntityDestroyed),
                                      EntityDestroyedListenerOrder::TargetListenerCleanUp);
    return *_state;
}

template <class TEvent>
int32_t EntityEvents::EventListenerList<TEvent>::Insert(List& list, const ListenerPtr& listener) {
    return Common::InsertIntoSortedList(list, listener, [](const ListenerPtr& a, const ListenerPtr& b) { return a->CompareTo(*b); });
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::Add(ListenerPtr listener) {
    if (!listener || !listener->EventHandler) throw Engine::ArgumentNullException("eventHandler");
    State& state = Initialize();
    const int32_t p = Insert(state.genericListeners, listener);
    for (auto& e : state.enumerators)
        if (e->GenericIndex > p) ++e->GenericIndex;
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::AddTarget(Entity entity, ListenerPtr listener) {
    if (!listener || !listener->EventHandler) throw Engine::ArgumentNullException("eventHandler");
    State& state = Initialize();
    auto& slot = state.targetListeners[entity];
    if (!slot) slot = std::make_shared<List>();
    const int32_t p = Insert(*slot, listener);
    for (auto& e : state.enumerators)
        if (e->TargetListeners == slot.get() && e->TargetIndex > p) ++e->TargetIndex;
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::AddSource(Entity entity, ListenerPtr listener) {
    if (!listener || !listener->EventHandler) throw Engine::ArgumentNullException("eventHandler");
    State& state = Initialize();
    auto& slot = state.sourceListeners[entity];
    if (!slot) slot = std::make_shared<List>();
    const int32_t p = Insert(*slot, listener);
    for (auto& e : state.enumerators)
        if (e->SourceListeners == slot.get() && e->SourceIndex > p) ++e->SourceIndex;
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::RemoveFrom(List& list, const IEntityEventHandler<TEvent>& handler,
                                                        int32_t Enumerator::*index, bool generic) {
    State& state = *_state;
    for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i) {
        const ListenerPtr& listener = list[static_cast<std::size_t>(i)];
        if (!HandlersEqual(*listener->EventHandler, handler)) continue;
        // Kept alive to the end of the walk: `handler` may belong to the very listener being removed.
        state.retiredListeners.push_back(listener);
        list.erase(list.begin() + i);
        for (auto& e : state.enumerators) {
            const bool overThisList = generic || (index == &Enumerator::TargetIndex ? e->TargetListeners == &list
                                                                                     : e->SourceListeners == &list);
            if (overThisList && (*e).*index > i) --((*e).*index);
        }
    }
    if (state.enumerators.empty()) ReleaseRetired(state);
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::ReleaseRetired(State& state) noexcept {
    if (state.retiredListeners.empty() && state.retiredLists.empty()) return;
    // Moved out first: destroying a handler may run code that registers or removes listeners.
    std::vector<ListenerPtr> listeners;
    std::vector<std::shared_ptr<List>> lists;
    listeners.swap(state.retiredListeners);
    lists.swap(state.retiredLists);
    listeners.clear();
    lists.clear();
    if (state.retiredListeners.empty()) state.retiredListeners.swap(listeners);  // keeps the capacity
    if (state.retiredLists.empty()) state.retiredLists.swap(lists);
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::Remove(const IEntityEventHandler<TEvent>& handler) {
    if (_state == nullptr) return;
    RemoveFrom(_state->genericListeners, handler, &Enumerator::GenericIndex, true);
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::RemoveTarget(Entity entity, const IEntityEventHandler<TEvent>& handler) {
    if (_state == nullptr) return;
    auto it = _state->targetListeners.find(entity);
    if (it == _state->targetListeners.end()) return;
    std::shared_ptr<List> keep = it->second;  // the handler's destruction must not free the list under us
    RemoveFrom(*keep, handler, &Enumerator::TargetIndex, false);
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::RemoveSource(Entity entity, const IEntityEventHandler<TEvent>& handler) {
    if (_state == nullptr) return;
    auto it = _state->sourceListeners.find(entity);
    if (it == _state->sourceListeners.end()) return;
    std::shared_ptr<List> keep = it->second;
    RemoveFrom(*keep, handler, &Enumerator::SourceIndex, false);
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::Clear() {
    if (_state == nullptr) return;
    _state->genericListeners.clear();
    _state->targetListeners.clear();
    _state->sourceListeners.clear();
}

template <class TEvent>
typename EntityEvents::EventListenerList<TEvent>::Enumerator* EntityEvents::EventListenerList<TEvent>::TryGetEnumerator(
    Entity targetEntity, Entity sourceEntity) {
    (void)_registeredEventType;
    if (_state == nullptr) return nullptr;
    State& state = *_state;
    std::unique_ptr<Enumerator> enumerator = state.enumeratorPool.Get();
    Enumerator* e = enumerator.get();
    e->GenericIndex = e->TargetIndex = e->SourceIndex = 0;
    e->LastOrder = INT32_MIN;
    e->Current = nullptr;
    e->TargetListeners = Find(&state.targetListeners, targetEntity);
    e->SourceListeners = Find(&state.sourceListeners, sourceEntity);
    state.enumerators.push_back(std::move(enumerator));
    return e;
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::DisposeEnumerator(Enumerator* enumerator) noexcept {
    if (enumerator == nullptr || _state == nullptr) return;
    State& state = *_state;
    for (std::size_t i = state.enumerators.size(); i-- > 0;) {
        if (state.enumerators[i].get() != enumerator) continue;
        std::unique_ptr<Enumerator> owned = std::move(state.enumerators[i]);
        state.enumerators.erase(state.enumerators.begin() + static_cast<std::ptrdiff_t>(i));
        owned->Current = nullptr;
        owned->TargetListeners = nullptr;
        owned->SourceListeners = nullptr;
        state.enumeratorPool.Dispose(std::move(owned));
        break;
    }
    if (state.enumerators.empty()) ReleaseRetired(state);
}

template <class TEvent>
void EntityEvents::EventListenerList<TEvent>::OnEntityDestroyed(EntityDestroyedEvent&, Entity targetEntity, Entity) {
    if (_state == nullptr) return;
    auto it = _state->targetListeners.find(targetEntity);
    if (it == _state->targetListeners.end()) return;
    if (!_state->enumerators.empty()) _state->retiredLists.push_back(it->second);
    _state->targetListeners.erase(it);
}

template <class TEvent>
void EntityEvents::ClearListeners() {
    if (IsInvoking()) throw Engine::Exception("Clearing listeners during an event invoke is not allowed.");
    EventListenerList<TEvent>::Clear();
}

template <class TEvent>
    requires(!std::is_const_v<TEvent>)
bool EntityEvents::Invoke(TEvent& entityEvent, Entity targetEntity, Entity sourceEntity) {
    using List = EventListenerList<TEvent>;
    if (!List::HasInitialized() && !EntityEventsNonGeneric::HasRegistry<TEvent>() &&
        (_eventInvokeRecursionDepth > 0 || _onFinishedInvoking.Empty())) {
        // Nothing can hear it: the dispatch would only leave this behind.
        _lastEventWasConsumed = false;
        DisposeEvent(entityEvent);
        return false;
    }
    const int32_t depth = BeginInvoke();
    bool consumedDuring = false;
    try {
        try {
            EntityEventsNonGeneric::OnPreEntityEvent(entityEvent, targetEntity, sourceEntity);
        } catch (...) {
            LogListenerFailure();
        }
        if (!IsConsumedAt(depth)) {
            if (typename List::Enumerator* enumerator = List::TryGetEnumerator(targetEntity, sourceEntity)) {
                struct EndEnumeration {
                    typename List::Enumerator* e;
                    ~EndEnumeration() { List::DisposeEnumerator(e); }
                } end{enumerator};
                while (enumerator->MoveNext()) {
                    EventListener<TEvent>& listener = *enumerator->Current;
                    const bool during = ListenerOrder::IsDuring(listener.Order);
                    if (consumedDuring && during) continue;
                    try {
                        if (!listener.Filter || listener.Filter->IsValid(entityEvent, targetEntity, sourceEntity))
                            listener.EventHandler->OnEntityEvent(entityEvent, targetEntity, sourceEntity);
                    } catch (...) {
                        LogListenerFailure();
                    }
                    if (IsConsumedAt(depth)) {
                        if (!during) break;
                        MarkConsumedDuring(depth);
                        consumedDuring = true;
                    }
                }
            }
            if (!IsConsumedAt(depth)) {
                try {
                    EntityEventsNonGeneric::OnPostEntityEvent(entityEvent, targetEntity, sourceEntity);
                } catch (...) {
                    LogListenerFailure();
                }
            }
        }
    } catch (...) {
        LogListenerFailure();
    }
    EndInvoke(depth);
    DisposeEvent(entityEvent);
    return consumedDuring;
}

} // namespace Verrin::Entities::Events
