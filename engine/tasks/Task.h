#pragma once
// Task<T>: an asynchronous sequence as a C++20 coroutine, run on the main thread.
//
//     Task<int> CountDown(CancellationToken token) {
//         co_await Tasks::Delay(1.0f, DelayType::Scaled, token);   // resumed from the frame loop
//         co_return 3;
//     }
//     Task<> Ask() { int n = co_await CountDown(token); ... }
//
// A task starts at once, inside the call, and runs up to its first wait. It ends Succeeded (with its
// value), Canceled (an OperationCanceledException left it) or Faulted (any other exception left it);
// awaiting it gives the value or rethrows. A task nobody awaits is fire-and-forget: Forget() says so,
// and a failure of such a task is logged (a failure nobody ever looked at is logged too, when the
// last reference to the task goes). Cancellation is quiet.
//
// A frame that can never resume (its wait was dropped, the scheduler was reset) is destroyed, which
// cancels its task; the tasks waiting for that one are destroyed in turn.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/tasks/OperationCanceledException.h"

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;
template <class T = void>
class CompletionSource;

namespace Detail {

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    bool observed = false;
    bool forgotten = false;
    std::vector<std::coroutine_handle<>> waiters;

    // Each ends a pending task and resumes its waiters in order; false when it had ended already.
    bool Finish(TaskStatus outcome, std::exception_ptr exception = nullptr);
    // The task can never end normally: cancelled, and the frames waiting for it are destroyed.
    void Abandon();
    // For await_resume: rethrows a fault or a cancellation.
    void ThrowIfUnsuccessful();
    void LogFault() const;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    std::optional<T> value;
};
template <>
class TaskState<void> final : public TaskStateBase {};

// Captures how a coroutine body ended.
inline void CaptureException(TaskStateBase& state, bool& canceled) {
    try {
        throw;
    } catch (const OperationCanceledException&) {
        canceled = true;
        state.error = std::current_exception();
    } catch (...) {
        state.error = std::current_exception();
    }
}

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    bool ended = false;
    bool canceled = false;

    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        // Destroyed while suspended: the task will never end by itself.
        if (!ended) state->Abandon();
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            P& promise = h.promise();
            std::shared_ptr<TaskState<T>> st = promise.state;
            promise.ended = true;
            const TaskStatus outcome = !st->error ? TaskStatus::Succeeded
                                       : promise.canceled ? TaskStatus::Canceled
                                                          : TaskStatus::Faulted;
            // The frame (and its locals' clean-up) is gone before anyone waiting hears of the end.
            h.destroy();
            st->Finish(outcome, st->error);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { CaptureException(*state, canceled); }
};

} // namespace Detail

