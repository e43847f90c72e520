/*
 * Keeps the typed listeners of one event type sorted by order and runs them on an event. Generic
 * listeners share one list, those bound to a target or source entity have a list per entity, and
 * MoveNext merges the three during a walk. Walks in progress are chained through _enumerators, so
 * adding and removing can shift their positions, and what the Remove methods take out meanwhile is
 * kept until the last walk ends. DispatchAny picks a short generic walk or the full Dispatch,
 * which goes from pre through typed to post listeners; EndInvoke closes both.
 */
#include "packages/entities/core/dispatch/EventListenerStore.h"

#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities/core/dispatch/EntityDestroyedListenerOrder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/dispatch/ListenerOrder.h"

namespace Verrin::Entities::Events {

// A null _state means Initialize has not run yet. Entity lists are held by shared_ptr so that
// their addresses survive a rehash of the map and a list can outlive its map entry; enumerators
// keep those addresses as raw pointers.
struct EventListenerStore::State {
    using ListMap = std::unordered_map<Entity, std::shared_ptr<List>>;
    List genericListeners;
    ListMap targetListeners;
    ListMap sourceListeners;
    std::vector<ListenerPtr> retiredListeners;
    std::vector<std::shared_ptr<List>> retiredLists;
};

// Drops a destroyed entity's own listeners of one event type.
class TargetListenerCleanUp final : public IEntityEventHandler<EntityDestroyedEvent> {
public:
    explicit TargetListenerCleanUp(EventListenerStore* store) noexcept : _store(store) {}
    void OnEntityEvent(EntityDestroyedEvent&, Entity targetEntity, Entity) override {
        EventListenerStore::State* state = _store->_state;
        if (state == nullptr) return;
        auto it = state->targetListeners.find(targetEntity);
        if (it == state->targetListeners.end()) return;
        // A running walk may hold this list's address in TargetListeners, so the list has to
        // outlive its map entry. With no walk in progress the erase below gives it up at once.
        if (_store->_enumerators != nullptr) state->retiredLists.push_back(it->second);
        state->targetListeners.erase(it);
        _store->NoteEntityLists();
    }

private:
    EventListenerStore* _store;
};

namespace {

// Returns the insertion position, which callers need to shift running walks. Orders 0, 10, 10, 20
// and a new 10: mid 2 holds 10, so lo becomes 3; mid 3 holds 20, so hi becomes 3; the new listener
// goes in at 3, behind its equals.
int32_t Insert(EventListenerStore::List& list, const EventListenerStore::ListenerPtr& listener) {
    // Upper bound: after every listener of lower or equal order.
    std::size_t lo = 0;
    std::size_t hi = list.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (list[mid]->Order > listener->Order)
            hi = mid;
        else
            lo = mid + 1;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(lo), listener);
    return static_cast<int32_t>(lo);
}

void CheckListener(const EventListenerStore::ListenerPtr& listener) {
    if (!listener || listener->Handler == nullptr) throw Engine::ArgumentNullException("eventHandler");
}

} // namespace

void EventListenerStore::Initialize() {
    WW_ASSERT_MAIN_THREAD("EventListenerStore::Initialize");
    if (_state != nullptr) return;
    // Marked made before the next steps, so that the clean-up registration below does not begin a
    // second initialisation (EntityDestroyedEvent's own store registers into itself).
    _state = new State();
    EntityEvents::RegisterNonGenericInvoke(_info->Type, _info->InvokeBoxed, _info->MakeDefault);
    using DestroyedList = EntityEvents::EventListenerList<EntityDestroyedEvent>;
    DestroyedList::Store().Add(std::make_shared<EventListener<EntityDestroyedEvent>>(
        std::make_shared<TargetListenerCleanUp>(this),
        ListenerOrder::OffsetFromAfter(EntityDestroyedListenerOrder::TargetListenerCleanUp)));
}

