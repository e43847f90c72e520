// What a new player has still to earn, on the game as the runner composes it: voice magic comes with
// the voice ring, which a new player finds on its plinth in the tower, grabs and puts on a finger, once
// they answer the consent dialog from the terminal; a refusal takes the ring off and keeps it blocked; a
// save that wore the ring starts wearing it. The development switch unlocks every such thing through
// the game's own calls, so a typed command works magic on the ball it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "packages/unlockables/UnlockablesManager.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/TerminalDialog.h"
#include "engine/audio/Microphone.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Permission.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/SceneProgression.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/save/EquippedWearablesSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/scavenger/EquippableSlotIDComponent.h"
#include "game/scavenger/RingOfVoice.h"
#include "game/scavenger/WearableObject.h"
#include "game/voice/dispatch/SpeechConsoleCommand.h"
#include "game/voice/tutorial/VoiceTutorial.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"

namespace ProgressTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Voice::SpeechConsoleCommand;

// Gives -1 when no object has that name, a mass that no check below expects, so a missing ball
// shows as a failed comparison. An object that is found must carry a RigidBody, as its component
// is read without a check.
float MassOf(const char* object) {
    Engine::SceneObject* found = Engine::SceneObject::Find(object);
    return found != nullptr ? found->GetComponent<Engine::RigidBody>()->mass() : -1.0f;
}

// The helpers look everything up in the current scene at the time of the call and keep nothing.
// That is why the tests can call them again after LoadScene, when the objects held before belong
// to a scene that is gone.
class ProgressTest : public GameTest::GameBoot {
protected:
    // The device list is set before the test body runs, so it stands by the time of Boot. A test
    // that needs another list sets it before its own Boot.
    void SetUp() override {
        GameBoot::SetUp();
        // Consent starts the capture, which needs a device.
        Engine::Microphone::SetDevices(std::vector<std::string>{"Headset Microphone"});
    }

