// The renderer culling pass of one camera over 2,000 renderers in 30 tile zones (a tenth of them also in
// one of 10 occlusion zones), the camera moving between two tiles so that each pass hides and shows a
// few hundred renderers: the parallel pass on the job workers against the same pass on one thread (the
// job system inline). Heap allocations per pass.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Jobs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/culling/RendererCullingSystem.h"

namespace RendererCullingBenchmarks {

using namespace Engine;
using WildWeave::RendererCullingSystem;
using WildWeave::ZoneID;

namespace {

constexpr int RendererCount = 2000;
constexpr int TileCount = 30;
constexpr int OcclusionZoneCount = 10;

struct Crypt {
    RendererCullingSystem system;
    Camera* camera = nullptr;
    std::vector<ZoneID> tiles;
    std::vector<ZoneID> occluders;

    Crypt() {
        camera = SceneObject::Create("camera")->AddComponent<Camera>();
        system.AddCamera(*camera);
        for (int t = 0; t < TileCount; ++t) tiles.push_back(system.AddZone(1));
        for (int o = 0; o < OcclusionZoneCount; ++o) occluders.push_back(system.AddZone(0));
        for (int r = 0; r < RendererCount; ++r) {
            auto* renderer = SceneObject::Create("renderer " + std::to_string(r))->AddComponent<MeshRenderer>();
            system.AddRendererToZone(renderer, tiles[static_cast<std::size_t>(r % TileCount)]);
            if (r % 10 == 0) system.AddRendererToZone(renderer, occluders[static_cast<std::size_t>(r % OcclusionZoneCount)]);
        }
    }
    ~Crypt() {
        system.Dispose();
        Application::Reset();
    }

    // The camera in tile `at`: that tile and its two neighbours visible, the rest hidden.
    void StandIn(int at) {
        for (int t = 0; t < TileCount; ++t) system.SetZoneIsCulledByCamera(*camera, tiles[static_cast<std::size_t>(t)], t < at - 1 || t > at + 1);
    }
};

void Pass(benchmark::State& state, bool oneThread) {
    JobSystem::SetInlineForTests(oneThread);
    {
        Crypt crypt;
        int at = 5;
        crypt.StandIn(at);
        crypt.system.OnCameraPreCull(*crypt.camera);
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            at = at == 5 ? 20 : 5;
            crypt.StandIn(at);
            crypt.system.OnCameraPreCull(*crypt.camera);
        }
        state.SetItemsProcessed(state.iterations() * RendererCount);
    }
    JobSystem::SetInlineForTests(false);
}

void ParallelPass(benchmark::State& state) { Pass(state, false); }
void OneThreadPass(benchmark::State& state) { Pass(state, true); }
BENCHMARK(ParallelPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneThreadPass)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace RendererCullingBenchmarks
