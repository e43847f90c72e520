/*
 * Keeps one routine host and a start-up queue in engine-held state, through which the static calls
 * reach whichever host component is current. Until Initialize has run, Start parks routines in the
 * queue; Initialize makes the host and drains it, and later calls go straight to the component.
 * The update list is a state object of its own, so code can subscribe before there is a host, and
 * the current host's Update raises it.
 */
#include "packages/common/timing/CoroutineStarter.h"

#include <deque>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::Common {

namespace {

struct HostState {
    std::deque<Engine::Routine> waitingCoroutines;
    // Set by Initialize and not cleared when the host is destroyed. With `instance` it tells two
    // cases apart in Start: false means no host was made yet, so queue; true with a null instance
    // means the host was lost, so make another.
    bool initialized = false;
    Engine::Handle<CoroutineStarter> instance;
};

HostState& H() { return Engine::EngineState::Get<HostState>(Engine::TeardownRank::LiveObjects); }

struct CoroutineStarterUpdateList {
    Engine::ActionList list;
};

// The parameters are taken by value because they live in the coroutine's frame: Invoke has long
// returned when the wait ends and `method` is called.
Engine::Routine DelayedCall(Engine::Action method, float delay, bool realtime) {
    if (realtime)
        co_yield VerrinTime::WaitForSecondsRealtime(delay);
    else
        co_yield Engine::WaitForSeconds{delay};
    method();
}

} // namespace

Engine::ActionList& CoroutineStarter::OnUpdate() {
    return Engine::EngineState::Get<CoroutineStarterUpdateList>(Engine::TeardownRank::LiveObjects).list;
}

void CoroutineStarter::Initialize() {
    WW_ASSERT_MAIN_THREAD("CoroutineStarter::Initialize");
    HostState& h = H();
    Engine::SceneObject* host = Engine::SceneObject::Create("CoroutineStarter");
    h.instance = host->AddComponent<CoroutineStarter>();
    host->SurviveSceneLoads();
    // Set before the drain, so that a Start call made while a queued routine is being started goes
    // to the host and not back into the queue.
    h.initialized = true;
    while (!h.waitingCoroutines.empty()) {
        // Taken out of the queue before it is started; left at the front, a routine that throws
        // would be tried again without end.
        Engine::Routine routine = std::move(h.waitingCoroutines.front());
        h.waitingCoroutines.pop_front();
        // One routine that cannot start must not keep the others in the queue for good.
        try {
            h.instance->StartRoutine(std::move(routine));
        } catch (...) {
            Engine::Log::Exception(std::current_exception(), h.instance.Get());
        }
    }
}

bool CoroutineStarter::IsInitialized() noexcept { return H().initialized; }

CoroutineStarter* CoroutineStarter::Instance() noexcept { return H().instance.Get(); }

Engine::RoutineHandle CoroutineStarter::Start(Engine::Routine routine) {
    WW_ASSERT_MAIN_THREAD("CoroutineStarter::Start");
    if (routine.IsNull()) throw Engine::ArgumentNullException("routine");
    HostState& h = H();
    if (!h.initialized) {
        h.waitingCoroutines.push_back(std::move(routine));
        return {};
    }
    if (h.instance.IsNull()) Initialize();
    return h.instance->StartRoutine(std::move(routine));
}

void CoroutineStarter::Stop(const Engine::Routine& routine) {
    WW_ASSERT_MAIN_THREAD("CoroutineStarter::Stop");
    if (CoroutineStarter* host = H().instance.Get()) host->StopRoutine(routine);
}

void CoroutineStarter::Stop(const Engine::RoutineHandle& handle) {
    WW_ASSERT_MAIN_THREAD("CoroutineStarter::Stop");
    if (CoroutineStarter* host = H().instance.Get()) host->StopRoutine(handle);
}

void CoroutineStarter::Invoke(Engine::Action method, float delay, bool realtime) {
    WW_ASSERT_MAIN_THREAD("CoroutineStarter::Invoke");
    HostState& h = H();
    if (!h.initialized) return;
    h.instance->StartRoutine(DelayedCall(std::move(method), delay, realtime));
}

void CoroutineStarter::Update() {
    // A second host (the old one still waiting for its end-of-frame release) must not raise it again.
    if (this != H().instance.Get()) return;
    OnUpdate().Invoke();
}

} // namespace Verrin::Common
