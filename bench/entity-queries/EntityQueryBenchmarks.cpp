// Volume entity queries over 1,000 entities, with heap allocations per query (0 in the steady state).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/queries/GetEntities.h"

namespace EntityQueryBenchmarks {

using namespace Verrin::Entities;
using Verrin::Entities::Query::GetEntities;

namespace {

// Times sphere, box, capsule and cone entity queries over one shared grid of proxies, and bare
// physics overlaps on the same colliders for comparison. Each query benchmark hands RunQuery a
// lambda that builds a fresh query; RunQuery makes the grid, warms up, then times Walk, which
// drains and disposes the result. Arg 0 walks the entities only, Arg 1 their colliders too. The
// grid is made once per process, outside the timed loops.
constexpr int EntityCount = 1000;

// 1,000 proxies with a sphere collider each, on a 10 x 10 x 10 grid one unit apart.
void Population() {
    static const bool made = [] {
        for (int i = 0; i < EntityCount; ++i) {
            Engine::SceneObject* object = Engine::SceneObject::Create("Thing" + std::to_string(i));
            // The decimal digits of i give the cell: 427 lands at x 7, y 2, z 4. Each axis runs
            // from 0 to 9, so (4.5, 4.5, 4.5) is the centre of the grid.
            object->transform().SetPosition({static_cast<float>(i % 10), static_cast<float>((i / 10) % 10),
                                             static_cast<float>(i / 100)});
            object->AddComponent<EntityBehavior>()->Entity();
            object->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
        }
        return true;
    }();
    (void)made;
}

uint64_t g_sink = 0;

// Walks every entity and every collider of a query result, then disposes it; answers the entity count.
int Walk(GetEntities::EntityIterator query, bool withColliders) {
    int entities = 0;
    if (withColliders) {
        auto walk = query.IncludingColliders();
        while (walk.MoveNext()) {
            // Adding the low bit of each collider's address makes the walk really read every
            // collider.
            auto [entity, colliders] = walk.Current();
            g_sink += entity.ID;
            ++entities;
            while (colliders.MoveNext()) g_sink += reinterpret_cast<uintptr_t>(colliders.Current()) & 1;
        }
    } else {
        while (query.MoveNext()) {
            g_sink += query.Current().ID;
            ++entities;
        }
    }
    // Both branches end here, so each query is disposed once, after its last read.
    query.Dispose();
    return entities;
}

// Takes a callable, not a query, because Walk uses up what it is given; building the query is
// therefore part of the timed work.
template <class TQuery>
void RunQuery(benchmark::State& state, TQuery&& query) {
    Population();
    const bool withColliders = state.range(0) != 0;
    int found = 0;
    for (int i = 0; i < 3; ++i) found = Walk(query(), withColliders);  // warm the pools
    state.counters["entities"] = found;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            Walk(query(), withColliders);
            benchmark::DoNotOptimize(g_sink);
        }
    }
}

void BM_InsideSphere(benchmark::State& state) {
    RunQuery(state, [] { return GetEntities::InsideSphere({4.5f, 4.5f, 4.5f}, 3.0f); });
}
BENCHMARK(BM_InsideSphere)->Arg(0)->Arg(1);

void BM_InsideBox(benchmark::State& state) {
    RunQuery(state, [] { return GetEntities::InsideBox({4.5f, 4.5f, 4.5f}, {2, 2, 2}, Engine::Quaternion::Euler(0, 30, 0)); });
}
BENCHMARK(BM_InsideBox)->Arg(0)->Arg(1);

void BM_InsideCapsule(benchmark::State& state) {
    // The axis runs the whole length of the grid along x, midway between rows: the four nearest
    // rows lie about 0.71 from it, well within 1.5.
    RunQuery(state, [] { return GetEntities::InsideCapsule({0, 4.5f, 4.5f}, {9, 4.5f, 4.5f}, 1.5f); });
}
BENCHMARK(BM_InsideCapsule)->Arg(0)->Arg(1);

void BM_InsideCone(benchmark::State& state) {
    RunQuery(state, [] { return GetEntities::InsideCone({4.5f, 4.5f, -2}, {0, 0, 1}, 12.0f, 20.0f); });
}
BENCHMARK(BM_InsideCone)->Arg(0)->Arg(1);

// All 1,000 entities at once.
void BM_InsideSphereAll(benchmark::State& state) {
    // The corner spheres are centred 7.79 from the middle (4.5 times the root of 3) and reach
    // 8.04, so a radius of 10 takes in the whole grid.
    RunQuery(state, [] { return GetEntities::InsideSphere({4.5f, 4.5f, 4.5f}, 10.0f); });
}
BENCHMARK(BM_InsideSphereAll)->Arg(0)->Arg(1);

// The engine's overlaps alone over the same colliders, without the entity look-ups of a query.
void BM_PhysicsOverlapSphere(benchmark::State& state) {
    Population();
    // Room for 1,024 hits, more than the 1,000 colliders of the grid.
    static std::array<Engine::Collider*, 1024> found{};
    state.counters["colliders"] = Engine::Physics::OverlapSphereNonAlloc({4.5f, 4.5f, 4.5f}, 3.0f, found);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Physics::OverlapSphereNonAlloc({4.5f, 4.5f, 4.5f}, 3.0f, found));
}
BENCHMARK(BM_PhysicsOverlapSphere);

void BM_PhysicsOverlapBox(benchmark::State& state) {
    Population();
    static std::array<Engine::Collider*, 1024> found{};
    // Computed once before timing, whereas the lambda in BM_InsideBox computes it again for every
    // query.
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(0, 30, 0);
    state.counters["colliders"] = Engine::Physics::OverlapBoxNonAlloc({4.5f, 4.5f, 4.5f}, {2, 2, 2}, found, rotation);
    Bench::AllocationScope allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Physics::OverlapBoxNonAlloc({4.5f, 4.5f, 4.5f}, {2, 2, 2}, found, rotation));
}
BENCHMARK(BM_PhysicsOverlapBox);

} // namespace

} // namespace EntityQueryBenchmarks
