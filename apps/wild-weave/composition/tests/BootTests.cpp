// The game booted as the runner boots it stands the player in "Main" on either platform: the platform's
// rig and hands, the user's entities, the body history ticking, the camera's fade, the displays under
// the rig, locomotion and pausing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>

#include "GameBoot.h"
#include "apps/wild-weave/composition/RunnerSaving.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/files/Folders.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TempFolder.h"
#include "game/voice/suggestions/VoiceSuggestionTemplatesAsset.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/mural/types/MuralSO.h"
#include "game/user/UserEntity.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/TargetWord.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/recording/BehaviorRecording.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/locomotion/LocomotionName.h"
#include "packages/scene/fade/IScreenFade.h"
#include "packages/scene/fade/ScreenFade.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/ui/IDialog.h"
#include "packages/ui/ISubtitles.h"

namespace BootTests {

using namespace GameTest;
using Verrin::Common::Hand;
using Verrin::Locomotion::LocomotionName;

namespace {

class BootTest : public GameBoot {
protected:
    // What both platforms give the player; `handPrefix` names the platform's hand templates, `headset`
    // says whether a locomotion mode runs (the arc-and-dash mode; none on the flat screen).
    void ExpectThePlayerStandsInMain(const std::string& rig, const std::string& handPrefix, bool headset) {
        EXPECT_EQ(WildWeave::RigName(), rig);
        const auto user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
        ASSERT_TRUE(user->IsLoaded());
        Engine::SceneObject* root = user->GameObject();
        ASSERT_NE(root, nullptr);

        // Each hand is its template's copy, in the rig's hand container.
        for (Hand hand : {Hand::Left, Hand::Right}) {
            const auto references = Scene().Resolve<Verrin::Scene::User::HandReferences>(hand);
            EXPECT_EQ(references->sceneObject().name(),
                      handPrefix + (hand == Hand::Left ? "Left Hand(Clone)" : "Right Hand(Clone)"));
            EXPECT_TRUE(references->sceneObject().activeInHierarchy());
            EXPECT_TRUE(references->transform().IsChildOf(root->transform()));
        }
        const auto entities = Scene().Resolve<Verrin::Entities::UserEntities>();
        const auto userEntity = Scene().Resolve<Verrin::WildWeave::Entities::UserEntity>();
        EXPECT_EQ(Verrin::Entities::Entity(*userEntity), entities->User);
        EXPECT_EQ(Verrin::Entities::Entity(userEntity->LeftHand()), entities->LeftHand);
        EXPECT_EQ(Verrin::Entities::Entity(userEntity->RightHand()), entities->RightHand);

        // The history takes a frame of the rig each frame.
        const auto history = Scene().Resolve<Verrin::Gestures::IUserHistory>();
        const int32_t before = history->GetFrame(0.0f).Index;
        Frames(3);
        EXPECT_EQ(history->GetFrame(0.0f).Index, before + 3);
        EXPECT_NEAR(history->GetFrame(0.0f).LocalHead.Position.y, 1.6f, 0.01f);

        // The fade reaches the head's camera.
        Scene().Resolve<Verrin::Scene::IScreenFade>()->SetFadeAmount(0.3f);
        const ScreenFade* fade = user->Head()->Camera()->sceneObject().GetComponent<ScreenFade>();
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->VisibleAlpha(), 0.3f);
        Scene().Resolve<Verrin::Scene::IScreenFade>()->Fade(0.0f, 0.0f, 0.0f);

        for (Engine::Component* display : {dynamic_cast<Engine::Component*>(Scene().Resolve<Verrin::UI::ISubtitles>().get()),
                                           dynamic_cast<Engine::Component*>(Scene().Resolve<Verrin::UI::IDialog>().get())}) {
            ASSERT_NE(display, nullptr);
            EXPECT_EQ(display->transform().parent(), &root->transform());
        }
        const auto locomotion = Scene().Resolve<Verrin::Locomotion::ILocomotionManager>();
        EXPECT_EQ(locomotion->CurrentLocomotion() != nullptr, headset);
        if (headset) {
            EXPECT_EQ(locomotion->CurrentLocomotionName(), LocomotionName::Telepath);
        }
        EXPECT_FALSE(Scene().Resolve<Verrin::WildWeave::PauseManager>()->GetState());
    }
};

} // namespace

