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
// The dispatch's own bookkeeping (nesting depth, consumed marks, that queue, the busy-object hook) is
// kept in the engine's state; the listener stores are one per event type for the whole process.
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
#include "engine/base/SharedThroughBase.h"
#include "engine/base/TypeId.h"
#include "engine/core/EngineState.h"
#include "engine/core/Object.h"
#include "engine/core/TypeTable.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/common/collections/ObjectPool.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities/core/dispatch/EntityDestroyedListenerOrder.h"
#include "packages/entities/core/dispatch/EntityEventListenerContext.h"
#include "packages/entities/core/dispatch/EntityEventListenerDelegate.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/entities/core/dispatch/EventListener.h"
#include "packages/entities/core/dispatch/EventListenerStore.h"
#include "packages/entities/core/dispatch/IEntityEvent.h"
#include "packages/entities/core/dispatch/IEntityEventHandler.h"
#include "packages/entities/core/dispatch/ListenerOrder.h"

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
        return RegisterGeneric<TEvent>(MakeAdapter<TEvent>(eventHandler), ListenerOrder::OffsetFromBefore(order), std::move(filter));
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static EntityEventListenerContext<TEvent> Implement(const TDelegate& eventHandler, int32_t order = 0,
                                                        FilterPtr<TEvent> filter = nullptr) {
        return RegisterGeneric<TEvent>(MakeAdapter<TEvent>(eventHandler), ListenerOrder::OffsetFromDuring(order), std::move(filter));
    }
    template <class TEvent, EntityEventCallback<TEvent> TDelegate>
    static EntityEventListenerContext<TEvent> SubscribeTo(const TDelegate& eventHandler, int32_t order = 0,
                                                          FilterPtr<TEvent> filter = nullptr) {
        return RegisterGeneric<TEvent>(MakeAdapter<TEvent>(eventHandler), ListenerOrder::OffsetFromAfter(order), std::move(filter));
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
    template <auto Method>
    using MethodEvent = typename EntityEventListenerMethod<Method>::Event;

    template <auto Method, class T>
    static auto SubscribeToBefore(T* object, int32_t order = 0, FilterPtr<MethodEvent<Method>> filter = nullptr) {
        return SubscribeToBefore<MethodEvent<Method>>(MethodDelegate<Method>(object), order, std::move(filter));
    }
    template <auto Method, class T>
    static auto Implement(T* object, int32_t order = 0, FilterPtr<MethodEvent<Method>> filter = nullptr) {
        return Implement<MethodEvent<Method>>(MethodDelegate<Method>(object), order, std::move(filter));
    }
    template <auto Method, class T>
    static auto SubscribeTo(T* object, int32_t order = 0, FilterPtr<MethodEvent<Method>> filter = nullptr) {
        return SubscribeTo<MethodEvent<Method>>(MethodDelegate<Method>(object), order, std::move(filter));
    }
    template <auto Method, class T>
    static void UnsubscribeFromBefore(T* object) {
        UnsubscribeFromBefore<MethodEvent<Method>>(MethodDelegate<Method>(object));
    }
    template <auto Method, class T>
    static void Unimplement(T* object) {
        Unimplement<MethodEvent<Method>>(MethodDelegate<Method>(object));
    }
    template <auto Method, class T>
    static void UnsubscribeFrom(T* object) {
        UnsubscribeFrom<MethodEvent<Method>>(MethodDelegate<Method>(object));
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
    static bool IsInvoking() noexcept { return Dispatching().eventInvokeRecursionDepth > 0; }

    // The engine object an event raised on an entity keeps busy while it is dispatched (the entity's
    // scene object, told by the proxies), so that a listener destroying it at once, the raiser's own
    // object included, has it released when the dispatch ends (Engine::BusyScope). Asked only when an
    // object is destroyed during a dispatch; null (the default) keeps nothing busy.
    using BusyObjectOf = Engine::Object* (*)(uint64_t entityId);
    static void SetBusyObjectOf(BusyObjectOf busyObjectOf) noexcept { Dispatching().busyObjectOf = busyObjectOf; }
    // Whether the dispatch that ended last (nested ones included) was consumed with stopping effect.
    static bool LastEventWasConsumed() noexcept { return Dispatching().lastEventWasConsumed; }
    static void SetLastEventWasConsumed(bool value) noexcept { Dispatching().lastEventWasConsumed = value; }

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
    static FinishedInvokingQueue& OnFinishedInvoking() noexcept { return Dispatching().onFinishedInvoking; }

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
    // The listener adapter of a callback's kind; ArgumentNullException("eventHandler") for an empty one.
    template <class TEvent, class TDelegate>
    static auto MakeAdapter(const TDelegate& callback) {
        if (!callback) throw Engine::ArgumentNullException("eventHandler");
        return Engine::MakeSharedThroughBase<IEntityEventHandler<void>, typename EntityEventListenerAdapterOf<TEvent, TDelegate>::Type>(callback);
    }

private:
    template <auto Method, class T>
    static auto MethodDelegate(T* object) {
        return EntityEventListenerMethod<Method>::DelegateType::template From<Method>(object);
    }

    // Done before main for every type whose listener store is used.
    static bool RegisterEventType(Engine::TypeId type);
    template <class TEvent>
    static EntityEventListenerContext<TEvent> RegisterGeneric(HandlerPtr<TEvent> handler, int32_t order, FilterPtr<TEvent> filter) {
        auto listener = Engine::MakeSharedThroughBase<EventListenerBase, EventListener<TEvent>>(std::move(handler), order, std::move(filter));
        EventListenerList<TEvent>::Add(listener);
        return EntityEventListenerContext<TEvent>(std::move(listener));
    }
    // A callback adapter, whose type is known here: the listener calls it without a virtual call.
    template <class TEvent, class TAdapter>
        requires std::is_final_v<TAdapter>
    static EntityEventListenerContext<TEvent> RegisterGeneric(std::shared_ptr<TAdapter> handler, int32_t order, FilterPtr<TEvent> filter) {
        auto listener = Engine::MakeSharedThroughBase<EventListenerBase, EventListener<TEvent>>(std::move(handler), order, std::move(filter));
        listener->template CallDirectly<TAdapter>();
        EventListenerList<TEvent>::Add(listener);
        return EntityEventListenerContext<TEvent>(std::move(listener));
    }
    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterTarget(Entity entity, HandlerPtr<TEvent> handler, int32_t order) {
        auto listener = Engine::MakeSharedThroughBase<EventListenerBase, EventListener<TEvent>>(std::move(handler), order);
        EventListenerList<TEvent>::AddTarget(entity, listener);
        return listener;
    }
    template <class TEvent>
    static std::shared_ptr<EventListener<TEvent>> RegisterSource(Entity entity, HandlerPtr<TEvent> handler, int32_t order) {
        auto listener = Engine::MakeSharedThroughBase<EventListenerBase, EventListener<TEvent>>(std::move(handler), order);
        EventListenerList<TEvent>::AddSource(entity, listener);
        return listener;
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
    template <class TEvent>
    static BoxedValue BoxEvent(const void* entityEvent) {
        return BoxedValue::Of(*static_cast<const TEvent*>(entityEvent));
    }
    static void RegisterNonGenericInvoke(Engine::TypeId type, NonGenericInvoke invoke, BoxedValue (*makeDefault)());
    friend class EventListenerStore;

    // The dispatch of every event type: pre listeners, the store's listeners, post listeners.
    static bool Dispatch(EventListenerStore& store, void* entityEvent, Entity targetEntity, Entity sourceEntity);
    // Picks the walk: DispatchGeneric for the common case (outermost, nothing queued, generic
    // listeners only, no pre or post listeners), Dispatch otherwise; keeps the target busy around it.
    // Kept small, out of line, so that Invoke stays inline where nothing listens.
    static bool DispatchAny(EventListenerStore& store, void* entityEvent, Entity targetEntity, Entity sourceEntity);
    // The same walk as Dispatch without the merge, the nesting and the pre phase.
    static bool DispatchGeneric(EventListenerStore& store, void* entityEvent, Entity targetEntity, Entity sourceEntity);
    // Whether the type has no pre or post listeners (EntityEventsNonGeneric).
    static bool HasNoPreOrPostListeners(EventListenerStore& store) noexcept {
        const EntityEventsNonGeneric::NonGenericEntityEvents* events = store.NonGenericEvents();
        return events == nullptr || (!events->HasPreEventListeners() && !events->HasPostEventListeners());
    }
    // The same walk for a type whose one generic listener is `sole` (EventListenerStore::SoleListener);
    // keeps the target busy around it. Inline in Invoke: the listener is run with the least bookkeeping
    // that keeps the walk's promises (the enumeration is entered, so that a listener removed meanwhile
    // stays alive and positions shift); when the listener changed the lists or consumed the event, the
    // general walk takes over from past it, and post listeners or queued work end it out of line.
    static bool DispatchSole(EventListenerStore& store, EventListenerBase& sole, void* entityEvent, Entity targetEntity,
                             Entity sourceEntity) {
        constexpr int32_t depth = 1;
        const Engine::BusyScope busy(Dispatching().busyObjectOf, targetEntity.ID);
        const uint32_t version = store._version;
        Dispatching().eventInvokeRecursionDepth = depth;
        EventListenerStore::Enumerator enumerator;
        enumerator.GenericIndex = 1;
        enumerator.LastOrder = sole.Order;
        enumerator.Current = &sole;
        enumerator.Next = store._enumerators;
        store._enumerators = &enumerator;
        try {
            sole.Run(sole, entityEvent, targetEntity, sourceEntity);
        } catch (...) {
            LogListenerFailure();
        }
        DispatchState& d = Dispatching();
        if (store._version != version || !d.invokeRecursionsConsumed.empty() || store._enumerators != &enumerator) [[unlikely]]
            return ContinueGeneric(store, enumerator, &sole, entityEvent, targetEntity, sourceEntity);
        // Nothing was added, removed or retired, and nothing consumed.
        store._enumerators = enumerator.Next;
        if (!HasNoPostListeners(store) || !d.invokeRecursionsDuringConsumed.empty() || !d.onFinishedInvoking.Empty()) [[unlikely]]
            return FinishSole(store, entityEvent, targetEntity, sourceEntity);
        // EndInvoke's outcome when nothing was consumed or queued.
        d.lastEventWasConsumed = false;
        d.eventInvokeRecursionDepth = 0;
        return false;
    }
    static bool HasNoPostListeners(EventListenerStore& store) noexcept {
        const EntityEventsNonGeneric::NonGenericEntityEvents* events = store.NonGenericEvents();
        return events == nullptr || !events->HasPostEventListeners();
    }
    static bool FinishSole(EventListenerStore& store, void* entityEvent, Entity targetEntity, Entity sourceEntity);
    static bool ContinueGeneric(EventListenerStore& store, EventListenerStore::Enumerator& enumerator,
                                EventListenerBase* first, void* entityEvent, Entity targetEntity, Entity sourceEntity);
    static void RunPostListeners(EntityEventsNonGeneric::NonGenericEntityEvents& events, EventListenerStore& store,
                                 void* entityEvent, Entity targetEntity, Entity sourceEntity) noexcept;

    // Dispatch bookkeeping shared by all event types.
    static int32_t BeginInvoke() {
        DispatchState& d = Dispatching();
        if (d.eventInvokeRecursionDepth == 0 && !d.onFinishedInvoking.Empty()) {
            RunWorkQueuedBeforeRootInvoke();
            return ++Dispatching().eventInvokeRecursionDepth;
        }
        return ++d.eventInvokeRecursionDepth;
    }
    // Inline while nothing was consumed, which is nearly always.
    static void EndInvoke(int32_t depth) {
        DispatchState& d = Dispatching();
        if (!d.invokeRecursionsConsumed.empty() || !d.invokeRecursionsDuringConsumed.empty()) {
            EndInvokeConsumed(depth);
            return;
        }
        d.lastEventWasConsumed = false;
        if (--d.eventInvokeRecursionDepth <= 0) {
            d.eventInvokeRecursionDepth = 0;
            if (!d.onFinishedInvoking.Empty()) {
                RunFinishedInvoking();
                Dispatching().lastEventWasConsumed = false;
            }
        }
    }
    static void RunWorkQueuedBeforeRootInvoke();
    static void EndInvokeConsumed(int32_t depth);
    // Checked after every listener: kept inline, and the list is almost always empty.
    static bool IsConsumedAt(int32_t depth) noexcept {
        for (const int32_t d : Dispatching().invokeRecursionsConsumed)
            if (d == depth) return true;
        return false;
    }
    static void MarkConsumedDuring(int32_t depth);
    static void RunFinishedInvoking();
    static void LogListenerFailure() noexcept;

    // Dispatch bookkeeping, kept in the engine's state. Services rank: the release of scene content and
    // templates still raises events.
    struct DispatchState {
        int32_t eventInvokeRecursionDepth = 0;
        std::vector<int32_t> invokeRecursionsConsumed;
        std::vector<int32_t> invokeRecursionsDuringConsumed;
        bool lastEventWasConsumed = false;
        FinishedInvokingQueue onFinishedInvoking;
        BusyObjectOf busyObjectOf = nullptr;
    };
    static DispatchState& Dispatching() {
        return Engine::EngineState::Get<DispatchState>(Engine::TeardownRank::Services);
    }
};

// The typed face of one event type's listener store (EventListenerStore.h); the store is made on first
// registration and never destroyed.
template <class TEvent>
class EntityEvents::EventListenerList {
public:
    using ListenerPtr = std::shared_ptr<EventListener<TEvent>>;
    using List = EventListenerStore::List;

    static bool HasInitialized() noexcept { return _store.HasInitialized(); }

    static void Add(ListenerPtr listener) { _store.Add(std::move(listener)); }
    static void Remove(const IEntityEventHandler<TEvent>& handler) { _store.Remove(handler); }
    static void AddTarget(Entity entity, ListenerPtr listener) { _store.AddTarget(entity, std::move(listener)); }
    static void RemoveTarget(Entity entity, const IEntityEventHandler<TEvent>& handler) { _store.RemoveTarget(entity, handler); }
    static void AddSource(Entity entity, ListenerPtr listener) { _store.AddSource(entity, std::move(listener)); }
    static void RemoveSource(Entity entity, const IEntityEventHandler<TEvent>& handler) { _store.RemoveSource(entity, handler); }
    static void Clear() { _store.Clear(); }

    // Read-only views for tools and tests; null when there is no such list.
    static const List* GenericListeners() noexcept { return _store.GenericListeners(); }
    static const List* TargetListenersOf(Entity entity) noexcept { return _store.TargetListenersOf(entity); }
    static const List* SourceListenersOf(Entity entity) noexcept { return _store.SourceListenersOf(entity); }
    static std::size_t EnumerationsInProgress() noexcept { return _store.EnumerationsInProgress(); }

    static constexpr EventListenerStore& Store() noexcept { return _store; }

private:
    friend class EntityEvents;

    static const EventTypeInfo _info;
    inline static constinit EventListenerStore _store{_info};
    inline static const bool _registeredEventType = EntityEvents::RegisterEventType(Engine::TypeId::Of<TEvent>());
};

template <class TEvent>
const EventTypeInfo EntityEvents::EventListenerList<TEvent>::_info{
    Engine::TypeId::Of<TEvent>(),
    &EntityEvents::NonGenericInvokeOf<TEvent>,
    &EntityEvents::MakeDefaultEvent<TEvent>,
    &EntityEvents::BoxEvent<TEvent>,
};

// ---------------------------------------------------------------------------------------------------

template <class TEvent>
void EntityEvents::ClearListeners() {
    if (IsInvoking()) throw Engine::Exception("Clearing listeners during an event invoke is not allowed.");
    EventListenerList<TEvent>::Clear();
}

template <class TEvent>
    requires(!std::is_const_v<TEvent>)
bool EntityEvents::Invoke(TEvent& entityEvent, Entity targetEntity, Entity sourceEntity) {
    using List = EventListenerList<TEvent>;
    (void)List::_registeredEventType;
    EventListenerStore& store = List::_store;
    // One listener, outermost, nothing queued, no pre or post listeners: the listener is reached from the
    // store in one step. Either walk keeps the target's object busy (Engine::BusyScope) while it runs.
    DispatchState& dispatching = Dispatching();
    bool consumedDuring;
    if (EventListenerBase* sole = store.SoleListener();
        sole != nullptr && dispatching.eventInvokeRecursionDepth == 0 && dispatching.onFinishedInvoking.Empty() &&
        HasNoPreOrPostListeners(store)) {
        consumedDuring = DispatchSole(store, *sole, &entityEvent, targetEntity, sourceEntity);
    } else if (!store.HasInitialized() && store.NonGenericEvents() == nullptr &&
               (dispatching.eventInvokeRecursionDepth > 0 || dispatching.onFinishedInvoking.Empty())) {
        // Nothing can hear it: the dispatch would only leave this behind.
        dispatching.lastEventWasConsumed = false;
        consumedDuring = false;
    } else {
        consumedDuring = DispatchAny(store, &entityEvent, targetEntity, sourceEntity);
    }
    DisposeEvent(entityEvent);
    return consumedDuring;
}

} // namespace Verrin::Entities::Events
