// What a new player has still to earn, on the game as the runner composes it: voice magic comes with
// the voice ring, which a new save starts wearing, once the player answers the consent dialog from the
// terminal; a refusal keeps it blocked. The development switch unlocks every
// such thing through the game's own calls, so a typed command works magic on the ball it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/TerminalDialog.h"
#include "engine/audio/Microphone.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/SceneProgression.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/scavenger/EquippableSlotIDComponent.h"
#include "game/scavenger/RingOfVoice.h"
#include "game/scavenger/WearableObject.h"
#include "game/voice/dispatch/SpeechConsoleCommand.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"

namespace ProgressTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Voice::SpeechConsoleCommand;

float MassOf(const char* object) {
    Engine::SceneObject* found = Engine::SceneObject::Find(object);
    return found != nullptr ? found->GetComponent<Engine::RigidBody>()->mass() : -1.0f;
}

class ProgressTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        // Consent starts the capture, which needs a device.
        Engine::Microphone::SetDevices(std::vector<std::string>{"Headset Microphone"});
    }

    static Entity User() { return Scene().Resolve<Verrin::Entities::UserEntities>()->User; }
    static bool VoiceMagicBlocked() { return User().Has<Verrin::Speech::VoiceMagicBlockerComponent>(); }
    static Scavenger_Update::WearableObject* Ring() {
        Engine::SceneObject* ring = Engine::SceneObject::Find(WildWeave::RingOfVoiceName);
        return ring != nullptr ? ring->GetComponent<Scavenger_Update::WearableObject>() : nullptr;
    }
    static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(ProgressTest, ANewSaveStartsWearingTheRingAndAsksForConsentWithVoiceMagicBlocked) {
    for (const bool headset : {false, true}) {
        SCOPED_TRACE(headset ? "headset" : "flat screen");
        if (headset) {
            TearDown();
            SetUp();
        }
        Boot(headset);
        Scavenger_Update::WearableObject* ring = Ring();
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->IsBeingWorn() && ring->IsEquippedOnPlayer());
        const Entity slot = ring->EntityEquippedOn();
        ASSERT_TRUE(slot.Has<Scavenger_Update::EquippableSlotIDComponent>());
        EXPECT_EQ(slot.Get<Scavenger_Update::EquippableSlotIDComponent>().SlotID(), WildWeave::LeftRingFingerSlot);
        EXPECT_EQ(slot.GetRootParent(), User()) << "the finger is the player's, through the hand";
        EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::MicSaveData>()->RingOfVoiceWasEquipped());

        EXPECT_TRUE(VoiceMagicBlocked()) << "no consent yet";
        EXPECT_FALSE(Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->UserConsented());
        WildWeave::TerminalDialog dialog;
        const auto asked = dialog.Poll();
        ASSERT_TRUE(asked.has_value());
        EXPECT_TRUE(Contains(*asked, "the game asks \"Voice interaction\"")) << *asked;
        EXPECT_TRUE(Contains(*asked, "type \"press 0\" for \"Allow\"")) << *asked;
        EXPECT_FALSE(dialog.Poll().has_value()) << "shown once while it stays the same";
    }
}

TEST_F(ProgressTest, ConsentPressedAtTheTerminalBringsTheRingAliveAndVoiceMagicWorks) {
    Boot(false);
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    const Verrin::Common::ITransform& head = user->Head()->Transform();
    // The tower's red ball held up where the player looks.
    Engine::SceneObject* ball = Engine::SceneObject::Find("Red Ball");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Engine::RigidBody>();
    body->SetUseGravity(false);
    const Engine::Vector3 ahead = head.position() + head.rotation() * Engine::Vector3::forward() * 3.0f;
    body->SetPosition(ahead);
    ball->transform().SetPosition(ahead);
    Frames(2);
    SpeechConsoleCommand::Say("make that heavier");
    EXPECT_EQ(MassOf("Red Ball"), 1.0f) << "blocked";
    // Answers that name no button change nothing.
    EXPECT_EQ(WildWeave::TerminalDialog::Press("7"), "the dialog \"Voice interaction\" has no button \"7\": press 0 to 1, or a button's label");
    EXPECT_EQ(WildWeave::TerminalDialog::Press("maybe"), "the dialog \"Voice interaction\" has no button \"maybe\": press 0 to 1, or a button's label");
    Frames(2);
    EXPECT_TRUE(VoiceMagicBlocked());

    EXPECT_EQ(WildWeave::TerminalDialog::Press(" allow "), "pressed \"Allow\" in \"Voice interaction\"");
    Frames(2);
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->UserConsented());
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>()->MicrophoneCanBeUsed());
    Engine::SceneObject* ringObject = Engine::SceneObject::Find(WildWeave::RingOfVoiceName);
    EXPECT_TRUE(ringObject->GetComponent<Scavenger_Update::RingOfVoice>()->HasInitialized());
    EXPECT_FALSE(VoiceMagicBlocked());
    EXPECT_EQ(WildWeave::TerminalDialog::Press("0"), "no dialog is open");
    SpeechConsoleCommand::Say("make that heavier");
    EXPECT_FLOAT_EQ(ball->GetComponent<Engine::RigidBody>()->mass(), 1.4f) << "the ball looked at";

    // The next scene's ring is put on where this one was worn, and comes alive with the stored consent.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(3);
    ASSERT_NE(Ring(), nullptr);
    EXPECT_TRUE(Ring()->IsBeingWorn());
    EXPECT_FALSE(VoiceMagicBlocked());
    EXPECT_FALSE(WildWeave::TerminalDialog().Poll().has_value()) << "asked once";
}

