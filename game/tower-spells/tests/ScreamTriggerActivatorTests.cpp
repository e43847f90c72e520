// The scream power's arming by eaten particles: armed for its longest time, ended by a clear, and only
// in headset play; paused time does not count.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/XRManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/tower-spells/ScreamTriggerActivator.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

using Verrin::Common::VerrinTime;
using WildWeave::ScreamTriggerActivator;
using WildWeave::WildWeaveBehavior;

class ScreamTriggerTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::XRManager::Reset();
        // The loader has to be known before InitializeLoader can start it. The ASSERT stops the
        // set-up there, so no test goes on to build its rig without headset play.
        Engine::XRManager::AddLoader("Oculus Loader");
        ASSERT_TRUE(Engine::XRManager::InitializeLoader());
        Verrin::Scene::User::Testing::UserRig::Make(*user).Load(*user);
        // The held magic only as the holder of its eaten flag: it never wakes.
        Engine::SceneObject* magic = Engine::SceneObject::Create("Held Magic");
        magic->SetActive(false);
        wildWeave = magic->AddComponent<WildWeaveBehavior>();
        Engine::SceneObject* rig = Engine::SceneObject::Create("Scream");
        // The rig stays inactive until the activator has its user, magic and limit, so its first
        // enabled frame already sees all three.
        rig->SetActive(false);
        activator = rig->AddComponent<ScreamTriggerActivator>();
        activator->SetUserInfo(user);
        activator->SetWildWeaveBehavior(wildWeave);
        activator->SetMaxActiveDuration(2.0f);
        rig->SetActive(true);
        // This frame runs with the flag unset, so the tests start from an activator that has
        // updated and is still unarmed.
        Frames(1);
    }
    void TearDown() override {
        // Pause and XR state are static and outlive the fixture, so both are put back for the next
        // test.
        VerrinTime::SetPause(false);
        EngineFixture::TearDown();
        Engine::XRManager::Reset();
    }
    // Turns seconds into whole frames of 0.02 s. The added 0.5 rounds to the nearest: 1.9 gives 95
    // frames even if the division lands just under 95, where plain truncation would give 94.
    static void For(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    WildWeaveBehavior* wildWeave = nullptr;
    ScreamTriggerActivator* activator = nullptr;
};

TEST_F(ScreamTriggerTest, EatingArmsThePowerForItsLongestTime) {
    EXPECT_FALSE(activator->IsArmed());
    wildWeave->SetHasEatenParticles(true);
    Frames(1);
    EXPECT_TRUE(activator->IsArmed());
    For(1.9f);
    EXPECT_TRUE(wildWeave->HasEatenParticles());
    // The power was armed one frame after the flag was set. The 95 frames before this bring it to
    // 1.9 s, still inside the limit of 2; these 10 bring it to 2.1 s.
    For(0.2f);
    EXPECT_FALSE(wildWeave->HasEatenParticles()) << "ended past the longest time";
    EXPECT_FALSE(activator->IsArmed());

    wildWeave->SetHasEatenParticles(true);
    Frames(1);
    EXPECT_TRUE(activator->IsArmed()) << "the next eating arms it afresh";
}

TEST_F(ScreamTriggerTest, ClearingTheMagicEndsThePowerAtOnce) {
    wildWeave->SetHasEatenParticles(true);
    Frames(1);
    // No frame runs between the event and the checks, so it is the listener and not Update that
    // ends the power.
    Verrin::Entities::Events::EntityEvents::Invoke(WildWeave::ClearMagicEvent{false});
    EXPECT_FALSE(wildWeave->HasEatenParticles());
    EXPECT_FALSE(activator->IsArmed());
}

TEST_F(ScreamTriggerTest, PausedTimeDoesNotCount) {
    wildWeave->SetHasEatenParticles(true);
    Frames(1);
    VerrinTime::SetPause(true);
    // If the pause counted, 5 s alone would pass the limit of 2. Only the 1 s after it may count,
    // so the flag must still be set.
    For(5.0f);
    VerrinTime::SetPause(false);
    For(1.0f);
    EXPECT_TRUE(wildWeave->HasEatenParticles());
}

TEST_F(ScreamTriggerTest, OnTheFlatScreenNothingIsArmed) {
    // Without a loader, Update returns before it looks at the magic. The flag therefore stays set
    // for 3 s, longer than the limit, and nothing resets it.
    Engine::XRManager::DeinitializeLoader();
    wildWeave->SetHasEatenParticles(true);
    For(3.0f);
    EXPECT_FALSE(activator->IsArmed());
    EXPECT_TRUE(wildWeave->HasEatenParticles());
}

} // namespace
