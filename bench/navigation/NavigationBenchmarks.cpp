// Navigation queries on their own, on a built 20 x 20 floor with a 12 m wall across its middle: a path
// around the wall, a position sampled beside the floor, a ray along the floor into the wall; time and
// heap allocations per query.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"

namespace NavigationBenchmarks {

using namespace Engine;

namespace {

NavMeshBuildSource BoxSource(Vector3 centre, Vector3 size) {
    NavMeshBuildSource s;
    s.shape = NavMeshBuildSourceShape::Box;
    s.transform = Matrix4x4::Translate(centre);
    s.size = size;
    s.area = NavMeshAreas::Walkable;
    return s;
}

// The floor and wall, built once and added; stays for the program's run.
class FloorWithWall {
public:
    FloorWithWall() {
        Application::Reset();
        Physics::Reset();
        NavMesh::Reset();
        Log::SetEchoToStderr(false);
        const std::vector<NavMeshBuildSource> sources{BoxSource(Vector3(0, -0.5f, 0), Vector3(20, 1, 20)),
                                                      BoxSource(Vector3(0, 1, 0), Vector3(1, 2, 12))};
        _data = NavMeshBuilder::BuildNavMeshData(NavMeshBuildSettings{}, sources);
        NavMesh::AddNavMeshData(_data);
    }

private:
    NavMeshData* _data = nullptr;
};

void EnsureScene() { static FloorWithWall scene; }

void BM_NavMeshCalculatePath(benchmark::State& state) {
    EnsureScene();
    NavMeshPath path;
    NavMesh::CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), NavMesh::AllAreas, path); // warm
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavMesh::CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), NavMesh::AllAreas, path));
        benchmark::DoNotOptimize(path.corners().data());
    }
    state.counters["corners"] = static_cast<double>(path.corners().size());
}
BENCHMARK(BM_NavMeshCalculatePath)->Unit(benchmark::kMicrosecond);

void BM_NavMeshSamplePosition(benchmark::State& state) {
    EnsureScene();
    NavMeshHit hit;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavMesh::SamplePosition(Vector3(3, 1, 11), hit, 2.0f, NavMesh::AllAreas));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_NavMeshSamplePosition)->Unit(benchmark::kMicrosecond);

void BM_NavMeshRaycast(benchmark::State& state) {
    EnsureScene();
    NavMeshHit hit;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavMesh::Raycast(Vector3(-5, 0, 2), Vector3(5, 0, 2), hit, NavMesh::AllAreas));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_NavMeshRaycast)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace NavigationBenchmarks
