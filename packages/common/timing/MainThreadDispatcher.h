#pragma once
// The main-thread dispatcher: any thread queues a callback; the main thread runs the queue once per
// frame, from CoroutineStarter::OnUpdate, until it is empty (work queued during the drain runs in the
// same drain). Callbacks run in the order they were queued. The drain does not catch: an exception ends
// that frame's drain and the callbacks still queued run in the next one.
//
// Instances carry no state: Enqueue on an instance (through IMainThreadDispatcher) and the static
// MainThreadDispatcher::Enqueue put work on the same queue.
#include "engine/base/Delegate.h"
#include "packages/common/timing/IMainThreadDispatcher.h"

namespace Verrin::Common {

class MainThreadDispatcher final : public IMainThreadDispatcher {
public:
    // A null action is ignored. Any thread.
    static void Enqueue(Engine::Action action);
    // The drain; main thread.
    static void InvokeQueuedMethods();
    // The load-time hook: subscribes the drain to CoroutineStarter::OnUpdate.
    static void OnInitialize();

protected:
    void DoEnqueue(Engine::Action action) override { Enqueue(std::move(action)); }
};

} // namespace Verrin::Common
