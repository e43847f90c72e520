// The prompts around the game: the hand-tracking dialog and the voice dialog after it, the rating
// reward, the store-prompt trigger. Each on the UI installer's dialog where it uses one.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/runtime/InjectingTemplateInstantiator.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/events/RateUsMenuOptionSelectedEvent.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/events/SceneComponent.h"
#include "game/flow/first-run/RateUsEventHandler.h"
#include "game/flow/first-run/ShowStorePrompt.h"
#include "game/flow/first-run/VoiceRingSaveData.h"
#include "game/flow/first-run/WWHandTrackingDialog.h"
#include "game/flow/first-run/WWVoiceRecognitionDialog.h"
#include "game/flow/installers/services/UIInstaller.h"
#include "game/save/RateUsSaveData.h"
#include "game/save/StartupSaveData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/saving/SaveJson.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/ui/dialog/DialogDisplay.h"
#include "packages/ui/subtitles/SubtitlesDisplay.h"
#include "packages/unlockables/UnlockableSaveData.h"

namespace FirstRunPromptsTests {

using namespace Verrin::WildWeave;
using namespace Verrin::WildWeave::FirstRun;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {

// At 0.02 s a frame, 50 frames make a second.
constexpr float PromptFrameDelta = 0.02f;

// The summoning service as far as the reward uses it.
class RecordingSummoningHandler final : public Verrin::Voice::IVoiceSummoningHandler {
public:
    // An empty cost means that the caller passed no override, which is different from a cost of 0.
    struct Summoned {
        Engine::SceneObject* prefab;
        std::optional<float> cost;
    };
    // Nothing is spawned; the call is only noted down for the test to read.
    void SpawnPrefab(const Verrin::Common::Prefab& prefab, std::optional<float> overrideCost) override {
        summoned.push_back({prefab.GameObject(), overrideCost});
    }
    std::vector<Summoned> summoned;
};

// Sets up the prompts' services by hand in one container, without booting a scene. The fixture
// holds the save records and binds them as instances, so a test can change a record directly and
// the components see the change.
class FirstRunPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that objects and state left by an earlier test are gone before anything
        // new is made.
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        // The stored answer belongs to the run and not to a component, so it would otherwise carry
        // over from another test.
        ShowStorePrompt::ResetRun();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        // The rig is loaded straight away, as these tests do not look at the time before it is
        // there.
        rig.Load(*user);
        Engine::ObjectTemplate* dialogTemplate = Engine::ObjectTemplate::Create("Dialog");
        dialogTemplate->root().AddComponent<Verrin::UI::DialogDisplay>();
        Engine::ObjectTemplate* subtitlesTemplate = Engine::ObjectTemplate::Create("Subtitles");
        subtitlesTemplate->root().AddComponent<Verrin::UI::SubtitlesDisplay>();
        container->Bind<Verrin::Scene::User::UserInfo, Verrin::Scene::User::IUserInfo>().FromInstance(user);
        container->Bind<Engine::ObjectTemplateInstantiator>().To<Engine::InjectingTemplateInstantiator>().AsSingle();
        auto ui = std::make_shared<UIInstaller>();
        // The subtitles template goes first. Both parameters take the same type, so the compiler
        // would not notice a swap.
        ui->SetDisplayPrefabs(subtitlesTemplate, dialogTemplate);
        container->Install(ui);
        // The records are bound as the fixture's own instances, so what a component writes, such
        // as the cleared ring flag, can be read back through the fixture.
        container->Bind<VoiceRingSaveData>().FromInstance(ring);
        container->Bind<Save::RateUsSaveData>().FromInstance(rateUs);
        container->Bind<Save::StartupSaveData>().FromInstance(startup);
        container->Bind<Verrin::Unlockables::UnlockableSaveData>().FromInstance(unlockables);
    }
    void TearDown() override {
        // Tests switch this flag on the shared headset feed, so one that stops early would
        // otherwise leave tracking on for the next.
        Engine::HeadsetRuntime::Feed().handTrackingEnabled = false;
        Engine::Application::Reset();
    }

