// Lifetime across threads: callback lists, the log and the object table used from a worker while the
// main thread changes them. Meant for the ThreadSanitizer build (suite names carry "Threaded").
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"

namespace ThreadedTests {

using namespace Engine;

namespace {

struct Named : Object {
    explicit Named(std::string name) : Object(std::move(name)) {}
};

// The two atomics let the main thread follow the callback's progress. The plain counter is written
// after the sleep, so freeing the object too early would mean a write to freed memory.
struct Sink {
    std::atomic<bool> entered{false};
    std::atomic<bool> left{false};
    int writes = 0; // written by the raising thread only
    void Slow() {
        entered = true;
        // Holds the callback open long enough for the main thread to call Remove while it is still
        // running.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++writes;
        left = true;
    }
};

} // namespace

TEST(CallbackListThreaded, RemovalWaitsForARaisingThatBeganOnAnotherThread) {
    ActionList list;
    auto sink = std::make_unique<Sink>();
    list.Add(Action::From<&Sink::Slow>(sink.get()));
    std::thread worker([&] { list.Invoke(); });
    while (!sink->entered) std::this_thread::yield();
    // The worker is known to be inside Slow by now, so Remove has to block until it returns. The
    // Action built here equals the one added, because it names the same method and object.
    EXPECT_TRUE(list.Remove(Action::From<&Sink::Slow>(sink.get())));
    // Once Remove returns, the callback has finished and its object may go.
    EXPECT_TRUE(sink->left);
    // Freed before the join: the worker may still be on its way out of Invoke, but it no longer
    // touches the sink.
    sink.reset();
    worker.join();
}

TEST(CallbackListThreaded, ACallbackRemovingItselfDoesNotWaitForItself) {
    ActionList list;
    int runs = 0;
    list.Add(Action::FromLambda(&runs, [&] {
        ++runs;
        // Called from inside the raising, on the same thread. If Clear waited for the running
        // callback, it would wait for itself and the join below would never return.
        list.Clear();
    }));
    std::thread worker([&] { list.Invoke(); });
    worker.join();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(list.Empty());
}

// Has no expectations: it passes if captures can be attached and detached during logging without a
// crash, a hang or a reported race.
TEST(LogThreaded, CapturesComeAndGoWhileAWorkerLogs) {
    Log::SetEchoToStderr(false);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) Log::Info("from the worker");
    });
    for (int i = 0; i < 200; ++i) {
        LogCapture capture;
        std::this_thread::yield();
    }
    stop = true;
    worker.join();
}

TEST(LogThreaded, WorkerEntriesTakeTheContextIdButNotItsName) {
    Log::SetEchoToStderr(false);
    LogCapture capture;
    Named context("before");
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // Passes a context whose name the main thread is rewriting at that moment. Reading the
        // name here would be a race, so the entry carries only the instance id.
        for (int i = 0; i < 200; ++i) Log::Warning("working", &context);
        done = true;
    });
    int renames = 0;
    while (!done) context.SetName("name " + std::to_string(++renames));
    worker.join();
    // The number of renames varies from run to run, so a known name is set once the worker has
    // ended.
    context.SetName("name 199");
    const std::vector<LogEntry> entries = capture.Entries();
    ASSERT_FALSE(entries.empty());
    // The first entry is the worker's, as nothing else has logged into this capture yet.
    EXPECT_EQ(entries.front().contextInstanceId, context.GetInstanceID());
    EXPECT_EQ(entries.front().contextName, "");
    // The same object logged from the main thread does get its name recorded.
    Log::Warning("here", &context);
    EXPECT_EQ(capture.Entries().back().contextName, "name 199");
}

TEST(ObjectTableThreaded, WorkerLookupsWhileTheMainThreadGrowsTheTable) {
    auto first = std::make_unique<Named>("first");
    const Handle<Named> handle(first.get());
    std::atomic<bool> stop{false};
    std::atomic<int> seen{0};
    std::thread worker([&] {
        while (!stop)
            if (ObjectTable::Lookup(handle.Slot(), handle.Generation()) != nullptr) ++seen;
    });
    std::vector<std::unique_ptr<Named>> more;
    // Enough objects to make the table grow while the worker keeps looking up a slot filled before
    // the growth. That lookup must neither fail for good nor read storage that has been replaced.
    for (int i = 0; i < 5000; ++i) more.push_back(std::make_unique<Named>("n"));
    more.clear();
    stop = true;
    worker.join();
    EXPECT_GT(seen.load(), 0);
    EXPECT_EQ(handle.Get(), first.get());
}

TEST(ObjectTableThreaded, EngineObjectsAreMadeAndDestroyedOnTheMainThreadOnly) {
    EXPECT_TRUE(MainThread::IsCurrent());
    Named* alive = new Named("alive");
    // Plain bools are enough, because they are read only after the join, which orders the worker's
    // writes before the reads.
    bool madeThrew = false, destroyThrew = false;
    std::thread worker([&] {
        try {
            // The constructor is expected to throw. The catch must be inside the thread, since an
            // exception leaving a thread's function ends the program.
            Named off("off the main thread");
        } catch (const InvalidOperationException&) {
            madeThrew = true;
        }
        try {
            Object::DestroyImmediate(alive);
        } catch (const InvalidOperationException&) {
            destroyThrew = true;
        }
    });
    worker.join();
    EXPECT_TRUE(madeThrew);
    EXPECT_TRUE(destroyThrew);
    // The refused call must have left the object intact, as it is destroyed properly on the next
    // line.
    ASSERT_TRUE(alive != nullptr && !alive->IsDestroyed());
    Object::DestroyImmediate(alive);
}

// Entry points documented "main thread only" check the caller in debug builds.
TEST(MainThreadThreaded, AMainThreadOnlyEntryPointRefusesAWorkerInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "The main-thread checks are compiled only into debug builds.";
#else
    // Starts from empty resource folders, so the count of 1 below can only come from the asset
    // added here.
    Resources::Reset();
    Named* asset = new Named("sticker");
    std::string refused;
    std::thread worker([&] {
        try {
            Resources::Add("Stickers", asset);
        } catch (const InvalidOperationException& e) {
            refused = e.what();
        }
    });
    worker.join();
    EXPECT_EQ(refused, "Resources::Add can only be called from the main thread.");
    EXPECT_TRUE(Resources::LoadAll<Named>("Stickers").empty()) << "nothing was added";
    // The same asset is accepted from the main thread, so the refusal was about the caller and not
    // the asset.
    Resources::Add("Stickers", asset);
    EXPECT_EQ(Resources::LoadAll<Named>("Stickers").size(), 1u);
    Resources::Reset();
#endif
}

} // namespace ThreadedTests
