// The body history over a loaded rig with a full ring of 900 frames at 90 frames per second: one
// append, and a 5-second look-back walked oldest first through a time window. Reports time and
// allocations per operation; both are allocation-free once the enumerator pools hold one of each.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/user/RecordedUser.h"
#include "bench/support/AllocationCounter.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/UserHistoryExtensions.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

using Verrin::Gestures::IUserFrameEnumerator;
using Verrin::Gestures::RuntimeUserHistory;
using Verrin::Gestures::TimeFrame;
using Verrin::Gestures::UserHistoryExtensions;
using Verrin::Scene::User::UserInfo;
using Verrin::Scene::User::Testing::UserRig;

double g_sink = 0;

using Recorded = Bench::RecordedUser;

void BM_UserHistoryAppend(benchmark::State& state) {
    Recorded recorded;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) recorded.history.Tick();
    }
    benchmark::DoNotOptimize(recorded.history.GetFrame(0).Timestamp);
}
BENCHMARK(BM_UserHistoryAppend);

void BM_UserHistoryFiveSecondLookBack(benchmark::State& state) {
    Recorded recorded;
    // Fill the pools once, as the first frame of play does.
    UserHistoryExtensions::GetFrames(recorded.history, TimeFrame(5.0f), false).Dispose();
    int64_t frames = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            IUserFrameEnumerator& window = UserHistoryExtensions::GetFrames(recorded.history, TimeFrame(5.0f), false);
            while (window.MoveNext()) {
                g_sink += window.Current().LocalHead.Position.y;
                ++frames;
            }
            window.Dispose();
        }
    }
    state.counters["frames/op"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_UserHistoryFiveSecondLookBack)->Unit(benchmark::kMicrosecond);

} // namespace
