// The developer tools in the game as the runner composes it: each request raised globally, as the
// settings' Debug and Misc tabs raise it, changes the run's records, and the reset loads the tower anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuPadBoot.h"
#include "apps/wild-weave/composition/TerminalMenu.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/uitk/CollectionView.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/compendium/unlockables/BaseCompendium.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/save/MicSaveData.h"
#include "game/save/RocketProgressionSaveData.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/tower-services/debug/DebugEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/unlockables/UnlockableSaveData.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace DebugToolsBootTests {

using namespace GameTest;
namespace UI = Engine::UIElements;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Unlockables::UnlockablesManager;
using Verrin::WildWeave::Save::SceneProgression;
using Verrin::WildWeave::Save::SceneProgressionSaveData;
using namespace WildWeave::TowerServices;

namespace {

class DebugToolsBootTest : public MenuPadBoot {
protected:
    // The flag is set in the constructor because it has to be in place before a test boots the
    // game. A test that needs the menu open turns it off again before its own boot.
    DebugToolsBootTest() { leaveMenuOnBoot = true; }
    static bool AllUnlockablesUnlocked() {
        for (const auto& unlockable : UnlockablesManager::Unlockables())
            if (!UnlockablesManager::IsUnlocked(unlockable)) return false;
        // An empty list answers false. Otherwise the loop would find nothing locked and report
        // success when no unlockables had been loaded.
        return !UnlockablesManager::Unlockables().empty();
    }
};

} // namespace

TEST_F(DebugToolsBootTest, TheUnlockRequestsOpenTheAreasTheTutorialTheLevelsTheRocketsAndEveryUnlockable) {
    Boot(false);
    const auto areas = Scene().Resolve<SceneProgressionSaveData>();
    // These two checks establish the locked state first, so that the later ones prove the requests
    // did the unlocking.
    ASSERT_FALSE(areas->IsUnlocked(SceneProgression::All));
    ASSERT_FALSE(AllUnlockablesUnlocked());

    EntityEvents::Invoke(UnlockTowerEvent{});
    // The record was resolved before the event and is read again with no frame in between, so the
    // request must change that same object during Invoke.
    EXPECT_TRUE(areas->IsUnlocked(SceneProgression::All));
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::MicSaveData>()->TutorialFinished());

    EntityEvents::Invoke(UnlockWWEvent{});
    EXPECT_EQ(Scene().Resolve<Verrin::WildWeave::LevelProgressionSaveData>()->GetLastIncompleteLevel(0), 41);
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::RocketProgressionSaveData>()->AreAllRocketsUnlocked());

    EntityEvents::Invoke(UnlockStickersEvent{});
    EXPECT_TRUE(AllUnlockablesUnlocked());
    EXPECT_EQ(Scene().Resolve<Verrin::Unlockables::UnlockableSaveData>()->UnlockedCount(),
              static_cast<int32_t>(UnlockablesManager::Unlockables().size()))
        << "the scene's record is the one the manager writes";
    Frames(2);
}

TEST_F(DebugToolsBootTest, AfterUnlockingTheStickersEveryTaskRowIsMarkedWhenThePlayerOpensTheTasks) {
    // This test works through the menu, so it has to stay open after the boot.
    leaveMenuOnBoot = false;
    BootWithPad();
    // The unlocking comes before the Tasks page is opened, so the rows must show the mark from the
    // state they find on opening.
    EntityEvents::Invoke(UnlockStickersEvent{});
    Say("submit"); // the terms
    for (int i = 0; i < 3; ++i) Say("down");
    Say("submit");
    auto* table = document->rootVisualElement()->Q("Tasks")->Q<UI::MultiColumnListView>();
    ASSERT_NE(table, nullptr);
    // The loop below skips rows without an element, so with no bound row it would pass without
    // checking anything.
    ASSERT_GT(table->boundRowCount(), 0);
    for (int row = 0; row < table->itemCount(); ++row) {
        UI::VisualElement* shown = table->GetRootElementForIndex(row);
        // The list makes elements only for rows it currently shows; the others answer null and
        // have nothing to check.
        if (shown == nullptr) continue;
        for (int column = 0; column < shown->childCount(); ++column) {
            UI::VisualElement* holder = shown->ElementAt(column);
            // The mark is looked for on the last child of each cell. With three children that is
            // index 2, so an element added after it would break this lookup.
            EXPECT_TRUE(holder->ElementAt(holder->childCount() - 1)->ClassListContains(
                Verrin::Menu::Compendium::BaseCompendium::UnlockedClassName))
                << "row " << row << " column " << column;
        }
    }
}

TEST_F(DebugToolsBootTest, SendLogsKeepsTheRequestForTheShippedEndpoint) {
    Boot(false);
    // The capture starts after the boot, which keeps start-up messages out of the exact count of
    // one entry below.
    Engine::LogCapture log;
    EntityEvents::Invoke(SendLogsEvent{});
    const std::vector<Engine::LogEntry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].message.find("https://logs.wild-weave.example/upload"), std::string::npos) << entries[0].message;
}

TEST_F(DebugToolsBootTest, ResetProgressForgetsTheProgressAndLoadsTheTowerAnew) {
    Boot(false);
    EntityEvents::Invoke(UnlockTowerEvent{});
    EntityEvents::Invoke(UnlockStickersEvent{});
    ASSERT_TRUE(AllUnlockablesUnlocked());
    // A handle answers null once its object is destroyed, where a raw pointer would dangle.
    // Looking the ball up by name could not tell the old one from the new, as both towers have a
    // Red Ball.
    const Engine::Handle<Engine::SceneObject> oldBall(Engine::SceneObject::Find("Red Ball"));
    ASSERT_NE(oldBall.Get(), nullptr);

    EntityEvents::Invoke(ResetProgressEvent{});
    // Checked before any frame is played: the progress must be forgotten within the event itself
    // and not as a result of the tower loading again.
    EXPECT_FALSE(Scene().Resolve<SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
    EXPECT_FALSE(Scene().Resolve<Verrin::WildWeave::Save::MicSaveData>()->TutorialFinished());
    for (const auto& unlockable : UnlockablesManager::Unlockables())
        EXPECT_FALSE(UnlockablesManager::IsUnlocked(unlockable)) << unlockable->ID();
    // The load takes a number of frames that is not fixed, so this waits for the old ball to go,
    // for at most 600 frames, and then a few more for the new scene to settle.
    for (int frame = 0; frame < 600 && oldBall.Get() != nullptr; ++frame) Frame();
    EXPECT_EQ(oldBall.Get(), nullptr) << "the old tower is gone";
    Frames(5);
    ASSERT_NE(Engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::MainSceneName);
    EXPECT_NE(Engine::SceneObject::Find("Red Ball"), nullptr) << "the tower is loaded anew";
    // The record is resolved afresh here, which shows that loading the tower did not bring the old
    // progress back.
    EXPECT_FALSE(Scene().Resolve<SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
}

} // namespace DebugToolsBootTests
