/*
 * Runs teleport commands against a booted game instead of mocks. SetUp prepares what must exist
 * before the start: the unlocked places, the mural, the event-to-scene table and the listeners. A
 * derived fixture then fills the places, and Boot registers scenes and installers and starts the
 * application. Tests send events, let time pass with Frames or Seconds and read the recorded
 * results. The platform, the two progress records and the subtitles are shared with the container,
 * so a change made by a test reaches the running game.
 */
#pragma once
// The game's scene flow for teleport commands: scenes "Tower", "Ruins", "Cell", "Hallway", "Dungeon"
// and "Endless", each with its SceneTransitionManager over one table, on the game's scene loader. The
// tower also holds the scene teleport handler with the fixture's places. The project binds a platform
// provider (its platform settable) and the subtitle display; every scene the one scene-progression and
// level-progression records. Records which scene events were raised and every SuccessfulVoiceEvent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/LoadSceneManagerInstaller.h"
#include "game/flow/events/LoadSceneEventsInitializer.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/events/SceneTransitionManager.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralSO.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/teleport/VoiceSceneTeleportHandler.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/ui/ISubtitles.h"
#include "packages/ui/subtitles/testing/RecordedSubtitles.h"

namespace TeleportTest {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::Save::SceneProgression;
namespace WW = Verrin::WildWeave;

// The field is read on each call, so a test can switch the platform while the game runs and the
// next query gives the new one. The Steam Deck answer stays false whatever platform is set.
class SettablePlatform final : public Verrin::Scene::IPlatformProvider {
public:
    Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return false; }
    Platform platform = Platform::Quest2;
};

// One scene event as it reached the event system.
struct Raised {
    // The label given by the listener, not the scene name: two labels can stand for events that
    // load the same scene.
    std::string type;
    WW::TeleportEffectType effect;
    // Stays 0 for events that carry no level; the two dungeon events fill it from their own Level.
    int32_t level = 0;
};

// A columns x rows mural with its pieces in reading order.
inline WW::MuralSO* MakeMural(int32_t id, int columns, int rows) {
    auto* made = new WW::MuralSO("Mural " + std::to_string(id));
    const int count = columns * rows;
    std::vector<Engine::Vector2> offsets(static_cast<std::size_t>(count), Engine::Vector2(0.0f, 0.0f));
    std::vector<WW::MuralSO::PieceToLevel> pieceToLevel;
    std::vector<int32_t> levelToPiece;
    for (int i = 0; i < count; ++i) {
        pieceToLevel.push_back({i + 1});
        levelToPiece.push_back(i);
    }
    made->SetData(id, {columns, rows}, {}, offsets, pieceToLevel, levelToPiece);
    return made;
}

class TeleportSceneFixture : public ::testing::Test {
protected:
    // Fifty frames make one second of game time; Seconds derives its frame count from this.
    static constexpr float Delta = 0.02f;

    // A derived SetUp has to call this one first, since the mural it may put into its places is
    // made here. The application is reset before anything else, so that no state of an earlier
    // test is carried into this one.
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        // Hallway is not among these flags. The test of a locked place depends on that and unlocks
        // it by itself later.
        sceneProgression->Unlock(SceneProgression::Ruins | SceneProgression::TheCell | SceneProgression::Courtyard);
        // Two by two pieces give four levels, the number the dungeon test counts up to.
        mural = MakeMural(7, 2, 2);

        using Pair = WW::SceneTransitionManager::SceneEventPair;
        auto row = [](Engine::TypeId type, const char* scene) {
            Pair pair;
            pair.EventType = type;
            pair.SceneName = scene;
            return pair;
        };
        // Seven events lead to six scenes: the Cell and the Passthrough event both load "Cell".
        // Every scene gets this same table, so an event finds its scene whichever scene is active.
        table = {
            row(Engine::TypeId::Of<WW::LoadTowerSceneEvent>(), "Tower"),
            row(Engine::TypeId::Of<WW::LoadRuinsSceneEvent>(), "Ruins"),
            row(Engine::TypeId::Of<WW::LoadTheCellSceneEvent>(), "Cell"),
            row(Engine::TypeId::Of<WW::LoadPassthroughSceneEvent>(), "Cell"),
            row(Engine::TypeId::Of<WW::LoadHallwaySceneEvent>(), "Hallway"),
            row(Engine::TypeId::Of<WW::LoadDungeonSceneEvent>(), "Dungeon"),
            row(Engine::TypeId::Of<WW::LoadRandomDungeonSceneEvent>(), "Endless"),
        };

