// One frame of the head's push-back out of walls: the overlap query into the fixed 32-collider buffer,
// the penetration tests and the rig's move. The rig is put back into the wall before each frame, so
// every frame pushes. Reports time and operator new / malloc calls per frame.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/Physics.h"
#include "packages/scene/fade/testing/WallTestScene.h"

namespace {

using Verrin::Scene::Tests::WallTestScene;

void RunFrames(benchmark::State& state, int walls) {
    WallTestScene scene;
    // The head's own layer is ignored so every buffer slot holds a wall.
    scene.headCollider->sceneObject().SetLayer(8);
    scene.wallCollision->SetIgnoreLayers(1 << 8);
    for (int i = 0; i < walls; ++i) WallTestScene::Box({1, 1.5f, 0.01f * static_cast<float>(i)}, {1, 3, 4});
    Engine::Transform& root = scene.root->transform();
    const Engine::Vector3 inWall(0.4f, 0, 0);
    // Warm the world and the buffers.
    for (int i = 0; i < 3; ++i) {
        root.SetPosition(inWall);
        scene.wallCollision->PushOutOfWalls();
    }
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            root.SetPosition(inWall);
            scene.wallCollision->PushOutOfWalls();
        }
    }
    if (!(root.position().x < inWall.x)) state.SkipWithError("the rig was not pushed");
}

void BM_WallPushbackOneWall(benchmark::State& state) { RunFrames(state, 1); }
BENCHMARK(BM_WallPushbackOneWall)->Unit(benchmark::kMicrosecond);

// More walls than the buffer holds: 32 are handled.
void BM_WallPushbackFullBuffer(benchmark::State& state) { RunFrames(state, 40); }
BENCHMARK(BM_WallPushbackFullBuffer)->Unit(benchmark::kMicrosecond);

} // namespace
