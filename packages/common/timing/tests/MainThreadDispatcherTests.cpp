/*
 * Checks that actions queued from any thread run on the main thread when a frame is stepped, and
 * that a per-key callback list behaves as its callers expect. The dispatcher tests boot the
 * engine, queue work from the main thread, workers or jobs, and then call FrameLoop::Step, which
 * drains the queue. Most callbacks leave a label through Mark, and Take returns the labels in the
 * order they ran. The last test needs no frame loop and so uses no fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TimingFixture.h"
#include "engine/base/Delegate.h"
#include "engine/core/Jobs.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/timing/JobCompleteCallbackJobExtensions.h"
#include "packages/common/timing/MainThreadDispatcher.h"
#include "packages/common/collections/RegisteredCallbacks.h"

namespace MainThreadDispatcherTests {

using namespace Engine;
using namespace TimingTest;
using Verrin::Common::DelayedInvoke;
using Verrin::Common::IMainThreadDispatcher;
using Verrin::Common::MainThreadDispatcher;
using Verrin::Common::OnComplete;
using Verrin::Common::RegisteredCallbacks;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class MainThreadDispatcherTest : public TimingFixture {
protected:
    void SetUp() override {
        TimingFixture::SetUp();
        Boot();
        // Taken on the thread that runs the test body and steps the frames, so it is the id a
        // drained callback must report.
        mainThread = std::this_thread::get_id();
    }
    std::thread::id mainThread;
};

// The label is captured by value because the action runs in a later frame, after the caller's
// string is gone.
Action Note(std::string what) {
    return Action::FromLambda(nullptr, [what] { Mark(what); });
}

TEST_F(MainThreadDispatcherTest, WorkQueuedFromOtherThreadsRunsOnTheMainThreadInQueueOrder) {
    constexpr int threads = 4;
    constexpr int perThread = 200;
    struct Ran {
        int thread;
        int sequence;
        std::thread::id on;
    };
    // Static so that the lambdas reach it without a capture. It needs no lock as long as the drain
    // alone runs the callbacks, which the thread ids below confirm.
    static std::vector<Ran> ran;
    ran.clear();
    MainThreadDispatcher::Enqueue(Action::FromLambda(nullptr, [] { ran.push_back({-1, 0, std::this_thread::get_id()}); }));
    MainThreadDispatcher::Enqueue(Action()); // ignored
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                MainThreadDispatcher::Enqueue(
                    Action::FromLambda(nullptr, [t, i] { ran.push_back({t, i, std::this_thread::get_id()}); }));
        });
    }
    // Joining first means the whole backlog is queued before the frame, so a single step must
    // drain it.
    for (auto& w : workers) w.join();
    EXPECT_THAT(ran, IsEmpty());

    FrameLoop::Step(0.02f);
    // 4 * 200 worker entries plus the first one make 801; the empty action adds nothing.
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(threads * perThread + 1));
    EXPECT_EQ(ran.front().thread, -1); // queued first, runs first
    // Holds the next sequence number expected from each worker. Workers may interleave freely, but
    // the entries of one worker must come out as 0, 1, 2 and so on.
    std::vector<int> next(threads, 0);
    for (const Ran& r : ran) {
        EXPECT_EQ(r.on, mainThread);
        if (r.thread < 0) continue;
        EXPECT_EQ(r.sequence, next[r.thread]++) << "thread " << r.thread;
    }
}

TEST_F(MainThreadDispatcherTest, TheDrainRunsWorkQueuedDuringItUntilTheQueueIsEmpty) {
    MainThreadDispatcher::Enqueue(Action::FromLambda(nullptr, [] {
        Mark("first");
        MainThreadDispatcher::Enqueue(Note("queued by a callback"));
        // The join inside the callback makes the order certain and puts the entry in the queue
        // before the drain looks again. A drain that held its queue lock while running callbacks
        // would hang here.
        std::thread([] { MainThreadDispatcher::Enqueue(Note("queued by a thread")); }).join();
    }));
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("first", "queued by a callback", "queued by a thread"));
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), IsEmpty());
}

void FailingWork() { throw std::runtime_error("queued work failed"); }

TEST_F(MainThreadDispatcherTest, AnErrorEndsThatFramesDrainAndTheRestRunsNextFrame) {
    LogCapture log;
    // The timer service subscribed after the drain: the error costs it that frame too.
    DelayedInvoke::DelayTillNextFrame(Note("timer"));
    MainThreadDispatcher::Enqueue(Note("one"));
    MainThreadDispatcher::Enqueue(Action::From(&FailingWork));
    MainThreadDispatcher::Enqueue(Note("three"));
    FrameLoop::Step(0.02f);
    // The exception reaches the log, not the test, and leaves "three" queued.
    EXPECT_THAT(Take(), ElementsAre("one"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "queued work failed"));
    FrameLoop::Step(0.02f);
    // The failed action was already off the queue when it threw, so it does not run again and
    // block "three".
    EXPECT_THAT(Take(), ElementsAre("three", "timer"));
}

// The static call and the interface call must share one queue; with a queue per instance, the
// order between the two labels would not be assured.
TEST_F(MainThreadDispatcherTest, TheContractQueuesOnTheSameQueue) {
    MainThreadDispatcher instance;
    IMainThreadDispatcher& dispatcher = instance;
    MainThreadDispatcher::Enqueue(Note("static"));
    dispatcher.Enqueue(Note("contract"));
    dispatcher.Enqueue(Action());
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("static", "contract"));
}

TEST_F(MainThreadDispatcherTest, OnCompleteCallsBackOnTheMainThreadAfterTheJob) {
    static std::atomic<bool> release{false};
    static std::atomic<bool> jobDone{false};
    static std::thread::id calledOn;
    static int calls = 0;
    // The job spins until release is set, so the test decides when it ends and can step frames
    // while it is certainly unfinished.
    JobHandle slow = JobSystem::Schedule([] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        jobDone = true;
    });
    JobHandle after = OnComplete(slow, Action::FromLambda(nullptr, [] {
        EXPECT_TRUE(jobDone.load());
        calledOn = std::this_thread::get_id();
        ++calls;
    }));
    Frames(3, 0.02f); // the job takes three frames
    EXPECT_EQ(calls, 0);
    release = true;
    // The deadline turns a job that never finishes into a failed assertion instead of an endless
    // loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!after.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The returned handle covers the step that queues the callback, so once it completes the next
    // frame is sure to find the callback.
    ASSERT_TRUE(after.IsCompleted());
    EXPECT_EQ(calls, 0); // queued, not run on the worker
    FrameLoop::Step(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, mainThread);
    // Further frames must not repeat the callback.
    Frames(2, 0.02f);
    EXPECT_EQ(calls, 1);
    // An empty callback is rejected at the call, even though the job has already finished, whereas
    // Enqueue ignores one.
    EXPECT_THROW(OnComplete(slow, Action()), ArgumentNullException);
}

// Callbacks per key ------------------------------------------------------------------------------------

enum class Source { Left, Right };
// The bodies never run here; the two functions just give the actions distinct identities to
// compare.
void CallbackA() {}
void CallbackB() {}

TEST(RegisteredCallbacksTest, KeepsListsPerKeyAndRemovesTheFirstOccurrence) {
    RegisteredCallbacks<Source, Action> callbacks;
    const Action a = Action::From(&CallbackA);
    const Action b = Action::From(&CallbackB);
    EXPECT_TRUE(callbacks.GetCallbacks(Source::Left).empty());
    EXPECT_FALSE(callbacks.UnregisterCallback(a, Source::Left)); // no list for the key
    callbacks.RegisterCallback(a, Source::Left);
    callbacks.RegisterCallback(b, Source::Left);
    callbacks.RegisterCallback(a, Source::Left);
    EXPECT_FALSE(callbacks.UnregisterCallback(b, Source::Right));
    // An action built anew from the same function matches the stored one, so a caller need not
    // keep the original. The list a, b, a loses its first a and becomes b, a.
    EXPECT_TRUE(callbacks.UnregisterCallback(Action::From(&CallbackA), Source::Left));
    EXPECT_THAT(callbacks.GetCallbacks(Source::Left), ElementsAre(b, a));
    EXPECT_TRUE(callbacks.GetCallbacks(Source::Right).empty());

    // The stored list itself, kept when it becomes empty.
    const auto& left = callbacks.GetCallbacks(Source::Left);
    EXPECT_TRUE(callbacks.UnregisterCallback(a, Source::Left));
    EXPECT_TRUE(callbacks.UnregisterCallback(b, Source::Left));
    EXPECT_FALSE(callbacks.UnregisterCallback(b, Source::Left));
    EXPECT_TRUE(left.empty());
    // The key keeps its empty list, which is what lets the reference taken above stay valid and
    // show later registrations.
    EXPECT_EQ(callbacks.CallbacksRegistered.count(Source::Left), 1u);
    callbacks.RegisterCallback(b, Source::Left);
    EXPECT_EQ(&callbacks.GetCallbacks(Source::Left), &left);
    EXPECT_THAT(left, ElementsAre(b));
}

} // namespace

} // namespace MainThreadDispatcherTests