TEST_F(BootTest, OnTheHeadsetThePlayerStandsInMainWithTheHeadsetsRig) {
    Boot(true);
    ExpectThePlayerStandsInMain("headset", "", true);
    // The camera follows the headset.
    TrackNode(Engine::HeadsetNode::EyeCenter, Runtime(Vector3(0.3f, 1.7f, 0.1f)));
    Frames(1);
    const auto user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
    HeadsetTest::ExpectNear(user->Head()->Transform().position(), {0.3f, 1.7f, 0.1f});
}

TEST_F(BootTest, OnTheFlatScreenThePlayerStandsInMainWithTheMonitorRig) {
    Boot(false);
    ExpectThePlayerStandsInMain("monitor", "Desktop ", false);
}

// The game's data assets load with the project context, each type through its owner's reader (the
// magic's settings among them), and go with the game.
TEST_F(BootTest, TheGamesDataAssetsLoadWithTheGame) {
    const EngineTesting::TempFolder folder("ww-game-assets");
    {
        std::ofstream file(folder / "game.json");
        file << R"([{"type": "WildWeaveSettings", "name": "Test Settings", "_perParticleDamage": 2.5},
                    {"type": "GrabOffsetType", "name": "Test Grip"},
                    {"type": "MuralSO", "name": "Test Mural", "_id": 4, "_dimensions": {"x": 2, "y": 1},
                     "_uvOffsets": [{"x": 0, "y": 0}, {"x": 0.5, "y": 0}], "_pieceToLevel": [{"Level": 1}, {"Level": 2}],
                     "_levelToPiece": [0, 1]}])";
    }
    // The templates name the shipped assets (the hand shape, the magic's settings and graphs, the props'
    // materials), which every data folder holds.
    std::filesystem::copy(WildWeave::GameDataAssets::DefaultFolder(), folder / "shipped", std::filesystem::copy_options::recursive);
    Boot(false, folder.path());
    const auto* settings = Verrin::Common::AssetRegistry::Find<::WildWeave::WildWeaveSettings>("Test Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->PerParticleDamage(), 2.5f);
    EXPECT_NE(Verrin::Common::AssetRegistry::Find<Verrin::Interaction::GrabOffset::GrabOffsetType>("Test Grip"), nullptr);
    const auto* mural = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Test Mural");
    ASSERT_NE(mural, nullptr);
    EXPECT_EQ(mural->ID(), 4);
    EXPECT_EQ(mural->MaxLevel(), 2);
    // The voice suggestions' templates ship among them, one asset per collection.
    const auto* sizes = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::Voice::VoiceSuggestionTemplatesAsset>("SizeVoiceSuggestions");
    ASSERT_NE(sizes, nullptr);
    ASSERT_EQ(sizes->_templates.size(), 1u);
    EXPECT_TRUE(sizes->_templates[0].Combined);
    const Engine::Handle<::WildWeave::WildWeaveSettings> kept(
        Verrin::Common::AssetRegistry::Find<::WildWeave::WildWeaveSettings>("Test Settings"));
    Engine::Application::Shutdown();
    EXPECT_EQ(kept.Get(), nullptr) << "released with the project context";
}

// Each boot keeps its saves in a new folder of its own under the system's temporary folder, gone at its
// end: a later boot, whether the next test, the same test in another checkout or a second boot here,
// starts from no saves.
TEST_F(BootTest, EachBootSavesIntoANewFolderOfItsOwn) {
    namespace fs = std::filesystem;
    const fs::path first = DataFolder();
    Boot(false);
    EXPECT_EQ(fs::canonical(Engine::Folders::persistentDataPath()), fs::canonical(first));
    const fs::path inTemp = fs::canonical(first).lexically_relative(fs::canonical(fs::temp_directory_path()));
    EXPECT_FALSE(inTemp.empty() || *inTemp.begin() == "..") << first;
    EXPECT_EQ(WildWeave::CountRun(), 1);
    Engine::Application::Shutdown();
    ASSERT_TRUE(fs::is_directory(first / "Saves"));
    EXPECT_FALSE(fs::is_empty(first / "Saves"));

    TearDown();
    EXPECT_FALSE(fs::exists(first));
    SetUp();
    EXPECT_NE(DataFolder(), first);
    Boot(false);
    EXPECT_EQ(WildWeave::CountRun(), 1) << "the first boot's count was not seen";
}

