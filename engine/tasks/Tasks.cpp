/*
 * Holds suspended task frames and resumes them on the main thread from a frame loop hook. Awaiting
 * NextFrame or Delay stores the coroutine handle in a TaskWait on the waits list; Run first
 * executes posted actions, then takes the due or cancelled waits off the list and resumes their
 * frames. Cancelling a token only marks the wait, and the frame throws in await_resume once a run
 * resumes it. The file functions hand their blocking work to RunOnWorker.
 */
#include "engine/tasks/Tasks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/ConcurrentQueue.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

void Run();

struct Scheduler {
    std::vector<std::shared_ptr<Detail::TaskWait>> waits;
    std::vector<std::shared_ptr<Detail::TaskWait>> ready; // reused by every run
    ConcurrentQueue<std::function<void()>> posted;
    // Work on workers that posts back here when it ends.
    std::vector<JobHandle> working;
    FrameLoopHook hook{FrameLoopSteps::UpdateRoutines, Action::From(&Run)};

    ~Scheduler() {
        // The workers' results come back here: let them arrive before the scheduler goes.
        for (const JobHandle& job : working) job.Complete();
        DropAll();
    }
    // Destroying a suspended frame cancels its task through the promise's destructor; posted
    // actions are discarded without being run.
    void DropAll() {
        // Moved out first, since destructors in a dying frame may reach the scheduler and change
        // waits during the loop.
        auto frames = std::move(waits);
        waits.clear();
        for (auto& w : frames)
            if (w->frame) std::exchange(w->frame, nullptr).destroy();
        std::function<void()> action;
        while (posted.TryDequeue(action)) {}
    }
};

// A service: tasks that go on while the scene content goes still find it.
Scheduler& S() { return EngineState::Get<Scheduler>(TeardownRank::Services); }

double Now(DelayType type) {
    switch (type) {
        case DelayType::Scaled: return Time::timeAsDouble();
        case DelayType::Unscaled: return Time::unscaledTimeAsDouble();
        case DelayType::Realtime: return Time::realtimeSinceStartupAsDouble();
    }
    return 0.0;
}

void Run() {
    Scheduler& s = S();
    const int32_t frame = Time::frameCount();

    // Posted work first: results from workers may end waits' tasks.
    std::size_t count = s.posted.Count();
    std::function<void()> action;
    // The count is fixed beforehand, so an action that posts another leaves it for the next run:
    // with 3 queued, a fourth posted by the first stays in the queue.
    while (count-- > 0 && s.posted.TryDequeue(action)) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        // Releases what the action captured before the next one is taken.
        action = nullptr;
    }

    auto isReady = [frame](const Detail::TaskWait& w) {
        // A cancelled wait is ready whatever its time, so that its frame can wake and throw.
        if (w.canceled) return true;
        // A wait begun in frame 10 is passed over by a run in frame 10 and taken in frame 11.
        if (w.kind == Detail::TaskWait::Kind::NextFrame) return w.frameCount < frame;
        return Now(w.delayType) >= w.due;
    };
    s.ready.clear();
    for (auto& w : s.waits)
        if (isReady(*w)) s.ready.push_back(w);
    if (s.ready.empty()) return;
    std::erase_if(s.waits, [&](const std::shared_ptr<Detail::TaskWait>& w) {
        return std::find(s.ready.begin(), s.ready.end(), w) != s.ready.end();
    });
    // Resumed frames may add waits (for later runs); taking the list keeps this run's set fixed.
    std::vector<std::shared_ptr<Detail::TaskWait>> batch;
    batch.swap(s.ready);
    for (auto& w : batch)
        if (w->frame) std::exchange(w->frame, nullptr).resume();
    batch.clear();
    // Hands the emptied vector back so that the next run reuses its capacity.
    if (s.ready.empty()) s.ready.swap(batch);
}

} // namespace

void Tasks::EnsureHooked() { S().hook.Ensure(); }

