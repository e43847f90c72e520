/*
 * Ends tasks: Finish and Abandon each move a pending state to its one final status, the first
 * resuming the waiting frames, the second destroying them.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Log.h"

namespace Engine::Detail {

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed) LogFault();
}

bool TaskStateBase::Finish(TaskStatus outcome, std::exception_ptr exception) {
    if (status != TaskStatus::Pending) return false;
    status = outcome;
    error = std::move(exception);
    if (outcome == TaskStatus::Faulted && forgotten) {
        observed = true;
        LogFault();
    }
    // Resuming may drop the last other reference to this state.
    auto resume = std::move(waiters);
    waiters.clear();
    // A resumed waiter gets the error rethrown in its await_resume, so the destructor must not log
    // it as well.
    if (!resume.empty()) observed = true;
    for (std::coroutine_handle<> h : resume) h.resume();
    return true;
}

void TaskStateBase::Abandon() {
    if (status != TaskStatus::Pending) return;
    status = TaskStatus::Canceled;
    error = std::make_exception_ptr(OperationCanceledException());
    auto frames = std::move(waiters);
    waiters.clear();
    // Destroying a waiting frame runs its promise's destructor, which abandons that frame's own
    // task, so cancellation passes along the chain.
    for (std::coroutine_handle<> h : frames) h.destroy();
}

void TaskStateBase::ThrowIfUnsuccessful() {
    observed = true;
    if (status == TaskStatus::Faulted || status == TaskStatus::Canceled) std::rethrow_exception(error);
}

void TaskStateBase::LogFault() const {
    if (error) Log::Exception(error);
}

} // namespace Engine::Detail
