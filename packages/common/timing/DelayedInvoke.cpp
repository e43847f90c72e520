#include "packages/common/timing/DelayedInvoke.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::Common {

struct DelayedInvokeService {
    // The tables' nodes come from a pool that keeps freed ones, so scheduling a timer allocates nothing
    // once the service has seen as many timers at a time before. One resource for all of them: sets
    // are swapped with each other.
    std::pmr::unsynchronized_pool_resource nodes;
    // Every timer that has neither fired nor been cancelled, with its live elapsed time.
    std::pmr::unordered_map<int64_t, DelayedInvoke> activeInvokes{&nodes};
    // The ids the update walks; ids whose entry is gone may linger until an update fires something.
    std::pmr::unordered_set<int64_t> activeInvokeIDs{&nodes};
    std::pmr::unordered_set<int64_t> IDsToAdd{&nodes};
    std::pmr::unordered_set<int64_t> IDsToFinish{&nodes};
    std::pmr::unordered_set<int64_t> IDsToRemove{&nodes};
    // The finish requests being carried out; requests made meanwhile go to IDsToFinish.
    std::pmr::unordered_set<int64_t> finishing{&nodes};
    int64_t invokeIDCount = std::numeric_limits<int64_t>::min();
    bool isUpdating = false;

    DelayedInvokeService() { CoroutineStarter::OnUpdate().Add(Engine::Action::From(&DelayedInvoke::OnUpdate)); }

    // Services rank: timers held by scene content are cancelled while it is released.
    static DelayedInvokeService& Get() {
        return Engine::EngineState::Get<DelayedInvokeService>(Engine::TeardownRank::Services);
    }

    bool IsIDNotInDict(int64_t id) const { return activeInvokes.find(id) == activeInvokes.end(); }

    static void Call(const Engine::Action& action) {
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }

    // Takes the timer out of the table and runs it; false when it had already fired or been cancelled.
    bool FireNow(int64_t id) {
        auto node = activeInvokes.extract(id);
        if (node.empty()) return false;
        activeInvokeIDs.erase(id);
        Call(node.mapped()._action);
        return true;
    }
};

DelayedInvoke DelayedInvoke::Schedule(Engine::Action action, float duration, bool realtime, bool respectsPause) {
    DelayedInvokeService& s = DelayedInvokeService::Get();
    DelayedInvoke handle(GetNewID(), std::move(action), duration, realtime, respectsPause);
    s.activeInvokes.insert_or_assign(handle._myID, handle);
    if (s.isUpdating)
        s.IDsToAdd.insert(handle._myID);
    else
        s.activeInvokeIDs.insert(handle._myID);
    return handle;
}

DelayedInvoke DelayedInvoke::DelayScaled(Engine::Action action, float duration) {
    WW_ASSERT_MAIN_THREAD("DelayedInvoke::DelayScaled");
    return Schedule(std::move(action), duration, false, true);
}

DelayedInvoke DelayedInvoke::DelayUnscaled(Engine::Action action, float duration) {
    WW_ASSERT_MAIN_THREAD("DelayedInvoke::DelayUnscaled");
    return Schedule(std::move(action), duration, true, true);
}

DelayedInvoke DelayedInvoke::DelayedUnscaledIgnorePause(Engine::Action action, float duration) {
    WW_ASSERT_MAIN_THREAD("DelayedInvoke::DelayedUnscaledIgnorePause");
    return Schedule(std::move(action), duration, true, false);
}

DelayedInvoke DelayedInvoke::Restart(float duration) const {
    WW_ASSERT_MAIN_THREAD("DelayedInvoke::Restart");
    return _realtime ? DelayUnscaled(_action, duration) : DelayScaled(_action, duration);
}

int64_t DelayedInvoke::GetNewID() {
    WW_ASSERT_MAIN_THREAD("DelayedInvoke::GetNewID");
    DelayedInvokeService& s = DelayedInvokeService::Get();
    if (s.invokeIDCount == std::numeric_limits<int64_t>::max()) s.invokeIDCount = std::numeric_limits<int64_t>::min();
    return s.invokeIDCount++;
}

void DelayedInvoke::Cancel() const {
    if (!_valid) return;
    DelayedInvokeService& s = DelayedInvokeService::Get();
    if (s.isUpdating) {
        // Drop the entry at once so that the walk skips the timer even when it is due later in this
        // update; a finish asked for earlier in the update still runs first.
        const bool finishPending = s.IDsToFinish.count(_myID) != 0 || s.finishing.count(_myID) != 0;
        if (!finishPending) s.activeInvokes.erase(_myID);
        s.IDsToRemove.insert(_myID);
        return;
    }
    s.activeInvokes.erase(_myID);
    s.activeInvokeIDs.erase(_myID);
    s.IDsToAdd.erase(_myID);
}

void DelayedInvoke::Finish() const {
    WW_ASSERT_MAIN_THREAD("DelayedInvoke::Finish");
    if (!_valid) return;
    DelayedInvokeService& s = DelayedInvokeService::Get();
    if (s.isUpdating) {
        s.IDsToFinish.insert(_myID);
        return;
    }
    s.FireNow(_myID);
}

float DelayedInvoke::StepDelta() const noexcept {
    if (_respectsPause) return _realtime ? VerrinTime::unscaledDeltaTime().Value : VerrinTime::deltaTime().Value;
    return _realtime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
}

void DelayedInvoke::OnUpdate() {
    WW_ASSERT_MAIN_THREAD("DelayedInvoke::OnUpdate");
    DelayedInvokeService& s = DelayedInvokeService::Get();
    if (s.isUpdating) return; // a callback that runs the update again would walk the set it is in
    // Reset however the update ends, or no timer would ever run again.
    struct UpdatingScope {
        DelayedInvokeService& s;
        ~UpdatingScope() {
            s.finishing.clear();
            s.isUpdating = false;
        }
    } scope{s};
    s.isUpdating = true;

    if (!s.IDsToAdd.empty()) {
        s.activeInvokeIDs.insert(s.IDsToAdd.begin(), s.IDsToAdd.end());
        s.IDsToAdd.clear();
    }

    bool fired = false;
    for (int64_t id : s.activeInvokeIDs) {
        auto it = s.activeInvokes.find(id);
        if (it == s.activeInvokes.end()) continue;
        DelayedInvoke& entry = it->second;
        entry._timeElapsed += std::min(entry.StepDelta(), MaxDelta);
        if (entry._timeElapsed > entry._duration) {
            const Engine::Action action = std::move(entry._action);
            s.activeInvokes.erase(it);
            fired = true;
            DelayedInvokeService::Call(action);
        }
    }

    if (fired) std::erase_if(s.activeInvokeIDs, [&s](int64_t id) { return s.IsIDNotInDict(id); });

    // Finishes asked for by these callbacks run here too.
    while (!s.IDsToFinish.empty()) {
        s.finishing.swap(s.IDsToFinish);
        for (int64_t id : s.finishing) s.FireNow(id);
        s.finishing.clear();
    }

    if (!s.IDsToRemove.empty()) {
        for (int64_t id : s.IDsToRemove) {
            s.activeInvokes.erase(id);
            s.activeInvokeIDs.erase(id);
            s.IDsToAdd.erase(id);
        }
        s.IDsToRemove.clear();
    }
}

} // namespace Verrin::Common