void Detail::WaitAwaiter::await_suspend(std::coroutine_handle<> frame) {
    Tasks::EnsureHooked();
    wait = std::make_shared<TaskWait>();
    wait->frame = frame;
    wait->kind = kind;
    wait->delayType = delayType;
    wait->frameCount = Time::frameCount();
    // On the chosen clock, a delay of 1.5 begun at 2.0 is due at 3.5. A zero or negative delay is
    // due already, but its frame still waits for a run.
    if (kind == TaskWait::Kind::Delay) wait->due = Now(delayType) + seconds;
    std::weak_ptr<TaskWait> weak = wait;
    // On a token cancelled already, Register calls this at once, so the wait is queued marked and
    // the next run resumes it. The weak pointer keeps the callback from prolonging the wait's
    // life.
    registration = token.Register([weak] {
        if (auto w = weak.lock()) w->canceled = true;
    });
    S().waits.push_back(wait);
}

void Detail::WaitAwaiter::await_resume() {
    registration.Dispose();
    // wait is still null if await_suspend did not run; then the token alone decides.
    if (token.IsCancellationRequested() || (wait && wait->canceled)) throw OperationCanceledException();
}

Detail::WaitAwaiter Tasks::NextFrame(CancellationToken token) {
    return Detail::WaitAwaiter{Detail::TaskWait::Kind::NextFrame, DelayType::Scaled, 0.0, std::move(token), nullptr, {}};
}

Detail::WaitAwaiter Tasks::Delay(float seconds, DelayType type, CancellationToken token) {
    // A due time of NaN or positive infinity would never be reached by the clock.
    if (!std::isfinite(seconds)) throw ArgumentOutOfRangeException("seconds", "A delay must be a finite number of seconds.");
    return Detail::WaitAwaiter{Detail::TaskWait::Kind::Delay, type, seconds, std::move(token), nullptr, {}};
}

void Tasks::PostToMainThread(Action action) {
    if (!action) throw ArgumentNullException("action");
    // Off the main thread the hook is left alone, and the action stays queued until a run takes
    // it.
    if (MainThread::IsCurrent()) EnsureHooked();
    Post([action = std::move(action)] { action(); });
}

void Tasks::Post(std::function<void()> action) { S().posted.Enqueue(std::move(action)); }

void Tasks::Track(JobHandle job) {
    auto& working = S().working;
    // Pruning ended jobs at each call keeps the list short; the scheduler's destructor completes
    // those still in it.
    std::erase_if(working, [](const JobHandle& j) { return j.IsCompleted(); });
    working.push_back(std::move(job));
}

std::size_t Tasks::PendingCount() noexcept { return S().waits.size() + S().posted.Count(); }

void Tasks::Reset() { S().DropAll(); }

// ---- Files ----

Task<std::vector<uint8_t>> Tasks::ReadAllBytes(std::string path, CancellationToken token) {
    return RunOnWorker([path = std::move(path)] {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw IOException("Could not open '" + path + "' for reading.");
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw IOException("Could not read '" + path + "'.");
        return bytes;
    }, std::move(token));
}

Task<std::string> Tasks::ReadAllText(std::string path, CancellationToken token) {
    return RunOnWorker([path = std::move(path)] {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw IOException("Could not open '" + path + "' for reading.");
        std::ostringstream text;
        // For an empty file this sets the failbit of text, yet str() still gives an empty string.
        text << in.rdbuf();
        return text.str();
    }, std::move(token));
}

Task<> Tasks::WriteAllBytes(std::string path, std::vector<uint8_t> bytes, CancellationToken token) {
    return RunOnWorker([path = std::move(path), bytes = std::move(bytes)] {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) throw IOException("Could not open '" + path + "' for writing.");
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Forces buffered bytes out now, so that a failure such as a full disk shows in the check
        // below.
        out.flush();
        if (!out) throw IOException("Could not write '" + path + "'.");
    }, std::move(token));
}

} // namespace Engine
