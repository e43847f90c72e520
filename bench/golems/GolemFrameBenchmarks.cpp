// Frames of a generated crypt level as the runner plays it, with no golem, one golem and ten golems
// rolling after the player (made through the scene's container, each in its own context, as the
// dungeon's spawners make them). Reports time and operator new / malloc calls per frame; the golem's
// share is the difference to the empty level.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "apps/wild-weave/composition/GameDataAssets.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/RunnerComposition.h"
#include "bench/support/AllocationCounter.h"
#include "engine/audio/Microphone.h"
#include "engine/platform/CommandLine.h"
#include "engine/files/Folders.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/input/XRManager.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/testing/TempFolder.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/mural/types/MuralSO.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/scene/user/IUserInfo.h"

namespace {

constexpr float Step = 1.0f / 60.0f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::FrameLoop::Step(Step);
}

// The runner booted on the flat screen and travelled to the crypt's third level.
bool BootIntoTheCrypt(const EngineTesting::TempFolder& data) {
    Engine::Application::Reset();
    Engine::XRManager::Reset();
    Engine::CommandLine::Reset();
    Engine::Physics::Reset();
    Engine::NavMesh::Reset();
    Engine::Microphone::Reset();
    Verrin::WildWeave::MainInstaller::ResetState();
    Verrin::Saving::SaveDataInstaller::ResetState();
    Engine::Folders::SetPersistentDataPath(data.path());
    Engine::Folders::SetStreamingAssetsPath(WW_STREAMING_ASSETS_DIR);
    Engine::Folders::SetTemporaryCachePath(data.path() / "cache");
    Engine::CommandLine::SetCommandLineArgs(WildWeave::GameCommandLine("wild-weave", {}));
    WildWeave::RegisterGame(WildWeave::GameDataAssets::DefaultFolder());
    Engine::Application::Boot(WildWeave::MainSceneName);
    Frames(2);
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::LoadDungeonSceneEvent(
        Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural"), 3, Verrin::WildWeave::TeleportEffectType::None));
    for (int i = 0; i < 600 && !::WildWeave::ActiveDungeon::IsLoaded(); ++i) Frames(1);
    return ::WildWeave::ActiveDungeon::IsLoaded();
}

void GolemFrames(benchmark::State& state) {
    const EngineTesting::TempFolder data("ww-bench-golems");
    if (!BootIntoTheCrypt(data)) {
        state.SkipWithError("the crypt did not load");
        Engine::Application::Shutdown();
        Engine::Application::Reset();
        return;
    }
    // Only the golems made here: the level's own creatures, of every kind, go.
    for (auto* creature : Engine::SceneManager::FindObjectsOfType<Verrin::AI::Behavior::AgentBehavior>())
        if (creature->sceneObject().activeInHierarchy()) Engine::Object::DestroyImmediate(&creature->sceneObject());
    Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
    Engine::ObjectTemplate* golemTemplate = Engine::TemplateLibrary::Find("golem");
    const auto& tiles = ::WildWeave::ActiveDungeon::Dungeon()->allTiles();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const Engine::Tile& tile = *tiles[static_cast<std::size_t>(i) % tiles.size()].Get();
        const Engine::Vector3 at = tile.transform().position() + Engine::Vector3(static_cast<float>(i / static_cast<int>(tiles.size())), 0, 0);
        scene->InstantiateTemplate<Engine::ObjectTemplateInstantiator>(*golemTemplate,
                                                                       Engine::TemplatePlacement::At(at, Engine::Quaternion::identity()));
    }
    // The player in the first golem's room, so that they wake and chase.
    if (count > 0)
        scene->Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform().SetPosition(
            tiles.front()->transform().position() + Engine::Vector3(0, 0, 2));
    Frames(120); // woken and rolling, their pools and lists made
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) Engine::FrameLoop::Step(Step);
    }
    Engine::Application::Shutdown();
    Engine::Application::Reset();
}

} // namespace

BENCHMARK(GolemFrames)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(300);
