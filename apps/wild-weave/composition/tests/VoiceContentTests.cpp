// The voice content the scene files place, on the game as the runner composes it: the places a
// typed sentence teleports to, the give-me-this list, the snap and clap bindings, the voice tutorial's
// lines, the grimoire pages and the voice ring's text rows. Each test checks the world.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/TerminalDialog.h"
#include "engine/audio/Microphone.h"
#include "engine/di/Installer.h"
#include "engine/math/Color.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RichText.h"
#include "game/save/GrimoireNotesSaveData.h"
#include "game/save/MicSaveData.h"
#include "game/scavenger/ring-text/RingOfVoiceTextManager.h"
#include "game/speech/text/VoiceTextOutput.h"
#include "game/voice/dispatch/SpeechConsoleCommand.h"
#include "game/voice/grimoire/GrimoirePage.h"
#include "game/voice/tutorial/VoiceTutorial.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/HandJointType.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/voice/LabelsComponent.h"

namespace VoiceContentTests {

namespace {

using Engine::Vector3;
using Verrin::Input::HandTrackingLevel;
using Verrin::WildWeave::Voice::SpeechConsoleCommand;

// Both the label and the specifier of a ball are made here with the same weight, 1.0, so neither
// word counts for more than the other.
Verrin::Common::WeightedItem<std::string> Word(const char* word) {
    Verrin::Common::WeightedItem<std::string> item;
    item._item = word;
    item._weight = 1.0f;
    return item;
}

// A ball the player can name ("the red ball"), floating at a place.
Engine::SceneObject* Ball(const char* colour, Vector3 position) {
    // The name keeps the colour as passed, so "red" gives "red Ball". The tower's own is "Red
    // Ball", and a lookup by the lower-case name can only mean the ball made here.
    Engine::SceneObject* ball = Engine::SceneObject::Create(std::string(colour) + " Ball");
    ball->transform().SetPosition(position);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
    // Without this the ball would fall from the place it was given, and the distance checks would
    // measure the fall as well as the command.
    ball->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    Verrin::Voice::LabelsComponent words;
    words.Labels.push_back(Word("ball"));
    words.Specifiers.push_back(Word(colour));
    // The component type is registered before a boxed value of it is handed to the entity
    // behaviour below.
    Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Voice::LabelsComponent>::RegisterType();
    ball->AddComponent<Verrin::Entities::EntityBehavior>(std::vector<Verrin::Entities::BoxedValue>{
        Verrin::Entities::BoxedValue::Of(words)});
    return ball;
}

// The tower's file with a red and a blue ball far from the player.
void BuildBallTower(Engine::Scene& scene) {
    // The scene gets the same words the balls carry: "ball" as a label, "red" and "blue" as
    // specifiers. A sentence about "the red ball" needs both sides, the scene's word lists and the
    // ball's own labels.
    GameTest::BuildMainSceneWithWords(scene, {"ball"}, {"red", "blue"});
    // The tower's own balls stand near the player: these two take their names.
    std::vector<Engine::SceneObject*> roots;
    // The roots are copied into a vector first, so destroying objects in the loop does not disturb
    // the sequence being walked.
    scene.GetRootSceneObjects(roots);
    for (Engine::SceneObject* root : roots)
        if (root->name() == "Red Ball" || root->name() == "Blue Ball") Engine::Object::DestroyImmediate(root);
    // The two stand on opposite sides, at x = 6 and x = -6, so a command that moved the wrong one
    // shows up in its x coordinate.
    Ball("red", {6.0f, 1.0f, 6.0f});
    Ball("blue", {-6.0f, 1.0f, 6.0f});
}

// The parameter is handed to Boot as its first argument: true runs the game for a headset, false
// for a flat screen. The helpers advance the game only by running frames, so any effect of a
// command has to be waited for with Frames or WaitForScene before it is checked.
class VoiceContentTest : public GameTest::GameBoot, public ::testing::WithParamInterface<bool> {
protected:
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
    // Resolved from the scene's container on every call and not kept, because tests ask for it
    // both before and after a scene change.
    static Vector3 HeadPosition() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position(); }
    static float Horizontal(Vector3 a, Vector3 b) {
        // Both vectors are the function's own copies, so the height can be dropped without
        // touching the caller's. (3, 1.7, 4) and (0, 0, 0) are 5 apart.
        a.y = b.y = 0.0f;
        return Vector3::Distance(a, b);
    }
    // Frames until the scene is `name` (at most 20 s).
    static bool WaitForScene(const std::string& name) {
        // A frame is 0.02 s, so 1000 of them make the 20 s. If the scene is already the wanted one
        // the loop runs no frame at all, so a caller has to start from another scene for the
        // result to mean anything.
        for (int frames = 0; frames < 1000 && ActiveScene() != name; ++frames) Frame();
        // Another 0.6 s for the new scene to start and place the player, since callers read the
        // head's position next. They also run after a timeout, and the name is compared once more
        // afterwards.
        Frames(30);
        return ActiveScene() == name;
    }
    // The scripted controllers held apart, then swung together in 0.06 s, and held there.
    static void Clap() {
        using Verrin::Input::InputSource;
        // Each value is half the gap between the hands: they start 0.6 m apart and end 0.06 m
        // apart. The last three steps take one frame each, so a hand covers 0.1 m in 0.02 s, about
        // 5 m/s. Slower steps might no longer count as a clap.
        for (const float half : {0.3f, 0.3f, 0.2f, 0.1f, 0.03f}) {
            PlaceController(InputSource::LeftHand, {-half, 1.2f, 0.35f});
            PlaceController(InputSource::RightHand, {half, 1.2f, 0.35f});
            // The exact comparison of floats holds because both sides come from the same literal.
            // The two entries of 0.3 therefore hold the hands still for 20 frames before the
            // swing, which also parts them again when a clap follows a clap.
            Frames(half == 0.3f ? 10 : 1);
        }
        // Time for the clap to be noticed and the bound command to be carried out, so callers can
        // check its effect at once.
        Frames(20);
    }
    // The object of the grimoire page of that number; null when there is none.
    static Engine::SceneObject* Page(int32_t number) {
        // The search covers the pages present now. A collected page is destroyed after a while, so
        // ask again instead of keeping the pointer across frames.
        for (auto* page : Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Voice::GrimoirePage>())
            if (page->PageNumber() == number) return &page->sceneObject();
        return nullptr;
    }
    // A development run's boot: every area, the tutorial and voice magic unlocked.
    void BootUnlocked() {
        // The order matters: a scene blocks voice magic as it starts, so the unlock has to follow
        // the boot. For the same reason a test that loads a scene afterwards must unlock again
        // before it speaks.
        Boot(GetParam(), WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
        WildWeave::UnlockForDevelopment();
    }
};

TEST_P(VoiceContentTest, ATypedSentenceTeleportsToTheCourtyardAndASynonymBackToTheTower) {
    BootUnlocked();
    ASSERT_EQ(ActiveScene(), "Main");
    // Taken before the first teleport, as the reference for the way back: the tower's arrival
    // place is compared with where the game itself first put the player.
    const Vector3 towerArrival = HeadPosition();
    SpeechConsoleCommand::Say("teleport me to the courtyard");
    ASSERT_TRUE(WaitForScene(WildWeave::CourtyardSceneName));
    // Only the horizontal distance counts, because the head is above the spawn point by the
    // player's height.
    EXPECT_LT(Horizontal(HeadPosition(), WildWeave::CourtyardDefaultSpawn), 0.01f) << "at the courtyard's arrival";

    // Each scene blocks voice magic as it starts.
    WildWeave::UnlockForDevelopment();
    SpeechConsoleCommand::Say("take me to the wizard tower");
    ASSERT_TRUE(WaitForScene(WildWeave::MainSceneName));
    EXPECT_LT(Horizontal(HeadPosition(), towerArrival), 0.01f) << "where the tower places a player";
}

TEST_P(VoiceContentTest, GiveMeThisBringsTheNamedBallAndNotTheOther) {
    BootUnlocked();
    // Registering under the tower's own name replaces its builder, but the tower already running
    // was built by the old one. The load that follows builds it again, this time with the two
    // balls.
    Engine::SceneManager::RegisterScene(WildWeave::MainSceneName, &BuildBallTower);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(2);
    WildWeave::UnlockForDevelopment();
    Engine::SceneObject* red = Engine::SceneObject::Find("red Ball");
    Engine::SceneObject* blue = Engine::SceneObject::Find("blue Ball");
    ASSERT_TRUE(red != nullptr && blue != nullptr);
    const Vector3 head = HeadPosition();
    // Measured before the command, because the check below is relative: a ball that starts 8.5 m
    // from the head has to end nearer than 6.5 m.
    const float before = Vector3::Distance(red->transform().position(), head);
    SpeechConsoleCommand::Say("give me the red ball");
    // Three seconds for the flight.
    Frames(150);
    EXPECT_LT(Vector3::Distance(red->transform().position(), head), before - 2.0f) << "the red ball flew to the player";
    // The blue ball must still be where BuildBallTower put it. Its height is left out of the
    // check.
    EXPECT_NEAR(blue->transform().position().x, -6.0f, 1e-3f);
    EXPECT_NEAR(blue->transform().position().z, 6.0f, 1e-3f);
}

using HeadsetVoiceContentTest = VoiceContentTest;

// Through the alias this is a plain TEST_F suite with no parameter, so GetParam, and with it
// BootUnlocked, must not be used here. The test boots with true itself and unlocks after the ball
// tower is loaded.
TEST_F(HeadsetVoiceContentTest, AClapOfTheScriptedControllersReplaysTheCommandBoundToIt) {
    Boot(true, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
    Engine::SceneManager::RegisterScene(WildWeave::MainSceneName, &BuildBallTower);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(2);
    WildWeave::UnlockForDevelopment();
    // The ball is found by name on each call and dereferenced at once, so it must exist in the
    // loaded scene.
    const auto mass = [](const char* name) { return Engine::SceneObject::Find(name)->GetComponent<Engine::RigidBody>()->mass(); };
    // The starting value the later numbers rest on: each "heavier" multiplies the mass by 1.4.
    ASSERT_EQ(mass("red Ball"), 1.0f);

    SpeechConsoleCommand::Say("when i clap make the red ball heavier");
    Frames(2);
    EXPECT_EQ(mass("red Ball"), 1.0f) << "bound, not carried out";
    Clap();
    EXPECT_FLOAT_EQ(mass("red Ball"), 1.4f);
    EXPECT_EQ(mass("blue Ball"), 1.0f);
    Clap();
    // The second clap works on the result of the first: 1.0 * 1.4 = 1.4, then 1.4 * 1.4 = 1.96. A
    // binding that fired once only would leave 1.4.
    EXPECT_FLOAT_EQ(mass("red Ball"), 1.96f) << "a binding is not used up";

    EXPECT_EQ(mass("blue Ball"), 1.0f);
}

// The tracked hands of the tower: shadow the headset's in the scene's container.
class VoiceContentHandsInstaller final : public Engine::DI::Installer {
public:
    // The tracking is shared with the test, which goes on changing it after the scene is built;
    // the scene reads those changes through the binding.
    explicit VoiceContentHandsInstaller(std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> tracking)
        : _tracking(std::move(tracking)) {}
    void InstallBindings() override { Container().Bind<Verrin::Input::IHandTrackingInput>().FromInstance(_tracking); }

private:
    std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> _tracking;
};

TEST_F(HeadsetVoiceContentTest, ASnapOfATrackedHandReplaysTheCommandBoundToIt) {
    using Verrin::Input::HandJointType;
    using Verrin::Input::InputSource;
    auto tracking = std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    // Added before Boot, so the tower has the scripted hands from its first build. The lambda
    // holds the shared pointer and wraps the same tracking in a new installer each time, so the
    // reload below is fed from the same hands.
    Engine::GameRuntime::AddSceneInstaller(WildWeave::MainSceneName,
                                           [tracking] { return std::make_shared<VoiceContentHandsInstaller>(tracking); });
    Boot(true, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
    Engine::SceneManager::RegisterScene(WildWeave::MainSceneName, &BuildBallTower);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(2);
    WildWeave::UnlockForDevelopment();
    const auto mass = [](const char* name) { return Engine::SceneObject::Find(name)->GetComponent<Engine::RigidBody>()->mass(); };

    // The right hand, thumb and middle finger pressed together.
    Verrin::Input::HandTrackingData& hand = tracking->data[InputSource::RightHand];
    hand.RootPose().Position = Verrin::Common::Position(0.2f, 1.2f, 0.3f);
    hand.RootPose().Scale = 1.0f;
    // Places two joints: the distal one at the given point and the one whose enum value follows it
    // 2 cm further along z. This relies on the enum listing a finger's joints in order.
    const auto finger = [&hand](HandJointType distal, Vector3 at) {
        hand.Joints()[distal].Pose.position = at;
        hand.Joints()[static_cast<HandJointType>(static_cast<int>(distal) + 1)].Pose.position = at + Vector3(0.0f, 0.0f, 0.02f);
    };
    // Thumb and middle finger get the same point, so their following joints coincide too, at z =
    // 0.10, with no gap between them.
    finger(HandJointType::ThumbDistal, {0.0f, 0.0f, 0.08f});
    finger(HandJointType::MiddleDistal, {0.0f, 0.0f, 0.08f});
    // No frame has run since the poses were written, so the hand first appears with the two
    // fingers already pressed together.
    tracking->valid[InputSource::RightHand] = true;
    tracking->SetLevel(InputSource::RightHand, HandTrackingLevel::High);

    SpeechConsoleCommand::Say("when i snap my fingers make the blue ball heavier");
    Frames(10);
    EXPECT_EQ(mass("blue Ball"), 1.0f) << "pressed, not snapped";
    // The middle finger slides off the thumb.
    finger(HandJointType::MiddleDistal, {0.0f, -0.05f, 0.06f});
    // The following joints are now at (0, 0, 0.10) for the thumb and (0, -0.05, 0.08) for the
    // middle finger, about 5.4 cm apart. Parting after the press is what makes the snap.
    Frames(10);
    EXPECT_FLOAT_EQ(mass("blue Ball"), 1.4f);
    EXPECT_EQ(mass("red Ball"), 1.0f);
    // The fingers stay apart for these frames. If the open hand kept firing, the mass would climb
    // to 1.96 and beyond.
    Frames(20);
    EXPECT_FLOAT_EQ(mass("blue Ball"), 1.4f) << "one snap, one command";
}

// The sentence is raised as the finished-speech event itself, without the console and without
// unlocking voice magic: showing what was said does not depend on a command being allowed or
// understood.
TEST_P(VoiceContentTest, TheRingShowsASpokenSentenceAsARowOfItsWordsAndHidesAFilteredWord) {
    Boot(GetParam());
    Engine::SceneObject* ring = Engine::SceneObject::Find(WildWeave::RingOfVoiceName);
    ASSERT_NE(ring, nullptr);
    auto* output = ring->GetComponent<Verrin::WildWeave::Speech::VoiceTextOutput>();
    ASSERT_NE(output, nullptr);
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{"make that stupid ball bigger"});
    Frames(50);
    Scavenger_Update::RingOfVoiceTextManager* manager = output->TextManager();
    ASSERT_NE(manager, nullptr) << "the container is made for the first sentence";
    ASSERT_EQ(manager->Rows().size(), 1u);
    // Rows are kept as entities; their words are read from the scene object behind each, one child
    // per word in spoken order.
    Engine::SceneObject* row = Verrin::Entities::Components::GetGameObject(manager->Rows().front());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->transform().childCount(), 5u);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < row->transform().childCount(); ++i)
        words.push_back(row->transform().GetChild(i).sceneObject().GetComponent<Engine::RichText>()->text());
    EXPECT_EQ(words[0], "make");
    EXPECT_EQ(words[4], "bigger");
    // The filtered word keeps its place in the row, which is why there are still five children and
    // "bigger" is still at index 4. Only its text is replaced, and it is drawn in red.
    EXPECT_EQ(words[2].find("stupid"), std::string::npos) << "the filter hides it: " << words[2];
    EXPECT_EQ(row->transform().GetChild(2).sceneObject().GetComponent<Engine::RichText>()->color(), Engine::Color(1, 0, 0, 1));