void EventListenerStore::Add(ListenerPtr listener) {
    WW_ASSERT_MAIN_THREAD("EventListenerStore::Add");
    // Comes before Initialize, so a refused listener does not create the state.
    CheckListener(listener);
    Initialize();
    State& state = *_state;
    const int32_t p = Insert(state.genericListeners, listener);
    NoteSoleListener();
    // GenericIndex is the next position to visit, so only an insertion before it moves it. With
    // orders 0, 10, 20 and the 10 running, the index is 2: a new 5 goes in at 1 and the index
    // becomes 3, still the 20; a new 10 goes in at 2 and the index stays, so the new listener runs
    // next.
    for (Enumerator* e = _enumerators; e != nullptr; e = e->Next)
        if (e->GenericIndex > p) ++e->GenericIndex;
}

void EventListenerStore::AddTarget(Entity entity, ListenerPtr listener) {
    WW_ASSERT_MAIN_THREAD("EventListenerStore::AddTarget");
    CheckListener(listener);
    Initialize();
    State& state = *_state;
    auto& slot = state.targetListeners[entity];
    NoteEntityLists();
    if (!slot) slot = std::make_shared<List>();
    const int32_t p = Insert(*slot, listener);
    // Only walks over this very list are shifted. A walk that began before the entity had a list
    // holds null in TargetListeners and does not visit the new one, which takes part from the next
    // event.
    for (Enumerator* e = _enumerators; e != nullptr; e = e->Next)
        if (e->TargetListeners == slot.get() && e->TargetIndex > p) ++e->TargetIndex;
}

void EventListenerStore::AddSource(Entity entity, ListenerPtr listener) {
    WW_ASSERT_MAIN_THREAD("EventListenerStore::AddSource");
    CheckListener(listener);
    Initialize();
    State& state = *_state;
    auto& slot = state.sourceListeners[entity];
    NoteEntityLists();
    if (!slot) slot = std::make_shared<List>();
    const int32_t p = Insert(*slot, listener);
    for (Enumerator* e = _enumerators; e != nullptr; e = e->Next)
        if (e->SourceListeners == slot.get() && e->SourceIndex > p) ++e->SourceIndex;
}

// Removes every listener whose handler equals the given one. `index` selects which of an
// enumerator's three positions belongs to the list; `generic` says that all walks share the list,
// so no address needs comparing.
void EventListenerStore::RemoveFrom(List& list, const IEntityEventHandler<void>& handler, int32_t Enumerator::*index,
                                    bool generic) {
    State& state = *_state;
    // Backwards, so an erasure moves only entries already examined.
    for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i) {
        const ListenerPtr& listener = list[static_cast<std::size_t>(i)];
        if (!HandlersEqual(*listener->Handler, handler)) continue;
        // Kept alive to the end of the walk: `handler` may belong to the very listener being removed.
        state.retiredListeners.push_back(listener);
        list.erase(list.begin() + i);
        for (Enumerator* e = _enumerators; e != nullptr; e = e->Next) {
            const bool overThisList = generic || (index == &Enumerator::TargetIndex ? e->TargetListeners == &list
                                                                                     : e->SourceListeners == &list);
            // Strictly greater, since the index names the next entry. With A, B, C and B running
            // the index is 2: removing B (i = 1) makes it 1, where C now stands; removing C (i =
            // 2) leaves it at 2, the new end.
            if (overThisList && (*e).*index > i) --((*e).*index);
        }
    }
    NoteSoleListener();
    // A listener may remove itself while it runs and its walk still refers to it, so release waits
    // until no walk is left. The end of the last walk then does it.
    if (_enumerators == nullptr) ReleaseRetired();
}