    static Entity User() { return Scene().Resolve<Verrin::Entities::UserEntities>()->User; }
    // The block is a component on the user's entity, apart from the stored consent. The two can
    // differ: with the consent stored but the ring off the finger, voice magic is still blocked.
    static bool VoiceMagicBlocked() { return User().Has<Verrin::Speech::VoiceMagicBlockerComponent>(); }
    // Null when the scene has no ring object, so tests that load a scene can assert on it before
    // they read from it.
    static Scavenger_Update::WearableObject* Ring() {
        Engine::SceneObject* ring = RingObject();
        return ring != nullptr ? ring->GetComponent<Scavenger_Update::WearableObject>() : nullptr;
    }
    // The text "(none)" stands for a slot entity without an ID, so a failed comparison prints
    // which of the two went wrong, the finger or the missing component.
    static std::string SlotId(Entity slot) {
        Scavenger_Update::EquippableSlotIDComponent id;
        return slot.TryGet<Scavenger_Update::EquippableSlotIDComponent>(id) ? id.SlotID() : std::string("(none)");
    }
    // Within the fixture this name means the save record and hides nothing outside it. The capture
    // device is therefore written in full as Engine::Microphone in the tests.
    static std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> Microphone() {
        return Scene().Resolve<Verrin::WildWeave::Save::MicSaveData>();
    }
    static bool Consented() { return Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->UserConsented(); }
    static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

// Both rigs run in one test body, and SCOPED_TRACE puts the rig's name on a failure, since the
// checks are the same lines for both.
TEST_F(ProgressTest, ANewSaveFindsTheRingOnItsPlinthNearTheStartWithVoiceMagicBlocked) {
    for (const bool headset : {false, true}) {
        SCOPED_TRACE(headset ? "headset" : "flat screen");
        // The second pass needs a game that has not been booted. gtest has already called SetUp
        // for this test and will call TearDown after it, so closing the first game and setting up
        // the next by hand keeps the calls in pairs.
        if (headset) {
            TearDown();
            SetUp();
        }
        Boot(headset);
        // The frames run before the position is read, so a ring that falls or slides off the
        // plinth fails the checks on its place.
        Frames(10);
        Scavenger_Update::WearableObject* ring = Ring();
        ASSERT_NE(ring, nullptr);
        EXPECT_FALSE(ring->IsBeingWorn());
        EXPECT_TRUE(ring->EntityEquippedOn().IsNull());
        EXPECT_FALSE(Microphone()->RingOfVoiceWasEquipped());
        const Engine::Vector3 at = ring->transform().position();
        const Engine::SceneObject* plinth = Engine::SceneObject::Find("Ring Plinth");
        ASSERT_NE(plinth, nullptr);
        EXPECT_NEAR(at.x, plinth->transform().position().x, 0.01f);
        EXPECT_NEAR(at.z, plinth->transform().position().z, 0.01f);
        EXPECT_NEAR(at.y, 0.92f, 0.01f) << "it lies on the plinth's top and stays there";
        // The height is set to zero, so this is the distance along the floor from the world's
        // origin, which is taken as the start. A ring at (0.9, 0.92, 1.0) would be about 1.35 away
        // and pass.
        EXPECT_LT(Engine::Vector3(at.x, 0.0f, at.z).magnitude(), 1.5f) << "within reach of the start";
        EXPECT_NE(RingEntity().GetRootParent(), User()) << "in the world, not on the player";

        EXPECT_TRUE(VoiceMagicBlocked());
        EXPECT_FALSE(Consented());
        EXPECT_FALSE(WildWeave::TerminalDialog().Poll().has_value()) << "nothing asks before the ring is worn";
        SpeechConsoleCommand::Say("make the red ball heavier");
        // An exact comparison is right here because a blocked sentence leaves the mass untouched.
        // Where a command has changed the mass, the tests allow for float rounding instead.
        EXPECT_EQ(MassOf("Red Ball"), 1.0f) << "blocked";
    }
}

// Follows the whole path with hand input alone: reach, grab, bring to the finger, let go, answer,
// speak. The steps build on one another, so those that later ones depend on are ASSERTs.
TEST_F(ProgressTest, TheRingGrabbedWithTheScriptedHandAndPutOnAFingerAsksAndTheConsentUnlocksATypedSentence) {
    using Verrin::Input::InputSource;
    Boot(true);
    Frames(10);
    const auto grip = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    // This is a target for the scripted hand, while the grip that must meet the ring may sit
    // beside it. Adding the gap between ring and grip corrects for that. With the grip at (0.2,
    // 1.1, 0.3) and the ring at (0.5, 0.92, 0.8), the gap is (0.3, -0.18, 0.5) and the target
    // becomes (0.5, 1.02, 0.8). The sum is right if the vector starts where the hand already is.
    Engine::Vector3 hand(0.2f, 1.2f, 0.3f);
    // The open right hand reaches the ring on its plinth and closes on it.
    hand += RingObject()->transform().position() - grip->Transform().position();
    Move(InputSource::RightHand, hand);
    Frames(3);
    // The move has had its own frames before the hand closes, so the grab is tried at the ring and
    // not on the way to it.
    Close(InputSource::RightHand, true);
    Frames(3);
    ASSERT_TRUE(RingEntity().Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) << "the right hand holds it";
    EXPECT_FALSE(Ring()->IsBeingWorn()) << "a hand never puts it on its own fingers";

    // Brought to the left hand's ring finger, it goes on.
    const Entity slot = RingFingerSlot(true);
    ASSERT_FALSE(slot.IsNull());
    Engine::SceneObject* slotObject = Verrin::Entities::Components::GetGameObject(slot);
    ASSERT_NE(slotObject, nullptr);
    // The gap is now measured from the ring, not from the grip, because the ring may be held off
    // the grip's centre and it is the ring that has to reach the slot. The vector still holds the
    // last target, so the correction adds to it.
    hand += slotObject->transform().position() - RingObject()->transform().position();
    Move(InputSource::RightHand, hand);
    Frames(3);
    ASSERT_TRUE(Ring()->IsBeingWorn());
    EXPECT_EQ(Ring()->EntityEquippedOn(), slot);
    EXPECT_EQ(SlotId(slot), WildWeave::LeftRingFingerSlot);
    EXPECT_TRUE(Ring()->IsEquippedOnPlayer());
    EXPECT_TRUE(Microphone()->RingOfVoiceWasEquipped());
    // The scripted hand is still closed at this point, so it is the putting on that ends the grab,
    // not the opening of the hand further down.
    EXPECT_FALSE(RingEntity().Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) << "the hand let go";
    Close(InputSource::RightHand, false);
    Frames(2);
    EXPECT_TRUE(Ring()->IsBeingWorn()) << "opening the hand leaves it on the finger";

    // Worn, it asks; voice magic waits for the answer.
    WildWeave::TerminalDialog dialog;
    const auto asked = dialog.Poll();
    // The text is read through the optional below, which is undefined when it is empty, so the
    // test has to stop here if nothing was asked.
    ASSERT_TRUE(asked.has_value());
    EXPECT_TRUE(Contains(*asked, "the game asks \"Voice interaction\"")) << *asked;
    EXPECT_TRUE(Contains(*asked, "type \"press 0\" for \"Allow\"")) << *asked;
    EXPECT_FALSE(dialog.Poll().has_value()) << "shown once while it stays the same";
    EXPECT_TRUE(VoiceMagicBlocked());
    SpeechConsoleCommand::Say("make the red ball heavier");
    EXPECT_EQ(MassOf("Red Ball"), 1.0f) << "blocked until the player answers";

    // The label is typed in lower case and the answer quotes it as the dialog spells it, so case
    // does not matter in a typed answer.
    EXPECT_EQ(WildWeave::TerminalDialog::Press("allow"), "pressed \"Allow\" in \"Voice interaction\"");
    Frames(3);
    EXPECT_TRUE(Consented());
    EXPECT_TRUE(RingObject()->GetComponent<Scavenger_Update::RingOfVoice>()->HasInitialized());
    EXPECT_FALSE(VoiceMagicBlocked());
    auto tutorials = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Voice::VoiceTutorial>();
    ASSERT_EQ(tutorials.size(), 1u);
    // The block is gone after the three frames above, but the tutorial gets 120 more to move on
    // before its line is read.
    Frames(120);
    EXPECT_EQ(tutorials.front()->CurrentLine(), 1) << "the tutorial heard the ring come alive";
    SpeechConsoleCommand::Say("make the red ball heavier");
    // One sentence that is heard takes the mass from 1.0 to 1.4. The same sentence said while
    // blocked adds nothing to that, and the ball that was not named keeps its 1.0.
    EXPECT_FLOAT_EQ(MassOf("Red Ball"), 1.4f);
    EXPECT_EQ(MassOf("Blue Ball"), 1.0f);
}

TEST_F(ProgressTest, OnTheFlatScreenAGrabOfTheRingPutsItOnTheGrabbingHandsFinger) {
    Boot(false);
    Frames(10);
    // What the flat screen's grab does to the ring it reaches: its entity is held by the hand.
    const auto users = Scene().Resolve<Verrin::Entities::UserEntities>();
    // No input is played here: the component is added by hand, and the entity in it says which
    // hand holds the ring. That choice decides the finger, so RightHand leads to the right ring
    // finger's slot below.
    RingEntity().Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent(users->RightHand));
    Frames(3);
    ASSERT_TRUE(Ring()->IsBeingWorn());
    EXPECT_EQ(SlotId(Ring()->EntityEquippedOn()), WildWeave::RightRingFingerSlot);
    EXPECT_TRUE(WildWeave::TerminalDialog().Poll().has_value()) << "and the consent dialog opens";
}