// A development run with "-gesture-record" carries the recorder: the console's "record" command saves
// the body history into the temporary cache, and a held menu button into the application's data.
TEST_F(BootTest, ADevelopmentRunRecordsTheBodyByTheConsoleAndTheMenuButton) {
    namespace fs = std::filesystem;
    Engine::Folders::SetTemporaryCachePath(DataFolder() / "cache");
    Engine::Folders::SetDataPath(DataFolder() / "app");
    Boot(true, WildWeave::GameDataAssets::DefaultFolder(), {"-development", "-gesture-record"});
    Engine::DeveloperConsole::SetEnabled(true);
    std::vector<std::string> lines;
    Engine::DeveloperConsole::lineWritten().Add(
        Engine::Delegate<void(const std::string&)>::FromLambda(&lines, [&lines](const std::string& line) { lines.push_back(line); }));
    Frames(30);

    EXPECT_EQ(Engine::DeveloperConsole::Execute("record boot check"), Engine::ConsoleResult::Ran);
    ASSERT_EQ(lines.size(), 1u);
    const std::string saved = "Saved recording to ";
    ASSERT_EQ(lines[0].rfind(saved, 0), 0u) << lines[0];
    const fs::path path = lines[0].substr(saved.size());
    EXPECT_EQ(fs::canonical(path.parent_path()), fs::canonical(DataFolder() / "cache" / "Recordings"));
    EXPECT_NE(path.filename().string().find(" - boot check.behavior"), std::string::npos);
    const Verrin::Gestures::BehaviorRecording recording = Verrin::Gestures::BehaviorRecording::Read(path);
    ASSERT_FALSE(recording.Frames.empty());
    EXPECT_NEAR(recording.Frames.back().Head.Position.y, 1.6f, 0.01f);

    Feed().leftTouch.buttons = Engine::HeadsetButton::Start;
    Frames(80); // 1.6 s
    Feed().leftTouch.buttons = 0;
    Frames(2);
    int held = 0;
    for (const auto& entry : fs::directory_iterator(DataFolder() / "app" / "Recordings")) {
        (void)entry;
        ++held;
    }
    EXPECT_EQ(held, 1);
    Engine::DeveloperConsole::Reset();
}

// The scene the game starts in understands the voice commands: its classifier works on the stored
// phrase graph the build wrote, with the names registered while the game runs.
TEST_F(BootTest, TheFirstSceneClassifiesSentencesOverTheGamesPhraseGraph) {
    Boot(false);
    Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
    ASSERT_NE(scene, nullptr);
    const auto classifier = scene->Resolve<Verrin::Intents::IntentClassifier>();
    ASSERT_NE(classifier, nullptr);
    ASSERT_NE(classifier->Model(), nullptr);
    Verrin::WildWeave::Voice::Intents::TargetWord::RegisterLabel("lantern");
    std::shared_ptr<Verrin::Intents::Intent> intent;
    ASSERT_TRUE(classifier->TryGetIntent("please make the lantern a little bit bigger", intent));
    EXPECT_EQ(typeid(*intent), typeid(Verrin::WildWeave::Voice::Intents::MakeBiggerIntent));
    Verrin::WildWeave::Voice::Intents::AmountModifierComponent amount;
    ASSERT_TRUE(intent->TryGet(amount));
    EXPECT_EQ(amount.AmountModifier, Verrin::WildWeave::Voice::Intents::AmountModifier::Little);
    Verrin::WildWeave::Voice::Intents::TargetLabelComponent label;
    ASSERT_TRUE(intent->TryGet(label));
    EXPECT_EQ(label.Label, "lantern");
    EXPECT_FALSE(classifier->TryGetIntent("make the teapot dance", intent));
}

} // namespace BootTests
