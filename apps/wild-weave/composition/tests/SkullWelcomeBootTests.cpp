// The skull's welcome, voice reminder and ward comments in the tower as the runner composes it: a new
// player is welcomed once, three seconds in; a player silent for two minutes hears the reminder when
// the skull is next bored; each ward unlock the player sees draws the next ward line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneManager.h"
#include "game/save/BonewickWardCommentSaveData.h"
#include "game/save/StartupSaveData.h"
#include "game/scavenger/WardUnlockSeenEntityEvent.h"
#include "game/scavenger/lock-wards/Ward.h"
#include "game/skull/Skull.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/welcome/BonewickVoiceReminder.h"
#include "game/skull/welcome/BonewickWardCommentsManager.h"
#include "game/skull/welcome/BonewickWelcomeManager.h"
#include "apps/wild-weave/composition/PlayScript.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/unlockables/UnlockableEvents.h"
#include "packages/unlockables/UnlockableSaveData.h"

namespace SkullWelcomeBootTests {

namespace {

class SkullWelcomeBootTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Boot(false);
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    }
    long Said(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }

    WildWeave::Skull* skull = nullptr;
    std::vector<std::string> lines;
};

TEST_F(SkullWelcomeBootTest, ANewPlayerIsWelcomedOnceThreeSecondsIn) {
    ASSERT_NE(skull->sceneObject().GetComponent<WildWeave::BonewickWelcomeManager>(), nullptr);
    const auto startup = Scene().Resolve<Verrin::WildWeave::Save::StartupSaveData>();
    ASSERT_NE(startup, nullptr);
    EXPECT_FALSE(startup->HasGivenFirstIntroduction);
    For(2.5f);
    EXPECT_EQ(Said("Bonewick Welcome New Wizard"), 0) << "not before three seconds";
    For(1.0f);
    EXPECT_EQ(Said("Bonewick Welcome New Wizard"), 1);
    EXPECT_TRUE(startup->HasGivenFirstIntroduction);
    For(10.0f);
    EXPECT_EQ(Said("Bonewick Welcome New Wizard"), 1) << "once per run";
    EXPECT_EQ(Said("Bonewick Welcome Back") + Said("Bonewick Welcome Back To The Tower"), 0);
}

TEST_F(SkullWelcomeBootTest, AfterTwoMinutesOfSilenceTheBoredSkullOffersAndSaysTheReminderOnce) {
    auto* reminder = skull->sceneObject().GetComponent<WildWeave::BonewickVoiceReminder>();
    auto* manager = skull->sceneObject().GetComponent<WildWeave::BonewickIdleBehaviorManager>();
    ASSERT_NE(reminder, nullptr);
    ASSERT_NE(manager, nullptr);
    const Engine::Ref<WildWeave::IIdleBehavior> asIdle(reminder);
    For(119.0f);
    EXPECT_FALSE(manager->IsOffered(asIdle)) << "not before two minutes";
    EXPECT_EQ(Said("Bonewick Try Saying Something"), 0);
    For(1.5f);
    ASSERT_TRUE(manager->IsOffered(asIdle));
    // Weighed 1000 against the few idle lines: it comes at the next boredom but for a small chance.
    const int offeredAt = manager->Triggers();
    while (Said("Bonewick Try Saying Something") == 0 && manager->Triggers() <= offeredAt + 3) For(0.5f);
    EXPECT_EQ(Said("Bonewick Try Saying Something"), 1) << ::testing::PrintToString(lines);
    EXPECT_FALSE(manager->IsOffered(asIdle)) << "said at most once";
    EXPECT_FALSE(reminder->UserHasSpoken());
}

