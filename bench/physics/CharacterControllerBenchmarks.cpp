// One character-controller Move into a wall on a floor: straight into it, and at an angle so that it
// slides along. The controller is put back in front of the wall before each move, so every move hits.
// Reports time and heap allocations per move.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CharacterControllerBenchmarks {

using namespace Engine;

namespace {

void Box(Vector3 position, Vector3 size) {
    SceneObject* o = SceneObject::Create("box");
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
}

void RunMoves(benchmark::State& state, Vector3 motion) {
    Application::Reset();
    Physics::Reset();
    Box({0, -0.5f, 0}, {40, 1, 40});
    Box({1.1f, 2, 0}, {0.2f, 4, 40}); // its face at x = 1
    auto* controller = SceneObject::Create("player")->AddComponent<CharacterController>();
    controller->SetCenter({0, 1, 0});
    Transform& t = controller->transform();
    const Vector3 start(0.3f, controller->skinWidth(), 0);
    // Warm the world and settle on the floor.
    for (int i = 0; i < 3; ++i) {
        t.SetPosition(start);
        controller->Move(motion);
    }
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            t.SetPosition(start);
            benchmark::DoNotOptimize(controller->Move(motion));
        }
    }
    if (!HasFlag(controller->collisionFlags(), CollisionFlags::Sides)) state.SkipWithError("the wall was not hit");
    Application::Reset();
    Physics::Reset();
}

void BM_CharacterControllerMoveIntoWall(benchmark::State& state) { RunMoves(state, {0.5f, -0.05f, 0}); }
BENCHMARK(BM_CharacterControllerMoveIntoWall)->Unit(benchmark::kMicrosecond);

void BM_CharacterControllerSlideAlongWall(benchmark::State& state) { RunMoves(state, {0.5f, -0.05f, 0.5f}); }
BENCHMARK(BM_CharacterControllerSlideAlongWall)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace CharacterControllerBenchmarks