TEST_F(ProgressTest, ASaveThatWoreTheRingStartsWearingItAndItComesAliveWithoutAsking) {
    Boot(false);
    PutOnTheRing();
    EXPECT_EQ(WildWeave::TerminalDialog::Press("allow"), "pressed \"Allow\" in \"Voice interaction\"");
    Frames(3);
    // The records have to be complete before the scene is loaded, because its start decides from
    // them whether the ring goes on.
    Microphone()->SetTutorialFinished(true);
    ASSERT_TRUE(Microphone()->RingOfVoiceWasEquipped());
    // The next start: only the saved records are left (the run's record of worn items is not saved);
    // the system remembers the microphone permission.
    Scene().Resolve<Verrin::WildWeave::Save::EquippedWearablesSaveData>()->EquippedWearables().clear();
    ASSERT_TRUE(Engine::Permission::HasUserAuthorizedPermission(Engine::Permission::Microphone));
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(5);
    ASSERT_NE(Ring(), nullptr);
    EXPECT_TRUE(Ring()->IsBeingWorn());
    // The ring was worn on the left hand, yet it comes back on the right. With the run's record
    // emptied, what is left says that the ring was worn but not where, so it goes on the right
    // ring finger. Where the run's record is kept, as in the consent test below, the ring returns
    // to the left one.
    EXPECT_EQ(SlotId(Ring()->EntityEquippedOn()), WildWeave::RightRingFingerSlot);
    EXPECT_FALSE(VoiceMagicBlocked());
    EXPECT_FALSE(WildWeave::TerminalDialog().Poll().has_value()) << "consented before";

    // A save whose ring was taken off starts with it on the plinth.
    Microphone()->SetRingOfVoiceWasEquipped(false);
    // The ring has been worn again since the last load, so the run's record is emptied once more.
    // An entry left in it could put the ring back on despite the saved flag.
    Scene().Resolve<Verrin::WildWeave::Save::EquippedWearablesSaveData>()->EquippedWearables().clear();
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(5);
    EXPECT_FALSE(Ring()->IsBeingWorn());
    // Nothing here has withdrawn the consent, so it is the ring being off the finger that leaves
    // voice magic blocked.
    EXPECT_TRUE(VoiceMagicBlocked());
}

