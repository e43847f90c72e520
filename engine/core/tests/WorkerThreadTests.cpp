// The manual-reset event, the worker thread and the concurrent queue, alone and in the shape a
// long-lived worker takes: items in through one queue and a wake event, results out through another
// that the main thread drains once per frame. Suites carry "Threaded" for the ThreadSanitizer run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/ConcurrentQueue.h"
#include "engine/core/Log.h"
#include "engine/core/ManualResetEvent.h"
#include "engine/core/WorkerThread.h"

namespace WorkerThreadTests {

using namespace Engine;
using namespace std::chrono_literals;

namespace {

TEST(ManualResetEventThreaded, StaysSetUntilResetAndWakesEveryWaiter) {
    ManualResetEvent event;
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.WaitFor(0ms)) << "zero only tests";
    EXPECT_FALSE(event.WaitFor(5ms));

    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            event.Wait();
            ++woken;
        });
    event.Set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(woken.load(), 3);

    EXPECT_TRUE(event.IsSet());
    EXPECT_TRUE(event.WaitFor(0ms)) << "still set: waits return at once";
    event.Wait();
    event.Reset();
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.WaitFor(1ms));

    ManualResetEvent startsSet(true);
    EXPECT_TRUE(startsSet.WaitFor(0ms));
    EXPECT_THROW(event.WaitFor(-1ms), ArgumentOutOfRangeException);
}

TEST(ManualResetEventThreaded, ASetFromAnotherThreadEndsATimedWaitEarly) {
    ManualResetEvent event;
    std::thread setter([&] { event.Set(); });
    // The generous timeout is never what ends the wait; only the set does.
    EXPECT_TRUE(event.WaitFor(std::chrono::minutes(5)));
    setter.join();
}

TEST(WorkerThreadThreaded, RunsTheBodyUntilAskedToStopAndJoins) {
    WorkerThread worker("test worker");
    EXPECT_FALSE(worker.isRunning());
    EXPECT_FALSE(worker.stopRequested());
    EXPECT_NO_THROW(worker.Join()) << "nothing started";

    std::atomic<int> loops{0};
    ManualResetEvent wake;
    worker.Start([&](std::stop_token stop) {
        // The stop wakes the body's own wait.
        std::stop_callback onStop(stop, [&] { wake.Set(); });
        while (!stop.stop_requested()) {
            ++loops;
            wake.Wait();
        }
    });
    EXPECT_TRUE(worker.isRunning());
    EXPECT_THROW(worker.Start([](std::stop_token) {}), InvalidOperationException);
    while (loops == 0) std::this_thread::yield();
    worker.RequestStop();
    EXPECT_TRUE(worker.stopRequested());
    worker.Join();
    EXPECT_FALSE(worker.isRunning());

    // A finished worker starts again, with a fresh stop request.
    std::atomic<bool> ran{false};
    worker.Start([&](std::stop_token stop) { ran = !stop.stop_requested(); });
    worker.Join();
    EXPECT_TRUE(ran.load());
    EXPECT_THROW(worker.Start(nullptr), ArgumentNullException);
}

TEST(WorkerThreadThreaded, AThrowingBodyIsLoggedAndEndsTheRunAndTheOwnerEndsARunningOne) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    std::string joinRefused;
    {
        WorkerThread worker("thrower");
        worker.Start([](std::stop_token) { throw InvalidOperationException("worker failed"); });
        worker.Join();
        EXPECT_FALSE(worker.isRunning());
        EXPECT_TRUE(log.Contains(LogType::Exception, "worker failed"));

        std::atomic<bool> tried{false};
        worker.Start([&](std::stop_token stop) {
            try {
                worker.Join();
            } catch (const InvalidOperationException& e) {
                joinRefused = e.what();
            }
            tried = true;
            while (!stop.stop_requested()) std::this_thread::yield();
        });
        while (!tried) std::this_thread::yield();
        EXPECT_TRUE(worker.isRunning());
        // Leaving the scope stops and joins the running body.
    }
    EXPECT_EQ(joinRefused, "The worker thread \"thrower\" cannot wait for itself.");
}

struct Result {
    int item = 0;
    std::string text;
};

// The main thread hands items over and drains results once per "frame"; the worker sleeps on the
// event while its queue is empty. Resetting before the take means an item queued at any moment wakes it.
TEST(ConcurrentQueueThreaded, AWorkerFedThroughAQueueAndAnEventAnswersInOrderToAPerFrameDrain) {
    ConcurrentQueue<int> items;
    ConcurrentQueue<Result> results;
    ManualResetEvent wake;
    WorkerThread worker("queue worker");
    auto body = [&](std::stop_token stop) {
        std::stop_callback onStop(stop, [&] { wake.Set(); });
        while (!stop.stop_requested()) {
            wake.Reset();
            int item;
            if (!items.TryDequeue(item)) {
                if (stop.stop_requested()) break;
                wake.Wait();
                continue;
            }
            results.Enqueue({item, "heard " + std::to_string(item)});
        }
    };

    constexpr int kItems = 500;
    std::vector<Result> drained;
    int sent = 0;
    for (int frame = 0; drained.size() < kItems; ++frame) {
        if (sent < kItems) {
            for (int i = 0; i < 7 && sent < kItems; ++i) items.Enqueue(sent++);
            if (!worker.isRunning()) worker.Start(body);
            wake.Set();
        }
        // A frame's drain takes what is there now, so a fast producer cannot hold the frame.
        for (std::size_t n = results.Count(); n > 0; --n) {
            Result r;
            ASSERT_TRUE(results.TryDequeue(r));
            drained.push_back(std::move(r));
        }
        std::this_thread::yield();
    }
    worker.RequestStop();
    worker.Join();
    ASSERT_EQ(drained.size(), static_cast<std::size_t>(kItems));
    for (int i = 0; i < kItems; ++i) {
        EXPECT_EQ(drained[static_cast<std::size_t>(i)].item, i);
        EXPECT_EQ(drained[static_cast<std::size_t>(i)].text, "heard " + std::to_string(i));
    }
    EXPECT_TRUE(results.IsEmpty());
}

} // namespace

} // namespace WorkerThreadTests