    // A component on an inactive object, injected from the container before it wakes.
    template <class T>
    T& Make(const char* name, bool enabled = true) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        component->SetEnabled(enabled);
        container->Inject(*component);
        // The object is still inactive here, so the caller can set texts, hands or gifts and then
        // wake the component with SetActive(true).
        return *component;
    }
    Verrin::UI::DialogDisplay& Dialog() {
        // The cast is to a reference, so a binding to some other kind of dialog throws
        // std::bad_cast and does not give a null pointer.
        return dynamic_cast<Verrin::UI::DialogDisplay&>(*container->Resolve<Verrin::UI::IDialog>());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(PromptFrameDelta);
    }
    // Rounds to the nearest frame: 1.5 s is 75 frames and 3.1 s is 155.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / PromptFrameDelta + 0.5f)); }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<VoiceRingSaveData> ring = std::make_shared<VoiceRingSaveData>();
    std::shared_ptr<Save::RateUsSaveData> rateUs = std::make_shared<Save::RateUsSaveData>();
    std::shared_ptr<Save::StartupSaveData> startup = std::make_shared<Save::StartupSaveData>();
    std::shared_ptr<Verrin::Unlockables::UnlockableSaveData> unlockables =
        std::make_shared<Verrin::Unlockables::UnlockableSaveData>();
};

TEST_F(FirstRunPromptsTest, HandTrackingOpensAndClosesTheDialogAndHidesTheHandModelsEachTime) {
    Engine::SceneObject* leftModel = Engine::SceneObject::Create("Left Model");
    Engine::SceneObject* rightModel = Engine::SceneObject::Create("Right Model");
    auto& handTracking = Make<WWHandTrackingDialog>("Hand Tracking");
    handTracking.SetText("Hands", "Your hands are tracked.");
    handTracking.SetHands({leftModel, rightModel});
    handTracking.sceneObject().SetActive(true);
    // With tracking off, the first frame sees no change, so the dialog stays closed and the models
    // stay as they were.
    Frames(1);
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_TRUE(leftModel->activeSelf());
    // Several rounds, because the component must react to each change of the flag and reopen a
    // dialog it has closed before.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Engine::HeadsetRuntime::Feed().handTrackingEnabled = true;
        // No button closes this dialog, so only the flag going off again can end the round.
        Frames(2);
        EXPECT_TRUE(Dialog().IsOpen());
        EXPECT_EQ(Dialog().Title(), "Hands");
        EXPECT_TRUE(Dialog().Buttons().empty());
        EXPECT_FALSE(leftModel->activeSelf());
        EXPECT_FALSE(rightModel->activeSelf());
        Engine::HeadsetRuntime::Feed().handTrackingEnabled = false;
        Frames(2);
        EXPECT_FALSE(Dialog().IsOpen());
        EXPECT_TRUE(leftModel->activeSelf());
        EXPECT_TRUE(rightModel->activeSelf());
    }
}

// A second after the first frame, and only once the dialog is closed, the voice dialog is enabled; it
// opens only when the player was wearing the ring, and clears that.
TEST_F(FirstRunPromptsTest, TheVoiceDialogFollowsTheClosedHandTrackingDialog) {
    // The round without the ring shows that the voice dialog is enabled either way; the flag only
    // decides whether anything opens.
    for (const bool wasWearingRing : {false, true}) {
        SCOPED_TRACE(wasWearingRing);
        ring->WasWearingRing = wasWearingRing;
        auto& handTracking = Make<WWHandTrackingDialog>("Hand Tracking");
        Engine::SceneObject& object = handTracking.sceneObject();
        // It has to sit on the hand-tracking object, since that is where the routine looks for it.
        auto* voice = object.AddComponent<WWVoiceRecognitionDialog>();
        // Disabled while the object is still inactive, so its Start cannot run before the routine
        // enables it.
        voice->SetEnabled(false);
        container->Inject(*voice);
        voice->SetText("Voice", "Speak to cast.", {"OK"});
        // Tracking is on before the object wakes, so the first Update already opens the dialog and
        // the routine finds it open.
        Engine::HeadsetRuntime::Feed().handTrackingEnabled = true;
        object.SetActive(true);
        // 75 frames take the routine well past its 1 s delay, so only the open dialog can still be
        // holding it back.
        Seconds(1.5f);
        EXPECT_FALSE(voice->enabled()) << "the hand-tracking dialog is still open";
        Engine::HeadsetRuntime::Feed().handTrackingEnabled = false;
        // A few frames are needed in a row: Update closes the dialog, the routine notices and
        // enables the voice dialog, and then that one's Start runs.
        Frames(3);
        EXPECT_TRUE(voice->enabled());
        // Both dialogs use the same display, so it is open again only if the voice dialog opened
        // it.
        EXPECT_EQ(Dialog().IsOpen(), wasWearingRing);
        if (wasWearingRing) {
            EXPECT_EQ(Dialog().Title(), "Voice");
            EXPECT_EQ(Dialog().Buttons(), std::vector<std::string>{"OK"});
        }
        // Holds in both rounds: it was never set in the first, and Start has cleared it in the
        // second.
        EXPECT_FALSE(ring->WasWearingRing);
        // The display serves both rounds, so it is closed, and the object destroyed, before the
        // next round builds its own.
        Dialog().Close();
        Engine::Object::DestroyImmediate(&object);
    }
}

