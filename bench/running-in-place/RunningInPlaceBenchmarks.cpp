// Running in place with tracked hands: whole frames of the loop at 90 frames per second with the
// running component beside a free-movement mode, both hands swinging 5 cm a frame back and forth (the
// run multiplier raised), beside the same frames with the hands still. Reports time and allocations per
// frame; the sample lists have reached their length (0.75 s of frames) before the measuring starts.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/input/InputTracking.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/snippets/hands/FreeMovementRun.h"
#include "packages/locomotion/ILocomotion.h"

namespace {

using Engine::InputTracking;
using Engine::XRNode;

constexpr float FrameTime = 1.0f / 90.0f;

class RunMode final : public Engine::SceneComponent, public Verrin::Locomotion::ILocomotion {
public:
    float RunSpeedMultiplier() const override { return run; }
    void SetRunSpeedMultiplier(float value) override { run = value; }
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    bool IsContinuous() const override { return true; }
    void Reset() override {}
    void StartLocomoting(Verrin::Common::ITransform&, Verrin::Input::InputSource) override {}
    void StopLocomoting(Verrin::Common::ITransform&, Verrin::Input::InputSource) override {}
    float run = 0.0f;
};

int g_frame = 0;

void Swing(float step) {
    const float sign = (g_frame++ % 2 == 0) ? 1.0f : -1.0f;
    InputTracking::SetLocalPosition(XRNode::LeftHand, {0, 1, sign * step * 0.5f});
    InputTracking::SetLocalPosition(XRNode::RightHand, {0.4f, 1, -sign * step * 0.5f});
    Engine::FrameLoop::Step(FrameTime);
}

void RunFrames(benchmark::State& state, float step) {
    Engine::Application::Reset();
    InputTracking::Reset();
    Engine::SceneObject* object = Engine::SceneObject::Create("Free Movement");
    object->SetActive(false);
    auto* mode = object->AddComponent<RunMode>();
    object->AddComponent<VERRIN::CODE::Snippets::FreeMovementRun>();
    object->SetActive(true);
    for (int i = 0; i < 180; ++i) Swing(step);
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            Swing(step);
            benchmark::DoNotOptimize(mode->run);
        }
    }
    state.counters["run"] = mode->run;
    Engine::Application::Reset();
    InputTracking::Reset();
}

void BM_RunningInPlaceSwinging(benchmark::State& state) { RunFrames(state, 0.05f); }
BENCHMARK(BM_RunningInPlaceSwinging);

void BM_RunningInPlaceStill(benchmark::State& state) { RunFrames(state, 0.0f); }
BENCHMARK(BM_RunningInPlaceStill);

} // namespace
