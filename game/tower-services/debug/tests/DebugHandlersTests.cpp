// The developer tools' handlers, each answering its global request on the run's records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/ProjectContext.h"
#include "engine/files/Preferences.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/save/GameSaveRecords.h"
#include "game/save/MicSaveData.h"
#include "game/save/RocketProgressionSaveData.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/tower-services/debug/DebugEvents.h"
#include "game/tower-services/debug/DebugUnlockHandler.h"
#include "game/tower-services/debug/FieldTables.h"
#include "game/tower-services/debug/ResetProgressManager.h"
#include "game/tower-services/debug/SendLogsHandler.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/saving/SessionSaveDataInstaller.h"
#include "packages/saving/testing/SavingTestSupport.h"
#include "packages/unlockables/UnlockableSaveData.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace DebugHandlersTests {

namespace {

using namespace WildWeave::TowerServices;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Saving::SaveDataInstaller;
using Verrin::Saving::SaveDataTypes;
using Verrin::Unlockables::Unlockable;
using Verrin::Unlockables::UnlockablesManager;
using Verrin::WildWeave::LevelProgressionSaveData;
using Verrin::WildWeave::Save::MicSaveData;
using Verrin::WildWeave::Save::RocketProgressionSaveData;
using Verrin::WildWeave::Save::SceneProgression;
using Verrin::WildWeave::Save::SceneProgressionSaveData;

// Gives each test a save store from SavingFixture, a project context with the game's records, and
// a count of the tower loads asked for. The tests raise global events and then read the records
// through the container, so they judge the handlers by what they change.
class DebugHandlersTest : public Verrin::Saving::Tests::SavingFixture {
protected:
    void SetUp() override {
        SavingFixture::SetUp();
        // The class list is cleared first and then filled by hand, so the reset walks the classes
        // registered here and none left from elsewhere.
        SaveDataTypes::Clear();
        Verrin::WildWeave::Save::RegisterGameSaveRecords();
        SaveDataTypes::Register<LevelProgressionSaveData>();
        // A test-only session record, there to show that the run's state is reset along with the
        // saved records.
        SaveDataTypes::Register<Verrin::Saving::Tests::SessionCounter>();
        UnlockablesManager::ResetState();
        StartRun();
        EntityEvents::SubscribeTo<Verrin::WildWeave::LoadTowerSceneEvent>(TowerLoads());
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<Verrin::WildWeave::LoadTowerSceneEvent>(TowerLoads());
        // UnlockablesManager is used through static calls, so its state is reset on both sides of
        // a test and cannot leak into the next one.
        UnlockablesManager::ResetState();
        Engine::Resources::Reset();
        project.reset();
        SavingFixture::TearDown();
    }

    // The run's context as the game makes it: the save installer and the run's records.
    void StartRun() {
        // The old context is dropped before the new one is made; with the assignment alone,
        // make_unique would build the second while the first still existed, and ProjectContext is
        // reached through a single Instance().
        project.reset();
        project = std::make_unique<Engine::DI::ProjectContext>();
        Engine::SceneObject* holder = Engine::SceneObject::Create("Save Data");
        installer = holder->AddComponent<SaveDataInstaller>();
        project->Container().Install(*installer);
        Verrin::Saving::SessionSaveDataInstaller sessions;
        project->Container().Install(sessions);
    }
    template <class T>
    T& Placed() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Developer Tools");
        auto* component = object->AddComponent<T>();
        // Injection is compiled in only for components that have the interface; for the others
        // Inject is never instantiated with their type.
        if constexpr (std::is_base_of_v<Engine::IInjectableComponent, T>) project->Container().Inject(*component);
        return *component;
    }
    template <class R>
    std::shared_ptr<R> Record() {
        return project->Container().Resolve<R>();
    }
    static Unlockable* Entry(const std::string& folder, const std::string& id) {
        // Made with new and given to Resources under its folder; the tests do not delete it, and
        // TearDown resets Resources.
        auto* asset = new Unlockable(id);
        asset->_id = id;
        Engine::Resources::Add(folder, asset);
        return asset;
    }

