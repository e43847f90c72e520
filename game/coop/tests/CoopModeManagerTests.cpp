/*
 * Drives the co-op switch through its events, as other code would, and checks both the flag and
 * the announcements that follow. The fixture subscribes a recorder before each test body runs; a
 * test then calls Init, raises requests and compares the recorded values in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/RuntimeInitialize.h"
#include "game/coop/CoopEvents.h"
#include "game/coop/CoopModeManager.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace CoopModeManagerTests {

namespace {

using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::WildWeave::Coop;

// At namespace scope because the listener is a free function with no object to write to. The
// fixture's constructor clears it, so one test's announcements do not reach the next.
std::vector<bool> announced;
void OnTurnOnOff(CoopModeTurnOnOffEvent& e) { announced.push_back(e.TurnOn); }

class CoopModeManagerTest : public ::testing::Test {
protected:
    CoopModeManagerTest() {
        announced.clear();
        EntityEvents::SubscribeTo<CoopModeTurnOnOffEvent>(Engine::Delegate<void(CoopModeTurnOnOffEvent&)>::From(&OnTurnOnOff));
    }
};

TEST_F(CoopModeManagerTest, OffUntilARequestSwitchesIt) {
    CoopModeManager::Init();
    EXPECT_FALSE(CoopModeManager::IsEnabled());

    EntityEvents::Invoke(CoopTriggeredOnOffEvent(true));
    EXPECT_TRUE(CoopModeManager::IsEnabled());
    EntityEvents::Invoke(CoopTriggeredOnOffEvent(false));
    EXPECT_FALSE(CoopModeManager::IsEnabled());
    EXPECT_EQ(announced, (std::vector{true, false}));
}

// Every request is answered, a repeated one too, so a listener hears the state it may have missed.
TEST_F(CoopModeManagerTest, ARepeatedRequestIsAnsweredAgain) {
    CoopModeManager::Init();
    EntityEvents::Invoke(CoopTriggeredOnOffEvent(true));
    EntityEvents::Invoke(CoopTriggeredOnOffEvent(true));
    EXPECT_TRUE(CoopModeManager::IsEnabled());
    EXPECT_EQ(announced, (std::vector{true, true}));
}

TEST_F(CoopModeManagerTest, ASecondInitKeepsOneListener) {
    CoopModeManager::Init();
    CoopModeManager::Init();
    EntityEvents::Invoke(CoopTriggeredOnOffEvent(true));
    // A doubled subscription would answer the single request twice and record {true, true}.
    EXPECT_EQ(announced, std::vector{true});
}

// Needs no fixture, since it checks that the hook is registered by name and raises no event.
TEST(CoopModeManagerHooks, InitRunsAfterTheFirstScene) {
    CoopModeManager::RegisterLoadTimeHooks();
    const auto names = Engine::RuntimeInitialize::RegisteredNames(Engine::LoadType::AfterSceneLoad);
    EXPECT_NE(std::find(names.begin(), names.end(), "CoopModeManager.Init"), names.end());
}

} // namespace

} // namespace CoopModeManagerTests
