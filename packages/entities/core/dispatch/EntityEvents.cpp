/*
 * Keeps the bookkeeping behind event dispatch that does not depend on the event type: which
 * nesting depths were consumed, what work waits for the outermost dispatch to end, and how to
 * reach a typed dispatch from a run-time type. The consumption marks and the work queue live in
 * the shared DispatchState and are keyed by depth, so each dispatch must end with its own depth
 * before that number is used again. The run-time lookups read process-wide tables that
 * registration must fill first.
 */
#include "packages/entities/core/dispatch/EntityEvents.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "packages/common/collections/CollectionPools.h"

namespace Verrin::Entities::Events {

namespace {

struct NonGenericEntry {
    // Both pointers are called without a null check once an entry is found, so a registration has
    // to supply both.
    EntityEvents::NonGenericInvoke invoke = nullptr;
    BoxedValue (*makeDefault)() = nullptr;
};

// Function-local so that registration from static initialisers elsewhere is safe.
Engine::TypeTable<NonGenericEntry>& NonGenericInvokes() {
    static Engine::TypeTable<NonGenericEntry> table(128);
    return table;
}

// Wider than the invoke table: a type enters here as soon as its listener store is used, even if
// it cannot be dispatched by run-time type.
std::unordered_set<Engine::TypeId>& KnownEventTypes() {
    static std::unordered_set<Engine::TypeId> types;
    return types;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) noexcept {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Erasing the first match is enough for the depth lists, because a depth is added only when it is
// not already there.
bool RemoveValue(std::vector<int32_t>& list, int32_t value) noexcept {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

} // namespace

// Finds only work still waiting; once RunFinishedInvoking has taken the queue over, an item can no
// longer be withdrawn.
bool EntityEvents::FinishedInvokingQueue::Remove(const Engine::Action& work) {
    WW_ASSERT_MAIN_THREAD("FinishedInvokingQueue::Remove");
    auto it = std::find(_work.begin(), _work.end(), work);
    if (it == _work.end()) return false;
    _work.erase(it);
    return true;
}

void EntityEvents::ConsumeEvent() noexcept {
    DispatchState& d = Dispatching();
    const int32_t depth = d.eventInvokeRecursionDepth;
    // Marks one depth only: consuming at depth 2 adds 2, and the outer event at depth 1 carries
    // on. A repeated call adds nothing.
    if (depth <= 0 || Contains(d.invokeRecursionsConsumed, depth)) return;
    try {
        d.invokeRecursionsConsumed.push_back(depth);
    } catch (...) {
        // Out of memory while marking; the event simply stays unconsumed.
    }
}

bool EntityEvents::IsCurrentEventBeingConsumed() noexcept {
    const DispatchState& d = Dispatching();
    return d.eventInvokeRecursionDepth >= 1 && Contains(d.invokeRecursionsConsumed, d.eventInvokeRecursionDepth);
}

bool EntityEvents::WasCurrentEventConsumedDuring() noexcept {
    const DispatchState& d = Dispatching();
    return d.eventInvokeRecursionDepth > 0 && Contains(d.invokeRecursionsDuringConsumed, d.eventInvokeRecursionDepth);
}

// Moves the mark from one list to the other, so the dispatch no longer counts as stopped. With
// depth 1 marked, {1} and {} become {} and {1}, and EndInvokeConsumed then records
// lastEventWasConsumed as false.
void EntityEvents::MarkConsumedDuring(int32_t depth) {
    DispatchState& d = Dispatching();
    RemoveValue(d.invokeRecursionsConsumed, depth);
    if (!Contains(d.invokeRecursionsDuringConsumed, depth)) d.invokeRecursionsDuringConsumed.push_back(depth);
}

// Call it only from inside a catch block, as std::current_exception is null elsewhere.
void EntityEvents::LogListenerFailure() noexcept {
    try {
        Engine::Log::Exception(std::current_exception());
    } catch (...) {
        // The log itself failed; nothing more can be done here.
    }
}

void EntityEvents::RunWorkQueuedBeforeRootInvoke() {
    Engine::Log::Error("EntityEvents has queued events at the start of a root invoke. This should never happen!");
    RunFinishedInvoking();
}

void EntityEvents::EndInvokeConsumed(int32_t depth) {
    DispatchState& d = Dispatching();
    const bool consumed = RemoveValue(d.invokeRecursionsConsumed, depth);
    // Depth numbers are reused, so a mark left here would make the next dispatch at this depth
    // look consumed.
    RemoveValue(d.invokeRecursionsDuringConsumed, depth);
    d.lastEventWasConsumed = consumed;
    if (--d.eventInvokeRecursionDepth <= 0) {
        d.eventInvokeRecursionDepth = 0;
        d.invokeRecursionsConsumed.clear();
        if (!d.onFinishedInvoking.Empty()) {
            RunFinishedInvoking();
            // The queued events were dispatches of their own; the caller asks about this one.
            Dispatching().lastEventWasConsumed = consumed;
        }
    }
}

void EntityEvents::RunFinishedInvoking() {
    // Emptied before it runs: work queued while it runs goes into a fresh queue, which the end of the
    // dispatch that queued it runs (depth first).
    std::vector<Engine::Action>* work = Common::ListPool<Engine::Action>::Get();
    // Depth is 0 by now, so an event raised by an item starts a new root dispatch; BeginInvoke
    // would run these items again if they were still queued.
    work->swap(Dispatching().onFinishedInvoking._work);
    for (const Engine::Action& item : *work) {
        // A failing piece of work must not cost the events queued after it.
        try {
            item();
        } catch (...) {
            LogListenerFailure();
        }
    }
    Common::ListPool<Engine::Action>::Release(work);
}

void EntityEvents::RegisterNonGenericInvoke(Engine::TypeId type, NonGenericInvoke invoke, BoxedValue (*makeDefault)()) {
    RegisterEventType(type);
    NonGenericInvokes().Set(type, NonGenericEntry{invoke, makeDefault});
}

// The constant result lets a static member's initialiser make the call. Registering a type twice
// changes nothing.
bool EntityEvents::RegisterEventType(Engine::TypeId type) {
    KnownEventTypes().insert(type);
    return true;
}

bool EntityEvents::IsKnownEventType(Engine::TypeId type) {
    WW_ASSERT_MAIN_THREAD("EntityEvents::IsKnownEventType");
    return KnownEventTypes().count(type) != 0;
}

bool EntityEvents::TryInvokeNonGeneric(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity,
                                       bool& wasConsumed) {
    WW_ASSERT_MAIN_THREAD("EntityEvents::TryInvokeNonGeneric");
    // Set before the early returns, so the caller never reads a stale value. The return value says
    // whether a dispatch took place, not whether the event was consumed.
    wasConsumed = false;
    if (!entityEvent.HasValue()) return false;
    const NonGenericEntry* entry = NonGenericInvokes().Find(entityEvent.Type());
    if (entry == nullptr) return false;
    wasConsumed = entry->invoke(entityEvent, targetEntity, sourceEntity);
    return true;
}

BoxedValue EntityEvents::MakeDefaultNonGeneric(Engine::TypeId eventType) {
    WW_ASSERT_MAIN_THREAD("EntityEvents::MakeDefaultNonGeneric");
    const NonGenericEntry* entry = NonGenericInvokes().Find(eventType);
    return entry == nullptr ? BoxedValue() : entry->makeDefault();
}

} // namespace Verrin::Entities::Events
