/*
 * Exercises the quality level as a setting that is stored, applied and announced. The fixture
 * points the preferences at a temporary folder and subscribes a recording handler, so a test can
 * compare the stored integer, the engine's active level and the list of announcements after each
 * step. Initialize loads the stored level, and setting a level afterwards has to update all three.
 * The two tests at the end use no fixture and cover the load-time hook and the recording flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/testing/TempFolder.h"
#include "packages/rendering/QualityManager.h"
#include "packages/rendering/VideoRecordingModeManager.h"

namespace {

using Engine::Preferences;
using Verrin::Rendering::QualityLevel;
using Verrin::Rendering::QualityManager;

// A fresh preferences file per test, and a listener that records every announcement.
class QualityManagerTest : public ::testing::Test {
protected:
    QualityManagerTest() {
        // The path is changed before the reset, so preferences loaded afterwards come from the new
        // folder.
        Engine::Folders::SetPersistentDataPath(root.path());
        Preferences::Reset();
        QualityManager::SubscribeQualityLevelChanged(handler);
    }
    ~QualityManagerTest() override {
        // The handler captures this, so it must be unsubscribed while the fixture still exists.
        QualityManager::UnsubscribeQualityLevelChanged(handler);
        Preferences::Reset();
        Engine::Folders::SetPersistentDataPath({});
    }

    // Declared first and therefore destroyed last, after the handler and the list.
    EngineTesting::TempFolder root;
    std::vector<QualityLevel> announced;
    Verrin::Rendering::QualityLevelEventHandler handler = Verrin::Rendering::QualityLevelEventHandler::FromLambda(
        this, [this](QualityLevel level) { announced.push_back(level); });
};

TEST_F(QualityManagerTest, StartsFromTheStoredLevelOrHigh) {
    QualityManager::Initialize();
    // Nothing is stored yet, so this is the default level, index 2 in the engine's table.
    EXPECT_EQ(QualityManager::Level(), QualityLevel::High);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);

    Preferences::SetInt("QualityLevel", 0);
    QualityManager::Initialize();
    EXPECT_EQ(QualityManager::Level(), QualityLevel::Low);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    // Each of the two Initialize calls announced its level once.
    EXPECT_EQ(announced, (std::vector{QualityLevel::High, QualityLevel::Low}));
}

TEST_F(QualityManagerTest, SettingTheCurrentLevelWritesAndAnnouncesNothing) {
    QualityManager::Initialize();
    // With the key gone, a write by the next call would bring it back and be noticed.
    Preferences::DeleteKey("QualityLevel");
    // Drops the announcement made by Initialize, leaving the list to the calls under test.
    announced.clear();

    QualityManager::Level(QualityLevel::High);
    EXPECT_FALSE(Preferences::HasKey("QualityLevel"));
    EXPECT_TRUE(announced.empty());

    QualityManager::Level(QualityLevel::Medium);
    // The fallback -1 is no level's number, so a missing key cannot pass for a stored one.
    EXPECT_EQ(Preferences::GetInt("QualityLevel", -1), 1);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_TRUE(Engine::QualitySettings::lastAppliedExpensive());
    EXPECT_EQ(announced, std::vector{QualityLevel::Medium});
}

TEST_F(QualityManagerTest, TheChosenLevelSurvivesTheRun) {
    QualityManager::Initialize();
    // Low differs from the default High, so the value read after the reset has to come from the
    // file.
    QualityManager::Level(QualityLevel::Low);
    Preferences::Reset(); // a new run reads the file again
    EXPECT_EQ(Preferences::GetInt("QualityLevel", -1), 0);
}

// A stored value the quality table lacks (a hand-edited file) is taken as the nearest level.
TEST_F(QualityManagerTest, AStoredLevelOutsideTheTableIsClamped) {
    struct Case {
        int stored;
        QualityLevel level;
    };
    // -3 goes up to 0, 7 comes down to 2, and 1 is inside the table and stays.
    for (const Case c : {Case{-3, QualityLevel::Low}, Case{7, QualityLevel::High}, Case{1, QualityLevel::Medium}}) {
        Preferences::SetInt("QualityLevel", c.stored);
        QualityManager::Initialize();
        EXPECT_EQ(QualityManager::Level(), c.level) << c.stored;
        // The corrected number is also written back, so the stored value no longer lies outside
        // the table.
        EXPECT_EQ(Preferences::GetInt("QualityLevel", -1), static_cast<int>(c.level)) << c.stored;
        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), static_cast<int>(c.level)) << c.stored;
    }
}

TEST_F(QualityManagerTest, HighQualityAssetsFromMediumUp) {
    // Medium is the first level that qualifies, so the rows on either side of it pin down the
    // threshold.
    for (const auto [level, high] : {std::pair{QualityLevel::Low, false}, std::pair{QualityLevel::Medium, true},
                                     std::pair{QualityLevel::High, true}}) {
        QualityManager::SetLevel(level);
        EXPECT_EQ(QualityManager::ShouldUseHighQualityAssets(), high) << static_cast<int>(level);
    }
}

TEST(QualityManagerHooks, InitializeRunsBeforeTheFirstScene) {
    // Registers the hook without running it; the test looks the name up in the list for the phase
    // before scene load.
    QualityManager::RegisterLoadTimeHooks();
    const auto names = Engine::RuntimeInitialize::RegisteredNames(Engine::LoadType::BeforeSceneLoad);
    EXPECT_NE(std::find(names.begin(), names.end(), "QualityManager.Initialize"), names.end());
}

TEST(VideoRecordingModeManagerTest, TheFlagFollowsSetCamera) {
    using Verrin::Rendering::VideoRecordingModeManager;
    // Expects the flag to be off at the start, and the last step switches it off again, since it
    // is static and would carry over.
    EXPECT_FALSE(VideoRecordingModeManager::IsEnabled());
    VideoRecordingModeManager::SetCamera(true);
    EXPECT_TRUE(VideoRecordingModeManager::IsEnabled());
    VideoRecordingModeManager::SetCamera(false);
    EXPECT_FALSE(VideoRecordingModeManager::IsEnabled());
}

} // namespace
