/*
 * Drives SceneTransitionManager through whole journeys between two small scenes, on the game's
 * real scene loader and a manual clock. A test boots a scene, raises a scene event through
 * EntityEvents and steps frames; the fixture stamps each input switch and each scene load with the
 * time stepped so far, and the tests compare those stamps with the expected waits. Every scene
 * load makes a new manager, so Manager() is asked again after each journey, while the progression
 * record is one object shared by all scenes. There is no player rig, which the manager must bear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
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
#include "game/concepts/events/SetUserInputEvent.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/LoadSceneManagerInstaller.h"
#include "game/flow/events/LastScene.h"
#include "game/flow/events/LoadSceneEventsInitializer.h"
#include "game/flow/events/SceneComponent.h"
#include "game/flow/events/SceneEventTypes.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/events/SceneTransitionManager.h"
#include "game/save/SceneProgressionSaveData.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"

namespace SceneTransitionTests {

using namespace Verrin::WildWeave;
using Engine::SceneManager;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Save::SceneProgression;
using Save::SceneProgressionSaveData;

namespace {

// Length of one stepped frame. Waits end on a frame boundary, so the timing checks allow one and a
// half frames, 0.03 s.
constexpr float Delta = 0.02f;

// The scene-progression record, one for the whole run as the save framework keeps it.
class ProgressionInstaller final : public Engine::DI::Installer {
public:
    // Holds a share in the record instead of making one, so what is unlocked in one scene is still
    // unlocked after the next has loaded.
    explicit ProgressionInstaller(std::shared_ptr<SceneProgressionSaveData> record) : _record(std::move(record)) {}
    void InstallBindings() override { Container().Bind<SceneProgressionSaveData>().FromInstance(_record); }

private:
    std::shared_ptr<SceneProgressionSaveData> _record;
};

// Builds a row as the editor would store it. The row's handler stays empty; the manager fills it
// while enabled.
SceneTransitionManager::SceneEventPair Row(Engine::TypeId type, const char* scene, SceneProgression unlocks,
                                           ThraneScene thraneScene) {
    SceneTransitionManager::SceneEventPair pair;
    pair.EventType = type;
    pair.SceneName = scene;
    pair.ScenesToUnlock = unlocks;
    pair.ThraneScene = thraneScene;
    return pair;
}

// Two scenes, "Tower" and "Yard", each with a transition manager over one table, on the game's scene
// loader; no player rig.
class SceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        // Order matters: a search by the scene name "Yard" meets the Courtyard row before the
        // ObserverFortress row. "Nowhere" is deliberately never registered as a scene, which gives
        // the refusal test its event.
        table = {
            Row(Engine::TypeId::Of<LoadTowerSceneEvent>(), "Tower", SceneProgression::Tower, ThraneScene::Tower),
            Row(Engine::TypeId::Of<LoadCourtyardSceneEvent>(), "Yard", SceneProgression::Courtyard, ThraneScene::Courtyard),
            // A second way into the yard, told apart by its event type.
            Row(Engine::TypeId::Of<LoadCourtyardMuralSceneEvent>(), "Yard", SceneProgression::ObserverFortress,
                ThraneScene::ObserverFortress),
            Row(Engine::TypeId::Of<LoadRuinsSceneEvent>(), "Nowhere", SceneProgression::Ruins, ThraneScene::Ruins),
        };
        for (const char* name : {"Tower", "Yard"}) {
            // The callback builds the scene's content, so each load ends up with a fresh manager.
            // The table reaches it after AddComponent, which the manager allows for by moving its
            // listeners to the new rows.
            SceneManager::RegisterScene(name, [this](Engine::Scene& scene) {
                scene.CreateSceneObject("Transitions")->AddComponent<SceneTransitionManager>()->SetSceneEventPairs(table);
            });
            Engine::GameRuntime::AddSceneInstaller(name, [this] { return std::make_shared<ProgressionInstaller>(progression); });
        }
        // Stamps use elapsed, which grows only after a frame has been stepped, so something that
        // happens within a frame carries the time at which that frame began.
        inputHandler = Engine::Delegate<void(::WildWeave::SetUserInputEvent&)>::FromLambda(
            this, [this](::WildWeave::SetUserInputEvent& e) { inputEvents.push_back({e.InputEnabled, elapsed}); });
        EntityEvents::SubscribeTo<::WildWeave::SetUserInputEvent>(inputHandler);
        loadHandler = BeforeSceneLoadHandler::FromLambda(this, [this](const std::string& s) { loads.push_back({s, elapsed}); });
        LoadSceneManager::SubscribeBeforeSceneLoadEvent(loadHandler);
    }
    void TearDown() override {
        // Both subscriptions point into this fixture and are removed before the shutdown, so
        // nothing that happens while the game closes is recorded.
        LoadSceneManager::UnsubscribeBeforeSceneLoadEvent(loadHandler);
        EntityEvents::UnsubscribeFrom<::WildWeave::SetUserInputEvent>(inputHandler);
        // A test that failed before Boot has no running game to shut down.
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
        Engine::Application::Reset();
    }

    // Load-time hooks and the project installer have to be in place before Application::Boot,
    // which loads the first scene. The one frame after it gives the manager its start, so elapsed
    // is already 0.02 when the test goes on.
    void Boot(const char* scene) {
        LoadSceneManager::RegisterLoadTimeHooks();
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        LoadSceneEventsInitializer::RegisterLoadTimeHooks();
        Engine::GameRuntime::AddProjectInstaller(&LoadSceneManagerInstaller::ForProject);
        Engine::Application::Boot(scene);
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::FrameLoop::Step(Delta);
            elapsed += Delta;
        }
    }
    // The added half rounds to the nearest frame. 1.4 / 0.02 may come out a little under 70 in
    // floating point, and a bare cast would then step only 69 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Delta + 0.5f)); }
    static std::string Active() { return SceneManager::GetActiveScene()->name(); }
    // The reference is good only until the next scene load, which replaces the manager. It needs a
    // loaded scene that has one, since front() on an empty list is undefined.
    static SceneTransitionManager& Manager() { return *SceneManager::FindObjectsOfType<SceneTransitionManager>().front(); }

    struct Stamp {
        bool enabled;
        float at;
    };
    struct Load {
        std::string scene;
        float at;
    };

    std::shared_ptr<Engine::ManualClock> clock;
    std::vector<SceneTransitionManager::SceneEventPair> table;
    std::shared_ptr<SceneProgressionSaveData> progression = std::make_shared<SceneProgressionSaveData>();
    Engine::Delegate<void(::WildWeave::SetUserInputEvent&)> inputHandler;
    BeforeSceneLoadHandler loadHandler;
    std::vector<Stamp> inputEvents;
    std::vector<Load> loads;
    // Seconds stepped since the fixture was made. It is not reset between journeys, so tests note
    // a start value and compare differences.
    float elapsed = 0.0f;
};

} // namespace

// Without the Out bit the fade starts at once and the load follows 1.3 s later; with it, the
// teleport-out effects play (no rig here: only a warning) and 4 s pass first.
TEST_F(SceneTransitionTest, TheTeleportOutBitAddsFourSecondsBeforeTheFadeAndTheLoad) {
    const struct {
        TeleportEffectType effect;
        float inputOffAfter;
        bool warnsOfNoRig;
    } cases[] = {
        {TeleportEffectType::None, 0.0f, false},
        {TeleportEffectType::In, 0.0f, false},
        {TeleportEffectType::Out, 4.0f, true},
        {TeleportEffectType::InAndOut, 4.0f, true},
    };
    // Booted once: each case travels to the yard and back, so the next one starts from the tower
    // again.
    Boot("Tower");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        ASSERT_EQ(Active(), "Tower");
        // Drops what the journey back in the previous case recorded.
        inputEvents.clear();
        loads.clear();
        Engine::LogCapture log;
        const float start = elapsed;
        EntityEvents::Invoke(LoadCourtyardSceneEvent(c.effect));
        // Checked before any frame is stepped: the teleport-out effects are tried during the
        // dispatch itself.
        EXPECT_EQ(log.Contains(Engine::LogType::Warning, "no teleport-out effects"), c.warnsOfNoRig);
        // The longest case takes 4 + 1.3 = 5.3 s, or 265 frames. The limit of 400 ends the loop if
        // no load ever comes, and the checks below then fail instead of hanging.
        for (int i = 0; i < 400 && loads.empty(); ++i) Frames(1);
        ASSERT_EQ(inputEvents.size(), 1u);
        EXPECT_FALSE(inputEvents[0].enabled);
        EXPECT_NEAR(inputEvents[0].at - start, c.inputOffAfter, Delta * 1.5f);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].scene, "Yard");
        EXPECT_NEAR(loads[0].at - start, c.inputOffAfter + 1.3f, Delta * 1.5f);
        // The stamp is taken before the load, so one more frame is stepped before looking at the
        // new scene.
        Frames(1);
        ASSERT_EQ(Active(), "Yard");
        // The same effect value arrives on the other side, where the new manager looks at its In
        // bit.
        EXPECT_EQ(Manager().SceneEvent()->TeleportEffect(), c.effect);
        // And back, without effects.
        EntityEvents::Invoke(LoadTowerSceneEvent{});
        // Without the Out bit the load is due after 1.3 s, so 1.4 s is enough for a whole journey
        // here and in the tests below.
        Seconds(1.4f);
    }
}

// The guard is set as the transition starts: scene events during the teleport-out wait and during the
// fade start nothing, and the next scene's manager clears it.
TEST_F(SceneTransitionTest, SceneEventsDuringTheWaitOrTheFadeAreIgnoredUntilTheNextScene) {
    Boot("Tower");
    EntityEvents::Invoke(LoadCourtyardSceneEvent(TeleportEffectType::Out));
    EXPECT_TRUE(SceneTransitionManager::IsTransitioning());
    // Timeline from the first event: two more events at 1.0 s, in the wait; another at 4.5 s, in
    // the fade that began at 4.0 s; the load at 5.3 s; the end at 6.5 s.
    Seconds(1.0f);
    EntityEvents::Invoke(LoadTowerSceneEvent{});
    EntityEvents::Invoke(LoadCourtyardMuralSceneEvent{});
    Seconds(3.5f); // into the fade
    EntityEvents::Invoke(LoadTowerSceneEvent{});
    Seconds(2.0f);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].scene, "Yard");
    EXPECT_EQ(inputEvents.size(), 1u) << "one transition switched input off";
    EXPECT_EQ(Active(), "Yard");
    EXPECT_EQ(Entity::Scene().Get<SceneComponent>().Scene, ThraneScene::Courtyard) << "the first event's row";
    EXPECT_FALSE(SceneTransitionManager::IsTransitioning());

    // A journey that really takes place shows that the new manager listens again, which the
    // cleared flag alone would not.
    EntityEvents::Invoke(LoadTowerSceneEvent{});
    Seconds(1.4f);
    EXPECT_EQ(Active(), "Tower");
}

// The arriving event picks its row by type before any row is matched by the scene's name; the next
// scene's container gets the event under its type and as ISceneEvent, and the scene left.
TEST_F(SceneTransitionTest, TheArrivingEventsRowUnlocksItsAreasAndNamesTheScene) {
    Boot("Tower");
    EXPECT_EQ(Entity::Scene().Get<SceneComponent>().Scene, ThraneScene::Tower) << "found by the scene's name";
    EXPECT_EQ(Manager().SceneEvent(), nullptr);
    // This event's row comes third, behind the Courtyard row with the same scene name. A lookup by
    // name alone would stop at Courtyard, so the scene component and the unlocked area tell which
    // rule was used.
    EntityEvents::Invoke(LoadCourtyardMuralSceneEvent{});
    Seconds(1.4f);
    ASSERT_EQ(Active(), "Yard");
    EXPECT_EQ(Entity::Scene().Get<SceneComponent>().Scene, ThraneScene::ObserverFortress);
    EXPECT_TRUE(progression->IsUnlocked(SceneProgression::ObserverFortress));
    EXPECT_FALSE(progression->IsUnlocked(SceneProgression::Courtyard)) << "the row found by name is passed over";
    Engine::DI::DiContainer& container = *Engine::GameRuntime::ActiveSceneContainer();
    EXPECT_TRUE(container.HasBinding<LoadCourtyardMuralSceneEvent>());
    // The binding is made under the event's exact type; its sibling that leads to the same scene
    // is not bound.
    EXPECT_FALSE(container.HasBinding<LoadCourtyardSceneEvent>());
    EXPECT_EQ(container.Resolve<ISceneEvent>()->EventType(), Engine::TypeId::Of<LoadCourtyardMuralSceneEvent>());
    EXPECT_EQ(container.Resolve<LastScene>()->Scene, "Tower");
    EXPECT_EQ(Manager().SceneEvent()->EventType(), Engine::TypeId::Of<LoadCourtyardMuralSceneEvent>());

    // Loaded some other way: found by name again, with no event.
    SceneManager::FindObjectsOfType<LoadSceneManager>().front()->LoadScene("Yard");
    // No frame is stepped in between: a direct LoadScene has finished, new manager included, when
    // it returns.
    EXPECT_EQ(Manager().SceneEvent(), nullptr);
    EXPECT_EQ(Entity::Scene().Get<SceneComponent>().Scene, ThraneScene::Courtyard);
    // Courtyard was still locked above, so it is this second arrival, matched by name, that
    // unlocked it.
    EXPECT_TRUE(progression->IsUnlocked(SceneProgression::Courtyard));
}

// Picture and sound: black and silent on arrival, in again 0.1 s later over 1.2 s of real time.
TEST_F(SceneTransitionTest, ArrivingMutesTheListenerAndBringsTheSoundBack) {
    // The listener's volume is global. Starting from full volume makes sure the silence below
    // comes from the manager and not from an earlier test.
    Engine::AudioListener::SetVolume(1.0f);
    Boot("Tower");
    // Only one frame, 0.02 s, has passed, less than the 0.1 s before the fade-in starts.
    EXPECT_LT(Engine::AudioListener::volume(), 0.05f);
    // The fade-in is over after 0.1 + 1.2 = 1.3 s, so the volume must be exactly 1 by now.
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);
    EntityEvents::Invoke(LoadCourtyardSceneEvent{});
    // Half of the 1.2 s fade-out. The wide bounds only ask that the volume is on its way, whatever
    // the shape of the curve.
    Seconds(0.6f);
    EXPECT_GT(Engine::AudioListener::volume(), 0.05f);
    EXPECT_LT(Engine::AudioListener::volume(), 0.95f) << "fading out";
}

// An event whose scene no one registered would leave the player without input before a black screen:
// it is refused before anything happens.
TEST_F(SceneTransitionTest, AnEventForASceneThatIsNotRegisteredIsRefusedAndThePlayerKeepsInput) {
    Boot("Tower");
    Engine::LogCapture log;
    EntityEvents::Invoke(LoadRuinsSceneEvent{});
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "leads to the scene 'Nowhere', which is not registered"));
    EXPECT_FALSE(SceneTransitionManager::IsTransitioning());
    // Longer than the fade and the 1.3 s load delay, so a transition begun by mistake would have
    // shown itself in either list.
    Seconds(2.0f);
    EXPECT_TRUE(inputEvents.empty());
    EXPECT_TRUE(loads.empty());
    EntityEvents::Invoke(LoadCourtyardSceneEvent{});
    Seconds(1.4f);
    EXPECT_EQ(Active(), "Yard") << "a later event still travels";
}

// The types are registered once the first scene has loaded, so an event kept only by its type travels.
TEST_F(SceneTransitionTest, SceneEventTypesAreRegisteredAfterTheFirstSceneAndTravelByTypeAlone) {
    EXPECT_EQ(SceneEventTypes::Find(Engine::TypeId::Of<LoadCourtyardSceneEvent>()), nullptr);
    Boot("Tower");
    // Counts the registered scene-event types; registering another one means raising this number
    // and the one at the end.
    EXPECT_EQ(SceneEventTypes::All().size(), 15u);
    EXPECT_NE(Engine::TypeRegistry::Find("Verrin.WildWeave.LoadCourtyardSceneEvent, WildWeave"), nullptr);
    // Only the type is passed, no event object, so this works only once the type has been
    // registered.
    EXPECT_TRUE(Verrin::Entities::Events::EntityEventsNonGeneric::TryInvoke(Engine::TypeId::Of<LoadCourtyardSceneEvent>()));
    Seconds(1.4f);
    EXPECT_EQ(Active(), "Yard");
    LoadSceneEventsInitializer::OnInitialize();
    EXPECT_EQ(SceneEventTypes::All().size(), 15u) << "a second run changes nothing";
}

TEST_F(SceneTransitionTest, LeavingWithTheOutBitPlaysTheTeleportHapticsOnBothHands) {
    Boot("Tower");
    auto* haptics = new Verrin::Input::HapticActionSO("Teleport Haptics");
    // Half a second keeps the haptics running while they are asked about; the checks follow the
    // dispatch with no frame between.
    haptics->_duration = 0.5f;
    Manager().SetTeleportHaptics(haptics);
    EntityEvents::Invoke(LoadCourtyardSceneEvent(TeleportEffectType::In));
    EXPECT_FALSE(haptics->IsExecuting(Verrin::Input::InputSource::LeftHand)) << "no Out bit, no haptics";
    Seconds(1.4f);
    ASSERT_EQ(Active(), "Yard");
    // The haptics belong to the manager, and each scene has its own, so they are set again after
    // every journey.
    Manager().SetTeleportHaptics(haptics);
    EntityEvents::Invoke(LoadTowerSceneEvent{});  // Out bit not set: nothing
    EXPECT_FALSE(haptics->IsExecuting(Verrin::Input::InputSource::RightHand));
    Seconds(1.4f);
    Manager().SetTeleportHaptics(haptics);
    EntityEvents::Invoke(LoadCourtyardSceneEvent(TeleportEffectType::Out));
    EXPECT_TRUE(haptics->IsExecuting(Verrin::Input::InputSource::LeftHand));
    EXPECT_TRUE(haptics->IsExecuting(Verrin::Input::InputSource::RightHand));
    // The asset was made with new, so the test destroys it itself, after the last check that uses
    // it.
    Engine::Object::DestroyImmediate(haptics);
}

// The teleport-out wait is pause-aware; the wait before the load is not, so a pause during the fade
// cannot leave the player in a black scene.
TEST_F(SceneTransitionTest, APauseHoldsTheTeleportOutWaitButNotTheFade) {
    Boot("Tower");
    EntityEvents::Invoke(LoadCourtyardSceneEvent(TeleportEffectType::Out));
    // Only unpaused time counts towards the 4 s: 1.0 s here, none of the 5 s under pause, then 2.9
    // s make 3.9 s, still too early, and 0.2 s more make 4.1 s, when input goes off.
    Seconds(1.0f);
    Verrin::Common::VerrinTime::SetPause(true);
    Seconds(5.0f);
    EXPECT_TRUE(inputEvents.empty()) << "the wait stands still while paused";
    Verrin::Common::VerrinTime::SetPause(false);
    Seconds(2.9f);
    EXPECT_TRUE(inputEvents.empty());
    Seconds(0.2f);
    ASSERT_EQ(inputEvents.size(), 1u);
    // Paused again just after input went off. The remaining 1.3 s run in real time, so 1.4 s of
    // frames bring the load although the game stands still.
    Verrin::Common::VerrinTime::SetPause(true);
    Seconds(1.4f);
    EXPECT_EQ(loads.size(), 1u) << "loaded while paused";
    Verrin::Common::VerrinTime::SetPause(false);
}

} // namespace SceneTransitionTests