    Engine::Delegate<void(Verrin::WildWeave::LoadTowerSceneEvent&, Entity, Entity)> TowerLoads() {
        // SetUp and TearDown both come here for their delegate, so subscribing and unsubscribing
        // name the same fixture and the same lambda.
        return Engine::Delegate<void(Verrin::WildWeave::LoadTowerSceneEvent&, Entity, Entity)>::FromLambda(
            this, [this](Verrin::WildWeave::LoadTowerSceneEvent&, Entity, Entity) { ++towerLoads; });
    }

    std::unique_ptr<Engine::DI::ProjectContext> project;
    int towerLoads = 0;
};

TEST_F(DebugHandlersTest, UnlockTowerOpensEveryAreaAndFinishesTheVoiceTutorial) {
    Placed<DebugUnlockHandler>();
    // Checks that both start locked, as the expectations below would otherwise hold without any
    // handler.
    ASSERT_FALSE(Record<SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
    ASSERT_FALSE(Record<MicSaveData>()->TutorialFinished());
    EntityEvents::Invoke(UnlockTowerEvent{});
    EXPECT_TRUE(Record<SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
    EXPECT_TRUE(Record<SceneProgressionSaveData>()->IsUnlocked(SceneProgression::Ruins));
    EXPECT_TRUE(Record<MicSaveData>()->TutorialFinished());
    // Compared with a freshly made record, so the test does not depend on how many rockets a new
    // game starts with.
    EXPECT_EQ(Record<RocketProgressionSaveData>()->NumberOfRocketsUnlocked(), RocketProgressionSaveData().NumberOfRocketsUnlocked())
        << "the tower's unlock leaves the rockets alone";
}

TEST_F(DebugHandlersTest, UnlockWWCompletesFortyLevelsOnTheFirstMuralAndEveryRocket) {
    Placed<DebugUnlockHandler>();
    EntityEvents::Invoke(UnlockWWEvent{});
    // Levels count from 1: an untouched mural answers 1, as mural 1 does below, and with levels 1
    // to 40 done the first one still open is 41.
    EXPECT_EQ(Record<LevelProgressionSaveData>()->GetLastIncompleteLevel(0), 41);
    EXPECT_EQ(Record<LevelProgressionSaveData>()->GetLastIncompleteLevel(1), 1) << "other murals stay";
    EXPECT_TRUE(Record<RocketProgressionSaveData>()->AreAllRocketsUnlocked());
    EXPECT_FALSE(Record<SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
}

TEST_F(DebugHandlersTest, UnlockStickersUnlocksEveryUnlockableOfEveryFolder) {
    std::vector<Unlockable*> all = {Entry("Unlockables", "ward"), Entry("Unlockables/Bonewick", "phrase"),
                                    Entry("Unlockables/Stickers", "task")};
    Placed<DebugUnlockHandler>();
    // One entry is unlocked beforehand; the count of 3 below shows that unlocking it again does
    // not count it twice.
    UnlockablesManager::Unlock(all[2]);
    EntityEvents::Invoke(UnlockStickersEvent{});
    for (Unlockable* entry : all) EXPECT_TRUE(UnlockablesManager::IsUnlocked(entry)) << entry->ID();
    EXPECT_EQ(Record<Verrin::Unlockables::UnlockableSaveData>()->UnlockedCount(), 3);
}

TEST_F(DebugHandlersTest, AHandlerThatIsDisabledAnswersNothing) {
    auto& handler = Placed<DebugUnlockHandler>();
    // The handler stays in the scene, so silence here comes from its being disabled and not from
    // its absence.
    handler.SetEnabled(false);
    EntityEvents::Invoke(UnlockTowerEvent{});
    EntityEvents::Invoke(UnlockWWEvent{});
    EXPECT_FALSE(Record<SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
    EXPECT_FALSE(Record<RocketProgressionSaveData>()->AreAllRocketsUnlocked());
}

TEST_F(DebugHandlersTest, SendLogsNamesBothLogFilesAndTheEndpointOrThatNoneIsSet) {
    auto& handler = Placed<SendLogsHandler>();
    {
        // The inner block ends this capture before the second request, so each capture holds the
        // line of one request.
        Engine::LogCapture log;
        EntityEvents::Invoke(SendLogsEvent{});
        const std::vector<Engine::LogEntry> entries = log.Entries();
        // ASSERT and not EXPECT, since entries[0] would be read out of range on an empty list.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_NE(entries[0].message.find("no log endpoint"), std::string::npos);
    }
    handler.SetLogEndpoint("https://logs.example.test/upload");
    handler.SetLogFiles("game.log", "game-previous.log");
    Engine::LogCapture log;
    EntityEvents::Invoke(SendLogsEvent{});
    const std::vector<Engine::LogEntry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    const std::string& line = entries[0].message;
    for (const char* part : {"https://logs.example.test/upload", "\"game.log\"", "\"game-previous.log\""})
        EXPECT_NE(line.find(part), std::string::npos) << part;
    // A request is plain information, neither a warning nor an error.
    EXPECT_EQ(entries[0].type, Engine::LogType::Log);
}

TEST_F(DebugHandlersTest, ResetProgressClearsTheRecordsTheRunsStateAndItsKeysThenLoadsTheTower) {
    // A record stored by an earlier run that this run has not asked for yet.
    Record<RocketProgressionSaveData>()->UnlockAllRockets();
    // Puts the unlocked rockets into storage; from StartRun until the reset the test must not
    // resolve this record, or ResetAll would cover it and the path for stored records would go
    // untested.
    ASSERT_TRUE(SaveAllAndWait());
    Restart();
    UnlockablesManager::ResetState();
    StartRun();

    Unlockable* task = Entry("Unlockables/Stickers", "task");
    UnlockablesManager::Unlock(task);
    Record<SceneProgressionSaveData>()->Unlock(SceneProgression::All);
    Record<LevelProgressionSaveData>()->SetLevelComplete(0, 12);
    Record<Verrin::Saving::Tests::SessionCounter>()->taps = 5;
    Engine::Preferences::SetInt("tutorial-progress", 3);
    Engine::Preferences::SetInt("volume", 7);
    auto& manager = Placed<ResetProgressManager>();
    // The keys are set after the component is placed, which works because they are read when the
    // request arrives.
    manager.SetProgressPreferenceKeys({"tutorial-progress"});

    EntityEvents::Invoke(ResetProgressEvent{});
    EXPECT_EQ(towerLoads, 1);
    EXPECT_FALSE(UnlockablesManager::IsUnlocked(task));
    EXPECT_FALSE(Record<SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
    EXPECT_EQ(Record<LevelProgressionSaveData>()->GetLastIncompleteLevel(0), 1);
    EXPECT_EQ(Record<Verrin::Saving::Tests::SessionCounter>()->taps, 0);
    EXPECT_FALSE(Engine::Preferences::HasKey("tutorial-progress"));
    // The fallback 0 differs from the stored 7, so a deleted key would show.
    EXPECT_EQ(Engine::Preferences::GetInt("volume", 0), 7) << "only the progress keys go";

    // What the next run reads.
    Restart();
    // Starts over from storage, so the checks below see what the reset wrote and not the objects
    // it changed in memory.
    UnlockablesManager::ResetState();
    StartRun();
    EXPECT_FALSE(Record<SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
    EXPECT_EQ(Record<LevelProgressionSaveData>()->GetLastIncompleteLevel(0), 1);
    EXPECT_EQ(Record<Verrin::Unlockables::UnlockableSaveData>()->UnlockedCount(), 0);
    EXPECT_FALSE(Record<RocketProgressionSaveData>()->AreAllRocketsUnlocked())
        << "a stored record not asked for before the reset is reset too";
}

TEST_F(DebugHandlersTest, TheHandlersAreKnownToSceneFiles) {
    RegisterDebugFieldTables();
    for (const char* name : {"WildWeave.TowerServices.DebugUnlockHandler", "WildWeave.TowerServices.SendLogsHandler",
                             "WildWeave.TowerServices.ResetProgressManager"})
        EXPECT_NE(Engine::FieldTables::Find(std::string_view(name)), nullptr) << name;
}

} // namespace

} // namespace DebugHandlersTests