void EventListenerStore::ReleaseRetired() noexcept {
    State& state = *_state;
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

void EventListenerStore::Remove(const IEntityEventHandler<void>& handler) {
    WW_ASSERT_MAIN_THREAD("EventListenerStore::Remove");
    if (_state == nullptr) return;
    RemoveFrom(_state->genericListeners, handler, &Enumerator::GenericIndex, true);
}

void EventListenerStore::RemoveTarget(Entity entity, const IEntityEventHandler<void>& handler) {
    WW_ASSERT_MAIN_THREAD("EventListenerStore::RemoveTarget");
    if (_state == nullptr) return;
    auto it = _state->targetListeners.find(entity);
    if (it == _state->targetListeners.end()) return;
    std::shared_ptr<List> keep = it->second;  // the handler's destruction must not free the list under us
    RemoveFrom(*keep, handler, &Enumerator::TargetIndex, false);
}

void EventListenerStore::RemoveSource(Entity entity, const IEntityEventHandler<void>& handler) {
    WW_ASSERT_MAIN_THREAD("EventListenerStore::RemoveSource");
    if (_state == nullptr) return;
    auto it = _state->sourceListeners.find(entity);
    if (it == _state->sourceListeners.end()) return;
    std::shared_ptr<List> keep = it->second;
    RemoveFrom(*keep, handler, &Enumerator::SourceIndex, false);
}

void EventListenerStore::Clear() {
    WW_ASSERT_MAIN_THREAD("EventListenerStore::Clear");
    if (_state == nullptr) return;
    _state->genericListeners.clear();
    _state->targetListeners.clear();
    _state->sourceListeners.clear();
    NoteEntityLists();
}

// Null means there is no list. An entity whose listeners were removed one by one still yields a
// list, though an empty one, because RemoveFrom leaves the map entry in place.
const EventListenerStore::List* EventListenerStore::Find(const State* state, bool target, Entity entity) noexcept {
    if (state == nullptr) return nullptr;
    const State::ListMap& map = target ? state->targetListeners : state->sourceListeners;
    if (map.empty()) return nullptr;
    auto it = map.find(entity);
    return it == map.end() ? nullptr : it->second.get();
}

const EventListenerStore::List* EventListenerStore::GenericListeners() const noexcept {
    return _state != nullptr ? &_state->genericListeners : nullptr;
}
const EventListenerStore::List* EventListenerStore::TargetListenersOf(Entity entity) const noexcept {
    return Find(_state, true, entity);
}
const EventListenerStore::List* EventListenerStore::SourceListenersOf(Entity entity) const noexcept {
    return Find(_state, false, entity);
}
std::size_t EventListenerStore::EnumerationsInProgress() const noexcept {
    std::size_t count = 0;
    if (_state != nullptr)
        for (const Enumerator* e = _enumerators; e != nullptr; e = e->Next) ++count;
    return count;
}

// Needs an initialised store, as _state is used unchecked. Both entity lists are looked up once
// and their addresses kept for the whole walk. The enumerator is the caller's own object and
// becomes the head of the chain, so it must pass through EndEnumeration before it goes out of
// scope.
void EventListenerStore::BeginEnumeration(Enumerator& enumerator, Entity targetEntity, Entity sourceEntity) {
    WW_ASSERT_MAIN_THREAD("EventListenerStore::BeginEnumeration");
    State& state = *_state;
    if (!state.targetListeners.empty()) enumerator.TargetListeners = Find(&state, true, targetEntity);
    if (!state.sourceListeners.empty()) enumerator.SourceListeners = Find(&state, false, sourceEntity);
    enumerator.Next = _enumerators;
    _enumerators = &enumerator;
}

void EventListenerStore::EndEnumeration(Enumerator& enumerator) noexcept {
    State& state = *_state;
    // Nearly always the newest; one ended out of order is searched for.
    for (Enumerator** link = &_enumerators; *link != nullptr; link = &(*link)->Next) {
        if (*link != &enumerator) continue;
        *link = enumerator.Next;
        break;
    }
    enumerator.Current = nullptr;
    enumerator.Next = nullptr;
    if (_enumerators == nullptr && (!state.retiredListeners.empty() || !state.retiredLists.empty())) ReleaseRetired();
}

// A three-way merge that takes the lowest order among the next generic, target and source
// listener. The strict comparisons settle ties as generic, then target, then source. With generic
// 10, target 10 and source 5 the sequence is source, generic, target.
bool EventListenerStore::MoveNext(Enumerator& e) const noexcept {
    const List& generic = _state->genericListeners;
    for (;;) {
        EventListenerBase* candidate = nullptr;
        int32_t* from = nullptr;
        if (e.GenericIndex < static_cast<int32_t>(generic.size())) {
            candidate = generic[static_cast<std::size_t>(e.GenericIndex)].get();
            from = &e.GenericIndex;
        }
        if (e.TargetListeners != nullptr && e.TargetIndex < static_cast<int32_t>(e.TargetListeners->size())) {
            EventListenerBase* listener = (*e.TargetListeners)[static_cast<std::size_t>(e.TargetIndex)].get();
            if (candidate == nullptr || listener->Order < candidate->Order) {
                candidate = listener;
                from = &e.TargetIndex;
            }
        }
        if (e.SourceListeners != nullptr && e.SourceIndex < static_cast<int32_t>(e.SourceListeners->size())) {
            EventListenerBase* listener = (*e.SourceListeners)[static_cast<std::size_t>(e.SourceIndex)].get();
            if (candidate == nullptr || listener->Order < candidate->Order) {
                candidate = listener;
                from = &e.SourceIndex;
            }
        }
        if (candidate == nullptr) {
            e.Current = nullptr;
            return false;
        }
        ++*from;
        // Skips a listener added during the walk whose turn has passed. If a target listener of
        // order 15 is running while the generic list waits at its 20, a new generic 12 lands at
        // the waiting position; 12 is below LastOrder 15, so it is passed over for this event.
        if (candidate->Order < e.LastOrder) continue;
        e.Current = candidate;
        e.LastOrder = candidate->Order;
        return true;
    }
}

void EventListenerStore::NoteEntityLists() noexcept {
    _hasEntityLists = !_state->targetListeners.empty() || !_state->sourceListeners.empty();
    NoteSoleListener();
}

void EventListenerStore::NoteSoleListener() noexcept {
    // _version rises on each call, even when _sole stays the same. _sole is set only for exactly
    // one generic listener and no entity entries; being a raw pointer, it has to be worked out
    // again whenever the lists change.
    ++_version;
    const List& generic = _state->genericListeners;
    _sole = !_hasEntityLists && generic.size() == 1 ? generic.front().get() : nullptr;
}

// The outermost dispatch of a type with generic listeners only and no pre or post listeners: the
// general walk below without the merge, the nesting and the pre phase. What listeners may do during
// it (add or remove listeners, dispatch again, consume, queue work) is handled as there.
bool EntityEvents::DispatchAny(EventListenerStore& store, void* entityEvent, Entity targetEntity, Entity sourceEntity) {
    const DispatchState& d = Dispatching();
    const Engine::BusyScope busy(d.busyObjectOf, targetEntity.ID);
    // DispatchGeneric sets the depth to 1 outright and has no pre phase, so it fits only an
    // outermost dispatch with nothing queued. A listener that raises another event from there
    // finds a depth of 1 and goes through Dispatch.
    if (d.eventInvokeRecursionDepth == 0 && d.onFinishedInvoking.Empty() && store.HasOnlyGenericListeners() &&
        HasNoPreOrPostListeners(store))
        return DispatchGeneric(store, entityEvent, targetEntity, sourceEntity);
    return Dispatch(store, entityEvent, targetEntity, sourceEntity);
}

bool EntityEvents::DispatchGeneric(EventListenerStore& store, void* entityEvent, Entity targetEntity, Entity sourceEntity) {
    Dispatching().eventInvokeRecursionDepth = 1;
    EventListenerStore::Enumerator enumerator;
    // Linked by hand without entity lists, since there were none when this path was chosen.
    // ContinueGeneric unlinks it before returning, as it must: the enumerator lives in this stack
    // frame.
    enumerator.Next = store._enumerators;
    store._enumerators = &enumerator;
    return ContinueGeneric(store, enumerator, nullptr, entityEvent, targetEntity, sourceEntity);
}

// The end of a sole listener's walk that found post listeners, consumption or queued work.
bool EntityEvents::FinishSole(EventListenerStore& store, void* entityEvent, Entity targetEntity, Entity sourceEntity) {
    constexpr int32_t depth = 1;
    EntityEventsNonGeneric::NonGenericEntityEvents* events = store.NonGenericEvents();
    if (events != nullptr && events->HasPostEventListeners()) RunPostListeners(*events, store, entityEvent, targetEntity, sourceEntity);
    DispatchState& d = Dispatching();
    // Read after the post listeners, which may themselves consume the event or queue work.
    // Anything recorded has to go through EndInvoke; otherwise resetting the two fields below is
    // enough.
    if (!d.invokeRecursionsDuringConsumed.empty() || !d.onFinishedInvoking.Empty() || !d.invokeRecursionsConsumed.empty()) {
        EndInvoke(depth);
        return false;
    }
    // EndInvoke's outcome when nothing was consumed or queued.
    d.lastEventWasConsumed = false;
    d.eventInvokeRecursionDepth = 0;
    return false;
}

void EntityEvents::RunPostListeners(EntityEventsNonGeneric::NonGenericEntityEvents& events, EventListenerStore& store,
                                    void* entityEvent, Entity targetEntity, Entity sourceEntity) noexcept {
    try {
        BoxedValue box = store.Info().Box(entityEvent);
        events.InvokePostListeners(box, targetEntity, sourceEntity);
    } catch (...) {
        LogListenerFailure();
    }
}

// The rest of an outermost generic walk whose enumeration is entered; `first`, when given, is the
// listener at index 0 that has just run.
bool EntityEvents::ContinueGeneric(EventListenerStore& store, EventListenerStore::Enumerator& enumerator,
                                   EventListenerBase* first, void* entityEvent, Entity targetEntity, Entity sourceEntity) {
    constexpr int32_t depth = 1;
    bool consumedDuring = false;
    EventListenerStore::State& state = *store._state;
    try {
        bool stopped = false;
        if (first != nullptr && !Dispatching().invokeRecursionsConsumed.empty() && IsConsumedAt(depth)) {
            if (!ListenerOrder::IsDuring(first->Order)) {
                stopped = true;
            } else {
                MarkConsumedDuring(depth);
                consumedDuring = true;
            }
        }
        const EventListenerStore::List& generic = state.genericListeners;
        while (!stopped && enumerator.GenericIndex < static_cast<int32_t>(generic.size())) {
            // The reference stays good when the listener removes itself, because RemoveFrom parks
            // removed listeners for as long as this walk is linked.
            EventListenerBase& listener = *generic[static_cast<std::size_t>(enumerator.GenericIndex++)];
            if (listener.Order < enumerator.LastOrder) continue;
            enumerator.Current = &listener;
            enumerator.LastOrder = listener.Order;
            const bool during = ListenerOrder::IsDuring(listener.Order);
            if (consumedDuring && during) continue;
            try {
                listener.Run(listener, entityEvent, targetEntity, sourceEntity);
            } catch (...) {
                LogListenerFailure();
            }
            // Consumption by a during listener skips the other during listeners but lets the walk
            // go on; by any other listener it ends the walk. With during listeners A and B and a
            // later C, A consuming means that B is skipped and C runs.
            if (!Dispatching().invokeRecursionsConsumed.empty() && IsConsumedAt(depth)) {
                if (!during) break;
                MarkConsumedDuring(depth);
                consumedDuring = true;
            }
        }
    } catch (...) {
        LogListenerFailure();
    }
    // A walk that is still the head is unlinked in place; otherwise EndEnumeration searches for
    // it. This stands outside the try, so a failure above cannot leave the chain pointing at a
    // dead stack object.
    if (store._enumerators == &enumerator) {
        store._enumerators = enumerator.Next;
        if (store._enumerators == nullptr && (!state.retiredListeners.empty() || !state.retiredLists.empty()))
            store.ReleaseRetired();
    } else {
        store.EndEnumeration(enumerator);
    }
    // Listeners may have registered post listeners meanwhile.
    EntityEventsNonGeneric::NonGenericEntityEvents* events = store.NonGenericEvents();
    if (events != nullptr && events->HasPostEventListeners() && !IsConsumedAt(depth))
        RunPostListeners(*events, store, entityEvent, targetEntity, sourceEntity);
    EndInvoke(depth);
    // True only for consumption by a during listener; a walk ended by another listener's
    // consumption does not set it.
    return consumedDuring;
}

// Kept beside MoveNext so that the walk is inlined into the loop.
bool EntityEvents::Dispatch(EventListenerStore& store, void* entityEvent, Entity targetEntity, Entity sourceEntity) {
    const int32_t depth = BeginInvoke();
    bool consumedDuring = false;
    try {
        // Has its own try, so a failure to box the event is logged and the typed listeners still
        // run.
        try {
            EntityEventsNonGeneric::NonGenericEntityEvents* events = store.NonGenericEvents();
            if (events != nullptr && events->HasPreEventListeners()) {
                BoxedValue box = store.Info().Box(entityEvent);
                events->InvokePreListeners(box, targetEntity, sourceEntity);
            }
        } catch (...) {
            LogListenerFailure();
        }
        // Consumption by a pre listener skips the post listeners as well as the typed ones.
        if (!IsConsumedAt(depth)) {
            // A store that was not initialised has no state to walk, yet its post listeners still
            // run.
            if (store.HasInitialized()) {
                EventListenerStore::Enumerator enumerator;
                store.BeginEnumeration(enumerator, targetEntity, sourceEntity);
                // Ends the enumeration on a break, a normal end or an exception. Its scope closes
                // before the post phase, so retired listeners can be released by then.
                struct EndEnumeration {
                    EventListenerStore& store;
                    EventListenerStore::Enumerator& enumerator;
                    ~EndEnumeration() { store.EndEnumeration(enumerator); }
                } end{store, enumerator};
                while (store.MoveNext(enumerator)) {
                    EventListenerBase& listener = *enumerator.Current;
                    const bool during = ListenerOrder::IsDuring(listener.Order);
                    if (consumedDuring && during) continue;
                    try {
                        listener.Run(listener, entityEvent, targetEntity, sourceEntity);
                    } catch (...) {
                        LogListenerFailure();
                    }
                    // Asked even after a listener that threw, so one that consumed the event
                    // before failing still counts.
                    if (IsConsumedAt(depth)) {
                        if (!during) break;
                        MarkConsumedDuring(depth);
                        consumedDuring = true;
                    }
                }
            }
            if (!IsConsumedAt(depth)) {
                try {
                    EntityEventsNonGeneric::NonGenericEntityEvents* events = store.NonGenericEvents();
                    if (events != nullptr && events->HasPostEventListeners()) {
                        // Boxed afresh from the event itself: post listeners see what typed
                        // listeners changed in it, but not what pre listeners changed in their own
                        // box.
                        BoxedValue box = store.Info().Box(entityEvent);
                        events->InvokePostListeners(box, targetEntity, sourceEntity);
                    }
                } catch (...) {
                    LogListenerFailure();
                }
            }
        }
    } catch (...) {
        LogListenerFailure();
    }
    EndInvoke(depth);
    return consumedDuring;
}

} // namespace Verrin::Entities::Events
