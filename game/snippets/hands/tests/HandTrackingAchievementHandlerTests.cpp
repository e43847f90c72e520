/*
 * Checks that thirty seconds of hand tracking unlock the achievement once, that a switch to
 * controllers restarts the count and that paused time is left out. The scripted tracking sets the
 * level, stepped frames let the time pass, and a listener on the global entity events counts the
 * unlocks.
 */
#include <gtest/gtest.h>

#include "game/services/AchievementUnlockedEvent.h"
#include "game/snippets/hands/HandTrackingAchievementHandler.h"
#include "game/snippets/hands/tests/HandSnippetsTestSupport.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace HandTrackingAchievementHandlerTests {

namespace {

using namespace SnippetsTest;
using Managers::Achievements::AchievementUnlockedEvent;
using Managers::Achievements::Achievements;
using Snippets::HandTrackingAchievementHandler;
using Verrin::Entities::Events::EntityEvents;

// At namespace scope because the listener is a plain function; SetUp sets it back to zero for each
// test.
int g_unlocks = 0;
void OnUnlocked(AchievementUnlockedEvent& e) {
    // Other achievements raise the same event type and are not counted.
    if (e.Achievement == Achievements::USED_HAND_TRACKING) ++g_unlocks;
}

class AchievementHandlerTest : public SnippetScene {
protected:
    void SetUp() override {
        SnippetScene::SetUp();
        g_unlocks = 0;
        EntityEvents::SubscribeTo<AchievementUnlockedEvent>(
            Engine::Delegate<void(AchievementUnlockedEvent&)>::From(&OnUnlocked));
        Engine::SceneObject* object = Inactive("Achievement");
        handler = object->AddComponent<HandTrackingAchievementHandler>();
        handler->SetHandTrackingInput(tracking);
        object->SetActive(true);
    }
    void TearDown() override {
        // The subscription is global and would outlast the fixture, so the next test would count
        // each unlock twice.
        EntityEvents::ClearListeners<AchievementUnlockedEvent>();
        SnippetScene::TearDown();
    }

    std::shared_ptr<ScriptedHandTracking> tracking = std::make_shared<ScriptedHandTracking>();
    HandTrackingAchievementHandler* handler = nullptr;
};

TEST_F(AchievementHandlerTest, ThirtySecondsOfTrackedHandsUnlockTheAchievementOnce) {
    // A lost hand still counts as hand tracking.
    tracking->SetLevel(InputSource::RightHand, HandTrackingLevel::Lost);
    Seconds(29.0f);
    EXPECT_EQ(g_unlocks, 0);
    // Reaches 30.2 s; the margin over 30 keeps the result clear of rounding in the summed frame
    // times.
    Seconds(1.2f);
    EXPECT_EQ(g_unlocks, 1);
    EXPECT_TRUE(HandTrackingAchievementHandler::HasUnlockedHandTrackingAchievement());
    Seconds(40.0f);
    EXPECT_EQ(g_unlocks, 1);
}

TEST_F(AchievementHandlerTest, SwitchingToControllersStartsTheCountOver) {
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
    Seconds(29.0f);
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::None);
    // A single frame without tracked hands is enough to clear the time.
    Seconds(0.1f);
    EXPECT_EQ(handler->TimeUsedHandTracking(), 0.0f);
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
    // Tracked time now adds up to 58 s, but neither stretch reaches 30 s by itself.
    Seconds(29.0f);
    EXPECT_EQ(g_unlocks, 0);
    EXPECT_FALSE(HandTrackingAchievementHandler::HasUnlockedHandTrackingAchievement());
}

TEST_F(AchievementHandlerTest, TimeInThePauseDoesNotCount) {
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
    Seconds(20.0f);
    Verrin::Common::VerrinTime::SetPause(true);
    Seconds(20.0f);
    EXPECT_EQ(g_unlocks, 0);
    Verrin::Common::VerrinTime::SetPause(false);
    // The unpaused time comes to 30.2 s. Had the pause counted, the unlock would have come during
    // it, which the check above rules out.
    Seconds(10.2f);
    EXPECT_EQ(g_unlocks, 1);
}

} // namespace

} // namespace HandTrackingAchievementHandlerTests