template <class T>
class Task {
public:
    struct promise_type : Detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& value) {
            this->state->value.emplace(std::forward<U>(value));
        }
    };

    Task() = default;

    TaskStatus status() const noexcept { return _state ? _state->status : TaskStatus::Canceled; }
    bool IsValid() const noexcept { return _state != nullptr; }
    bool IsCompleted() const noexcept { return status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const noexcept { return status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return status() == TaskStatus::Canceled; }

    // The value of a succeeded task; rethrows a fault or the cancellation; InvalidOperationException
    // while pending.
    const T& Result() const {
        RequireEnded();
        _state->ThrowIfUnsuccessful();
        return *_state->value;
    }
    // The failure of a faulted or cancelled task (null otherwise); counts as looked at.
    std::exception_ptr Exception() const {
        if (!_state) return nullptr;
        _state->observed = true;
        return _state->error;
    }
    // Nobody will await the task: a failure is logged when it happens (at once if it has).
    void Forget() const {
        if (!_state || _state->forgotten) return;
        _state->forgotten = true;
        if (_state->status == TaskStatus::Faulted && !_state->observed) {
            _state->observed = true;
            _state->LogFault();
        }
    }

    struct Awaiter {
        std::shared_ptr<Detail::TaskState<T>> state;
        bool await_ready() const noexcept { return state->status != TaskStatus::Pending; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        T await_resume() {
            state->ThrowIfUnsuccessful();
            return *state->value;
        }
    };
    Awaiter operator co_await() const {
        if (!_state) throw InvalidOperationException("The task is not set.");
        return Awaiter{_state};
    }

    static Task FromResult(T value) {
        Task task(std::make_shared<Detail::TaskState<T>>());
        task._state->value.emplace(std::move(value));
        task._state->status = TaskStatus::Succeeded;
        return task;
    }

private:
    friend class CompletionSource<T>;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : _state(std::move(state)) {}
    void RequireEnded() const {
        if (!_state || _state->status == TaskStatus::Pending) throw InvalidOperationException("The task has not ended yet.");
    }
    std::shared_ptr<Detail::TaskState<T>> _state;
};

template <>
class Task<void> {
public:
    struct promise_type : Detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() noexcept {}
    };

    Task() = default;

    TaskStatus status() const noexcept { return _state ? _state->status : TaskStatus::Canceled; }
    bool IsValid() const noexcept { return _state != nullptr; }
    bool IsCompleted() const noexcept { return status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const noexcept { return status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return status() == TaskStatus::Canceled; }

    void Result() const {
        if (!_state || _state->status == TaskStatus::Pending) throw InvalidOperationException("The task has not ended yet.");
        _state->ThrowIfUnsuccessful();
    }
    std::exception_ptr Exception() const {
        if (!_state) return nullptr;
        _state->observed = true;
        return _state->error;
    }
    void Forget() const {
        if (!_state || _state->forgotten) return;
        _state->forgotten = true;
        if (_state->status == TaskStatus::Faulted && !_state->observed) {
            _state->observed = true;
            _state->LogFault();
        }
    }

    struct Awaiter {
        std::shared_ptr<Detail::TaskState<void>> state;
        bool await_ready() const noexcept { return state->status != TaskStatus::Pending; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        void await_resume() { state->ThrowIfUnsuccessful(); }
    };
    Awaiter operator co_await() const {
        if (!_state) throw InvalidOperationException("The task is not set.");
        return Awaiter{_state};
    }

    static Task CompletedTask() {
        Task task(std::make_shared<Detail::TaskState<void>>());
        task._state->status = TaskStatus::Succeeded;
        return task;
    }

private:
    friend class CompletionSource<void>;
    explicit Task(std::shared_ptr<Detail::TaskState<void>> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::TaskState<void>> _state;
};

// A task ended by hand (an answer from the player, a result from a worker). Copies share the task.
// Once every copy is gone while the task is still pending, it is cancelled.
template <class T>
class CompletionSource {
public:
    CompletionSource() : _core(std::make_shared<Core>()) {}

    Task<T> task() const { return Task<T>(_core->state); }
    bool IsCompleted() const noexcept { return _core->state->status != TaskStatus::Pending; }

    // Each ends the task and resumes whoever awaits it, at once; false when it had ended already.
    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (IsCompleted()) return false;
        _core->state->value.emplace(std::move(value));
        return _core->state->Finish(TaskStatus::Succeeded);
    }
    template <class U = T>
        requires std::is_void_v<U>
    bool TrySetResult() {
        return _core->state->Finish(TaskStatus::Succeeded);
    }
    bool TrySetException(std::exception_ptr exception) {
        if (!exception) throw ArgumentNullException("exception");
        return _core->state->Finish(TaskStatus::Faulted, exception);
    }
    bool TrySetCanceled() {
        return _core->state->Finish(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()));
    }

private:
    struct Core {
        std::shared_ptr<Detail::TaskState<T>> state = std::make_shared<Detail::TaskState<T>>();
        ~Core() {
            if (state->status == TaskStatus::Pending)
                state->Finish(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()));
        }
    };
    std::shared_ptr<Core> _core;
};

} // namespace Engine
