#include "engine/core/Jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/NativeContainer.h"

namespace Engine {

namespace Detail {
struct JobState {
    std::function<void()> work; // empty for handles that only combine others
    // Unfinished dependencies, plus one while the job is being set up.
    std::atomic<int32_t> pending{1};
    std::atomic<bool> done{false};
    std::mutex mutex; // guards dependents, and done against late subscribers
    std::vector<std::shared_ptr<JobState>> dependents;
};
} // namespace Detail

namespace {

using State = std::shared_ptr<Detail::JobState>;

class Scheduler {
public:
    Scheduler() {
        // Touch the log's listener list first so that it outlives the workers, which may log.
        Log::AddListener(LogListener());
        unsigned hardware = std::thread::hardware_concurrency();
        _workerCount = static_cast<int32_t>(std::max(1u, hardware > 1 ? hardware - 1 : 1u));
    }

    ~Scheduler() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _work.notify_all();
        _changed.notify_all();
        std::lock_guard lock(_startMutex);
        for (std::thread& worker : _workers) worker.join();
    }

    static Scheduler& Instance() {
        static Scheduler scheduler;
        return scheduler;
    }

    State MakeState(std::function<void()> work) {
        auto state = std::make_shared<Detail::JobState>();
        state->work = std::move(work);
        _outstanding.fetch_add(1);
        return state;
    }

    // Makes `state` wait for `dependency` unless that has completed.
    static void AddDependency(const State& state, const State& dependency) {
        if (!dependency) return;
        std::lock_guard lock(dependency->mutex);
        if (dependency->done.load()) return;
        state->pending.fetch_add(1);
        dependency->dependents.push_back(state);
    }

    // Drops the set-up count; the job becomes ready when nothing else holds it back.
    void Release(const State& state) {
        if (state->pending.fetch_sub(1) == 1) MakeReady(state);
    }

    void MakeReady(const State& state) {
        if (!state->work) {
            Finish(state);
            return;
        }
        bool startWorkers = false;
        bool waiters = false;
        {
            std::lock_guard lock(_mutex);
            _ready.push_back(state);
            startWorkers = !_inline && !_workersStarted.load();
            waiters = _waiters > 0;
        }
        if (startWorkers) StartWorkers();
        // One job wakes one worker; a thread waiting in Complete may take it too.
        _work.notify_one();
        if (waiters) _changed.notify_all();
    }