    // With the first sentence these make four, one more than the larger limit, so on either
    // platform at least one row has to go. No frame runs before the count, so the trimming happens
    // while the event is handled.
    for (const char* sentence : {"one", "two", "three"})
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence});
    // The platform's limit (two rows on a flat-screen platform, three elsewhere): the oldest rows went.
    EXPECT_GE(manager->MaxSentences(), 2);
    EXPECT_EQ(manager->Rows().size(), static_cast<std::size_t>(manager->MaxSentences()));
}

TEST_P(VoiceContentTest, AGrimoirePageNearThePlayerIsCollectedByItsCommandAndNotPlacedAgain) {
    BootUnlocked();
    Engine::SceneManager::RegisterScene(WildWeave::MainSceneName, &BuildBallTower);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(50);
    WildWeave::UnlockForDevelopment();
    Engine::SceneObject* near = Page(1);
    ASSERT_NE(near, nullptr) << "spawned in the tower";
    ASSERT_NE(Page(2), nullptr);
    EXPECT_LT(Horizontal(near->transform().position(), HeadPosition()), 1.5f) << "within reading distance";
    // Resolves the record anew and returns a copy of its list, so the same lambda serves before
    // and after the tower is loaded again.
    const auto pages = [] { return Scene().Resolve<Verrin::WildWeave::Save::GrimoireNotesSaveData>()->PageNumber; };

    // The blue ball exists, so the sentence has a target and could be carried out. What keeps page
    // 2 from being collected is its distance alone.
    SpeechConsoleCommand::Say("make the blue ball much bigger");
    Frames(5);
    EXPECT_TRUE(pages().empty()) << "page 2's command, but page 2 lies out of reading distance";
    SpeechConsoleCommand::Say("make the red ball heavier");
    Frames(5);
    // The page is on record within these few frames, well before its object has crumbled away, so
    // the record does not wait for the animation.
    EXPECT_EQ(pages(), std::vector<int32_t>{1});
    Frames(150);
    EXPECT_EQ(Page(1), nullptr) << "crumbled away";

    // Builds the tower from scratch, with page placement reading the record. No unlock follows,
    // because nothing more is said in this test.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(5);
    EXPECT_EQ(Page(1), nullptr) << "a collected page is not placed again";
    EXPECT_NE(Page(2), nullptr);
    EXPECT_EQ(pages(), std::vector<int32_t>{1});

    // The record on disk, as a restart reads it.
    const std::shared_ptr<Verrin::Saving::ISaveFileIO> io = Verrin::Saving::SaveDataInstaller::SaveFileIO();
    ASSERT_NE(io, nullptr);
    Verrin::Saving::SaveDataInstaller::ResetState();
    // The reset comes first, so the encryptor has to be set up again before anything is read.
    Verrin::Saving::SaveDataInstaller::Encryptor::ConfigureFromInstallation();
    bool read = false;
    // Success is reported through the flag, and the cast gives null for a record of another type,
    // so both are checked before the list is read.
    auto record = std::dynamic_pointer_cast<Verrin::WildWeave::Save::GrimoireNotesSaveData>(Verrin::Saving::SaveDataInstaller::TryRead(
        *io, std::type_index(typeid(Verrin::WildWeave::Save::GrimoireNotesSaveData)), read));
    ASSERT_TRUE(read);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->PageNumber, std::vector<int32_t>{1});
}

