// The animator while playing: both hands' animators (a controller of five parameters each) set their
// pose parameters by id and are evaluated by the frame; time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace AnimatorBenchmarks {

using namespace Engine;

namespace {

void HandAnimatorsFrame(benchmark::State& state, bool setParameters) {
    Application::Reset();
    Log::SetEchoToStderr(false);
    Time::SetClock(std::make_shared<ManualClock>());
    auto* controller = new AnimatorController("Hand");
    controller->AddFloat("Relaxed", 1.0f).AddFloat("Point").AddBool("isIdle", true).AddInt("Mode", 2).AddTrigger("Punch");
    Animator* hands[2];
    for (Animator*& hand : hands) {
        hand = SceneObject::Create("Hand")->AddComponent<Animator>();
        hand->SetController(controller);
    }
    const int32_t relaxed = Animator::StringToHash("Relaxed");
    const int32_t point = Animator::StringToHash("Point");
    const int32_t idle = Animator::StringToHash("isIdle");
    float t = 0.0f;
    FrameLoop::Step(1.0f / 90.0f); // warm
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            t += 0.01f;
            if (t > 1.0f) t = 0.0f;
            for (Animator* hand : hands) {
                if (!setParameters) break;
                hand->SetFloat(relaxed, t);
                hand->SetFloat(point, 1.0f - t);
                hand->SetBool(idle, t < 0.5f);
            }
            FrameLoop::Step(1.0f / 90.0f);
        }
    }
    benchmark::DoNotOptimize(hands[0]->GetFloat(relaxed));
    Application::Reset();
    Object::DestroyImmediate(controller);
}
void BM_HandAnimatorsFrame(benchmark::State& state) { HandAnimatorsFrame(state, true); }
BENCHMARK(BM_HandAnimatorsFrame)->Unit(benchmark::kMicrosecond);
// The evaluations alone, the parameters left as they are.
void BM_HandAnimatorsFrameUnchanged(benchmark::State& state) { HandAnimatorsFrame(state, false); }
BENCHMARK(BM_HandAnimatorsFrameUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace AnimatorBenchmarks