// The player's answer reaches the game only through a button the dialog shows.
TEST_F(FirstRunPromptsTest, TheDialogTakesOnlyPressesOfTheButtonsItShows) {
    Verrin::UI::DialogDisplay& dialog = Dialog();
    // A closed dialog refuses with a different exception than an open one that is given a wrong
    // index.
    EXPECT_THROW(dialog.PressButton(0), Engine::InvalidOperationException) << "closed";
    dialog.Open("Title", "Message", {"Yes", "No"});
    // Two buttons have the indices 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(dialog.PressButton(2), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(dialog.PressButton(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_TRUE(dialog.IsOpen()) << "a refused press changes nothing";
    // Stays at -1 while no press has been accepted; the refused ones leave no trace.
    EXPECT_EQ(dialog.LastButtonIndexPressed(), -1);
    dialog.PressButton(1);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.LastButtonIndexPressed(), 1);
    dialog.Open("Notice", "No buttons", {});
    // The dialog is open but has no buttons, so even index 0 is out of range.
    EXPECT_THROW(dialog.PressButton(0), Engine::ArgumentOutOfRangeException);
}

// Adds a rate-us handler with two separate gifts: a template that the summoning service is asked
// for, and a hidden object in the scene that a player who has already rated gets to see.
class RateUsTest : public FirstRunPromptsTest {
protected:
    RateUsEventHandler& MakeHandler(bool withSummoning = true) {
        // The binding has to come before Make, because that is where the handler is injected.
        if (withSummoning) container->Bind<Verrin::Voice::IVoiceSummoningHandler>().FromInstance(summoning);
        auto& handler = Make<RateUsEventHandler>("Rate Us");
        gift = Engine::ObjectTemplate::Create("Gift");
        giftInScene = Engine::SceneObject::Create("Gift In Scene");
        // Hidden to begin with, so a test can tell whether the handler has shown it.
        giftInScene->SetActive(false);
        handler.SetGift(giftInScene, Verrin::Common::Prefab(gift));
        // Includes all platform bits, so the mask lets the handler through wherever the tests run.
        handler.SetRateUsPlatformMask({PlatformMask::IncludeExclude::Include, ~static_cast<Platform>(0)});
        // Activated last, when the gift and the mask are in place.
        handler.sceneObject().SetActive(true);
        return handler;
    }
    static void SelectRateUs() { EntityEvents::Invoke(::WildWeave::RateUsMenuOptionSelectedEvent{}); }
    static void LeaveAndComeBack() {
        // Losing and regaining the focus stands for the player going away to rate the game and
        // returning.
        Engine::Application::SetFocus(false);
        Engine::Application::SetFocus(true);
    }

    std::shared_ptr<RecordingSummoningHandler> summoning = std::make_shared<RecordingSummoningHandler>();
    Engine::ObjectTemplate* gift = nullptr;
    Engine::SceneObject* giftInScene = nullptr;
};

TEST_F(RateUsTest, ComingBackAfterChoosingToRateGivesTheGiftOnce) {
    MakeHandler();
    // A return without a choice comes first, to show that regaining the focus is not enough by
    // itself.
    LeaveAndComeBack();
    EXPECT_TRUE(summoning->summoned.empty()) << "nothing chosen yet";
    SelectRateUs();
    EXPECT_TRUE(summoning->summoned.empty()) << "not before the player comes back";
    EXPECT_FALSE(rateUs->HasRatedUs());
    LeaveAndComeBack();
    ASSERT_EQ(summoning->summoned.size(), 1u);
    // The service receives the root of the template and not the object that is already in the
    // scene.
    EXPECT_EQ(summoning->summoned[0].prefab, &gift->root());
    // The gift is free through an explicit cost of 0; an empty override would fail here.
    EXPECT_EQ(summoning->summoned[0].cost, std::optional<float>(0.0f));
    EXPECT_TRUE(rateUs->HasRatedUs());
    LeaveAndComeBack();
    EXPECT_EQ(summoning->summoned.size(), 1u) << "a second return gives nothing more";
}