TEST_P(VoiceContentTest, TheTutorialsLinesAdvanceWithTheRightCommandsAndItsEndIsSaved) {
    // A new save: the ring, put on, comes alive with the consent given at the terminal.
    Engine::Microphone::SetDevices(std::vector<std::string>{"Headset Microphone"});
    Boot(GetParam());
    Frames(5);
    PutOnTheRing();
    auto tutorials = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Voice::VoiceTutorial>();
    ASSERT_EQ(tutorials.size(), 1u);
    Verrin::WildWeave::Voice::VoiceTutorial* tutorial = tutorials.front();
    // The ring may have no text object; an empty string then stands for it and makes `showing`
    // false instead of dereferencing null.
    const auto shown = [tutorial] { return tutorial->RingText() != nullptr ? tutorial->RingText()->text() : std::string(); };
    const auto showing = [&shown](const char* part) { return shown().find(part) != std::string::npos; };
    ASSERT_TRUE(tutorial->HasInitiatedTutorial()) << "the player stands close to it";
    EXPECT_EQ(tutorial->CurrentLine(), 0);
    EXPECT_TRUE(showing("I am the ring of voice")) << shown();

    // The answer names both the button and the dialog, so comparing all of it also proves that the
    // microphone question was the dialog open at that moment.
    EXPECT_EQ(WildWeave::TerminalDialog::Press("allow"), "pressed \"Allow\" in \"Voice interaction\"");
    Frames(120);
    EXPECT_EQ(tutorial->CurrentLine(), 1) << "the ring came alive";
    EXPECT_TRUE(showing("make that heavier")) << shown();

    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    const Verrin::Common::ITransform& head = user->Head()->Transform();
    // Three metres along the player's line of sight. The tutorial's sentences say "that" and not a
    // name, so the ball has to be where the player looks.
    Engine::SceneObject* ball = Ball("red", head.position() + head.rotation() * Vector3::forward() * 3.0f);
    Frames(2);
    SpeechConsoleCommand::Say("make that heavier");
    Frames(100);
    EXPECT_FLOAT_EQ(ball->GetComponent<Engine::RigidBody>()->mass(), 1.4f);
    EXPECT_EQ(tutorial->CurrentLine(), 2);
    EXPECT_TRUE(showing("make that bigger")) << shown();

    SpeechConsoleCommand::Say("make that lighter");
    Frames(100);
    EXPECT_EQ(tutorial->CurrentLine(), 2) << "a wrong command keeps the line";
    SpeechConsoleCommand::Say("make that bigger");
    Frames(100);
    EXPECT_EQ(tutorial->CurrentLine(), 3);
    SpeechConsoleCommand::Say("bring me that");
    Frames(100);
    EXPECT_EQ(tutorial->CurrentLine(), 4);
    // Reaching the last line is not yet the end. The flag is set some time within the next 300
    // frames, 6 s, once that line has had its time.
    EXPECT_FALSE(Scene().Resolve<Verrin::WildWeave::Save::MicSaveData>()->TutorialFinished());
    Frames(300);
    EXPECT_TRUE(tutorial->TutorialFinished());
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::MicSaveData>()->TutorialFinished());

    // The next scene's tutorial is gone from the start.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(3);
    // Searched for again, since the earlier pointer belongs to the scene just left. What carries
    // over to this one is the saved flag.
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Voice::VoiceTutorial>().empty());
}

// Runs each TEST_P twice, under names ending in FlatScreen and Headset. The TEST_F suite is not
// affected.
INSTANTIATE_TEST_SUITE_P(Platforms, VoiceContentTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace

} // namespace VoiceContentTests