// Uses "that" in place of a ball's name, so the command has to find its target from where the
// player looks.
TEST_F(ProgressTest, ConsentPressedAtTheTerminalBringsTheRingAliveAndVoiceMagicWorks) {
    Boot(false);
    PutOnTheRing();
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    const Verrin::Common::ITransform& head = user->Head()->Transform();
    // The tower's red ball held up where the player looks.
    Engine::SceneObject* ball = Engine::SceneObject::Find("Red Ball");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Engine::RigidBody>();
    // Without gravity the ball stays in the player's view through the frames up to the last
    // command; otherwise it would drop out of it.
    body->SetUseGravity(false);
    // The head's rotation turns the forward direction, which is then taken three units out. A head
    // at (0, 1.6, 0) that looks along (0.6, 0, 0.8) gives (1.8, 1.6, 2.4).
    const Engine::Vector3 ahead = head.position() + head.rotation() * Engine::Vector3::forward() * 3.0f;
    // The body and the transform are both set, so that physics and scene agree on the ball's place
    // at once.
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

    // The blanks around the typed word are dropped before it is matched, and the answer shows the
    // plain label.
    EXPECT_EQ(WildWeave::TerminalDialog::Press(" allow "), "pressed \"Allow\" in \"Voice interaction\"");
    Frames(2);
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->UserConsented());
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>()->MicrophoneCanBeUsed());
    Engine::SceneObject* ringObject = Engine::SceneObject::Find(WildWeave::RingOfVoiceName);
    EXPECT_TRUE(ringObject->GetComponent<Scavenger_Update::RingOfVoice>()->HasInitialized());
    EXPECT_FALSE(VoiceMagicBlocked());
    // The accepted press has closed the dialog, so a further number is answered with a message and
    // presses nothing.
    EXPECT_EQ(WildWeave::TerminalDialog::Press("0"), "no dialog is open");
    SpeechConsoleCommand::Say("make that heavier");
    EXPECT_FLOAT_EQ(ball->GetComponent<Engine::RigidBody>()->mass(), 1.4f) << "the ball looked at";

    // Once the tutorial is done, the next scene's ring is put on where this one was worn, and comes alive
    // with the stored consent.
    Microphone()->SetTutorialFinished(true);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(3);
    ASSERT_NE(Ring(), nullptr);
    EXPECT_TRUE(Ring()->IsBeingWorn());
    EXPECT_EQ(SlotId(Ring()->EntityEquippedOn()), WildWeave::LeftRingFingerSlot);
    EXPECT_FALSE(VoiceMagicBlocked());
    EXPECT_FALSE(WildWeave::TerminalDialog().Poll().has_value()) << "asked once";
}

TEST_F(ProgressTest, ConsentWithoutAMicrophoneWaitsForOneWithoutAnErrorEachFrame) {
    Engine::Microphone::SetDevices(std::vector<std::string>{});
    Boot(false);
    PutOnTheRing();
    EXPECT_EQ(WildWeave::TerminalDialog::Press("allow"), "pressed \"Allow\" in \"Voice interaction\"");
    Frames(10);
    // Lifting the block depends on the consent and the ring, while the capture waits for a device
    // on its own, so the two are checked apart.
    EXPECT_FALSE(VoiceMagicBlocked()) << "the consent is the player's, microphone or not";
    EXPECT_FALSE(Engine::Microphone::IsRecording("Headset Microphone"));
    // The next scene's capture starts as this one's did: it waits, without an error, where there is
    // no device (TearDown fails on an error).
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(5);
    // Makes sure that the scene has really changed, as the recording checks that follow are about
    // the new scene's capture.
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);
    EXPECT_FALSE(Engine::Microphone::IsRecording("Headset Microphone"));
    // A device that appears while the scene runs is picked up within two frames, with no new
    // consent and no further load.
    Engine::Microphone::SetDevices(std::vector<std::string>{"Headset Microphone"});
    Frames(2);
    EXPECT_TRUE(Engine::Microphone::IsRecording("Headset Microphone"));
}