TEST_F(RateUsTest, ARatedPlayerSeesTheGiftInTheSceneAndNothingIsSummoned) {
    // Set before the handler is activated, so it wakes up for a player who has already rated.
    rateUs->SetHasRatedUs(true);
    MakeHandler();
    // No frame has been stepped, so the gift must appear as part of the activation.
    EXPECT_TRUE(giftInScene->activeSelf());
    SelectRateUs();
    LeaveAndComeBack();
    EXPECT_TRUE(summoning->summoned.empty());
}

// The player must not be marked as having rated when no gift could be handed over.
TEST_F(RateUsTest, WithoutASummoningServiceNothingHappens) {
    MakeHandler(false);
    SelectRateUs();
    LeaveAndComeBack();
    EXPECT_FALSE(rateUs->HasRatedUs());
}

TEST_F(FirstRunPromptsTest, TheStorePromptWaitsOnlyForAReturningCourtyardPlayerWithEnoughUnlockables) {
    // Builds the JSON of a record with the given number of distinct names: 2 gives
    // {"_unlocked":["u0","u1"]}, and 0 gives an empty array.
    const auto unlocked = [](int count) {
        std::string json = R"({"_unlocked":[)";
        for (int i = 0; i < count; ++i) json += (i > 0 ? ",\"u" : "\"u") + std::to_string(i) + "\"";
        return json + "]}";
    };
    // The first case meets all the conditions and each later one breaks a single condition, so a
    // failing case points at one check. Nine unlockables is the border, since the count has to be
    // more than 9.
    const struct {
        const char* name;
        bool firstTime, visited, shown;
        int unlockables;
        ThraneScene scene;
        bool waits;
    } cases[] = {
        {"everything holds", false, true, false, 10, ThraneScene::Courtyard, true},
        {"first-time user", true, true, false, 10, ThraneScene::Courtyard, false},
        {"never visited the courtyard", false, false, false, 10, ThraneScene::Courtyard, false},
        {"shown already", false, true, true, 10, ThraneScene::Courtyard, false},
        {"nine unlockables", false, true, false, 9, ThraneScene::Courtyard, false},
        {"in the tower", false, true, false, 10, ThraneScene::Tower, false},
    };
    LoadSceneManager::OnInitialize(); // the scene entity
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the true from the first case would be kept, and the case with nine
        // unlockables would wait.
        ShowStorePrompt::ResetRun();
        startup->isFirstTimeUser = c.firstTime;
        startup->HasVisitedCourtyard = c.visited;
        startup->HasShownStorePrompt = c.shown;
        // The record has to be filled before the object is activated, because the trigger counts
        // as it wakes.
        Verrin::Saving::SaveJson::FromJsonOverwrite(unlocked(c.unlockables), *unlockables);
        Entity::Scene().AddOrReplace(SceneComponent{c.scene});
        auto& prompt = Make<ShowStorePrompt>("Store Prompt");
        prompt.sceneObject().SetActive(true);
        // One frame is enough for Start to run and for the routine to reach its wait.
        Frames(1);
        EXPECT_EQ(prompt.IsWaiting(), c.waits);
        // 155 frames end just after the 3 s wait, so the case that waits has finished too.
        Seconds(3.1f);
        EXPECT_FALSE(prompt.IsWaiting());
        EXPECT_EQ(startup->HasShownStorePrompt, c.shown) << "the record is left alone";
    }

    // Worked out once per run, by the first trigger.
    ShowStorePrompt::ResetRun();
    Verrin::Saving::SaveJson::FromJsonOverwrite(unlocked(12), *unlockables);
    // No frame is stepped here: the answer is there as soon as the object is activated, from Awake
    // and not from Start.
    Make<ShowStorePrompt>("First").sceneObject().SetActive(true);
    EXPECT_EQ(ShowStorePrompt::HasFulfilledEnoughUnlockables(), std::optional<bool>(true));
    // A new count would now give false, so the unchanged true below shows that the second trigger
    // kept the first one's answer.
    Verrin::Saving::SaveJson::FromJsonOverwrite(unlocked(0), *unlockables);
    Make<ShowStorePrompt>("Second").sceneObject().SetActive(true);
    EXPECT_EQ(ShowStorePrompt::HasFulfilledEnoughUnlockables(), std::optional<bool>(true));
}

} // namespace

} // namespace FirstRunPromptsTests
