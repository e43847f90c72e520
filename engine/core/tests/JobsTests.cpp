/*
 * Checks the order, batching, failure and waiting of jobs, with the fixture's cases run once on
 * worker threads and once in inline mode, where a job runs on the thread that completes it. Jobs
 * capture the locals of a case by reference, so a case has to complete its jobs before it returns.
 * Plain cases then cover inline mode itself and refused arguments. The last two put the concurrent
 * queue and map under threads of their own, without the job system.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/ConcurrentMap.h"
#include "engine/core/ConcurrentQueue.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"

namespace JobsTests {

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// Collects step numbers from jobs that may run on different threads, with one mutex guarding both
// the append and the read.
class Recorder {
public:
    void Add(int step) {
        std::lock_guard lock(_mutex);
        _steps.push_back(step);
    }
    // Returns a copy made under the lock, so the caller can compare it without holding the mutex.
    std::vector<int> Steps() {
        std::lock_guard lock(_mutex);
        return _steps;
    }

private:
    std::mutex _mutex;
    std::vector<int> _steps;
};

class JobsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        JobSystem::SetInlineForTests(GetParam());
    }
    void TearDown() override {
        // Leftover jobs are finished while the mode they were scheduled under still holds. The
        // locals of the test body are already gone by now, so this cannot stand in for completing
        // jobs that refer to them.
        JobSystem::CompleteAll();
        JobSystem::SetInlineForTests(false);
    }
};

} // namespace

TEST_P(JobsTest, DependentsRunAfterTheirDependencies) {
    Recorder order;
    JobHandle first = JobSystem::Schedule([&] {
        // The delay gives a second job that ignored its dependency time to record its step too
        // early.
        std::this_thread::sleep_for(5ms);
        order.Add(1);
    });
    JobHandle second = JobSystem::Schedule([&] { order.Add(2); }, first);
    JobHandle third = JobSystem::Schedule([&] { order.Add(3); }, second);
    // Completing the last handle has to bring the whole chain to its end; in inline mode nothing
    // has run before this call.
    third.Complete();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(order.Steps(), (std::vector<int>{1, 2, 3}));
}

TEST_P(JobsTest, CombinedHandlesWaitForAll) {
    std::atomic<int> done{0};
    JobHandle a = JobSystem::Schedule([&] {
        // The slower of the two: if the combined handle waited for the other one alone, the
        // dependent would read 1 instead of 2.
        std::this_thread::sleep_for(3ms);
        ++done;
    });
    JobHandle b = JobSystem::Schedule([&] { ++done; });
    // Starting at -1 tells a job that never ran from one that ran too early and saw 0 or 1.
    std::atomic<int> seenByAfter{-1};
    JobHandle after = JobSystem::Schedule([&] { seenByAfter = done.load(); }, JobHandle::CombineDependencies(a, b));
    after.Complete();
    EXPECT_EQ(seenByAfter.load(), 2);

    // A default handle stands for no work, so it counts as completed, and so does a combination of
    // such handles.
    EXPECT_TRUE(JobHandle().IsCompleted());
    EXPECT_TRUE(JobHandle::CombineDependencies(JobHandle(), JobHandle()).IsCompleted());
}

TEST_P(JobsTest, ParallelForVisitsEachIndexOnce) {
    // Covers one index per batch, sizes that leave a rest (1000 by 7 is 142 batches and 6 over, by
    // 64 it is 15 and 40 over), and a batch larger than the whole range.
    for (int batch : {1, 7, 64, 5000}) {
        constexpr int kCount = 1000;
        std::vector<std::atomic<int>> visits(kCount);
        std::atomic<bool> gateOpened{false};
        std::atomic<bool> ranBeforeGate{false};
        JobHandle gate = JobSystem::Schedule([&] {
            std::this_thread::sleep_for(2ms);
            gateOpened = true;
        });
        JobHandle loop = JobSystem::ScheduleParallelFor(kCount, batch, [&](int32_t i) {
            // One index running ahead of the gate is enough to set the flag. The count per index
            // catches lost visits as well as doubled ones.
            if (!gateOpened) ranBeforeGate = true;
            ++visits[static_cast<std::size_t>(i)];
        }, gate);
        loop.Complete();
        EXPECT_FALSE(ranBeforeGate) << "batch " << batch;
        for (int i = 0; i < kCount; ++i) ASSERT_EQ(visits[static_cast<std::size_t>(i)].load(), 1) << "index " << i;
    }
    // A count of zero is accepted: the body never runs and the handle still completes.
    JobHandle none = JobSystem::ScheduleParallelFor(0, 4, [](int32_t) { FAIL(); });
    none.Complete();
    EXPECT_TRUE(none.IsCompleted());
}

TEST_P(JobsTest, AThrowingJobIsLoggedAndStillCompletes) {
    LogCapture log;
    std::atomic<bool> dependentRan{false};
    // The exception ends up in the log and does not come out of Complete; a failed dependency
    // still lets its dependents run.
    JobHandle failing = JobSystem::Schedule([] { throw InvalidOperationException("job failed on purpose"); });
    JobHandle dependent = JobSystem::Schedule([&] { dependentRan = true; }, failing);
    dependent.Complete();
    EXPECT_TRUE(failing.IsCompleted());
    EXPECT_TRUE(dependentRan);
    EXPECT_TRUE(log.Contains(LogType::Exception, "job failed on purpose"));

    // One failing index ends its own batch only.
    std::vector<std::atomic<int>> visits(40);
    JobSystem::ScheduleParallelFor(40, 10, [&](int32_t i) {
        // With batches of 10, index 12 lies in 10..19: 10 and 11 are counted, 12..19 are lost, and
        // the other three batches run in full, which makes 32.
        if (i == 12) throw ArgumentException("bad index");
        ++visits[static_cast<std::size_t>(i)];
    }).Complete();
    int visited = 0;
    for (auto& v : visits) visited += v.load();
    EXPECT_EQ(visited, 40 - 8); // indices 12..19 of the failing batch are skipped
    EXPECT_TRUE(log.Contains(LogType::Exception, "bad index"));
}

TEST_P(JobsTest, AJobMayWaitForAnotherJob) {
    // Completing from inside a job must not dead-lock, however few workers there are.
    std::atomic<int> inner{0};
    std::vector<JobHandle> outers;
    for (int i = 0; i < 8; ++i) {
        outers.push_back(JobSystem::Schedule([&] {
            // The outer jobs may occupy all the workers while the inner ones are still queued; a
            // wait that merely blocked its worker could then never end.
            JobSystem::Schedule([&] { ++inner; }).Complete();
        }));
    }
    for (const JobHandle& h : outers) h.Complete();
    EXPECT_EQ(inner.load(), 8);
}

TEST_P(JobsTest, CompleteAllFinishesEverything) {
    std::atomic<int> ran{0};
    // The handles are thrown away, so CompleteAll has to reach the jobs without them.
    for (int i = 0; i < 20; ++i) JobSystem::Schedule([&] { ++ran; });
    JobSystem::CompleteAll();
    EXPECT_EQ(ran.load(), 20);
}

INSTANTIATE_TEST_SUITE_P(Modes, JobsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Inline" : "Workers"; });

TEST(Jobs, InlineModeRunsJobsOnTheCompletingThread) {
    JobSystem::SetInlineForTests(true);
    std::thread::id ranOn;
    JobHandle h = JobSystem::Schedule([&] { ranOn = std::this_thread::get_id(); });
    // Leaves time for a worker to pick the job up by mistake, which the next check would notice.
    std::this_thread::sleep_for(2ms);
    EXPECT_FALSE(h.IsCompleted()); // nothing runs until someone completes it
    h.Complete();
    EXPECT_TRUE(h.IsCompleted());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    JobSystem::SetInlineForTests(false);
}

TEST(Jobs, BadArgumentsAreRejected) {
    EXPECT_THROW(JobSystem::Schedule(nullptr), ArgumentNullException);
    // These are refused at the call itself, by an exception to the caller and not by a log entry.
    // A batch needs at least one index, while the count may be zero but not negative.
    EXPECT_THROW(JobSystem::ScheduleParallelFor(10, 0, [](int32_t) {}), ArgumentOutOfRangeException);
    EXPECT_THROW(JobSystem::ScheduleParallelFor(-1, 1, [](int32_t) {}), ArgumentOutOfRangeException);
    EXPECT_THROW(JobSystem::ScheduleParallelFor(10, 1, nullptr), ArgumentNullException);
    EXPECT_GE(JobSystem::WorkerCount(), 1);
}

TEST(ConcurrentQueue, ManyProducersOneConsumerKeepEachProducersOrder) {
    ConcurrentQueue<int> queue;
    constexpr int kProducers = 4, kEach = 2000;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            // The value carries its producer and position: item 5 of producer 2 is 2 * 2000 + 5 =
            // 4005, and dividing by 2000 gives back 2.
            for (int i = 0; i < kEach; ++i) queue.Enqueue(p * kEach + i);
        });
    std::vector<int> last(kProducers, -1);
    int received = 0;
    while (received < kProducers * kEach) {
        int v;
        // The queue can be empty for a moment while producers are still at work, so the loop spins
        // until all 8000 values have come.
        if (!queue.TryDequeue(v)) continue;
        int p = v / kEach;
        // Values of different producers may interleave freely, so each is compared with the last
        // one from its own producer. The start at -1 lets the very first value, 0, pass.
        ASSERT_GT(v, last[static_cast<std::size_t>(p)]);
        last[static_cast<std::size_t>(p)] = v;
        ++received;
    }
    for (auto& t : producers) t.join();
    int v;
    EXPECT_FALSE(queue.TryDequeue(v));
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(ConcurrentMap, OneWinnerPerKey) {
    ConcurrentMap<uint64_t, int> map;
    std::atomic<int> wins{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // The four threads try the same 500 keys, so 2000 attempts must give 500 wins, one per
            // key.
            for (uint64_t k = 0; k < 500; ++k)
                if (map.TryAdd(k, t)) ++wins;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(wins.load(), 500);
    EXPECT_EQ(map.Count(), 500u);
    int value = -1;
    EXPECT_TRUE(map.TryRemove(3, value));
    // Which thread won the key is not fixed; the check is that the -1 was overwritten by a thread
    // number.
    EXPECT_GE(value, 0);
    EXPECT_FALSE(map.TryRemove(3, value));
    EXPECT_FALSE(map.ContainsKey(3));
    EXPECT_TRUE(map.TryGetValue(4, value));
}

} // namespace JobsTests