TEST_F(ProgressTest, RefusingAtTheTerminalRecordsTheRefusalTakesTheRingOffAndKeepsVoiceMagicBlocked) {
    Boot(false);
    PutOnTheRing();
    WildWeave::TerminalDialog dialog;
    ASSERT_TRUE(dialog.Poll().has_value());
    EXPECT_EQ(WildWeave::TerminalDialog::Press("not now"), "pressed \"Not now\" in \"Voice interaction\"");
    const auto warning = dialog.Poll();
    ASSERT_TRUE(warning.has_value());
    EXPECT_TRUE(Contains(*warning, "\"Voice magic needs the microphone\"")) << *warning;
    // The numbers count afresh in each dialog: 0 was "Allow" in the first one and is "Keep it off"
    // in this one.
    EXPECT_EQ(WildWeave::TerminalDialog::Press("0"), "pressed \"Keep it off\" in \"Voice magic needs the microphone\"");
    // The last notice is pressed without a Poll before it, so an answer goes to the dialog that is
    // open, whether or not its text was shown.
    EXPECT_EQ(WildWeave::TerminalDialog::Press("ok"), "pressed \"OK\" in \"Voice interaction is off\"");
    Frames(2);
    EXPECT_FALSE(Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->UserConsented());
    EXPECT_FALSE(Scene().Resolve<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>()->MicrophoneCanBeUsed());
    EXPECT_TRUE(VoiceMagicBlocked());
    EXPECT_FALSE(dialog.Poll().has_value());
    // A refusal takes the ring off, forced: the save still says it was worn, to be put on again.
    EXPECT_FALSE(Ring()->IsBeingWorn());
    EXPECT_NE(RingEntity().GetRootParent(), User());
    EXPECT_TRUE(Microphone()->RingOfVoiceWasEquipped());
    PutOnTheRing();
    // The empty default lets a missing dialog fail the check instead of reading an empty optional.
    EXPECT_TRUE(Contains(dialog.Poll().value_or(""), "\"Voice interaction\"")) << "put on again, it asks again";
}

TEST_F(ProgressTest, TheDevelopmentSwitchUnlocksEachThingOnceAndATypedCommandWorksOnTheBallItNames) {
    Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
    ASSERT_EQ(MassOf("Red Ball"), 1.0f);
    // The switch given to Boot unlocks nothing by itself. Things open when UnlockForDevelopment is
    // called below.
    SpeechConsoleCommand::Say("make the red ball heavier");
    EXPECT_EQ(MassOf("Red Ball"), 1.0f) << "a new player's voice magic is blocked";

    // The list is compared in order as well as in content: two fixed entries, one for each shipped
    // unlockable, then three more. With four unlockables that makes nine.
    std::vector<std::string> expected{"every area (scene progression)", "the voice tutorial (counted as finished)"};
    for (const auto& unlockable : Verrin::Unlockables::UnlockablesManager::Unlockables())
        expected.push_back("the unlockable \"" + unlockable->ID() + "\"");
    // A size of 2 would mean that the loop added nothing, and the comparison could then pass
    // without a single unlockable being tested.
    ASSERT_GT(expected.size(), 2u) << "the shipped unlockables";
    expected.insert(expected.end(), {"voice interaction (the microphone consent)", "the voice ring (worn on the left ring finger)",
                                     "voice magic (spoken commands and spells)"});
    EXPECT_EQ(WildWeave::UnlockForDevelopment(), expected);
    using Verrin::WildWeave::Save::SceneProgression;
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::SceneProgressionSaveData>()->IsUnlocked(SceneProgression::All));
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::MicSaveData>()->TutorialFinished());
    EXPECT_TRUE(Consented());
    ASSERT_TRUE(Ring()->IsBeingWorn());
    EXPECT_EQ(SlotId(Ring()->EntityEquippedOn()), WildWeave::LeftRingFingerSlot);
    Frames(3);
    EXPECT_FALSE(WildWeave::TerminalDialog().Poll().has_value()) << "the ring comes alive without asking";
    EXPECT_TRUE(RingObject()->GetComponent<Scavenger_Update::RingOfVoice>()->HasInitialized());
    EXPECT_FALSE(VoiceMagicBlocked());
    // The call reports what it has newly unlocked, so a second call with nothing left to do
    // returns an empty list.
    EXPECT_TRUE(WildWeave::UnlockForDevelopment().empty()) << "nothing is locked any more";

    SpeechConsoleCommand::Say("make the red ball heavier");
    EXPECT_FLOAT_EQ(MassOf("Red Ball"), 1.4f);
    EXPECT_EQ(MassOf("Blue Ball"), 1.0f);

    // The next scene puts the ring back on from the run's record, and the ring lifts the block that
    // the scene's start puts on; the records stay unlocked.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(2);
    EXPECT_TRUE(Ring()->IsBeingWorn());
    EXPECT_FALSE(VoiceMagicBlocked());
    EXPECT_TRUE(WildWeave::UnlockForDevelopment().empty());
}

} // namespace

} // namespace ProgressTests

