// Time-window variables over a full 900-frame history at 90 frames per second, the hands moving
// from frame to frame. Each iteration evaluates the variable on a frame whose timestamp differs from
// the one before (the newest and the one before it, in turn), so every call walks its window as it
// does on each new frame of play: 92 frames for 1 s, 452 for 5 s. The inputs are views of the
// frame's own fields, as rules built from the user's poses read them. Reports time and allocations
// per call; allocation-free once the enumerator pools hold what the first call took.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/user/RecordedUser.h"
#include "bench/support/AllocationCounter.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/variables/vectors/AsVector3VariableExtensions.h"
#include "packages/gestures/variables/windows/AverageVariableExtensions.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/windows/MaxVariableExtensions.h"
#include "packages/gestures/variables/windows/MaxVelocityVariableExtensions.h"
#include "packages/gestures/variables/windows/MinMaxFloatVariable.h"
#include "packages/gestures/variables/windows/PathStraightnessVariable.h"
#include "packages/gestures/variables/windows/SumVariable.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace TimeWindowBenchmarks {

namespace {

using namespace Verrin::Gestures;
using Engine::Vector3;
using Verrin::Common::Position;
using Verrin::Scene::User::UserInfo;
using Verrin::Scene::User::Testing::UserRig;


// The left hand wanders on two sines.
struct Recorded : Bench::RecordedUser {
    Recorded()
        : RecordedUser([](UserRig& rig, int frame) {
              const float t = static_cast<float>(frame) * Dt;
              rig.left->transform().SetLocalPosition({-0.3f + 0.2f * std::sin(3 * t), 1.0f + 0.3f * std::sin(t), 0.3f});
          }) {}
};

VariablePtr<Position> LeftPosition() {
    return Variable::Create([](const UserFrame& frame) -> const Position& { return frame.LocalLeft.Position; });
}
VariablePtr<float> LeftHeight() {
    return ExtractVariableExtensions::Extract(LeftPosition(), [](const Position& p) -> const float& { return p.y; });
}
VariablePtr<Vector3> LeftVector() { return AsVector3VariableExtensions::AsVector3(LeftPosition()); }

// Evaluates the variable on the newest frame and the one before it in turn; reports how many frames
// a window of `duration` holds on the newest.
template <class V>
void Evaluate(benchmark::State& state, const Recorded& recorded, V& variable, float duration) {
    const UserFrame& newest = recorded.history.GetFrame(0);
    const UserFrame& before = recorded.history.GetFrameAt(newest.Index - 1);
    state.counters["frames"] = SumVariable(Variable::Create(1.0f), Variable::Create(duration)).GetValue(newest);
    variable.GetValue(newest); // fills the pools, as the first frame of play does
    {
        Bench::AllocationScope allocations(state);
        bool odd = false;
        for (auto _ : state) {
            benchmark::DoNotOptimize(variable.GetValue(odd ? before : newest));
            odd = !odd;
        }
    }
}

void BM_AverageOfAHeight(benchmark::State& state) {
    Recorded recorded;
    auto average = AverageVariableExtensions::Average(LeftHeight(), static_cast<float>(state.range(0)));
    Evaluate(state, recorded, *average, static_cast<float>(state.range(0)));
}
BENCHMARK(BM_AverageOfAHeight)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_StandardDeviationOfAHeight(benchmark::State& state) {
    Recorded recorded;
    auto deviation = AverageVariableExtensions::StandardDeviation(LeftHeight(), 1.0f);
    Evaluate(state, recorded, *deviation, 1.0f);
}
BENCHMARK(BM_StandardDeviationOfAHeight)->Unit(benchmark::kMicrosecond);

void BM_MaxVelocityOfAHand(benchmark::State& state) {
    Recorded recorded;
    auto velocity = MaxVelocityVariableExtensions::MaxVelocity(LeftVector(), 1.0f);
    Evaluate(state, recorded, *velocity, 1.0f);
}
BENCHMARK(BM_MaxVelocityOfAHand)->Unit(benchmark::kMicrosecond);

void BM_MaxOfAHeightWithItsOffset(benchmark::State& state) {
    Recorded recorded;
    VariablePtr<float> offset;
    auto max = MaxVariableExtensions::Max(LeftHeight(), 1.0f, offset);
    // The offset reads what the maximum's walk left: no walk of its own.
    auto both = Variable::Create([max, offset](const UserFrame& frame) {
        const float value = max->GetValue(frame);
        return value + offset->GetValue(frame);
    });
    Evaluate(state, recorded, *both, 1.0f);
}
BENCHMARK(BM_MaxOfAHeightWithItsOffset)->Unit(benchmark::kMicrosecond);

void BM_MinMaxOfAHeight(benchmark::State& state) {
    Recorded recorded;
    VariablePtr<float> min, max;
    MinMaxVariableExtensions::MinMax(LeftHeight(), 1.0f, min, max);
    // Both ends from one walk.
    auto both = Variable::Create([min, max](const UserFrame& frame) {
        const float low = min->GetValue(frame);
        return max->GetValue(frame) - low;
    });
    Evaluate(state, recorded, *both, 1.0f);
}
BENCHMARK(BM_MinMaxOfAHeight)->Unit(benchmark::kMicrosecond);

void BM_PathStraightnessOfAHand(benchmark::State& state) {
    Recorded recorded;
    auto straightness = PathStraightnessVariableExtensions::PathStraightness(
        AsVector3VariableExtensions::AsDirection(LeftVector()), 1.0f, 1.0f);
    Evaluate(state, recorded, *straightness, 1.0f);
}
BENCHMARK(BM_PathStraightnessOfAHand)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace TimeWindowBenchmarks