TEST_F(ProgressTest, ConsentWithoutAMicrophoneWaitsForOneWithoutAnErrorEachFrame) {
    Engine::Microphone::SetDevices(std::vector<std::string>{});
    Boot(false);
    EXPECT_EQ(WildWeave::TerminalDialog::Press("allow"), "pressed \"Allow\" in \"Voice interaction\"");
    Frames(10);
    EXPECT_FALSE(VoiceMagicBlocked()) << "the consent is the player's, microphone or not";
    EXPECT_FALSE(Engine::Microphone::IsRecording("Headset Microphone"));
    Engine::Microphone::SetDevices(std::vector<std::string>{"Headset Microphone"});
    Frames(2);
    EXPECT_TRUE(Engine::Microphone::IsRecording("Headset Microphone"));
}

TEST_F(ProgressTest, RefusingAtTheTerminalRecordsTheRefusalAndKeepsVoiceMagicBlocked) {
    Boot(false);
    WildWeave::TerminalDialog dialog;
    ASSERT_TRUE(dialog.Poll().has_value());
    EXPECT_EQ(WildWeave::TerminalDialog::Press("not now"), "pressed \"Not now\" in \"Voice interaction\"");
    const auto warning = dialog.Poll();
    ASSERT_TRUE(warning.has_value());
    EXPECT_TRUE(Contains(*warning, "\"Voice magic needs the microphone\"")) << *warning;
    EXPECT_EQ(WildWeave::TerminalDialog::Press("0"), "pressed \"Keep it off\" in \"Voice magic needs the microphone\"");
    EXPECT_EQ(WildWeave::TerminalDialog::Press("ok"), "pressed \"OK\" in \"Voice interaction is off\"");
    Frames(2);
    EXPECT_FALSE(Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->UserConsented());
    EXPECT_FALSE(Scene().Resolve<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>()->MicrophoneCanBeUsed());
    EXPECT_TRUE(VoiceMagicBlocked());
    EXPECT_FALSE(dialog.Poll().has_value());
}

TEST_F(ProgressTest, TheDevelopmentSwitchUnlocksEachThingOnceAndATypedCommandWorksOnTheBallItNames) {
    Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
    ASSERT_EQ(MassOf("Red Ball"), 1.0f);
    SpeechConsoleCommand::Say("make the red ball heavier");
    EXPECT_EQ(MassOf("Red Ball"), 1.0f) << "a new player's voice magic is blocked";

    EXPECT_EQ(WildWeave::UnlockForDevelopment(),
              (std::vector<std::string>{"every area (scene progression)", "the voice tutorial (counted as finished)",
                                        "voice magic (spoken commands and spells)"}));
    using Verrin::WildWeave::Save::SceneProgression;
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::MicSaveData>()->TutorialFinished());
    EXPECT_FALSE(VoiceMagicBlocked());
    EXPECT_TRUE(WildWeave::UnlockForDevelopment().empty()) << "nothing is locked any more";

    SpeechConsoleCommand::Say("make the red ball heavier");
    EXPECT_FLOAT_EQ(MassOf("Red Ball"), 1.4f);
    EXPECT_EQ(MassOf("Blue Ball"), 1.0f);

    // Each scene blocks voice magic as it starts; the records stay unlocked.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(2);
    EXPECT_EQ(WildWeave::UnlockForDevelopment(), (std::vector<std::string>{"voice magic (spoken commands and spells)"}));
}

} // namespace

} // namespace ProgressTests