    void Run(const State& state) {
        std::function<void()> work = std::move(state->work);
        state->work = nullptr;
        try {
            work();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        work = nullptr; // release what the job captured before anyone sees it completed
        Finish(state);
    }

    void Finish(const State& state) {
        std::vector<State> dependents;
        {
            std::lock_guard lock(state->mutex);
            state->done.store(true);
            dependents.swap(state->dependents);
        }
        _outstanding.fetch_sub(1);
        bool waiters = false;
        {
            // Taking the lock orders this wake-up after any waiter's check of its condition.
            std::lock_guard lock(_mutex);
            waiters = _waiters > 0;
        }
        // Only threads in Complete wait for jobs to finish; the workers sleep on.
        if (waiters) _changed.notify_all();
        for (const State& dependent : dependents) Release(dependent);
    }

    // Runs ready jobs on this thread until finished() holds.
    template <class Finished>
    void HelpUntil(Finished finished) {
        for (;;) {
            State job;
            {
                std::unique_lock lock(_mutex);
                ++_waiters;
                _changed.wait(lock, [&] { return _stop || finished() || !_ready.empty(); });
                --_waiters;
                // At shutdown a waiter gives up rather than hold the process open.
                if (_stop || finished()) return;
                job = std::move(_ready.front());
                _ready.pop_front();
            }
            Run(job);
        }
    }

    void WaitFor(const State& state) {
        HelpUntil([&] { return state->done.load(); });
    }
    void WaitForAll() {
        HelpUntil([&] { return _outstanding.load() == 0; });
    }

    void SetInline(bool inlineMode) {
        bool startWorkers = false;
        {
            std::lock_guard lock(_mutex);
            _inline = inlineMode;
            startWorkers = !_inline && !_workersStarted.load() && !_ready.empty();
        }
        if (startWorkers) StartWorkers();
        _work.notify_all();
        _changed.notify_all();
    }

    bool IsInline() {
        std::lock_guard lock(_mutex);
        return _inline;
    }

    int32_t WorkerCount() const noexcept { return _workerCount; }

private:
    void StartWorkers() {
        std::lock_guard lock(_startMutex);
        if (_workersStarted.load()) return;
        for (int32_t i = 0; i < _workerCount; ++i) _workers.emplace_back([this] { WorkerLoop(); });
        _workersStarted.store(true);
    }

    void WorkerLoop() {
        for (;;) {
            State job;
            {
                std::unique_lock lock(_mutex);
                _work.wait(lock, [&] { return _stop || (!_inline && !_ready.empty()); });
                if (_stop) return;
                job = std::move(_ready.front());
                _ready.pop_front();
            }
            Run(job);
        }
    }

    std::mutex _mutex;
    // Workers wait on _work for ready jobs; threads in Complete on _changed, for ready or finished ones.
    std::condition_variable _work;
    std::condition_variable _changed;
    int32_t _waiters = 0; // threads waiting on _changed; guarded by _mutex
    std::deque<State> _ready;
    bool _stop = false;
    bool _inline = false;
    std::atomic<int64_t> _outstanding{0};
    int32_t _workerCount = 1;
    std::mutex _startMutex; // guards _workers
    std::atomic<bool> _workersStarted{false};
    std::vector<std::thread> _workers;
};

} // namespace

void JobHandle::Complete() const {
    if (!_state || _state->done.load()) return;
    Scheduler::Instance().WaitFor(_state);
}

bool JobHandle::IsCompleted() const noexcept { return !_state || _state->done.load(); }

JobHandle JobHandle::CombineDependencies(const JobHandle& a, const JobHandle& b) { return CombineDependencies({a, b}); }

JobHandle JobHandle::CombineDependencies(const JobHandle& a, const JobHandle& b, const JobHandle& c) {
    return CombineDependencies({a, b, c});
}

JobHandle JobHandle::CombineDependencies(std::initializer_list<JobHandle> handles) {
    if (std::all_of(handles.begin(), handles.end(), [](const JobHandle& h) { return h.IsCompleted(); })) return {};
    Scheduler& scheduler = Scheduler::Instance();
    State combined = scheduler.MakeState(nullptr);
    for (const JobHandle& handle : handles) Scheduler::AddDependency(combined, handle._state);
    scheduler.Release(combined);
    return JobHandle(std::move(combined));
}

JobHandle JobSystem::Schedule(std::function<void()> job, JobHandle dependsOn) {
    if (!job) throw ArgumentNullException("job");
    Scheduler& scheduler = Scheduler::Instance();
    State state = scheduler.MakeState(std::move(job));
    Scheduler::AddDependency(state, dependsOn._state);
    scheduler.Release(state);
    return JobHandle(std::move(state));
}

JobHandle JobSystem::ScheduleParallelFor(int32_t count, int32_t batchSize, std::function<void(int32_t)> fn,
                                         JobHandle dependsOn) {
    if (count < 0) throw ArgumentOutOfRangeException("count", "Count must not be negative.");
    if (batchSize < 1) throw ArgumentOutOfRangeException("batchSize", "Batch size must be at least 1.");
    if (!fn) throw ArgumentNullException("fn");
    if (count == 0) return dependsOn;

    // A few runners (one per thread that can run jobs) take batches off a shared counter: scheduling
    // a job per batch would cost more than small batches do.
    struct Batches {
        std::function<void(int32_t)> fn;
        int32_t count = 0, batchSize = 1, batchCount = 0;
        std::atomic<int32_t> next{0};
    };
    auto batches = std::make_shared<Batches>();
    batches->fn = std::move(fn);
    batches->count = count;
    batches->batchSize = batchSize;
    batches->batchCount = static_cast<int32_t>((static_cast<int64_t>(count) + batchSize - 1) / batchSize);

    Scheduler& scheduler = Scheduler::Instance();
    const int32_t runnerCount = std::min(batches->batchCount, scheduler.WorkerCount() + 1);
    State all = scheduler.MakeState(nullptr);
    std::vector<State> runners;
    runners.reserve(static_cast<std::size_t>(runnerCount));
    for (int32_t r = 0; r < runnerCount; ++r) {
        State runner = scheduler.MakeState([batches] {
            for (;;) {
                const int32_t b = batches->next.fetch_add(1, std::memory_order_relaxed);
                if (b >= batches->batchCount) return;
                const int32_t begin = b * batches->batchSize;
                const int32_t end = begin + std::min(batches->batchSize, batches->count - begin);
                try {
                    for (int32_t i = begin; i < end; ++i) batches->fn(i);
                } catch (...) {
                    Log::Exception(std::current_exception());
                }
            }
        });
        Scheduler::AddDependency(runner, dependsOn._state);
        // The runner cannot finish before its set-up count is released below, so nothing else reads
        // its dependents yet.
        runner->dependents.push_back(all);
        all->pending.fetch_add(1);
        runners.push_back(std::move(runner));
    }
    for (const State& runner : runners) scheduler.Release(runner);
    scheduler.Release(all);
    return JobHandle(std::move(all));
}

namespace {
void CheckUses(std::initializer_list<NativeAccess> uses) {
    for (const NativeAccess& use : uses) {
        if (use.safety() == nullptr)
            throw ObjectDisposedException("A job was scheduled on a native container that was never created.");
        use.safety()->CheckUsable();
    }
}
void AddUses(std::initializer_list<NativeAccess> uses, const JobHandle& job) {
    for (const NativeAccess& use : uses) use.safety()->AddUse(job);
}
} // namespace

JobHandle JobSystem::Schedule(std::function<void()> job, JobHandle dependsOn, std::initializer_list<NativeAccess> uses) {
    CheckUses(uses);
    JobHandle handle = Schedule(std::move(job), std::move(dependsOn));
    AddUses(uses, handle);
    return handle;
}

JobHandle JobSystem::ScheduleParallelFor(int32_t count, int32_t batchSize, std::function<void(int32_t)> fn,
                                         JobHandle dependsOn, std::initializer_list<NativeAccess> uses) {
    CheckUses(uses);
    JobHandle handle = ScheduleParallelFor(count, batchSize, std::move(fn), std::move(dependsOn));
    AddUses(uses, handle);
    return handle;
}

void JobSystem::CompleteAll() { Scheduler::Instance().WaitForAll(); }

void JobSystem::SetInlineForTests(bool inlineMode) { Scheduler::Instance().SetInline(inlineMode); }

bool JobSystem::IsInlineForTests() noexcept { return Scheduler::Instance().IsInline(); }

int32_t JobSystem::WorkerCount() noexcept { return Scheduler::Instance().WorkerCount(); }

} // namespace Engine
