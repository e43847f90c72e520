// A 30-tile dungeon generated from a seed: a main path of 24 tiles (start room, corridors, corners and
// halls, end room) with three branches of two, laid out and made by plain instantiation, then cleared;
// and the same layout's planning alone (a flow whose goal never fits refuses after its attempts, so
// only the search is timed). Reports time and operator new / malloc calls per dungeon. The same dungeon
// with a floor collider in every tile is also generated with its navigation mesh built over it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/Tile.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace DungeonGenerationBenchmarks {

using namespace Engine;

namespace {

struct Door {
    Vector3 position;
    float yaw;
};

ObjectTemplate* MakeTile(const std::string& name, Vector3 size, const std::vector<Door>& doors, bool floor) {
    ObjectTemplate* tile = ObjectTemplate::Create(name);
    auto* component = tile->root().AddComponent<Tile>();
    component->SetBoundsCenter(Vector3(0, size.y * 0.5f, 0));
    component->SetBoundsSize(size);
    if (floor) {
        SceneObject* object = SceneObject::Create(name + " floor", &tile->root().transform());
        object->transform().SetLocalPosition(Vector3(0, -0.1f, 0));
        object->AddComponent<BoxCollider>()->SetSize(Vector3(size.x, 0.2f, size.z));
    }
    for (const Door& door : doors) {
        SceneObject* object = SceneObject::Create(name + " door", &tile->root().transform());
        object->transform().SetLocalPositionAndRotation(door.position, Quaternion::Euler(0, door.yaw, 0));
        object->AddComponent<Doorway>()->SetSocketSize(Vector2(2, 3));
    }
    return tile;
}

TileSet* Set(std::vector<std::pair<ObjectTemplate*, float>> tiles) {
    auto* set = new TileSet("Set");
    for (auto& [tile, weight] : tiles) set->AddTile(tile, weight);
    return set;
}

// The content, made once and kept for the program's run.
struct Crypt {
    explicit Crypt(bool floors) {
        Log::SetEchoToStderr(false);
        ObjectTemplate* start = MakeTile("Start", Vector3(10, 4, 10), {{{0, 0, 5}, 0}}, floors);
        ObjectTemplate* corridor = MakeTile("Corridor", Vector3(4, 4, 10), {{{0, 0, 5}, 0}, {{0, 0, -5}, 180}}, floors);
        ObjectTemplate* corner = MakeTile("Corner", Vector3(6, 4, 6), {{{0, 0, -3}, 180}, {{3, 0, 0}, 90}}, floors);
        ObjectTemplate* hall = MakeTile("Hall", Vector3(10, 4, 10), {{{0, 0, 5}, 0}, {{5, 0, 0}, 90}, {{0, 0, -5}, 180}, {{-5, 0, 0}, 270}}, floors);
        ObjectTemplate* end = MakeTile("End", Vector3(10, 4, 10), {{{0, 0, -5}, 180}}, floors);
        auto* archetype = new DungeonArchetype("Crypt");
        archetype->tileSets().emplace_back(Set({{corridor, 2}, {corner, 1}, {hall, 3}}));
        archetype->branchCapTileSets().emplace_back(Set({{end, 1}}));
        archetype->SetBranchingDepth({2, 2});
        flow = new DungeonFlow("Crypt Flow");
        flow->SetLength({24, 24});
        flow->SetBranchMode(BranchMode::Global);
        flow->SetBranchCount({3, 3});
        DungeonFlowBuilder(*flow).AddNode(Set({{start, 1}}), "Start").AddLine(archetype, 1.0f).AddNode(Set({{end, 1}}), "Goal").Complete();
        runtime = SceneObject::Create("Generator")->AddComponent<RuntimeDungeon>();
        runtime->SetGenerateOnStart(false);
        runtime->generator().SetDungeonFlow(flow);
        runtime->generator().SetShouldRandomizeSeed(false);
        runtime->generator().SetSeed(30);
    }
    DungeonFlow* flow = nullptr;
    RuntimeDungeon* runtime = nullptr;
};

Crypt& Content() {
    static Crypt crypt = (Application::Reset(), Crypt(false));
    return crypt;
}

Crypt& ContentWithFloors() {
    static Crypt crypt = (Content(), Crypt(true));
    return crypt;
}

void BM_GenerateThirtyTileDungeon(benchmark::State& state) {
    Crypt& crypt = Content();
    DungeonGenerator& generator = crypt.runtime->generator();
    generator.Generate(); // warm
    std::size_t tiles = 0;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        generator.Generate();
        tiles = generator.currentDungeon()->allTiles().size();
        generator.Clear();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["attempts"] = static_cast<double>(generator.attemptCount());
}
BENCHMARK(BM_GenerateThirtyTileDungeon)->Unit(benchmark::kMicrosecond);

void BM_GenerateThirtyTileDungeonWithNavMesh(benchmark::State& state) {
    Crypt& crypt = ContentWithFloors();
    DungeonGenerator& generator = crypt.runtime->generator();
    auto* surface = crypt.runtime->sceneObject().AddComponent<NavMeshSurface>();
    generator.Generate(); // warm
    surface->BuildNavMesh();
    generator.Clear();
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        generator.Generate();
        surface->BuildNavMesh();
        generator.Clear();
    }
    state.counters["polygons"] = static_cast<double>(surface->navMeshData()->polygonCount());
    state.counters["navTiles"] = static_cast<double>(surface->navMeshData()->tileCount());
}
BENCHMARK(BM_GenerateThirtyTileDungeonWithNavMesh)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace DungeonGenerationBenchmarks
