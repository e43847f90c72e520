/*
 * Joins a queue that any thread may fill to a drain that the main thread runs from the per-frame
 * event.
 */
#include "packages/common/timing/MainThreadDispatcher.h"

#include "engine/core/ConcurrentQueue.h"
#include "packages/common/timing/CoroutineStarter.h"

namespace Verrin::Common {

namespace {

// Built on first use, which the language makes thread-safe, so work can be queued before
// OnInitialize and waits there until the drain is subscribed.
Engine::ConcurrentQueue<Engine::Action>& QueuedMethods() {
    static Engine::ConcurrentQueue<Engine::Action> queue;
    return queue;
}

} // namespace

void MainThreadDispatcher::Enqueue(Engine::Action action) {
    if (action.IsNull()) return;
    QueuedMethods().Enqueue(std::move(action));
}

void MainThreadDispatcher::InvokeQueuedMethods() {
    auto& queue = QueuedMethods();
    if (queue.Count() == 0) return;
    while (queue.Count() > 0) {
        Engine::Action action;
        if (!queue.TryDequeue(action)) continue; // another consumer took it first
        action();
    }
}

void MainThreadDispatcher::OnInitialize() {
    CoroutineStarter::OnUpdate().Add(Engine::Action::From(&MainThreadDispatcher::InvokeQueuedMethods));
}

} // namespace Verrin::Common
