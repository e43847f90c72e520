// A gesture rule of 20 conditions (comparisons on shared cached hand and head measures, all and any
// lists, a cooldown, an extend and a facing-up test) evaluated on the newest frame of a full
// 900-frame history, as its owner does once per frame:
//  - RuleTreeOnANewFrame: a frame is appended, then the rule evaluated (every variable computes);
//    only the evaluation is timed;
//  - RuleTreeAgainOnTheSameFrame: a second owner on the same frame (every variable cached).
// allocs/op counts the allocations of the evaluations only (0 once the rule is built).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/user/RecordedUser.h"
#include "bench/support/AllocationCounter.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/conditions/CooldownCondition.h"
#include "packages/gestures/conditions/DirectionFacingConditionExtension.h"
#include "packages/gestures/conditions/ExtendCondition.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/variables/CachedVariable.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace RuleBenchmarks {

namespace {

using namespace Verrin::Gestures;
using Verrin::Common::Direction;
using Verrin::Common::Position;
using Verrin::Scene::User::UserInfo;
using Verrin::Scene::User::Testing::UserRig;
using Compare = FloatVariableCompareConditionExtensions;


// The left hand at 1 m, the right one at 1.2 m.
struct Recorded : Bench::RecordedUser {
    Recorded()
        : RecordedUser([](UserRig& rig, int) {
              rig.left->transform().SetLocalPosition({-0.3f, 1.0f, 0.3f});
              rig.right->transform().SetLocalPosition({0.3f, 1.2f, 0.3f});
          }) {}
};

// With the hands held as Recorded holds them, each list's deciding condition comes last and the rule
// is false, so all 20 conditions are evaluated on every frame.
ConditionPtr BuildRule() {
    auto head = Variable::Create([](const UserFrame& frame) -> const Position& { return frame.LocalHead.Position; });
    auto left = Variable::Create([](const UserFrame& frame) -> const Position& { return frame.LocalLeft.Position; });
    auto right = Variable::Create([](const UserFrame& frame) -> const Position& { return frame.LocalRight.Position; });
    auto height = [](const Position& p) -> const float& { return p.y; };
    VariablePtr<float> headY = ExtractVariableExtensions::Extract(head, height);
    VariablePtr<float> leftY = CachedVariableExtensions::AsCached(ExtractVariableExtensions::Extract(left, height));
    VariablePtr<float> rightY = CachedVariableExtensions::AsCached(ExtractVariableExtensions::Extract(right, height));
    VariablePtr<float> handsDistance = CachedVariableExtensions::AsCached(Variable::Create([](const UserFrame& frame) {
        return Position::Distance(frame.LocalLeft.Position, frame.LocalRight.Position);
    }));
    auto palmUp = Variable::Create([](const UserFrame& frame) { return frame.LocalLeft.Rotation * Direction::up(); });

    return Condition::Any({
        Condition::All({Compare::IsLessThan(handsDistance, 0.7f), Compare::IsGreaterThanOrEqualTo(rightY, 0.8f),
                        Compare::IsGreaterThan(leftY, headY)}),
        Condition::All({DirectionFacingConditionExtension::IsFacingUp(palmUp, 0.5f),
                        Compare::IsLessThanOrEqualTo(leftY, rightY), Compare::IsApproximately(handsDistance, 0.3f)}),
        CooldownConditionExtensions::Cooldown(
            Condition::All({Compare::IsLessThan(handsDistance, 0.7f), Compare::IsGreaterThan(rightY, headY)}), 0.25f),
        ExtendConditionExtensions::Extend(
            Condition::Any({Compare::IsEqualTo(leftY, rightY), Compare::IsGreaterThan(leftY, 1.9f)}), 0.25f),
        Condition::All({Compare::IsGreaterThanOrEqualTo(handsDistance, 0.1f), Compare::IsLessThan(headY, 1.0f)}),
    });
}

void ReportAllocations(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Timed by hand around the evaluation only; the two clock reads are included (BM_ClockReads).
void BM_RuleTreeOnANewFrame(benchmark::State& state) {
    Recorded recorded;
    const ConditionPtr rule = BuildRule();
    ConditionExtension::Evaluate(*rule, recorded.history);
    int64_t detected = 0;
    Bench::TimeOnNewFrames(state, recorded,
                           [&] { detected += ConditionExtension::Evaluate(*rule, recorded.history) ? 1 : 0; });
    state.counters["detected/op"] =
        benchmark::Counter(static_cast<double>(detected) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RuleTreeOnANewFrame)->UseManualTime();

// The clock reads alone, for the figure above.
void BM_ClockReads(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_ClockReads)->UseManualTime();

void BM_RuleTreeAgainOnTheSameFrame(benchmark::State& state) {
    Recorded recorded;
    const ConditionPtr rule = BuildRule();
    ConditionExtension::Evaluate(*rule, recorded.history);
    int64_t detected = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) detected += ConditionExtension::Evaluate(*rule, recorded.history) ? 1 : 0;
    ReportAllocations(state, Bench::AllocationCount() - before);
    benchmark::DoNotOptimize(detected);
}
BENCHMARK(BM_RuleTreeAgainOnTheSameFrame);

} // namespace

} // namespace RuleBenchmarks
