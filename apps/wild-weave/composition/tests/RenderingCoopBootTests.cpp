// The quality level and the co-op mode in the game as the runner composes it: the level starts from
// the stored preference before the first scene and a new level reaches the engine and the preferences
// file; the co-op request switches the mode's flag and is answered.
#include <gtest/gtest.h>

#include <vector>

#include "GameBoot.h"
#include "engine/base/Delegate.h"
#include "engine/files/Preferences.h"
#include "engine/render/QualitySettings.h"
#include "game/coop/CoopEvents.h"
#include "game/coop/CoopModeManager.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/rendering/QualityManager.h"
#include "packages/rendering/VideoRecordingModeManager.h"

namespace RenderingCoopBootTests {

using namespace GameTest;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Rendering::QualityLevel;
using Verrin::Rendering::QualityManager;
using Verrin::WildWeave::Coop::CoopModeManager;
using Verrin::WildWeave::Coop::CoopModeTurnOnOffEvent;
using Verrin::WildWeave::Coop::CoopTriggeredOnOffEvent;

namespace {

class RenderingCoopBootTest : public GameBoot {};

std::vector<bool> turned;
void OnTurnOnOff(CoopModeTurnOnOffEvent& e) { turned.push_back(e.TurnOn); }

} // namespace

TEST_F(RenderingCoopBootTest, TheBootedGameAppliesTheQualityLevel) {
    Boot(false);
    EXPECT_EQ(QualityManager::Level(), QualityLevel::High);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);

    QualityManager::Level(QualityLevel::Low);
    Frames(1);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(QualityManager::ShouldUseHighQualityAssets());
    Engine::Preferences::Reset(); // as the next run reads the file
    EXPECT_EQ(Engine::Preferences::GetInt("QualityLevel", -1), 0);
}

TEST_F(RenderingCoopBootTest, TheStoredQualityLevelIsAppliedBeforeTheFirstScene) {
    Engine::Preferences::SetInt("QualityLevel", 1);
    Engine::Preferences::Save();
    Engine::Preferences::Reset();
    Boot(false);
    EXPECT_EQ(QualityManager::Level(), QualityLevel::Medium);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
}

TEST_F(RenderingCoopBootTest, TheCoopRequestSwitchesTheMode) {
    Boot(false);
    EXPECT_FALSE(CoopModeManager::IsEnabled());
    turned.clear();
    EntityEvents::SubscribeTo<CoopModeTurnOnOffEvent>(Engine::Delegate<void(CoopModeTurnOnOffEvent&)>::From(&OnTurnOnOff));

    EntityEvents::Invoke(CoopTriggeredOnOffEvent(true));
    Frames(1);
    EXPECT_TRUE(CoopModeManager::IsEnabled());
    EntityEvents::Invoke(CoopTriggeredOnOffEvent(false));
    Frames(1);
    EXPECT_FALSE(CoopModeManager::IsEnabled());
    EXPECT_EQ(turned, (std::vector{true, false}));

    EXPECT_FALSE(Verrin::Rendering::VideoRecordingModeManager::IsEnabled());
}

} // namespace RenderingCoopBootTests
