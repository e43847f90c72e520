#pragma once
// Waits for tasks, resumed from the frame loop on the main thread, and work on worker threads whose
// results come back through the main-thread queue.
//
//     co_await Tasks::NextFrame(token);
//     co_await Tasks::Delay(30.0f, DelayType::Scaled, token);        // stands still at time scale 0
//     std::vector<uint8_t> bytes = co_await Tasks::ReadAllBytes(path);
//
// The scheduler runs once per frame right after the frame's routines (FrameLoopSteps::UpdateRoutines);
// it hooks itself into the frame loop on first use, again after the loop was reset. A wait whose token
// is cancelled ends with OperationCanceledException at the scheduler's next run (at once when the
// token is cancelled already when the wait begins).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Engine {

enum class DelayType {
    Scaled,   // game time: Time::time, stands still at time scale 0
    Unscaled, // Time::unscaledTime: runs while the time scale is 0
    Realtime, // the clock's real time: runs also while no frames are stepped
};

namespace Detail {
struct TaskWait {
    enum class Kind { NextFrame, Delay };
    std::coroutine_handle<> frame;
    Kind kind = Kind::NextFrame;
    DelayType delayType = DelayType::Scaled;
    double due = 0.0;
    int32_t frameCount = 0;
    bool canceled = false;
};

struct WaitAwaiter {
    TaskWait::Kind kind;
    DelayType delayType;
    double seconds;
    CancellationToken token;
    std::shared_ptr<TaskWait> wait;
    CancellationRegistration registration;

    bool await_ready() const noexcept {
        return token.IsCancellationRequested() || (kind == TaskWait::Kind::Delay && !(seconds > 0.0));
    }
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume();
};
} // namespace Detail

class Tasks {
public:
    // The next frame's run of the scheduler (not the current frame's, even when asked before it).
    static Detail::WaitAwaiter NextFrame(CancellationToken token = {});
    // At the first run of the scheduler at which `seconds` of that time have passed; a zero or
    // negative delay does not wait. ArgumentOutOfRangeException for a non-finite delay.
    static Detail::WaitAwaiter Delay(float seconds, DelayType type = DelayType::Scaled, CancellationToken token = {});

    // Runs `action` on the main thread at the scheduler's next run. From another thread once the scheduler
    // is running (any use on the main thread starts it) and until the program's end; only the main thread
    // hooks the scheduler into the frame loop.
    static void PostToMainThread(Action action);

    // Runs `work` on a worker thread; the task ends on the main thread with its result or exception.
    // Cancelling the token ends the task as cancelled at once; the work itself still runs to its end, and
    // the program's end waits for it. Main thread.
    template <class F, class R = std::invoke_result_t<F&>>
    static Task<R> RunOnWorker(F work, CancellationToken token = {});

    // File work on a worker. IOException when the file cannot be read or written.
    static Task<std::vector<uint8_t>> ReadAllBytes(std::string path, CancellationToken token = {});
    static Task<std::string> ReadAllText(std::string path, CancellationToken token = {});
    static Task<> WriteAllBytes(std::string path, std::vector<uint8_t> bytes, CancellationToken token = {});

    // Waits and posted actions not yet run.
    static std::size_t PendingCount() noexcept;
    // Destroys every waiting frame (their tasks are cancelled) and drops posted actions. For tests.
    static void Reset();

private:
    friend struct Detail::WaitAwaiter;
    static void EnsureHooked();
    static void Post(std::function<void()> action);
    static void Track(JobHandle job);
};

template <class F, class R>
Task<R> Tasks::RunOnWorker(F work, CancellationToken token) {
    EnsureHooked();
    CompletionSource<R> source;
    Task<R> task = source.task();
    auto registration = std::make_shared<CancellationRegistration>(token.Register([source]() mutable { source.TrySetCanceled(); }));
    Track(JobSystem::Schedule([source, work = std::move(work), registration]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                work();
                Post([source, registration]() mutable {
                    registration->Dispose();
                    source.TrySetResult();
                });
            } else {
                R result = work();
                Post([source, registration, result = std::move(result)]() mutable {
                    registration->Dispose();
                    source.TrySetResult(std::move(result));
                });
            }
        } catch (...) {
            Post([source, registration, error = std::current_exception()]() mutable {
                registration->Dispose();
                source.TrySetException(error);
            });
        }
    }));
    return task;
}

} // namespace Engine
