/*
 * Tests coroutine tasks by stepping frames by hand. The helper coroutines start running when
 * called and suspend at their first wait, and FrameLoop::Step runs the scheduler that resumes
 * them, so a test starts a task, steps a known number of frames and checks its status. Completion
 * sources need no frame: ending one resumes the awaiting coroutine inside the call. Worker results
 * depend on real time, so those tests step frames until the task ends. Scene, clock and scheduler
 * are shared static state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tasks/Tasks.h"
#include "engine/testing/TempFolder.h"

namespace TaskTests {

using namespace Engine;

namespace {

class Tasking : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    // Tasks go first, so frames still waiting are destroyed, and the destructors of their locals
    // run, before the application is reset.
    void TearDown() override {
        Tasks::Reset();
        Application::Reset();
    }
    static void Frames(int n, float delta = 0.1f) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(delta);
    }
    // Steps frames until the task ends (work on workers takes real time).
    template <class T>
    static void StepUntilDone(const Task<T>& task) {
        // Each round that leaves the task pending sleeps at least 1 ms, so a task that never ends
        // fails after five seconds or more instead of hanging the run.
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            FrameLoop::Step(0.01f);
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT returns from this helper only; the calling test goes on after a failure here.
        ASSERT_TRUE(task.IsCompleted());
    }
};

// Sits as a local in a coroutine frame and reports that the frame's locals were destroyed, whether
// by a normal end, an exception or destruction while suspended. The bool must outlive that frame.
struct Flag {
    bool* set;
    ~Flag() { *set = true; }
};

// Needs one scheduler run per round, since each wait begins only when the previous one has ended.
// With 0 frames it never suspends and is complete on return.
Task<int> AfterFrames(int frames, CancellationToken token = {}) {
    for (int i = 0; i < frames; ++i) co_await Tasks::NextFrame(token);
    co_return frames * 10;
}

Task<int> Sum() {
    int a = co_await AfterFrames(1);
    int b = co_await AfterFrames(2);
    co_return a + b;
}

Task<> Waiting(float seconds, DelayType type, CancellationToken token, bool* cleanedUp) {
    Flag flag{cleanedUp};
    co_await Tasks::Delay(seconds, type, token);
}

// The wait comes before the throw, so the caller gets a pending task and the failure shows up only
// in a later frame. The frame keeps just the pointer, so the message must live until then; the
// tests pass literals.
Task<> FailsAfterAFrame(const char* message) {
    co_await Tasks::NextFrame();
    throw std::runtime_error(message);
}

// Takes the task, not the source: a frame holding a copy of its own source would keep it pending.
template <class T>
Task<T> AwaitTask(Task<T> task) {
    // The awaited task's result, exception or cancellation passes through co_await into the
    // returned task.
    co_return co_await task;
}
// Being no template, this overload wins for Task<>, which has no value to return.
Task<> AwaitTask(Task<> task) { co_await task; }

} // namespace

TEST_F(Tasking, StartsAtOnceAndResumesFromTheFrameLoop) {
    Task<int> task = Sum();
    EXPECT_EQ(task.status(), TaskStatus::Pending);
    EXPECT_THROW(task.Result(), InvalidOperationException);
    // Frame 1 ends AfterFrames(1) with 10 and, in the same scheduler run, Sum goes on to start
    // AfterFrames(2). Its two waits take frames 2 and 3 and give 20, so the sum is 30 after three
    // frames.
    Frames(1);
    EXPECT_FALSE(task.IsCompleted());
    Frames(2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 30);
}

TEST_F(Tasking, NextFrameAskedDuringAFrameWaitsForTheNextOne) {
    struct Starter : SceneComponent {
        Task<int> task;
        void Update() override {
            // A default-made task is not valid, so only the first Update starts one. Without the
            // check each frame would replace the task with a new pending one.
            if (!task.IsValid()) task = AfterFrames(1);
        }
    };
    Starter* starter = SceneObject::Create("Starter")->AddComponent<Starter>();
    Frames(1); // Start, then Update starts the task; the scheduler runs after it in the same frame
    EXPECT_FALSE(starter->task.IsCompleted());
    Frames(1);
    EXPECT_TRUE(starter->task.IsCompletedSuccessfully());
}

TEST_F(Tasking, DelaysCountTheirOwnClock) {
    bool a = false, b = false, c = false;
    Time::SetTimeScale(0.0f);
    Task<> scaled = Waiting(0.25f, DelayType::Scaled, {}, &a);
    Task<> unscaled = Waiting(0.25f, DelayType::Unscaled, {}, &b);
    // Three frames of 0.1 s bring unscaled time to about 0.3 s, past the 0.25 s delay, while
    // scaled time has not moved.
    Frames(3);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompletedSuccessfully());
    Time::SetTimeScale(1.0f);
    // Scaled time now starts to count: about 0.2 s after two frames is still short of 0.25 s, and
    // the third frame passes it.
    Frames(2);
    EXPECT_FALSE(scaled.IsCompleted());
    Frames(1);
    EXPECT_TRUE(scaled.IsCompletedSuccessfully());
    // No delay, no wait.
    Task<> none = Waiting(0.0f, DelayType::Scaled, {}, &c);
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    // The call itself throws; nothing has to be awaited.
    EXPECT_THROW(Tasks::Delay(std::numeric_limits<float>::infinity()), ArgumentOutOfRangeException);
}

TEST_F(Tasking, CancelledAndFaultedStayDistinct) {
    CancellationSource source;
    bool cleanedUp = false;
    Task<> waiting = Waiting(100.0f, DelayType::Scaled, source.Token(), &cleanedUp);
    source.Cancel();
    EXPECT_EQ(waiting.status(), TaskStatus::Pending); // ends at the scheduler's next run
    Frames(1);
    EXPECT_EQ(waiting.status(), TaskStatus::Canceled);
    EXPECT_TRUE(cleanedUp);
    EXPECT_THROW(waiting.Result(), OperationCanceledException);

    Task<> failing = FailsAfterAFrame("broken");
    Frames(1);
    EXPECT_EQ(failing.status(), TaskStatus::Faulted);
    try {
        // Rethrowing the stored exception shows that its type and message survived the way through
        // the task.
        std::rethrow_exception(failing.Exception());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "broken");
    }

    // A wait on a token that is cancelled already ends at once.
    bool unused = false;
    // The awaiter is ready at once because of the token, so Waiting never suspends and the
    // exception is thrown inside the first call.
    Task<> early = Waiting(1.0f, DelayType::Scaled, source.Token(), &unused);
    EXPECT_EQ(early.status(), TaskStatus::Canceled);
}

TEST_F(Tasking, FireAndForgetFailuresAreLoggedCancellationsAreNot) {
    LogCapture log;
    // Both failing coroutines outlive their Task objects and throw in the frame below. The
    // cancelled wait ends in that same frame, so a count of exactly 2 shows that it logged
    // nothing.
    FailsAfterAFrame("forgotten failure").Forget();
    { Task<> dropped = FailsAfterAFrame("dropped failure"); }
    CancellationSource source;
    bool flag = false;
    Waiting(5.0f, DelayType::Scaled, source.Token(), &flag).Forget();
    source.Cancel();
    Frames(1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "forgotten failure"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "dropped failure"));
    EXPECT_EQ(log.Count(LogType::Exception), 2u);

    // An awaited failure is the awaiter's, not logged.
    log.Clear();
    auto outer = []() -> Task<> {
        try {
            co_await FailsAfterAFrame("handled");
        } catch (const std::runtime_error&) {
        }
    };
    Task<> handled = outer();
    // One frame is enough: the inner failure resumes the outer coroutine in the same run, and its
    // catch lets it end normally.
    Frames(1);
    EXPECT_TRUE(handled.IsCompletedSuccessfully());
    EXPECT_EQ(log.Count(LogType::Exception), 0u);
}

TEST_F(Tasking, CompletionSources) {
    CompletionSource<bool> answer;
    Task<bool> waiting = AwaitTask(answer.task());
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_TRUE(answer.TrySetResult(true));
    EXPECT_TRUE(waiting.IsCompletedSuccessfully()); // resumed at once
    EXPECT_TRUE(waiting.Result());
    // Only the first outcome counts; later attempts return false and leave the result as it is.
    EXPECT_FALSE(answer.TrySetResult(false));
    EXPECT_FALSE(answer.TrySetCanceled());

    CompletionSource<bool> cancelled;
    Task<bool> quiet = AwaitTask(cancelled.task());
    cancelled.TrySetCanceled();
    EXPECT_TRUE(quiet.IsCanceled());

    CompletionSource<> failed;
    Task<> faulted = AwaitTask(failed.task());
    failed.TrySetException(std::make_exception_ptr(std::logic_error("no")));
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.Result(), std::logic_error);

    // A source dropped while pending cancels its task.
    Task<bool> orphan;
    {
        CompletionSource<bool> dropped;
        // AwaitTask's frame holds only the task, so the last copy of the source goes at the
        // closing brace.
        orphan = AwaitTask(dropped.task());
    }
    EXPECT_TRUE(orphan.IsCanceled());
}

TEST_F(Tasking, ComponentSourcesEndWithTheEnablePeriod) {
    SceneObject* object = SceneObject::Create("Host");
    auto* host = object->AddComponent<SceneComponent>();
    CancellationSource first = CancellationSource::ForComponent(*host);
    EXPECT_FALSE(first.IsCancellationRequested());
    // Within one enable period each request gives the same source, so cancelling reaches all waits
    // begun with its token.
    EXPECT_EQ(CancellationSource::ForComponent(*host), first);
    bool cleanedUp = false;
    Task<> waiting = Waiting(10.0f, DelayType::Scaled, first.Token(), &cleanedUp);

    host->SetEnabled(false);
    EXPECT_TRUE(first.IsCancellationRequested());
    // Asking while the component is disabled gives a source that is cancelled already, so a wait
    // begun then would end at once.
    EXPECT_TRUE(CancellationSource::ForComponent(*host).IsCancellationRequested());
    Frames(1);
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(cleanedUp);

    host->SetEnabled(true);
    CancellationSource second = CancellationSource::ForComponent(*host);
    EXPECT_FALSE(second.IsCancellationRequested());
    EXPECT_FALSE(second == first);
    // Deactivating the object ends the period as disabling the component does, and so does
    // destroying it below.
    object->SetActive(false);
    EXPECT_TRUE(second.IsCancellationRequested());
    object->SetActive(true);
    CancellationSource third = CancellationSource::ForComponent(*host);
    Object::DestroyImmediate(object);
    EXPECT_TRUE(third.IsCancellationRequested());
}

TEST_F(Tasking, WorkerResultsComeBackOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workerThread, resumedOn;
    // A coroutine lambda reads its captures through the closure object, so the closure must stay
    // alive until the task ends. A named local does; a temporary would be gone after the first
    // suspension.
    auto job = [&]() -> Task<int> {
        int value = co_await Tasks::RunOnWorker([&] {
            workerThread = std::this_thread::get_id();
            return 42;
        });
        resumedOn = std::this_thread::get_id();
        co_return value;
    };
    Task<int> task = job();
    StepUntilDone(task);
    EXPECT_EQ(task.Result(), 42);
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(resumedOn, mainThread);

    Task<int> failing = Tasks::RunOnWorker([]() -> int { throw std::runtime_error("worker failed"); });
    StepUntilDone(failing);
    EXPECT_TRUE(failing.IsFaulted());

    CancellationSource source;
    Task<int> cancelled = Tasks::RunOnWorker([] { return 1; }, source.Token());
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    // Waits until the work has run and posted its result, so that the next frame really meets the
    // late result. TrySetResult then finds the task already ended.
    JobSystem::CompleteAll();
    Frames(1); // the late result is dropped
    EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_F(Tasking, FilesOnAWorker) {
    const EngineTesting::TempFolder folder("ww-tasks");
    const std::string path = (folder / "bytes.bin").string();
    Task<> write = Tasks::WriteAllBytes(path, {1, 2, 3, 250});
    StepUntilDone(write);
    ASSERT_TRUE(write.IsCompletedSuccessfully());
    Task<std::vector<uint8_t>> read = Tasks::ReadAllBytes(path);
    StepUntilDone(read);
    EXPECT_EQ(read.Result(), (std::vector<uint8_t>{1, 2, 3, 250}));
    std::filesystem::remove(path);

    // The failure happens on the worker, so the call returns a task as usual and IOException comes
    // out only through Result.
    Task<std::string> missing = Tasks::ReadAllText(path);
    StepUntilDone(missing);
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), IOException);
}

TEST_F(Tasking, KeepsRunningAfterTheFrameLoopWasReset) {
    Task<int> before = AfterFrames(1);
    Frames(1);
    EXPECT_TRUE(before.IsCompletedSuccessfully());
    Tasks::Reset();
    Application::Reset();
    Frames(5); // more frames than before, without the record
    // The first wait after the reset has to hook the scheduler into the frame loop again;
    // otherwise this task would stay pending.
    Task<int> after = AfterFrames(2);
    Frames(2);
    EXPECT_TRUE(after.IsCompletedSuccessfully());
}

TEST_F(Tasking, ResetDestroysWaitingFramesAndCancelsTheirTasks) {
    bool cleanedUp = false;
    Task<> waiting = Waiting(10.0f, DelayType::Scaled, {}, &cleanedUp);
    auto outer = [&]() -> Task<> { co_await waiting; };
    Task<> chained = outer();
    // Destroying the waiting frame runs its Flag and cancels its task, and that cancellation
    // passes on to the coroutine awaiting it.
    Tasks::Reset();
    EXPECT_TRUE(cleanedUp);
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(chained.IsCanceled());
    EXPECT_EQ(Tasks::PendingCount(), 0u);
}

TEST_F(Tasking, PostedActionsRunOnTheMainThreadInOrder) {
    std::vector<int> order;
    // Posting from the main thread first matters: this hooks the scheduler in, which the worker's
    // post cannot do. The join then makes sure both actions are queued, in the order 1, 2, before
    // the frame runs.
    Tasks::PostToMainThread(Action::FromLambda(nullptr, [&] { order.push_back(1); }));
    std::thread worker([&] { Tasks::PostToMainThread(Action::FromLambda(nullptr, [&] { order.push_back(2); })); });
    worker.join();
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_THROW(Tasks::PostToMainThread(Action()), ArgumentNullException);
}

} // namespace TaskTests
