/*
 * Holds one heap-allocated registry of boxed listeners per event type and runs its lists by index,
 * so that they may change in the middle of a pass. Subscribing makes a missing registry and raises
 * _generation, which tells the cached look-ups in the header to search the table again;
 * unsubscribing and querying only search. Passes in progress are recorded beside their list so
 * that a removal can correct their positions. The TryInvoke overloads run no listeners themselves
 * but hand over to EntityEvents, whose dispatch calls back into these registries.
 */
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeTable.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Entities::Events {

namespace {

// Built on first use, so a subscription made during another file's static initialisation still
// finds a constructed table. The unique_ptr values give each registry a steady address, which the
// look-up caches keep as a raw pointer.
Engine::TypeTable<std::unique_ptr<EntityEventsNonGeneric::NonGenericEntityEvents>>& Registries() {
    static Engine::TypeTable<std::unique_ptr<EntityEventsNonGeneric::NonGenericEntityEvents>> table;
    return table;
}

// Meant for use inside a catch block, where there is a current exception to report. Logging may
// itself throw, and letting that leave a noexcept function would end the process.
void LogFailure() noexcept {
    try {
        Engine::Log::Exception(std::current_exception());
    } catch (...) {
    }
}

} // namespace

Common::ObjectPool<EntityEventsNonGeneric::NonGenericEntityEvents::IndexEnumerator>&
EntityEventsNonGeneric::NonGenericEntityEvents::IndexEnumeratorPool() {
    static Common::ObjectPool<IndexEnumerator> pool;
    return pool;
}

void EntityEventsNonGeneric::NonGenericEntityEvents::AddListener(std::vector<EventListener>& list,
                                                                 const EventListener& listener) {
    // Appended, so one added while its list runs is run in that pass.
    list.push_back(listener);
}

bool EntityEventsNonGeneric::NonGenericEntityEvents::RemoveListener(std::vector<EventListener>& list,
                                                                    std::vector<IndexEnumerator*>& passes,
                                                                    const NonGenericEntityEventHandler& handler) {
    auto it = std::find_if(list.begin(), list.end(), [&](const EventListener& l) { return l.Handler == handler; });
    if (it == list.end()) return false;
    const int32_t position = static_cast<int32_t>(it - list.begin());
    list.erase(it);
    // Index is the running position and the loop adds one afterwards, so an erasure at or before
    // it must step it back. With A, B, C and B running (Index 1), removing B gives 0 and the loop
    // moves on to 1, now C; removing C (position 2) changes nothing. A first listener that removes
    // itself brings Index to -1 for a moment, so the type has to be signed.
    for (IndexEnumerator* pass : passes)
        if (pass->Index >= position) --pass->Index;
    return true;
}

void EntityEventsNonGeneric::NonGenericEntityEvents::InvokeListeners(const std::vector<EventListener>& list,
                                                                     std::vector<IndexEnumerator*>& passes,
                                                                     BoxedValue& entityEvent, Entity targetEntity,
                                                                     Entity sourceEntity) {
    std::unique_ptr<IndexEnumerator> pass = IndexEnumeratorPool().Get();
    passes.push_back(pass.get());
    // Ends the pass on each way out, exceptions included. The address must leave the vector before
    // the object returns to the pool, or a later removal could shift the Index of an unrelated
    // pass that has reused it.
    struct EndPass {
        std::vector<IndexEnumerator*>& passes;
        std::unique_ptr<IndexEnumerator>& pass;
        ~EndPass() {
            auto it = std::find(passes.begin(), passes.end(), pass.get());
            if (it != passes.end()) passes.erase(it);
            IndexEnumeratorPool().Dispose(std::move(pass));
        }
    } end{passes, pass};

    for (pass->Index = 0; pass->Index < static_cast<int32_t>(list.size()); ++pass->Index) {
        // A copy: the list may change while the listener runs.
        const EventListener listener = list[static_cast<std::size_t>(pass->Index)];
        try {
            // An empty filter accepts the event. A filter that throws is treated like a throwing
            // handler: it is logged and the pass goes on.
            if (listener.Filter && !listener.Filter(entityEvent, targetEntity, sourceEntity)) continue;
            listener.Handler(entityEvent, targetEntity, sourceEntity);
        } catch (...) {
            LogFailure();
            continue;
        }
        if (EntityEvents::IsCurrentEventBeingConsumed()) break;
    }
}

EntityEventsNonGeneric::NonGenericEntityEvents& EntityEventsNonGeneric::GetEntityEvents(Engine::TypeId eventType) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::GetEntityEvents");
    if (NonGenericEntityEvents* found = Find(eventType)) return *found;
    auto& slot = Registries().GetOrAdd(eventType, [] { return std::make_unique<NonGenericEntityEvents>(); });
    // Caches start at generation 0 with a null registry, which is right until the first registry
    // exists. Without this step a type looked up earlier would keep its cached null, and typed
    // dispatch would not see the new listeners.
    ++_generation;  // typed dispatch looks again
    return *slot;
}

