#pragma once
// A small thread-pool job system. A job is a callable scheduled with an optional dependency; it runs on
// a worker thread once the dependency has completed. JobHandle tracks it: Complete() waits for it (and
// the waiting thread helps by running ready jobs meanwhile), IsCompleted() asks without waiting.
//
// An exception thrown by a job is caught, logged through Log::Exception, and the job still counts as
// completed, so its dependents run and Complete() returns.
//
// Inline mode (tests): SetInlineForTests(true) stops handing jobs to workers; ready jobs wait until a
// thread calls Complete() on a handle (or CompleteAll()), and then run on that thread in the order
// they became ready. A test thus decides when job work happens.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

namespace Engine {

class NativeAccess;

namespace Detail {
struct JobState;
}

class JobHandle {
public:
    // A default handle stands for work that has completed.
    JobHandle() noexcept = default;

    // Waits until the job (and so everything it depends on) has completed.
    void Complete() const;
    bool IsCompleted() const noexcept;

    // A handle that completes when all of the given handles have.
    static JobHandle CombineDependencies(const JobHandle& a, const JobHandle& b);
    static JobHandle CombineDependencies(const JobHandle& a, const JobHandle& b, const JobHandle& c);
    static JobHandle CombineDependencies(std::initializer_list<JobHandle> handles);

    // Jobs start as soon as they are scheduled (in inline mode, when completed); callers that hand
    // over a batch of jobs may still say so.
    static void ScheduleBatchedJobs() noexcept {}

private:
    friend class JobSystem;
    explicit JobHandle(std::shared_ptr<Detail::JobState> state) noexcept : _state(std::move(state)) {}
    std::shared_ptr<Detail::JobState> _state;
};

class JobSystem {
public:
    // Runs job once dependsOn has completed. ArgumentNullException for an empty job.
    static JobHandle Schedule(std::function<void()> job, JobHandle dependsOn = {});

    // Calls fn(i) once for each i in [0, count), in batches of batchSize consecutive indices that run
    // in parallel once dependsOn has completed. An exception ends its own batch (logged); the other
    // batches still run. count 0 gives a handle for dependsOn. ArgumentOutOfRangeException for a
    // negative count or a batch size below 1, ArgumentNullException for an empty fn.
    static JobHandle ScheduleParallelFor(int32_t count, int32_t batchSize, std::function<void(int32_t)> fn,
                                         JobHandle dependsOn = {});

    // The same, for a job on native containers (NativeContainer.h): ObjectDisposedException, and nothing
    // scheduled, when one of them is disposed or was never made; each then counts the job as a use
    // until it completes.
    static JobHandle Schedule(std::function<void()> job, JobHandle dependsOn, std::initializer_list<NativeAccess> uses);
    static JobHandle ScheduleParallelFor(int32_t count, int32_t batchSize, std::function<void(int32_t)> fn,
                                         JobHandle dependsOn, std::initializer_list<NativeAccess> uses);

    // Waits until every job scheduled so far has completed (running jobs on this thread meanwhile).
    // Not from inside a job, which would wait for itself.
    static void CompleteAll();

    static void SetInlineForTests(bool inlineMode);
    static bool IsInlineForTests() noexcept;

    // Number of worker threads: hardware concurrency minus the main thread, at least 1.
    static int32_t WorkerCount() noexcept;
};

} // namespace Engine
