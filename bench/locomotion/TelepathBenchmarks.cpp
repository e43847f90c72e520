// One aiming frame of the arc-and-dash mode (the arc with its line casts, the mesh test, the mesh ray
// and, when a waypoint is due, the path), with heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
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

} // namespace
