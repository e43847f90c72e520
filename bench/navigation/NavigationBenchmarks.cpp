// Navigation queries on their own, on a built 20 x 20 floor with a 12 m wall across its middle: a path
// around the wall, a position sampled beside the floor, a ray along the floor into the wall; time and
// heap allocations per query. Then 20 agents on that floor planning new paths in one frame, and a
// frame of them walking.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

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

// Twenty agents spread along the floor's west side, each sent across the wall to the east side and back.
std::vector<Handle<NavMeshAgent>>& Agents() {
    static std::vector<Handle<NavMeshAgent>> agents = [] {
        EnsureScene();
        std::vector<Handle<NavMeshAgent>> made;
        for (int i = 0; i < 20; ++i) {
            SceneObject* o = SceneObject::Create("Agent");
            o->transform().SetPosition(Vector3(-7.0f, 0.0f, -9.0f + 0.9f * static_cast<float>(i)));
            made.emplace_back(o->AddComponent<NavMeshAgent>());
        }
        FrameLoop::Step(0.02f);
        return made;
    }();
    return agents;
}

Vector3 Goal(int i, bool east) { return Vector3(east ? 7.0f : -6.0f, 0.0f, 9.0f - 0.9f * static_cast<float>(i)); }

void BM_NavMeshAgentsReplanInOneFrame(benchmark::State& state) {
    std::vector<Handle<NavMeshAgent>>& agents = Agents();
    for (int i = 0; i < 20; ++i) agents[static_cast<std::size_t>(i)].Get()->SetDestination(Goal(i, false)); // warm
    bool east = true;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i)
            benchmark::DoNotOptimize(agents[static_cast<std::size_t>(i)].Get()->SetDestination(Goal(i, east)));
        east = !east;
    }
}
BENCHMARK(BM_NavMeshAgentsReplanInOneFrame)->Unit(benchmark::kMicrosecond);

void BM_NavMeshAgentsWalkOneFrame(benchmark::State& state) {
    std::vector<Handle<NavMeshAgent>>& agents = Agents();
    bool east = true;
    for (int i = 0; i < 20; ++i) agents[static_cast<std::size_t>(i)].Get()->SetDestination(Goal(i, east));
    FrameLoop::Step(0.02f); // warm
    Bench::AllocationScope allocations(state);
    int frames = 0;
    for (auto _ : state) {
        FrameLoop::Step(0.02f);
        // Turned round every 2 s, before any arrives, so that every frame measured walks all 20.
        if (++frames % 100 == 0) {
            state.PauseTiming();
            east = !east;
            for (int i = 0; i < 20; ++i) agents[static_cast<std::size_t>(i)].Get()->SetDestination(Goal(i, east));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NavMeshAgentsWalkOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace NavigationBenchmarks