TEST_F(SkullWelcomeBootTest, AWardSeenUnlockingDrawsTheNextWardLineASecondLater) {
    ASSERT_NE(skull->sceneObject().GetComponent<WildWeave::BonewickWardCommentsManager>(), nullptr);
    For(8.0f); // past the welcome
    const auto record = Scene().Resolve<Verrin::WildWeave::Save::BonewickWardCommentSaveData>();
    ASSERT_NE(record, nullptr);
    // As the ward raises it when the player sees it open.
    Verrin::Entities::Events::EntityEvents::Invoke(Scavenger_Update::WardUnlockSeenEntityEvent{});
    For(0.8f);
    EXPECT_EQ(Said("Bonewick A Ward Opened"), 0);
    For(0.6f);
    EXPECT_EQ(Said("Bonewick A Ward Opened"), 1);
    EXPECT_EQ(record->NumberOfUnlocks(), 1);
    For(3.0f);
    Verrin::Entities::Events::EntityEvents::Invoke(Scavenger_Update::WardUnlockSeenEntityEvent{});
    For(1.4f);
    EXPECT_EQ(Said("Bonewick Another Ward Gave Way"), 1);
    EXPECT_EQ(record->NumberOfUnlocks(), 2);
}

// On the headset, standing where the tower starts, beside the hall's lock ward.
class SkullWardBootTest : public GameTest::GameBoot {};

TEST_F(SkullWardBootTest, TheHallsWardOpenedAndLookedAtDrawsTheFirstWardLine_AndTheRecordCountsIt) {
    Boot(true);
    WildWeave::ScriptedHeadset headset;
    headset.Stand();
    // A headset reports its head node with its eyes; the gaze follows the head's forward.
    const auto headFollowsEyes = [this] { Feed().node(Engine::HeadsetNode::Head) = Feed().node(Engine::HeadsetNode::EyeCenter); };
    headFollowsEyes();
    const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
    ASSERT_EQ(skulls.size(), 1u);
    std::vector<std::string> lines;
    skulls.front()->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
        &lines, [&lines](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    const auto wards = Engine::SceneManager::FindObjectsOfType<Scavenger_Update::Ward>();
    ASSERT_EQ(wards.size(), 1u);
    Scavenger_Update::Ward* ward = wards.front();
    const Verrin::Unlockables::Unlockable* record = ward->_unlockable.Get();
    ASSERT_NE(record, nullptr) << "the ward's record ships as a data asset";
    const auto unlocked = Scene().Resolve<Verrin::Unlockables::UnlockableSaveData>();
    const auto comments = Scene().Resolve<Verrin::WildWeave::Save::BonewickWardCommentSaveData>();
    ASSERT_NE(unlocked, nullptr);
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(comments->NumberOfUnlocks(), 0);
    For(8.0f); // past the welcome

    // The ward's record unlocked, as the unlockables manager does it: in the record, then told.
    ASSERT_TRUE(unlocked->Unlock(*record));
    Verrin::Entities::Events::EntityEvents::Invoke(
        Verrin::Unlockables::UnlockableUnlockedEvent{Engine::Handle<Verrin::Unlockables::Unlockable>(ward->_unlockable.Get())},
        ward->_unlockable.Get()->Entity(), Verrin::Entities::Entity::Null);
    For(2.0f);
    EXPECT_TRUE(ward->IsQueuedForUnlock()) << "open, but the player looks away from it";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Bonewick A Ward Opened"), 0);

    ASSERT_EQ(headset.LookAt("Ward Of The Hall"), "");
    headFollowsEyes();
    For(0.5f);
    EXPECT_FALSE(ward->IsQueuedForUnlock());
    EXPECT_TRUE(ward->HasBeenUnlocked());
    EXPECT_TRUE(unlocked->IsFullyUnlocked(*record)) << "seen: out of the display queue";
    For(1.2f);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Bonewick A Ward Opened"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(comments->NumberOfUnlocks(), 1);
    For(5.0f);
    EXPECT_EQ(comments->NumberOfUnlocks(), 1) << "seen once";
}

} // namespace

} // namespace SkullWelcomeBootTests
