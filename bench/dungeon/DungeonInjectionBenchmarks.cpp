// A generated dungeon of 200 tiles in a row, each a template of eight objects (the tile, a lamp, a door,
// a chest, two plain props and two doorways) with four injected components: the whole generation
// through the container's injecting instantiator, the same generation by plain instantiation (what the
// injection adds), and the injection walk alone over the made dungeon. Reports time and operator new /
// malloc calls per dungeon.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/runtime/ComponentInjector.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/Tile.h"
#include "game/flow/installers/services/DungeonPrefabInstantiator.h"

namespace {

// Compares dungeon generation with and without dependency injection. Dungeon boots a scene holding
// two generators that share one flow and one room template, so they differ only in the
// instantiator set on the first. Generate times either of them and has Check confirm on the first
// pass that the tiles were, or were not, injected. The walk benchmark generates the plain way and
// then injects the finished dungeon itself. The scene, its container and the generators are global
// engine state, so a Dungeon must outlive all use of its pointers.
constexpr int Tiles = 200;

struct Lighting {
    float intensity = 1.0f;
};
struct Spawner {
    int spawned = 0;
};

class Lamp final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(lighting); }
    std::shared_ptr<Lighting> lighting;
};

class Guarded final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // Two members are found by their type and one by an id, so a single component covers both
    // kinds of look-up.
    void InjectMembers(Engine::DI::Injector& in) override {
        in(lighting);
        in(spawner);
        in.Optional(speed, "MagnetizeDistance");
    }
    std::shared_ptr<Lighting> lighting;
    std::shared_ptr<Spawner> spawner;
    // Must differ from the 15 bound under the id, as Check tells an injected component from an
    // untouched one by this value.
    float speed = 10.0f;
};

struct Dungeon {
    // These three point at objects the engine holds; the destructor's reset ends their use.
    Engine::DungeonGenerator* injecting = nullptr;
    Engine::DungeonGenerator* plain = nullptr;
    Engine::DI::DiContainer* container = nullptr;

    Dungeon() {
        Engine::Application::Reset();
        Engine::ComponentTypes::Register<Lamp>();
        Engine::ComponentTypes::Register<Guarded>();
        // The installer, the scene and the boot call are tied by the name "Bench", and both
        // registrations must come before Boot, which brings up the scene.
        Engine::GameRuntime::AddSceneInstaller("Bench", [] {
            class Services final : public Engine::DI::Installer {
                void InstallBindings() override {
                    Container().Bind<Lighting>().AsSingle();
                    Container().Bind<Spawner>().AsSingle();
                    // The id has to match the one Guarded asks for; otherwise the optional member
                    // would not receive this value.
                    Container().Bind<float>().WithId("MagnetizeDistance").FromInstance(15.0f);
                }
            };
            return std::make_shared<Services>();
        });
        Engine::SceneManager::RegisterScene("Bench", [](Engine::Scene& scene) {
            // Created before "plain", and the look-up below relies on that order.
            Engine::SceneObject* generator = scene.CreateSceneObject("generator");
            auto* hook = generator->AddComponent<Verrin::WildWeave::DungeonPrefabInstantiator>();
            auto* runtime = generator->AddComponent<Engine::RuntimeDungeon>();
            // Generation is started by the benchmarks; at this point no flow has been set yet.
            runtime->SetGenerateOnStart(false);
            // Only this generator gets the injecting hook; the other keeps its default way of
            // making objects.
            runtime->generator().SetInstantiator(Engine::Ref<Engine::IDungeonObjectInstantiator>(hook));
            scene.CreateSceneObject("plain")->AddComponent<Engine::RuntimeDungeon>()->SetGenerateOnStart(false);
        });
        Engine::Application::Boot("Bench");
        Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
        container = Engine::GameRuntime::SceneContainer(*scene);
        std::vector<Engine::SceneObject*> roots;
        scene->GetRootSceneObjects(roots);
        // Roots are picked by position: 0 is the injecting generator and 1 the plain one. Another
        // root created ahead of them in the scene would shift both.
        injecting = &roots[0]->GetComponent<Engine::RuntimeDungeon>()->generator();
        plain = &roots[1]->GetComponent<Engine::RuntimeDungeon>()->generator();

        Engine::ObjectTemplate* room = Engine::ObjectTemplate::Create("Room");
        room->root().AddComponent<Engine::Tile>();
        // Per room, two lamps ask for one member each and two Guarded for three each: 8 look-ups,
        // or 1,600 over 200 rooms.
        room->root().AddComponent<Lamp>();
        auto prop = [&](const char* name) { return Engine::SceneObject::Create(name, &room->root().transform()); };
        prop("lamp")->AddComponent<Lamp>();
        prop("door")->AddComponent<Guarded>();
        // Has to stay the third child, after the lamp and the door, because the checks reach it
        // with GetChild(2).
        prop("chest")->AddComponent<Guarded>();
        // This prop and the next carry nothing to inject, so the walk also pays for passing over
        // such objects.
        prop("rubble");
        prop("pillar");
        // Doorways on two opposite walls only, so the rooms lie in a row and the layout never goes back.
        for (float z : {5.0f, -5.0f}) {
            Engine::SceneObject* doorway = prop("doorway");
            // The door at z = 5 keeps yaw 0 and the one at z = -5 is turned by 180, so each faces
            // out of the room.
            doorway->transform().SetLocalPositionAndRotation(Engine::Vector3(0, 0, z), Engine::Quaternion::Euler(0, z > 0 ? 0 : 180, 0));
            doorway->AddComponent<Engine::Doorway>();
        }
        auto* rooms = new Engine::TileSet("Rooms");
        rooms->AddTile(room);
        auto* row = new Engine::DungeonArchetype("Row");
        row->tileSets().emplace_back(rooms);
        auto* flow = new Engine::DungeonFlow("Row Of Rooms");
        // Equal lower and upper bounds fix the path at 200 tiles, the count Check insists on.
        flow->SetLength({Tiles, Tiles});
        Engine::DungeonFlowBuilder(*flow).AddNode(rooms, "Start").AddLine(row, 1.0f).AddNode(rooms, "Goal").Complete();
        for (Engine::DungeonGenerator* generator : {injecting, plain}) {
            generator->SetDungeonFlow(flow);
            // With the seed left alone, passes repeat the same layout and their times can be
            // compared.
            generator->SetShouldRandomizeSeed(false);
        }
    }
    ~Dungeon() { Engine::Application::Reset(); }

