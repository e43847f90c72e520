#pragma once
// Routines: C++20 coroutines run by the frame loop on a host scene component.
//
//     Routine Blink(Lamp& lamp) {
//         for (;;) {
//             lamp.Toggle();
//             co_yield WaitForSeconds{0.5f};   // scaled time: stands still at time scale 0
//         }
//     }
//     RoutineHandle h = component.StartRoutine(Blink(lamp));
//
// Yielded values: nullptr (next frame), WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile,
// WaitForFixedUpdate (end of the next physics step), WaitForEndOfFrame, another Routine or a
// RoutineHandle (resumes once that routine is no longer running; an unstarted one is started on the same
// host at once), and custom waits (CustomYieldInstruction* or std::shared_ptr<CustomYieldInstruction>).
// Custom waits, WaitUntil, WaitWhile and WaitForSecondsRealtime are asked at once when yielded (a wait
// that is already over lets the routine go on in the same step) and then once per frame.
//
// A Routine is a cheap copyable reference to the coroutine; copies compare equal. A routine runs once:
// starting it again is an error.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

#include "engine/scene/CustomYieldInstruction.h"

namespace Engine {

class SceneComponent;
class RoutineHandle;

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};

namespace Detail {
struct RoutineState;
struct RoutineScheduler;
struct NextFrameYield {};
using RoutineYield =
    std::variant<std::monostate, NextFrameYield, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile,
                 WaitForFixedUpdate, WaitForEndOfFrame, std::shared_ptr<RoutineState>, CustomYieldInstruction*,
                 std::shared_ptr<CustomYieldInstruction>>;
} // namespace Detail

class Routine {
public:
    struct promise_type;

    Routine() noexcept = default;

    bool IsNull() const noexcept { return _state == nullptr; }
    explicit operator bool() const noexcept { return _state != nullptr; }
    // Started and not yet ended or stopped.
    bool IsRunning() const noexcept;
    // Ended, failed or stopped.
    bool IsDone() const noexcept;

    friend bool operator==(const Routine& a, const Routine& b) noexcept { return a._state == b._state; }

private:
    friend class SceneComponent;
    friend class RoutineHandle;
    friend struct Detail::RoutineScheduler;
    explicit Routine(std::shared_ptr<Detail::RoutineState> state) noexcept : _state(std::move(state)) {}
    std::shared_ptr<Detail::RoutineState> _state;
};

// The handle StartRoutine returns: null when the routine could not be started.
class RoutineHandle {
public:
    RoutineHandle() noexcept = default;
    RoutineHandle(std::nullptr_t) noexcept {}

    bool IsNull() const noexcept { return _state == nullptr; }
    explicit operator bool() const noexcept { return _state != nullptr; }
    bool IsRunning() const noexcept;
    Routine routine() const noexcept { return Routine(_state); }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept { return a._state == b._state; }
    friend bool operator==(const RoutineHandle& a, std::nullptr_t) noexcept { return a._state == nullptr; }

private:
    friend class SceneComponent;
    friend struct Detail::RoutineScheduler;
    friend struct Routine::promise_type;
    explicit RoutineHandle(std::shared_ptr<Detail::RoutineState> state) noexcept : _state(std::move(state)) {}
    std::shared_ptr<Detail::RoutineState> _state;
};

struct Routine::promise_type {
    Detail::RoutineYield yielded;
    std::exception_ptr exception;
    std::weak_ptr<Detail::RoutineState> self;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept { return Set(Detail::NextFrameYield{}); }
    std::suspend_always yield_value(WaitForSeconds w) noexcept { return Set(w); }
    std::suspend_always yield_value(WaitForSecondsRealtime w) noexcept { return Set(w); }
    std::suspend_always yield_value(WaitUntil w) { return Set(std::move(w)); }
    std::suspend_always yield_value(WaitWhile w) { return Set(std::move(w)); }
    std::suspend_always yield_value(WaitForFixedUpdate w) noexcept { return Set(w); }
    std::suspend_always yield_value(WaitForEndOfFrame w) noexcept { return Set(w); }
    std::suspend_always yield_value(const Routine& r) noexcept { return Set(r._state); }
    std::suspend_always yield_value(const RoutineHandle& h) noexcept { return Set(h._state); }
    std::suspend_always yield_value(CustomYieldInstruction* w) noexcept { return Set(w); }
    std::suspend_always yield_value(std::shared_ptr<CustomYieldInstruction> w) noexcept { return Set(std::move(w)); }

private:
    template <class V>
    std::suspend_always Set(V&& value) {
        yielded = std::forward<V>(value);
        return {};
    }
};

} // namespace Engine