        // These labels tell events apart where the scene name cannot: "TheCell" and "Passthrough"
        // end in the same scene, yet a test has to know which of the two was raised.
        Listen<WW::LoadTowerSceneEvent>("Tower");
        Listen<WW::LoadRuinsSceneEvent>("Ruins");
        Listen<WW::LoadTheCellSceneEvent>("TheCell");
        Listen<WW::LoadPassthroughSceneEvent>("Passthrough");
        Listen<WW::LoadHallwaySceneEvent>("Hallway");
        // The dungeon events are subscribed by hand because Listen records level 0, while here the
        // Level of the event is part of what tests compare.
        EntityEvents::SubscribeTo<WW::LoadDungeonSceneEvent>(Engine::Delegate<void(WW::LoadDungeonSceneEvent&)>::FromLambda(
            this, [this](WW::LoadDungeonSceneEvent& e) { raised.push_back({"Dungeon", e.TeleportEffect(), e.Level}); }));
        EntityEvents::SubscribeTo<WW::LoadRandomDungeonSceneEvent>(Engine::Delegate<void(WW::LoadRandomDungeonSceneEvent&)>::FromLambda(
            this, [this](WW::LoadRandomDungeonSceneEvent& e) { raised.push_back({"Endless", e.TeleportEffect(), e.Level}); }));
        // Only the number counts; tests use it to see whether a command was reported as done.
        EntityEvents::SubscribeTo<WW::Voice::SuccessfulVoiceEvent>(
            Engine::Delegate<void(WW::Voice::SuccessfulVoiceEvent&)>::FromLambda(this, [this](WW::Voice::SuccessfulVoiceEvent&) { ++successes; }));
    }
    void TearDown() override {
        // A test may end without having called Boot, so the shutdown depends on a running game. It
        // comes before the mural is destroyed, because the handler's places can hold a generator
        // that still points to the mural.
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
        Engine::Object::DestroyImmediate(mural);
        Engine::Application::Reset();
    }

    // The places of the tower's handler; set before Boot.
    virtual void BuildTower(Engine::Scene& scene) {
        auto* handler = scene.CreateSceneObject("Voice Teleport")->AddComponent<WW::Voice::VoiceSceneTeleportHandler>();
        handler->SetTeleportScenes(places);
    }

    // Call it once per test, after places, sceneInstallers and other settings are in place.
    // Scenes, installers and load-time hooks are all registered before the application boots,
    // because booting is what uses them.
    void Boot(const char* scene = "Tower") {
        for (const char* name : {"Tower", "Ruins", "Cell", "Hallway", "Dungeon", "Endless"}) {
            const std::string sceneName = name;
            // The callback copies the name into a string of its own, as it may run long after the
            // loop has ended. It also keeps this fixture's address, so the game must be shut down
            // before the fixture goes away.
            Engine::SceneManager::RegisterScene(name, [this, sceneName](Engine::Scene& built) {
                built.CreateSceneObject("Transitions")->AddComponent<WW::SceneTransitionManager>()->SetSceneEventPairs(table);
                if (sceneName == "Tower") BuildTower(built);
            });
            // The records are bound in each scene rather than in the project. Since the installer
            // hands out the fixture's instances, progress is still the same after a scene change.
            Engine::GameRuntime::AddSceneInstaller(name, [this] { return std::make_shared<RecordsInstaller>(*this); });
            for (const auto& extra : sceneInstallers) Engine::GameRuntime::AddSceneInstaller(name, extra);
        }
        Engine::GameRuntime::AddProjectInstaller([this] { return std::make_shared<ProjectInstaller>(*this); });
        Engine::GameRuntime::AddProjectInstaller(&WW::LoadSceneManagerInstaller::ForProject);
        WW::LoadSceneManager::RegisterLoadTimeHooks();
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        WW::LoadSceneEventsInitializer::RegisterLoadTimeHooks();
        Engine::Application::Boot(scene);
        Frames(1);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    // Rounds to the nearest whole frame: 5.5 seconds give 275 + 0.5, cut to 275 frames. Without
    // the half, a float quotient just below a whole number would lose a frame.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / Delta + 0.5f)); }
    // Needs a booted game, as the active scene is dereferenced without a check.
    static std::string Active() { return Engine::SceneManager::GetActiveScene()->name(); }
    // Only the tower creates a handler, so call this while the tower is loaded.
    static WW::Voice::VoiceSceneTeleportHandler& Handler() {
        return *Engine::SceneManager::FindObjectOfType<WW::Voice::VoiceSceneTeleportHandler>();
    }
    const std::vector<Verrin::UI::Testing::RecordedSubtitles::Line>& Subtitles() const { return subtitles->Lines(); }


    std::vector<WW::Voice::VoiceTeleportScene> places;
    // Further scene installers, added before Boot.
    std::vector<Engine::GameRuntime::InstallerFactory> sceneInstallers;
    std::shared_ptr<SettablePlatform> platform = std::make_shared<SettablePlatform>();
    // Both records are bound as these very objects. A test that unlocks a place or sets completed
    // levels after Boot therefore changes what the game reads next.
    std::shared_ptr<WW::Save::SceneProgressionSaveData> sceneProgression = std::make_shared<WW::Save::SceneProgressionSaveData>();
    std::shared_ptr<WW::LevelProgressionSaveData> levelProgression = std::make_shared<WW::LevelProgressionSaveData>();
    // Owned by the fixture: made in SetUp and destroyed in TearDown.
    WW::MuralSO* mural = nullptr;
    std::shared_ptr<Verrin::UI::Testing::RecordedSubtitles> subtitles = std::make_shared<Verrin::UI::Testing::RecordedSubtitles>();
    // In the order of arrival. Tests with several cases clear it before each one, so that index 0
    // is the event of the current case.
    std::vector<Raised> raised;
    int successes = 0;

private:
    template <class TEvent>
    void Listen(const char* name) {
        // The delegate outlives this call, so it captures a string copy and not the pointer it was
        // given.
        const std::string type = name;
        EntityEvents::SubscribeTo<TEvent>(Engine::Delegate<void(TEvent&)>::FromLambda(
            this, [this, type](TEvent& e) { raised.push_back({type, e.TeleportEffect(), 0}); }));
    }

    // The platform and the subtitle display, for the whole run.
    class ProjectInstaller final : public Engine::DI::Installer {
    public:
        explicit ProjectInstaller(TeleportSceneFixture& fixture) : _fixture(fixture) {}
        void InstallBindings() override {
            Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(_fixture.platform);
            // The cast changes only the pointer's type to the interface; ownership stays shared
            // with the fixture, which is why Subtitles() can read the lines the game showed.
            Container().Bind<Verrin::UI::ISubtitles>().FromInstance(std::static_pointer_cast<Verrin::UI::ISubtitles>(_fixture.subtitles));
        }

    private:
        TeleportSceneFixture& _fixture;
    };
    // The records, one each for the whole run as the save framework keeps them.
    class RecordsInstaller final : public Engine::DI::Installer {
    public:
        explicit RecordsInstaller(TeleportSceneFixture& fixture) : _fixture(fixture) {}
        void InstallBindings() override {
            Container().Bind<WW::Save::SceneProgressionSaveData>().FromInstance(_fixture.sceneProgression);
            Container().Bind<WW::LevelProgressionSaveData>().FromInstance(_fixture.levelProgression);
        }

    private:
        TeleportSceneFixture& _fixture;
    };

    // Filled in SetUp and read by the scene callbacks, so it has to stay unchanged once Boot has
    // run.
    std::vector<WW::SceneTransitionManager::SceneEventPair> table;
};

} // namespace TeleportTest
