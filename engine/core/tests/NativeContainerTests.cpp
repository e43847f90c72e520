/*
 * Checks native arrays, lists and counters together with the job system: filling, sorting and
 * appending inside jobs, disposal after jobs, and refusals for bad bounds, containers in use and
 * disposed ones. A job captures its containers by value and names them again in the last argument
 * of the schedule call, which is what marks them as in use. Copies and views share the owner's
 * storage, so disposing the owner ends them too. Several cases compare the live count before and
 * after to catch a container that was not freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/NativeArray.h"
#include "engine/core/NativeCounter.h"
#include "engine/core/NativeList.h"

namespace NativeContainerTests {

using namespace Engine;

namespace {

// The parameter picks the mode: false runs jobs on workers, true leaves them pending until someone
// completes them.
class NativeJobsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        JobSystem::SetInlineForTests(GetParam());
    }
    void TearDown() override {
        JobSystem::CompleteAll();
        JobSystem::SetInlineForTests(false);
    }
};

// A value that depends on the index in a way a lost or doubled visit shows.
int64_t Work(int32_t i) { return static_cast<int64_t>(i) * i % 1009 - 500; }

} // namespace

TEST_P(NativeJobsTest, AChainFillsSortsAndDisposesAfterItsJobs) {
    // Compared as a difference, so containers that were alive before the case do not matter.
    const int64_t liveBefore = NativeContainers::LiveCount(Allocator::TempJob);
    constexpr int32_t kCount = 300;
    NativeArray<int32_t> input(kCount, Allocator::TempJob);
    NativeArray<int64_t> output(kCount, Allocator::TempJob);
    EXPECT_EQ(NativeContainers::LiveCount(Allocator::TempJob), liveBefore + 2);

    JobHandle fill = JobSystem::Schedule(
        [input] {
            // Fills in 299 down to 0: each index appears once but in reverse, so the output holds
            // the expected values out of order and the sort has work to do.
            for (int32_t i = 0; i < input.Length(); ++i) input[i] = kCount - 1 - i;
        },
        {}, {input});
    JobHandle square = JobSystem::ScheduleParallelFor(
        kCount, 32, [input, output](int32_t i) { output[i] = Work(input[i]); }, fill, {input, output});
    // The sort and the disposal of the input both depend on the squaring job and not on each
    // other, since the sort touches the output alone.
    JobHandle sorted = output.SortJob(square);
    JobHandle inputGone = input.Dispose(square);
    // The handle reads as gone as soon as the disposal is scheduled, even if the squaring job has
    // yet to read the storage.
    EXPECT_FALSE(input.IsCreated());
    sorted.Complete();
    inputGone.Complete();

    std::vector<int64_t> expected;
    for (int32_t i = 0; i < kCount; ++i) expected.push_back(Work(i));
    std::sort(expected.begin(), expected.end());
    std::span<int64_t> got = output.AsSpan();
    EXPECT_EQ(std::vector<int64_t>(got.begin(), got.end()), expected);

    output.Dispose();
    EXPECT_EQ(NativeContainers::LiveCount(Allocator::TempJob), liveBefore);
}

TEST_P(NativeJobsTest, ParallelForMatchesTheSerialLoop) {
    struct Case {
        int32_t count;
        int32_t batch;
    };
    // Takes in a single index, one index per batch, sizes that leave a rest (1000 by 32 leaves 8,
    // 5000 by 7 leaves 2) and a batch larger than the count.
    for (Case c : {Case{1, 1}, Case{100, 1}, Case{1000, 32}, Case{1000, 64}, Case{999, 1000}, Case{5000, 7}}) {
        NativeArray<int64_t> parallel(c.count, Allocator::TempJob);
        // Adds to a zeroed element instead of assigning, so a second visit to an index would
        // double its value.
        JobSystem::ScheduleParallelFor(c.count, c.batch, [parallel](int32_t i) { parallel[i] += Work(i); }, {},
                                       {parallel})
            .Complete();
        for (int32_t i = 0; i < c.count; ++i)
            ASSERT_EQ(parallel[i], Work(i)) << "count " << c.count << ", batch " << c.batch << ", index " << i;
        parallel.Dispose();
    }
}

TEST_P(NativeJobsTest, TheAppendWriterStopsAtTheCapacity) {
    // Twelve appends into room for ten: two fail, each in its own batch, and the list holds ten.
    LogCapture log;
    NativeList<int32_t> list(10, Allocator::TempJob);
    NativeList<int32_t>::ParallelWriter writer = list.AsParallelWriter();
    // Batches of one keep a failed append from taking other indices down with it. Which two lose
    // depends on timing with workers, so the checks look at the count and at duplicates, not at
    // which values got in.
    JobSystem::ScheduleParallelFor(12, 1, [writer](int32_t i) { writer.AddNoResize(i); }, {}, {writer}).Complete();
    EXPECT_EQ(list.Length(), 10);
    EXPECT_EQ(list.Capacity(), 10);
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "capacity of 10"));
    std::vector<int32_t> values(list.AsSpan().begin(), list.AsSpan().end());
    std::sort(values.begin(), values.end());
    EXPECT_TRUE(std::adjacent_find(values.begin(), values.end()) == values.end()) << "no index appended twice";
    list.Dispose();
}

TEST_P(NativeJobsTest, SchedulingOnADisposedContainerFailsAndRunsNothing) {
    std::atomic<int> ran{0};
    NativeArray<float> array(8, Allocator::Persistent);
    // A copy shares the original's state, so disposing the original makes this one read as not
    // created as well.
    NativeArray<float> copy = array;
    array.Dispose();
    EXPECT_FALSE(copy.IsCreated());
    // Refused while scheduling, before anything is queued; the zero after CompleteAll below
    // confirms that no job was left behind.
    EXPECT_THROW(JobSystem::Schedule([&] { ++ran; }, {}, {copy}), ObjectDisposedException);
    EXPECT_THROW(JobSystem::ScheduleParallelFor(8, 1, [&](int32_t) { ++ran; }, {}, {copy}), ObjectDisposedException);
    EXPECT_THROW(copy.SortJob(), ObjectDisposedException);
    // A default-made list has no storage and is refused just like a disposed one.
    NativeList<int32_t> neverMade;
    EXPECT_THROW(JobSystem::Schedule([&] { ++ran; }, {}, {neverMade}), ObjectDisposedException);
    JobSystem::CompleteAll();
    EXPECT_EQ(ran.load(), 0);

    EXPECT_THROW(copy[0], ObjectDisposedException);
    EXPECT_THROW(copy.Dispose(), ObjectDisposedException);
    EXPECT_THROW(array.Dispose(), ObjectDisposedException);

    // Disposing a counter after a job and then scheduling on it fails the same way.
    NativeCounter counter(Allocator::TempJob);
    // There is no job to wait for, yet the counter is unusable from this call on, before the
    // returned handle is completed.
    JobHandle gone = counter.Dispose(JobHandle{});
    EXPECT_THROW(JobSystem::Schedule([&] { ++ran; }, {}, {counter}), ObjectDisposedException);
    gone.Complete();
}

TEST_P(NativeJobsTest, DisposeAfterAJobWaitsForEveryJobOnTheContainer) {
    NativeList<int32_t> list(4, Allocator::TempJob);
    std::atomic<bool> sawElement{false};
    NativeList<int32_t>::ParallelWriter writer = list.AsParallelWriter();
    JobHandle write = JobSystem::Schedule([writer] { writer.AddNoResize(7); }, {}, {writer});
    // The list is captured by value but the flag by reference, so the flag must outlive the job.
    // It turns true only if the job saw the written element in storage that was still there.
    JobHandle read = JobSystem::Schedule([list, &sawElement] { sawElement = list.Length() == 1 && list[0] == 7; },
                                         write, {list});
    // Handed no dependency at all, the disposal still waits for the two jobs on the list.
    JobHandle gone = list.Dispose(JobHandle{});
    // Completing the disposal has to finish both jobs, though neither handle was passed to it.
    gone.Complete();
    EXPECT_TRUE(write.IsCompleted());
    EXPECT_TRUE(read.IsCompleted());
    EXPECT_TRUE(sawElement);
}

// The parameterised cases further down are covered too: googletest expands the suites when it
// starts, not at this line.
INSTANTIATE_TEST_SUITE_P(Modes, NativeJobsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Inline" : "Workers"; });

// A list gathered on the main thread, read by a parallel-for through its array view, with the
// results appended through a writer; both freed after the pass.
TEST_P(NativeJobsTest, AListViewFeedsAParallelPassThatAppendsItsResults) {
    const int64_t liveBefore = NativeContainers::LiveCount(Allocator::TempJob);
    NativeList<float> inputs(8, Allocator::TempJob);
    for (float v : {3.0f, -1.0f, 7.0f, 0.5f, 9.0f}) inputs.Add(v);
    // Room for as many hits as there are inputs, the most the pass can append, because the writer
    // cannot grow the list.
    NativeList<int32_t> hits(inputs.Length(), Allocator::TempJob);
    NativeArray<float> view = inputs.AsArray();
    NativeList<int32_t>::ParallelWriter writer = hits.AsParallelWriter();
    JobHandle pass = JobSystem::ScheduleParallelFor(
        view.Length(), 1, [view, writer](int32_t i) { if (view[i] > 2.0f) writer.AddNoResize(i); }, {}, {view, writer});
    // The view names the list: the list cannot change under the pass (inline, the pass waits for us).
    if (GetParam()) {
        // With workers the pass may already be over by now and the list free to change, so the
        // refusal can be relied on only inline.
        EXPECT_THROW(inputs.Add(1.0f), InvalidOperationException);
    }
    pass.Complete();
    std::vector<int32_t> found(hits.AsSpan().begin(), hits.AsSpan().end());
    // Workers append in no fixed order, hence the sort. Indices 0, 2 and 4 hold 3, 7 and 9, the
    // inputs above 2.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int32_t>{0, 2, 4}));

    // A view does not own its storage: it cannot be disposed itself, and it ends when the list is
    // disposed.
    EXPECT_THROW(view.Dispose(), InvalidOperationException);
    inputs.Dispose();
    hits.Dispose();
    EXPECT_THROW(view[0], ObjectDisposedException);
    EXPECT_EQ(NativeContainers::LiveCount(Allocator::TempJob), liveBefore);
}

// A Temp array made and freed inside each job, as a job's own scratch.
TEST_P(NativeJobsTest, AJobMakesAndFreesItsOwnTempArray) {
    const int64_t liveBefore = NativeContainers::LiveCount(Allocator::Temp);
    NativeArray<int32_t> sums(16, Allocator::TempJob);
    JobSystem::ScheduleParallelFor(
        16, 1,
        [sums](int32_t row) {
            // Holds row + 1 elements, so row 3 adds 0 + 1 + 2 + 3 = 6, which is 3 * 4 / 2.
            NativeArray<int32_t> scratch(row + 1, Allocator::Temp);
            for (int32_t i = 0; i < scratch.Length(); ++i) scratch[i] = i;
            int32_t sum = 0;
            for (int32_t v : scratch.AsSpan()) sum += v;
            sums[row] = sum;
            // Freed before the job returns; otherwise the Temp count at the end would stand above
            // where it began.
            scratch.Dispose();
        },
        {}, {sums})
        .Complete();
    for (int32_t row = 0; row < 16; ++row) EXPECT_EQ(sums[row], row * (row + 1) / 2);
    sums.Dispose();
    EXPECT_EQ(NativeContainers::LiveCount(Allocator::Temp), liveBefore);
}

TEST(NativeContainers, ContainersInUseRefuseDisposalAndChanges) {
    // In inline mode a scheduled job stays pending until completed, so "in use" holds still.
    JobSystem::SetInlineForTests(true);
    NativeList<int32_t> list(2, Allocator::Persistent);
    list.Add(1);
    NativeArray<int32_t> array(2, Allocator::Persistent);
    NativeCounter counter(Allocator::Persistent);
    // An empty job is enough, as naming the containers is what puts them in use, not touching
    // them.
    JobHandle job = JobSystem::Schedule([] {}, {}, {list, array, counter});

    EXPECT_THROW(list.Dispose(), InvalidOperationException);
    EXPECT_THROW(array.Dispose(), InvalidOperationException);
    EXPECT_THROW(counter.Dispose(), InvalidOperationException);
    EXPECT_THROW(list.Add(2), InvalidOperationException);
    EXPECT_THROW(list.Clear(), InvalidOperationException);
    EXPECT_THROW(list.SetCapacity(8), InvalidOperationException);
    EXPECT_THROW(list.RemoveAtSwapBack(0), InvalidOperationException);
    EXPECT_THROW(counter.SetCount(3), InvalidOperationException);
    // Reading stays allowed while the job is pending, and the refused calls have left the list as
    // it was.
    EXPECT_TRUE(list.IsCreated());
    EXPECT_EQ(list.Length(), 1);
    EXPECT_EQ(list[0], 1);

    // Completing the job ends the use, after which the same kinds of call go through.
    job.Complete();
    list.Add(2);
    EXPECT_EQ(list.Length(), 2);
    list.Dispose();
    array.Dispose();
    counter.Dispose();
    JobSystem::SetInlineForTests(false);
}

TEST(NativeContainers, BoundsAndSizes) {
    NativeArray<int32_t> array(5, Allocator::Temp);
    EXPECT_EQ(array[4], 0); // value-initialised
    EXPECT_THROW(array[5], IndexOutOfRangeException);
    EXPECT_THROW(array[-1], IndexOutOfRangeException);
    EXPECT_THROW(NativeArray<int32_t>(-1, Allocator::Temp), ArgumentOutOfRangeException);
    EXPECT_THROW(NativeList<int32_t>(-1, Allocator::Temp), ArgumentOutOfRangeException);

    // A sub-array views the same elements and cannot be disposed on its own.
    NativeArray<int32_t> tail = array.GetSubArray(3, 2);
    // The view starts at element 3, so its element 0 is element 3 of the array.
    tail[0] = 9;
    EXPECT_EQ(array[3], 9);
    EXPECT_THROW(tail[2], IndexOutOfRangeException);
    // Start 4 plus length 2 reaches 6, past the five elements.
    EXPECT_THROW(array.GetSubArray(4, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(tail.Dispose(), InvalidOperationException);
    array.Dispose();
    EXPECT_THROW(tail[0], ObjectDisposedException);

    NativeList<int32_t> list(1, Allocator::Temp);
    // Begins with room for one, so adding has to grow the storage along the way.
    for (int32_t i = 0; i < 20; ++i) list.Add(i);
    EXPECT_EQ(list.Length(), 20);
    EXPECT_GE(list.Capacity(), 20);
    EXPECT_THROW(list[20], IndexOutOfRangeException);
    // The capacity may not fall below the current length of 20.
    EXPECT_THROW(list.SetCapacity(19), ArgumentOutOfRangeException);
    // Removing moves the last element into the gap; the last one just goes.
    list.RemoveAtSwapBack(3);
    EXPECT_EQ(list.Length(), 19);
    EXPECT_EQ(list[3], 19);
    // Index 18 is the last one now, so nothing moves and element 17 keeps its value.
    list.RemoveAtSwapBack(18);
    EXPECT_EQ(list.Length(), 18);
    EXPECT_EQ(list[17], 17);
    EXPECT_THROW(list.RemoveAtSwapBack(18), IndexOutOfRangeException);
    EXPECT_THROW(list.RemoveAtSwapBack(-1), IndexOutOfRangeException);
    list.Clear();
    EXPECT_EQ(list.Length(), 0);
    EXPECT_THROW(list[0], IndexOutOfRangeException);
    EXPECT_THROW(list.RemoveAtSwapBack(0), IndexOutOfRangeException);

    // A view keeps the length the list had; once the storage shrinks below it, access is refused.
    list.Add(4);
    list.Add(5);
    NativeArray<int32_t> view = list.AsArray();
    // Adding to the list does not widen the view, which keeps its length of 2 and still reads its
    // own elements.
    list.Add(6);
    EXPECT_EQ(view.Length(), 2);
    EXPECT_EQ(view[1], 5);
    EXPECT_THROW(view[2], IndexOutOfRangeException);
    list.Clear();
    // Clearing first brings the length to 0, which allows a capacity of 1. Index 1 is then inside
    // the view but outside the storage, hence a different exception from the one for index 2.
    list.SetCapacity(1);
    EXPECT_THROW(view[1], InvalidOperationException);
    EXPECT_THROW(view.AsSpan(), InvalidOperationException);
    list.Dispose();
    EXPECT_FALSE(view.IsCreated());
}

TEST(NativeContainersThreaded, ManyThreadsAppendEveryIndexOnce) {
    JobSystem::SetInlineForTests(false);
    constexpr int32_t kCount = 20000;
    NativeList<int32_t> list(kCount, Allocator::TempJob);
    NativeList<int32_t>::ParallelWriter writer = list.AsParallelWriter();
    // The capacity equals the count, so no append should fail, and batches of one make the threads
    // compete for the end of the list as often as possible.
    JobSystem::ScheduleParallelFor(kCount, 1, [writer](int32_t i) { writer.AddNoResize(i); }, {}, {writer})
        .Complete();
    std::vector<int32_t> values(list.AsSpan().begin(), list.AsSpan().end());
    std::sort(values.begin(), values.end());
    std::vector<int32_t> expected(kCount);
    std::iota(expected.begin(), expected.end(), 0);
    // Equality with 0..19999 after sorting rules out both a lost index and one appended twice.
    EXPECT_EQ(values, expected);
    list.Dispose();
}

TEST(NativeContainersThreaded, ThePerThreadCounterSumsEveryIncrement) {
    JobSystem::SetInlineForTests(false);
    const int64_t liveBefore = NativeContainers::LiveCount(Allocator::Persistent);
    NativeCounter counter(Allocator::Persistent);
    // A start other than zero shows that the increments are added to the count that was set.
    counter.SetCount(5);
    NativeCounter::ParallelWriter writer = counter.AsParallelWriter();
    JobSystem::ScheduleParallelFor(
        30000, 16, [writer](int32_t i) { if (i % 3 == 0) writer.Increment(); }, {}, {writer})
        .Complete();
    // One index in three of 0..29999 increments, which gives 10000 on top of the 5.
    EXPECT_EQ(counter.Count(), 5 + 10000);
    counter.SetCount(0);
    EXPECT_EQ(counter.Count(), 0);
    // The disposal is completed before the live count is read, so that the storage has been freed
    // by then.
    counter.Dispose(JobHandle{}).Complete();
    EXPECT_EQ(NativeContainers::LiveCount(Allocator::Persistent), liveBefore);
}

} // namespace NativeContainerTests