    // Stops the benchmark with an error unless a dungeon exists, has all its tiles, and the last
    // tile's chest is in the expected state. Looking at the last tile shows that injection reached
    // the end of the row.
    bool Check(benchmark::State& state, const Engine::DungeonGenerator& generator, bool injected) {
        if (generator.currentDungeon() == nullptr) {
            state.SkipWithError("the dungeon was not generated");
            return false;
        }
        const auto& tiles = generator.currentDungeon()->allTiles();
        if (tiles.size() != static_cast<std::size_t>(Tiles)) {
            state.SkipWithError("the dungeon was not generated whole");
            return false;
        }
        const Engine::Tile* last = tiles.back().Get();
        const Guarded* chest = last != nullptr ? last->sceneObject().GetChild(2).GetComponent<Guarded>() : nullptr;
        // Both signs must agree with the flag: injected means a spawner and speed 15, plain means
        // no spawner and speed still 10. A chest with only one of the two fails either way.
        if (chest == nullptr || (chest->spawner != nullptr) != injected || (chest->speed == 15.0f) != injected) {
            state.SkipWithError("the tiles' injection is not what the generator promises");
            return false;
        }
        return true;
    }
};

void Generate(benchmark::State& state, bool injected) {
    Dungeon d;
    Engine::DungeonGenerator& generator = injected ? *d.injecting : *d.plain;
    // Summed by hand instead of through an allocation scope, which would also count the check and
    // the clearing inside the loop.
    std::uint64_t news = 0, mallocs = 0;
    bool checked = false;
    for (auto _ : state) {
        const std::uint64_t n0 = Bench::AllocationCount(), m0 = Bench::MallocCount();
        generator.Generate();
        news += Bench::AllocationCount() - n0;
        mallocs += Bench::MallocCount() - m0;
        state.PauseTiming();
        // Checks the first dungeon only; the assignment inside the condition remembers success.
        // Reporting an error doesn't leave the loop by itself, hence the break.
        if (!checked && !(checked = d.Check(state, generator, injected))) break;
        // Cleared while the clock is stopped, so the next pass builds from nothing and removal is
        // not timed.
        generator.Clear();
        state.ResumeTiming();
    }
    // Guards the division when the loop ended without a counted iteration.
    const double iterations = static_cast<double>(state.iterations() == 0 ? 1 : state.iterations());
    state.counters["allocs/op"] = static_cast<double>(news) / iterations;
    if (Bench::CountsMalloc()) state.counters["mallocs/op"] = static_cast<double>(mallocs) / iterations;
    state.counters["tiles"] = Tiles;
}

void BM_GenerateThroughTheContainer(benchmark::State& state) { Generate(state, true); }
void BM_GeneratePlain(benchmark::State& state) { Generate(state, false); }

// The walk that the injecting instantiator runs over each copy, here over the whole made dungeon at
// once: every injectable component found and filled again.
void BM_InjectionWalkOverTheDungeon(benchmark::State& state) {
    Dungeon d;
    d.plain->Generate();
    // Expects untouched components, so that a filled chest further down can only come from the
    // walk.
    if (!d.Check(state, *d.plain, false)) return;
    Engine::SceneObject& root = d.plain->currentDungeon()->sceneObject();
    // One walk before counting: it absorbs first-use work such as creating the services, and its
    // effect is verified before anything is timed.
    Engine::ComponentInjector::InjectHierarchy(*d.container, root);
    const Guarded* chest = d.plain->currentDungeon()->allTiles().back()->sceneObject().GetChild(2).GetComponent<Guarded>();
    if (chest->spawner == nullptr) {
        state.SkipWithError("the walk injected nothing");
        return;
    }
    Bench::AllocationScope allocations(state);
    for (auto _ : state) Engine::ComponentInjector::InjectHierarchy(*d.container, root);
    state.counters["tiles"] = Tiles;
}

} // namespace

BENCHMARK(BM_GenerateThroughTheContainer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InjectionWalkOverTheDungeon)->Unit(benchmark::kMicrosecond);
