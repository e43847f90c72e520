#pragma once
// The timer service: calls a callback once after a number of seconds, in scaled or real time, stopping or
// not while the game is paused. A DelayedInvoke is a small value-type handle (copies name the same timer)
// through which the caller cancels the call, runs it at once, or schedules it again.
//
// All timers advance once per frame in OnUpdate, which hangs on CoroutineStarter::OnUpdate from the
// service's first use. Each update advances a timer by its kind's delta, capped at MaxDelta, and fires it
// once the time counted exceeds its duration. A callback that throws is logged and the others go on.
// The service lives in the engine's state: releasing it drops every pending timer, and the next use
// makes a fresh service (ids from the start again) that hangs on the new update list.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/base/Delegate.h"

namespace Verrin::Common {

class DelayedInvoke {
public:
    // The largest step one update advances a timer.
    static constexpr float MaxDelta = 1.0f / 30.0f;

    // The empty handle: every operation on it does nothing.
    DelayedInvoke() noexcept = default;
    // A handle that is not registered with the service.
    DelayedInvoke(int64_t id, Engine::Action action, float duration, bool realtime, bool respectsPause)
        : _valid(true), _myID(id), _action(std::move(action)), _duration(duration), _realtime(realtime),
          _respectsPause(respectsPause) {}

    // Scaled game time, standing still while paused.
    static DelayedInvoke DelayScaled(Engine::Action action, float duration);
    // Real time, standing still while paused.
    static DelayedInvoke DelayUnscaled(Engine::Action action, float duration);
    // Real time that runs on while paused.
    static DelayedInvoke DelayedUnscaledIgnorePause(Engine::Action action, float duration);
    static DelayedInvoke DelayTillNextFrame(Engine::Action action) { return DelayUnscaled(std::move(action), 0.0f); }
    static DelayedInvoke DelayTillNextFrameIgnorePause(Engine::Action action) {
        return DelayedUnscaledIgnorePause(std::move(action), 0.0f);
    }

    // The timer will not fire. Called from a callback during the update, it still keeps a timer from
    // firing later in the same update.
    void Cancel() const;
    // Runs the callback now instead of later, if the timer has neither fired nor been cancelled. During
    // the update the call runs at the end of that update's walk.
    void Finish() const;
    // Schedules a new timer with the same callback (real time if this one is, else scaled; both respect
    // the pause). This timer is left as it is.
    DelayedInvoke Restart() const { return Restart(_duration); }
    DelayedInvoke Restart(float duration) const;

    // Ids run upward from the smallest 64-bit value; the largest is never handed out.
    static int64_t GetNewID();
    // The once-per-frame update.
    static void OnUpdate();

    friend bool operator==(const DelayedInvoke& a, const DelayedInvoke& b) noexcept {
        return a._valid == b._valid && a._myID == b._myID && a._action == b._action && a._duration == b._duration &&
               a._realtime == b._realtime && a._respectsPause == b._respectsPause && a._timeElapsed == b._timeElapsed;
    }

private:
    friend struct std::hash<DelayedInvoke>;
    friend struct DelayedInvokeService;

    static DelayedInvoke Schedule(Engine::Action action, float duration, bool realtime, bool respectsPause);
    float StepDelta() const noexcept;

    bool _valid = false;
    int64_t _myID = 0;
    Engine::Action _action;
    float _duration = 0.0f;
    bool _realtime = false;
    bool _respectsPause = false;
    float _timeElapsed = 0.0f;
};

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::DelayedInvoke> {
    std::size_t operator()(const Verrin::Common::DelayedInvoke& d) const noexcept { return std::hash<int64_t>()(d._myID); }
};
