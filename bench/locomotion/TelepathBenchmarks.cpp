// One aiming frame of the arc-and-dash mode (the arc with its line casts, the mesh test, the mesh ray
// and, when a waypoint is due, the path), with heap allocations per frame; and a whole frame of the
// smooth variant's glide along a released 3 m path.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "packages/locomotion-telepath/Telepath_Smooth.h"
#include "packages/locomotion-telepath/testing/TelepathTestScene.h"

using Engine::Vector3;
using Verrin::Locomotion::Tests::TelepathScene;

namespace {

// Aims from the start position at `target` and measures the aiming update of each frame.
void RunAim(benchmark::State& state, Vector3 target) {
    TelepathScene scene;
    scene.AimAt(target);
    scene.telepath->StartLocomoting(*scene.controller, Verrin::Input::InputSource::RightHand);
    scene.Step();
    for (int i = 0; i < 5; ++i) scene.telepath->Update();
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        scene.telepath->Update();
        benchmark::ClobberMemory();
    }
    state.counters["waypoints"] = static_cast<double>(scene.telepath->pathKeypoints().size());
}

// The aim 1 m ahead: arc, mesh test and preview mesh ray.
void BM_TelepathAimPreview(benchmark::State& state) { RunAim(state, {-5, 0, 1}); }
BENCHMARK(BM_TelepathAimPreview);

// The aim straight across the wall: a waypoint is due, so the path and the mesh ray run, and the wall
// blocks it (nothing is placed, so every frame does the same work).
void BM_TelepathAimPastWall(benchmark::State& state) { RunAim(state, {5, 0, 0}); }
BENCHMARK(BM_TelepathAimPastWall);

Verrin::Locomotion::Telepath* AddSmooth(Engine::SceneObject& object) {
    return object.AddComponent<Verrin::Locomotion::Telepath_Smooth>();
}

// Gliding frames of the smooth variant at 1 m/s along a 3 m path drawn straight ahead or back (in turn,
// so the glides stay on the floor). Only the glide's frames are timed and counted; drawing the next path
// when a glide has ended is left out.
void BM_TelepathSmoothGlideFrame(benchmark::State& state) {
    TelepathScene scene(&AddSmooth);
    auto* smooth = static_cast<Verrin::Locomotion::Telepath_Smooth*>(scene.telepath);
    smooth->DashSpeed = 1.0f;
    scene.Step();
    float direction = 1.0f;
    const auto draw = [&] {
        const Vector3 start = scene.Foot();
        scene.AimAt(start);
        smooth->StartLocomoting(*scene.controller, Verrin::Input::InputSource::RightHand);
        for (int i = 1; i <= 30; ++i) {
            scene.AimAt(start + Vector3(0, 0, direction * 0.1f * static_cast<float>(i)));
            scene.Step();
        }
        smooth->StopLocomoting(*scene.controller, Verrin::Input::InputSource::RightHand);
        direction = -direction;
    };
    std::uint64_t allocations = 0;
    std::uint64_t mallocs = 0;
    int64_t glides = 0;
    for (auto _ : state) {
        if (!smooth->IsUserTransitioning()) {
            draw();
            ++glides;
        }
        const std::uint64_t news = Bench::AllocationCount();
        const std::uint64_t calls = Bench::MallocCount();
        const auto begin = std::chrono::steady_clock::now();
        scene.Step();
        const auto end = std::chrono::steady_clock::now();
        allocations += Bench::AllocationCount() - news;
        mallocs += Bench::MallocCount() - calls;
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    const double frames = static_cast<double>(state.iterations() == 0 ? 1 : state.iterations());
    state.counters["allocs/op"] = static_cast<double>(allocations) / frames;
    if (Bench::CountsMalloc()) state.counters["mallocs/op"] = static_cast<double>(mallocs) / frames;
    state.counters["glides"] = static_cast<double>(glides);
}
BENCHMARK(BM_TelepathSmoothGlideFrame)->UseManualTime();

} // namespace