bool EntityEventsNonGeneric::TryGetEntityEvents(Engine::TypeId eventType, NonGenericEntityEvents*& registry) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::TryGetEntityEvents");
    registry = Find(eventType);
    return registry != nullptr;
}

EntityEventsNonGeneric::NonGenericEntityEvents* EntityEventsNonGeneric::Find(Engine::TypeId eventType) noexcept {
    auto* slot = Registries().Find(eventType);
    return slot == nullptr ? nullptr : slot->get();
}

void EntityEventsNonGeneric::SubscribeToPre(Engine::TypeId eventType, const NonGenericEntityEventHandler& eventHandler,
                                            const NonGenericEntityEventFilter& filter) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::SubscribeToPre");
    // Checked before GetEntityEvents, so a refused call does not leave an empty registry behind.
    if (!eventHandler) throw Engine::ArgumentNullException("eventHandler");
    GetEntityEvents(eventType).AddPreListener(EventListener{eventHandler, filter});
}

void EntityEventsNonGeneric::SubscribeToPost(Engine::TypeId eventType, const NonGenericEntityEventHandler& eventHandler,
                                             const NonGenericEntityEventFilter& filter) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::SubscribeToPost");
    if (!eventHandler) throw Engine::ArgumentNullException("eventHandler");
    GetEntityEvents(eventType).AddPostListener(EventListener{eventHandler, filter});
}

void EntityEventsNonGeneric::UnsubscribeFromPre(Engine::TypeId eventType, const NonGenericEntityEventHandler& eventHandler) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::UnsubscribeFromPre");
    // Find rather than GetEntityEvents, since removing from a type without a registry must not
    // create one.
    if (NonGenericEntityEvents* events = Find(eventType)) events->RemovePreListener(eventHandler);
}

void EntityEventsNonGeneric::UnsubscribeFromPost(Engine::TypeId eventType, const NonGenericEntityEventHandler& eventHandler) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::UnsubscribeFromPost");
    if (NonGenericEntityEvents* events = Find(eventType)) events->RemovePostListener(eventHandler);
}

bool EntityEventsNonGeneric::TryInvoke(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::TryInvoke");
    bool wasConsumed = false;
    return EntityEvents::TryInvokeNonGeneric(entityEvent, targetEntity, sourceEntity, wasConsumed);
}

bool EntityEventsNonGeneric::TryInvoke(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity,
                                       bool& wasConsumed) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::TryInvoke");
    return EntityEvents::TryInvokeNonGeneric(entityEvent, targetEntity, sourceEntity, wasConsumed);
}

bool EntityEventsNonGeneric::TryInvoke(Engine::TypeId eventType, Entity targetEntity, Entity sourceEntity) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::TryInvoke");
    if (eventType.IsNull()) throw Engine::ArgumentNullException("eventType");
    BoxedValue entityEvent = EntityEvents::MakeDefaultNonGeneric(eventType);
    // An empty box has two causes to tell apart: a type that is no event type throws, while an
    // event type not entered for run-time dispatch returns false. EventListenerStore::Initialize
    // is what enters a type, so an event type can end here before its first typed listener is
    // added.
    if (!entityEvent.HasValue()) {
        if (!EntityEvents::IsKnownEventType(eventType)) throw Engine::InvalidCastException();
        return false;
    }
    return TryInvoke(entityEvent, targetEntity, sourceEntity);
}

bool EntityEventsNonGeneric::TryInvoke(Engine::TypeId eventType) {
    WW_ASSERT_MAIN_THREAD("EntityEventsNonGeneric::TryInvoke");
    return TryInvoke(eventType, Entity::Null, Entity::Null);
}

} // namespace Verrin::Entities::Events
