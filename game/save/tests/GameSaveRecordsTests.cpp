/*
 * Checks the game's save records in two ways: through the save framework, where a container is
 * installed, records are changed, saved and read back after a restart, and as plain local objects,
 * where setters, events, resets and JSON upgrades are looked at one by one. Record types,
 * microphone devices and the analytics service are reached through static calls and so are shared
 * between tests, which is why the fixture sets them up afresh each time. Tests that need
 * microphones list their own devices first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Microphone.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/desktop/save/DesktopSaveData.h"
#include "game/save/AccessibilitySaveData.h"
#include "game/save/BonewickWardCommentSaveData.h"
#include "game/save/DebugSaveData.h"
#include "game/save/DynamicUserSpawnPointSaveData.h"
#include "game/save/EquippedWearablesSaveData.h"
#include "game/save/GameSaveRecords.h"
#include "game/save/GrimoireNotesSaveData.h"
#include "game/save/IOSSaveData.h"
#include "game/save/LocationReactionSaveData.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/TutorialSaveData.h"
#include "game/save/RateUsSaveData.h"
#include "game/save/RiddlesSaveData.h"
#include "game/save/RocketProgressionSaveData.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/save/StartupSaveData.h"
#include "game/save/TouchScreenSaveData.h"
#include "game/save/TutorialTipSaveData.h"
#include "game/save/VisitorSaveData.h"
#include "game/save/WWPowerUnlockedTutorialTipSaveData.h"
#include "game/save/iOSTutorialSaveData.h"
#include "packages/saving/SaveJson.h"
#include "packages/saving/SessionSaveDataInstaller.h"
#include "packages/saving/testing/SavingTestSupport.h"

namespace Verrin::WildWeave::Save {
namespace {

using Saving::SaveData;
using Saving::SaveDataInstaller;
using Saving::SaveDataTypes;
using Saving::SaveJson;

// The base fixture is set up first and torn down last, so the resets here run while its
// environment is still in place.
class GameSaveRecordsTest : public Saving::Tests::SavingFixture {
protected:
    void SetUp() override {
        SavingFixture::SetUp();
        // The type registry is emptied before the game's records are registered, so the exact
        // comparisons of registered types below do not depend on what ran earlier.
        SaveDataTypes::Clear();
        RegisterGameSaveRecords();
        Engine::Microphone::Reset();
        Engine::AnalyticsService::Reset();
    }
    void TearDown() override {
        Engine::Microphone::Reset();
        Engine::AnalyticsService::Reset();
        SavingFixture::TearDown();
    }
};

// The stored layouts are what earlier installations wrote: names, order and defaults must stay.
TEST_F(GameSaveRecordsTest, EveryRecordIsRegisteredAndKeepsItsStoredLayout) {
    // Keyed by identifier. The JSON is compared as text, so a renamed field, a changed order or a
    // different default each fail the test, and so does a record added to or dropped from the
    // registry.
    const std::map<std::string, std::string> expected = {
        {"analytics", R"({"_version":0,"_hasAcceptedEULA":false,"_hasOptedOutOfAnalytics":false})"},
        {"unlockables", R"({"_version":0,"_unlocked":[],"_queuedForDisplay":[]})"},
        {"Accessibility", R"({"_version":0,"_hapticsIntensity":1.0})"},
        {"desktop", R"({"_version":0,"_mouseSensitivity":1.0})"},
        {"debug", R"({"_version":0,"ShouldOverrideFOV":false,"ShouldOverrideMaxAspectRatio":false,"FieldOfView":90.0,"MaxAspectRatio":1.05,"_uiTransparency":1.0})"},
        {"Grimoire Pages", R"({"_version":0,"PageNumber":[]})"},
        {"ios", R"({"_version":0,"_realityModeEnabled":false})"},
        {"iOSTutorial", R"({"_version":0,"_hasCompletedTutorial":false})"},
        {"location-reactions", R"({"_version":0,"_locationIDs":[]})"},
        {"microphone", R"({"_version":3,"_reverbCanBeUsed":false,"_tutorialFinished":false,"_ringOfVoiceTextActive":true,"_ringOfVoiceWasEquipped":false,"_microphoneSensitivity":0.005,"_usePushToTalkInVR":false,"_usePushToTalkInScreen":true,"_selectedMic":"","_voiceTextboxEnabled":false})"},
        {"Power Unlocked Dialog", R"({"_version":0,"_powersAlreadyDisplayed":[]})"},
        {"rateUs", R"({"_version":0,"_hasRatedUs":false})"},
        {"riddles", R"({"_version":0,"RiddlesFinished":[],"RiddlesSkipped":[]})"},
        {"rocket-progression", R"({"_version":0,"_numberOfRocketsUnlocked":1,"_hasPlayedFinalUnlock":false})"},
        {"Scene Progression", R"({"_version":0,"_sceneProgression":1})"},
        {"Ward Comments", R"({"_version":0,"_numberOfUnlocks":0})"},
        {"startup", R"({"_version":1,"isFirstTimeUser":true,"HasGivenFirstIntroduction":false,"HasVisitedCourtyard":false,"HasShownStorePrompt":false})"},
        {"touch-screen", R"({"_version":0,"_virtualJoystickEnabled":false,"_invertCameraLook":false})"},
        {"Tutorial Tips", R"({"_version":0,"_finishedTutorialIDs":[]})"},
        {"towerVisitor", R"({"_version":1,"_defaultIgorBehaviorPlayed":false,"_defaultGoliathBehaviorPlayed":false})"},
        {"voice-disclaimer", R"({"_version":0,"_userConsented":false})"},
    };
    std::map<std::string, std::string> actual;
    for (const auto& type : SaveDataTypes::SaveDataClasses()) {
        // A newly created record has had nothing loaded into it, so its JSON shows the default
        // values.
        std::shared_ptr<SaveData> record = type.create();
        actual[record->Identifier()] = SaveJson::ToJson(*record);
    }
    EXPECT_EQ(actual, expected);
    std::vector<std::string> sessionClasses;
    for (const auto& type : SaveDataTypes::SessionClasses()) sessionClasses.push_back(type.fullName);
    // Compared as a list, so the order of registration counts as well as the names.
    EXPECT_EQ(sessionClasses, (std::vector<std::string>{
                                  "Verrin.WildWeave.Save.MicrophoneSettingsSessionSaveData",
                                  "Verrin.WildWeave.Save.EquippedWearablesSaveData",
                                  "Verrin.WildWeave.Save.DynamicUserSpawnPointSaveData",
                                  "Verrin.WildWeave.Save.TutorialSaveData",
                                  "Verrin.WildWeave.Quality.CameraPostProcessingQuality.PostProcessSaveData",
                              }));
}

// Almost every value written here differs from its default, so a record that was not saved or not
// read back shows up in the second half.
TEST_F(GameSaveRecordsTest, RecordsRoundTripThroughTheSaveFramework) {
    // The devices must be listed before a microphone is chosen by index, because the index is
    // turned into a device name through this list.
    Engine::Microphone::SetDevices(std::vector<std::string>{"Built-in", "Headset Mic"});
    {
        auto container = Install();
        container->Resolve<AccessibilitySaveData>()->SetHapticsIntensity(0.25f);
        auto debug = container->Resolve<DebugSaveData>();
        debug->ShouldOverrideFOV = true;
        debug->FieldOfView = 70.0f;
        debug->SetUITransparency(0.5f);
        // Descending on purpose of the check: a list that came back sorted would fail.
        container->Resolve<GrimoireNotesSaveData>()->PageNumber = {3, 1};
        container->Resolve<iOSTutorialSaveData>()->TutorialCompleted();
        container->Resolve<LocationReactionSaveData>()->AddLocationID("cauldron");
        auto mic = container->Resolve<MicSaveData>();
        mic->SetUsePushToTalkInVR(true);
        mic->SetMicrophoneSensitivity(0.02f);
        // Position 1 is "Headset Mic"; the record's layout stores the name, not the position.
        mic->SetSelectedMicIndex(1);
        mic->SetVoiceTextboxEnabled(true);
        container->Resolve<WWPowerUnlockedTutorialTipSaveData>()->AddPower(WildWeavePower::Lightning, true);
        container->Resolve<RateUsSaveData>()->SetHasRatedUs(true);
        auto riddles = container->Resolve<RiddlesSaveData>();
        riddles->RiddlesFinished = {"bat", "egg"};
        riddles->RiddlesSkipped = {"moon"};
        auto rockets = container->Resolve<RocketProgressionSaveData>();
        rockets->UnlockNextRocket();
        // Set with just two rockets unlocked, which shows that the flag is stored independently of
        // the count.
        rockets->PlayFinalUnlock();
        container->Resolve<SceneProgressionSaveData>()->Unlock(SceneProgression::Ruins);
        container->Resolve<BonewickWardCommentSaveData>()->SetNumberOfUnlocks(4);
        container->Resolve<StartupSaveData>()->HasVisitedCourtyard = true;
        container->Resolve<TouchScreenSaveData>()->SetInvertCameraLook(true);
        container->Resolve<TutorialTipSaveData>()->AddTutorialTip("grab");
        container->Resolve<VisitorSaveData>()->SetDefaultGoliathBehaviorPlayed(true);
        container->Resolve<Analytics::Core::AnalyticsSaveData>()->SetHasAcceptedEula(true);
        container->Resolve<DesktopSaveData>()->SetMouseSensitivity(1.7f);
        ASSERT_TRUE(SaveData::SaveAll());
        // This block resolves 18 different records while 21 types are registered, so the count
        // shows that a record joins the list by being resolved and not by being registered.
        EXPECT_EQ(SaveDataInstaller::SaveDatas().size(), 18u);
    }
    // The first block has ended and its local handles to the container and the records are gone;
    // the checks below look at what SaveAll stored.
    Restart();
    // The same machine: its microphones are there again.
    Engine::Microphone::SetDevices(std::vector<std::string>{"Built-in", "Headset Mic"});
    auto container = Install();
    EXPECT_FLOAT_EQ(container->Resolve<AccessibilitySaveData>()->HapticsIntensity(), 0.25f);
    EXPECT_FLOAT_EQ(container->Resolve<DesktopSaveData>()->MouseSensitivity(), 1.7f);
    auto debug = container->Resolve<DebugSaveData>();
    EXPECT_TRUE(debug->ShouldOverrideFOV);
    EXPECT_FLOAT_EQ(debug->FieldOfView, 70.0f);
    EXPECT_FLOAT_EQ(debug->UITransparency(), 0.5f);
    EXPECT_EQ(container->Resolve<GrimoireNotesSaveData>()->PageNumber, (std::vector<int32_t>{3, 1}));
    EXPECT_TRUE(container->Resolve<iOSTutorialSaveData>()->HasCompletedTutorial());
    EXPECT_TRUE(container->Resolve<LocationReactionSaveData>()->HasID("cauldron"));
    auto mic = container->Resolve<MicSaveData>();
    EXPECT_TRUE(mic->UsePushToTalkInVR());
    EXPECT_FLOAT_EQ(mic->MicrophoneSensitivity(), 0.02f);
    EXPECT_EQ(mic->SelectedMicName(), "Headset Mic");
    // Worked out from the stored name: "Headset Mic" is again at position 1 of the device list.
    EXPECT_EQ(mic->SelectedMicIndex(), 1);
    EXPECT_TRUE(mic->VoiceTextboxEnabled());
    EXPECT_EQ(container->Resolve<WWPowerUnlockedTutorialTipSaveData>()->PowersAlreadyDisplayed(),
              std::vector<WildWeavePower>{WildWeavePower::Lightning});
    EXPECT_TRUE(container->Resolve<RateUsSaveData>()->HasRatedUs());
    auto riddles = container->Resolve<RiddlesSaveData>();
    EXPECT_EQ(riddles->RiddlesFinished, (Verrin::Common::SerializableHashSet<std::string>{"bat", "egg"}));
    EXPECT_EQ(riddles->RiddlesSkipped, (Verrin::Common::SerializableHashSet<std::string>{"moon"}));
    auto rockets = container->Resolve<RocketProgressionSaveData>();
    EXPECT_EQ(rockets->NumberOfRocketsUnlocked(), 2);
    EXPECT_TRUE(rockets->HasPlayedFinalUnlock());
    // Unlocking adds to the default area: 1 | 512 gives 513, so the tower is still open.
    EXPECT_EQ(container->Resolve<SceneProgressionSaveData>()->GetProgression(),
              SceneProgression::Tower | SceneProgression::Ruins);
    EXPECT_EQ(container->Resolve<BonewickWardCommentSaveData>()->NumberOfUnlocks(), 4);
    auto startup = container->Resolve<StartupSaveData>();
    EXPECT_TRUE(startup->HasVisitedCourtyard);
    // The first run stored true here. Reading the record clears the flag in OnAfterDeserialize,
    // whatever the stored value was.
    EXPECT_FALSE(startup->isFirstTimeUser);
    EXPECT_TRUE(container->Resolve<TouchScreenSaveData>()->InvertCameraLook());
    EXPECT_TRUE(container->Resolve<TutorialTipSaveData>()->HasDisplayedTip("grab"));
    EXPECT_TRUE(container->Resolve<VisitorSaveData>()->DefaultGoliathBehaviorPlayed());
    // The neighbouring flag was not touched in the first run and must not pick up the other
    // character's value.
    EXPECT_FALSE(container->Resolve<VisitorSaveData>()->DefaultIgorBehaviorPlayed());
    auto consent = container->Resolve<Analytics::Core::AnalyticsSaveData>();
    EXPECT_TRUE(consent->HasAcceptedEula());
    EXPECT_FALSE(consent->HasOptedOutOfAnalytics());
}

// Follows the flag over two runs, then feeds stored JSON straight into a record to check the
// upgrade from version 0.
TEST_F(GameSaveRecordsTest, FirstTimeUserOnlyInARunWithoutAStoredStartupRecord) {
    {
        auto container = Install();
        auto startup = container->Resolve<StartupSaveData>();
        EXPECT_TRUE(startup->isFirstTimeUser) << "first run";
        ASSERT_TRUE(SaveData::SaveAll());
        // Saving writes the flag as true but leaves the live record alone, so code later in the
        // first run still sees a first-time user.
        EXPECT_TRUE(startup->isFirstTimeUser) << "writing does not change the run";
    }
    Restart();
    {
        auto container = Install();
        // A stored true was read, and the read itself turned it into false.
        EXPECT_FALSE(container->Resolve<StartupSaveData>()->isFirstTimeUser);
    }
    // The upgrade of the first layout, whatever was stored.
    const struct {
        const char* json;
        bool introduced;
    } cases[] = {
        {R"({"_version":0,"isFirstTimeUser":false})", true},
        {R"({"_version":0,"isFirstTimeUser":true})", false},
        {R"({"_version":1,"isFirstTimeUser":true,"HasGivenFirstIntroduction":false})", false},
        {R"({"_version":1,"isFirstTimeUser":false,"HasGivenFirstIntroduction":true})", true},
    };
    // In the version 0 rows the introduction flag is derived as the opposite of the stored
    // first-time flag: false gives introduced, true gives not introduced. The version 1 rows keep
    // the stored introduction flag; the third row would come out the same either way, but the
    // first-time flag still has to be cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new record for each row, so no value carries over from the row before.
        StartupSaveData read;
        SaveJson::FromJsonOverwrite(c.json, read);
        EXPECT_FALSE(read.isFirstTimeUser);
        EXPECT_EQ(read.HasGivenFirstIntroduction, c.introduced);
    }
}

// Covers both sides of the version boundary: layouts 1 and 2 drop a stored true for push-to-talk
// in VR, and layout 3 keeps it.
TEST_F(GameSaveRecordsTest, MicrophoneRecordsBeforeLayoutThreeLosePushToTalkInVR) {
    const struct {
        const char* json;
        bool pushToTalkInVR;
    } cases[] = {
        {R"({"_version":2,"_usePushToTalkInVR":true,"_usePushToTalkInScreen":false})", false},
        {R"({"_version":1,"_usePushToTalkInVR":true})", false},
        {R"({"_version":3,"_usePushToTalkInVR":true,"_usePushToTalkInScreen":false})", true},
    };
    for (const auto& c : cases) {
        // Adds the row's JSON to a failure message, since the expectation below is shared by all
        // rows.
        SCOPED_TRACE(c.json);
        MicSaveData read;
        SaveJson::FromJsonOverwrite(c.json, read);
        EXPECT_EQ(read.UsePushToTalkInVR(), c.pushToTalkInVR);
    }
    MicSaveData read;
    // False is not the default for this field, so seeing it afterwards proves that the stored
    // value was read and that the upgrade left it alone.
    SaveJson::FromJsonOverwrite(R"({"_version":2,"_usePushToTalkInScreen":false})", read);
    EXPECT_FALSE(read.UsePushToTalkInScreen()) << "only push-to-talk in VR is upgraded";
}

// A selection is kept as a name and its index is looked up in the device list; an empty name and
// index -1 stand for no particular device.
TEST_F(GameSaveRecordsTest, MicrophoneSelectionByDevicePosition) {
    Engine::Microphone::SetDevices(std::vector<std::string>{"Built-in", "USB"});
    MicSaveData mic;
    int changes = 0;
    mic.SelectedMicrophoneChangedEvent.Add(Engine::Delegate<void()>::FromLambda(&changes, [&changes] { ++changes; }));

    mic.SetSelectedMicIndex(1);
    EXPECT_EQ(mic.SelectedMicName(), "USB");
    EXPECT_EQ(mic.SelectedMicIndex(), 1);
    mic.SetSelectedMicIndex(-1);
    EXPECT_EQ(mic.SelectedMicName(), "");
    EXPECT_EQ(mic.SelectedMicIndex(), -1);
    // One event for choosing the device and one for going back to the default.
    EXPECT_EQ(changes, 2);

    // The name setter takes a name that is not in the list and still raises the event; the
    // mismatch shows when the index is asked for.
    mic.SetSelectedMicName("Gone");
    EXPECT_EQ(mic.SelectedMicIndex(), -1) << "a device that is no longer listed";
    EXPECT_EQ(changes, 3);
}

TEST_F(GameSaveRecordsTest, AMicrophoneIndexPastTheDeviceListSelectsTheDefaultDevice) {
    Engine::Microphone::SetDevices(std::vector<std::string>{"Built-in", "USB"});
    MicSaveData mic;
    // Starts from a real device, so the empty name checked below must come from the bad index. The
    // listener is added afterwards and does not count this call.
    mic.SetSelectedMicIndex(0);
    int changes = 0;
    mic.SelectedMicrophoneChangedEvent.Add(Engine::Delegate<void()>::FromLambda(&changes, [&changes] { ++changes; }));
    // Must exist before the loop, since it is there to catch the warnings logged inside it.
    Engine::LogCapture log;
    // With two devices the valid positions are 0 and 1, so 2 is the first one past the end and 50
    // is far beyond it.
    for (int32_t index : {2, 50}) {
        mic.SetSelectedMicIndex(index);
        EXPECT_EQ(mic.SelectedMicName(), "") << index;
        EXPECT_EQ(mic.SelectedMicIndex(), -1) << index;
    }
    // The second bad index finds the name already empty and the event is raised again, so this
    // setter notifies without comparing values.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Microphone 2 is not one of the 2 microphone devices"));

    // With the device list reset, even position 0 is out of range.
    Engine::Microphone::Reset();
    mic.SetSelectedMicIndex(0);
    EXPECT_EQ(mic.SelectedMicName(), "") << "no devices at all";
}

// Listeners that read the record inside the callback prove the order of storing and notifying; the
// counts show which setters skip a call that changes nothing.
TEST_F(GameSaveRecordsTest, SettersRaiseTheirEventsAfterStoring) {
    MicSaveData mic;
    std::vector<float> sensitivities;
    mic.MicrophoneSensitivityChangedEvent.Add(Engine::Delegate<void(float)>::FromLambda(
        &sensitivities, [&](float value) {
            // Would fail if the event were raised before the new value was stored.
            EXPECT_EQ(mic.MicrophoneSensitivity(), value);
            sensitivities.push_back(value);
        }));
    // Both steps move 0.000009 away from the default 0.005, one up and one down, and both fall
    // within the setter's tolerance.
    mic.SetMicrophoneSensitivity(0.005f + 0.000009f);
    mic.SetMicrophoneSensitivity(0.005f - 0.000009f);
    EXPECT_TRUE(sensitivities.empty()) << "within the tolerance";
    // A change within the tolerance is dropped altogether, not stored silently: 0.005009 would
    // fail this comparison.
    EXPECT_FLOAT_EQ(mic.MicrophoneSensitivity(), 0.005f);
    mic.SetMicrophoneSensitivity(0.006f);
    EXPECT_EQ(sensitivities, std::vector<float>{0.006f});

    AccessibilitySaveData accessibility;
    std::vector<float> intensities;
    accessibility.HapticsIntensityChangedEvent.Add(
        Engine::Delegate<void(float)>::FromLambda(&intensities, [&](float v) { intensities.push_back(v); }));
    // 1.0 is the default, so this call changes nothing and the list below holds just the 0.5 from
    // the next one.
    accessibility.SetHapticsIntensity(1.0f);
    accessibility.SetHapticsIntensity(0.5f);
    EXPECT_EQ(intensities, std::vector<float>{0.5f});

    TouchScreenSaveData touch;
    std::vector<bool> joystick;
    touch.VirtualJoystickEnabledChangedEvent.Add(
        Engine::Delegate<void(bool)>::FromLambda(&joystick, [&](bool v) { joystick.push_back(v); }));
    // False is the default as well, so the setter returns before raising.
    touch.SetVirtualJoystickEnabled(false);
    touch.SetVirtualJoystickEnabled(true);
    EXPECT_EQ(joystick, std::vector<bool>{true});

    SceneProgressionSaveData scenes;
    int unlocked = 0;
    scenes.SceneUnlockedEvent.Add(Engine::Delegate<void()>::FromLambda(&unlocked, [&] {
        EXPECT_TRUE(scenes.IsUnlocked(SceneProgression::Hallway));
        ++unlocked;
    }));
    scenes.Unlock(SceneProgression::Hallway);
    // Adds no new bit, yet listeners are called again; they must cope with repeated notices for an
    // area that is already open.
    scenes.Unlock(SceneProgression::Hallway);
    EXPECT_EQ(unlocked, 2) << "raised on every unlock";
}

TEST_F(GameSaveRecordsTest, SceneProgressionFlags) {
    SceneProgressionSaveData scenes;
    scenes.Unlock(SceneProgression::Courtyard);
    // Tower 1 plus Courtyard 4.
    EXPECT_EQ(static_cast<int32_t>(scenes.GetProgression()), 5);
    EXPECT_TRUE(scenes.IsUnlocked(SceneProgression::Tower | SceneProgression::Courtyard));
    EXPECT_FALSE(scenes.IsUnlocked(SceneProgression::TeleportScenes));
    // 5 & 4032 is 0, because the lowest bit of TeleportScenes is 64.
    EXPECT_FALSE(scenes.IsAnyUnlocked(SceneProgression::TeleportScenes));
    scenes.Unlock(SceneProgression::TheCell);
    // The progress is now 5 + 1024 = 1029, and 1029 & 4032 leaves 1024: not zero, so one teleport
    // area is open, but not equal to 4032, so the full set is not.
    EXPECT_TRUE(scenes.IsAnyUnlocked(SceneProgression::TeleportScenes));
    EXPECT_FALSE(scenes.IsUnlocked(SceneProgression::TeleportScenes));
    EXPECT_FALSE(scenes.IsUnlocked(SceneProgression::All));
    // Guards the number written out in the enum: 16 | 32 is 48.
    EXPECT_EQ(static_cast<int32_t>(SceneProgression::Fortress),
              static_cast<int32_t>(SceneProgression::ObserverFortress | SceneProgression::InfinityFortress));
    scenes.Reset();
    EXPECT_EQ(scenes.GetProgression(), SceneProgression::Tower);
}

// Walks the count from one to its limit and checks the index questions on the way, where being off
// by one is easiest.
TEST_F(GameSaveRecordsTest, RocketUnlocksStopAtEight) {
    RocketProgressionSaveData rockets;
    EXPECT_FALSE(rockets.IsNextUnlocked(0));
    // The upper bound of the random range is excluded, so with one rocket the range 0 to 1 can
    // give nothing but 0.
    EXPECT_EQ(rockets.GetRandomUnlockedRocketIndex(), 0);
    rockets.UnlockNextRocket();
    EXPECT_TRUE(rockets.IsNextUnlocked(0)) << "from two rockets";
    EXPECT_FALSE(rockets.IsNextUnlocked(1));
    // Starts from two rockets: six calls reach eight and the other four must change nothing.
    for (int i = 0; i < 10; ++i) rockets.UnlockNextRocket();
    EXPECT_EQ(rockets.NumberOfRocketsUnlocked(), 8);
    EXPECT_EQ(rockets.GetLastUnlocked(), 8);
    EXPECT_TRUE(rockets.AreAllRocketsUnlocked());
    // Reaching eight through single unlocks does not set the flag; compare UnlockAllRockets below,
    // which does.
    EXPECT_FALSE(rockets.HasPlayedFinalUnlock());
    // The result is random, so many draws are checked against the bounds and not against fixed
    // values.
    for (int i = 0; i < 50; ++i) {
        const int32_t index = rockets.GetRandomUnlockedRocketIndex();
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 8);
    }
    // Back to one rocket and a cleared flag, so the results below come from UnlockAllRockets
    // alone.
    rockets.Reset();
    rockets.UnlockAllRockets();
    EXPECT_EQ(rockets.NumberOfRocketsUnlocked(), 8);
    EXPECT_TRUE(rockets.HasPlayedFinalUnlock());
}

// Separates what is listed from what is announced: the second Tornado is neither, and Sword is
// listed without an event.
TEST_F(GameSaveRecordsTest, PowerTips) {
    WWPowerUnlockedTutorialTipSaveData tips;
    std::vector<WildWeavePower> added;
    tips.PowerAddedEvent.Add(Engine::Delegate<void(WildWeavePower)>::FromLambda(
        &added, [&](WildWeavePower p) { added.push_back(p); }));
    tips.AddPower(WildWeavePower::Tornado, false);
    tips.AddPower(WildWeavePower::Tornado, false);
    tips.AddPower(WildWeavePower::Sword, true);
    EXPECT_EQ(added, std::vector<WildWeavePower>{WildWeavePower::Tornado});
    tips.AddAllPowers();
    // Tornado and Sword from before plus the 12 appended powers.
    EXPECT_EQ(tips.PowersAlreadyDisplayed().size(), 14u) << "duplicates stay";
    EXPECT_EQ(added.size(), 1u);
    for (WildWeavePower power : AllWildWeavePowers) EXPECT_TRUE(tips.HasShownTutorialTip(power));
    // Forty-four characters reach just past the first two entries, which shows that powers are
    // stored as integers and in the order added: Tornado as 8, then Sword as 1.
    EXPECT_EQ(SaveJson::ToJson(tips).substr(0, 44), R"({"_version":0,"_powersAlreadyDisplayed":[8,1)");
}

TEST_F(GameSaveRecordsTest, ListRecords) {
    TutorialTipSaveData tips;
    tips.AddTutorialTip("a");
    tips.AddTutorialTip("b");
    // The repeated ID is dropped and the first one keeps its place, as the JSON shows.
    tips.AddTutorialTip("a");
    EXPECT_EQ(SaveJson::ToJson(tips), R"({"_version":0,"_finishedTutorialIDs":["a","b"]})");
    tips.RemoveTutorialTip("a");
    // Removing an ID that was not listed must do nothing.
    tips.RemoveTutorialTip("missing");
    EXPECT_FALSE(tips.HasDisplayedTip("a"));
    EXPECT_TRUE(tips.HasDisplayedTip("b"));

    // Unlike the tips, this list takes the same ID twice.
    LocationReactionSaveData locations;
    locations.AddLocationID("x");
    locations.AddLocationID("x");
    EXPECT_EQ(locations.LocationIDs().size(), 2u) << "no test for duplicates";
}

// Sets fields away from their defaults, resets, and checks which ones return and which ones stay.
TEST_F(GameSaveRecordsTest, ResetsKeepWhatTheProgressResetLeavesAlone) {
    MicSaveData mic;
    mic.SetMicrophoneSensitivity(0.05f);
    mic.SetUsePushToTalkInVR(true);
    mic.SetUsePushToTalkInScreen(false);
    mic.SetRingOfVoiceTextActive(false);
    int micEvents = 0;
    // Added after the setters above, so the counter sees nothing but what Reset raises.
    mic.MicSavePushToTalkInVRChangedEvent.Add(Engine::Delegate<void()>::FromLambda(&micEvents, [&] { ++micEvents; }));
    mic.Reset();
    // The sensitivity survives the reset, while the push-to-talk switches and the ring text go
    // back to their defaults.
    EXPECT_FLOAT_EQ(mic.MicrophoneSensitivity(), 0.05f);
    EXPECT_FALSE(mic.UsePushToTalkInVR());
    EXPECT_TRUE(mic.UsePushToTalkInScreen());
    EXPECT_TRUE(mic.RingOfVoiceTextActive());
    EXPECT_EQ(micEvents, 0);

    StartupSaveData startup;
    // Reading the record clears isFirstTimeUser, so the true seen after Reset was put there by
    // Reset and is not a left-over default.
    SaveJson::FromJsonOverwrite(R"({"_version":1,"HasShownStorePrompt":true,"HasVisitedCourtyard":true})", startup);
    startup.Reset();
    EXPECT_TRUE(startup.isFirstTimeUser);
    EXPECT_FALSE(startup.HasVisitedCourtyard);
    EXPECT_TRUE(startup.HasShownStorePrompt);

    iOSTutorialSaveData tutorial;
    tutorial.TutorialCompleted();
    // Takes a copy of the flag at the moment the event is raised. It starts as false, so true
    // proves both that the listener ran and that the flag was not yet cleared.
    bool completedWhenReset = false;
    tutorial.TutorialResetEvent.Add(Engine::Delegate<void()>::FromLambda(
        &completedWhenReset, [&] { completedWhenReset = tutorial.HasCompletedTutorial(); }));
    tutorial.Reset();
    EXPECT_TRUE(completedWhenReset) << "listeners hear of the reset first";
    EXPECT_FALSE(tutorial.HasCompletedTutorial());

    MicrophoneSettingsSessionSaveData session;
    session.SetMicrophoneCanBeUsed(true);
    session.SetHasDisplayedMicMutedDialog(true);
    session.SetHasDisplayedWardUnlockedDialog(true);
    // Clears two of the three values set above; the ward dialog stays marked as displayed.
    session.ResetSessionData();
    EXPECT_FALSE(session.MicrophoneCanBeUsed());
    EXPECT_FALSE(session.HasDisplayedMicMutedDialog());
    EXPECT_TRUE(session.HasDisplayedWardUnlockedDialog());
}

// Session records live in the same container as saved ones but stay out of the save list, so
// saving succeeds without creating even the folder.
TEST_F(GameSaveRecordsTest, SessionRecordsAreNeverWritten) {
    auto container = Install();
    // Installed in addition to the normal saving set-up, before the session records are resolved
    // from the container.
    container->Install<Saving::SessionSaveDataInstaller>();
    auto wearables = container->Resolve<EquippedWearablesSaveData>();
    wearables->EquippedWearables()["Wizard Hat"] = "head";
    container->Resolve<MicrophoneSettingsSessionSaveData>()->SetMicrophoneCanBeUsed(true);
    auto spawn = container->Resolve<DynamicUserSpawnPointSaveData>();
    spawn->SpawnPosition = Engine::Vector3(4.0f, 0.0f, -2.0f);
    spawn->SpawnRotation = Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    ASSERT_TRUE(SaveData::SaveAll());
    // Three session records have been resolved by now, and none of them has joined the list that
    // SaveAll works from.
    EXPECT_TRUE(SaveDataInstaller::SaveDatas().empty());
    EXPECT_FALSE(std::filesystem::exists(SavesFolder()));
    wearables->ResetSessionData();
    EXPECT_TRUE(wearables->EquippedWearables().empty());
    spawn->ResetSessionData();
    EXPECT_EQ(spawn->SpawnPosition, Engine::Vector3::zero());
    EXPECT_EQ(spawn->SpawnRotation, Engine::Quaternion::identity());
    auto tutorial = container->Resolve<TutorialSaveData>();
    tutorial->SetIsInTutorial(true);
    tutorial->SetPreviousSection(2);
    // Reset is protected in TutorialSaveData, so the test clears the record through the public
    // session call.
    tutorial->ResetSessionData();
    EXPECT_FALSE(tutorial->IsInTutorial());
    EXPECT_EQ(tutorial->PreviousSection(), 0);
}

// Tells two signals apart: the change event goes to listeners in the game, while the opt-in event
// goes to analytics.
TEST_F(GameSaveRecordsTest, RealityModeOptInIsReportedOnlyWhenSwitchedOn) {
    Engine::AnalyticsService::SetInitializationFrames(0);
    Engine::AnalyticsService::InitializeAsync("production");
    Engine::AnalyticsService::StartDataCollection(); // the player's consent
    // Attached once the service is initialized and collecting, and before the record is touched,
    // so it sees the events of both setter calls.
    const auto recorder = Engine::AnalyticsService::AttachRecorder();
    IOSSaveData ios;
    int changes = 0;
    ios.RealityModeChangedEvent.Add(Engine::Delegate<void()>::FromLambda(&changes, [&] { ++changes; }));
    // The value is already false, yet the change event is raised. The two calls therefore give two
    // changes but a single analytics event, the one for switching on.
    ios.SetRealityModeEnabled(false);
    ios.SetRealityModeEnabled(true);
    EXPECT_EQ(changes, 2);
    // An assertion that stops the test, because the lines below read the first element.
    ASSERT_EQ(recorder->events().size(), 1u);
    EXPECT_EQ(recorder->events()[0].event.name, "RealityModeOptIn");
    EXPECT_TRUE(recorder->events()[0].event.parameters.empty());
}

} // namespace
} // namespace Verrin::WildWeave::Save
