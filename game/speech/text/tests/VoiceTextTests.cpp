// Typed and shown voice text on the real road: a sentence typed on the on-screen keyboard reaches the
// game's classifier over its stored phrase graph like speech, and spoken sentences float in the voice
// ring's text with their capped numbers, hidden words and successful commands marked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/camera/Camera.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "game/flow/installers/services/IntentsInstaller.h"
#include "game/save/MicSaveData.h"
#include "game/scavenger/ring-text/RingOfVoiceTextManager.h"
#include "game/scavenger/ring-text/testing/RingTextTemplates.h"
#include "game/speech/text/VRVoiceTextInputHandler.h"
#include "game/speech/text/VoiceTextOutput.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input/screen/IOnScreenKeyboard.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/NumberComponent.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/SummoningClampedEvent.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Scavenger_Update::RingOfVoiceTextManager;
using Scavenger_Update::Testing::RingTextTemplates;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;
using Verrin::Speech::UserFinishedSpeakingEvent;
using Verrin::Speech::UserSpeakType;
using Verrin::WildWeave::Speech::VoiceTextOutput;
using Verrin::WildWeave::Speech::VRVoiceTextInputHandler;
using Verrin::WildWeave::Voice::UserUtteredIntentEvent;
namespace Catalogue = Verrin::WildWeave::Voice::Intents;

// Advances the frame loop by whole fixed steps, rounding a span up to the next step. The 1e-4
// slack absorbs float drift: with a step of 0.02, five additions may end a hair below 0.1, and
// without the slack a sixth step would run.
void Seconds(float seconds) {
    const float step = Engine::Time::fixedDeltaTime();
    for (float t = 0; t < seconds - 1e-4f; t += step) Engine::FrameLoop::Step(step);
}

// The platform's keyboard: shows with a new id each time and stays open until told otherwise.
class ScriptedKeyboard final : public Verrin::Input::IOnScreenKeyboard {
public:
    // The dismissed and cancelled events do nothing here, because the handler under test
    // subscribes to submissions alone.
    void SubscribeDismissedEvent(const Verrin::Input::OnScreenKeyboardEventHandler&) override {}
    void UnsubscribeDismissedEvent(const Verrin::Input::OnScreenKeyboardEventHandler&) override {}
    void SubscribeCanceledEvent(const Verrin::Input::OnScreenKeyboardEventHandler&) override {}
    void UnsubscribeCanceledEvent(const Verrin::Input::OnScreenKeyboardEventHandler&) override {}
    void SubscribeSubmittedEvent(const Verrin::Input::OnScreenKeyboardSubmittedHandler& h) override { submitted.Add(h); }
    void UnsubscribeSubmittedEvent(const Verrin::Input::OnScreenKeyboardSubmittedHandler& h) override {
        submitted.Remove(h);
    }
    bool IsSupported() const override { return true; }
    bool SimulatesOSInput() const override { return false; }
    bool IsOpen() const override { return open; }
    // Joins both texts with a bar, so a call with two empty strings is recorded as "|". The id is
    // raised before it is returned, which makes the first one 101.
    int32_t Show(const std::string& startText, const std::string& description, Verrin::Input::ScreenRectInt) override {
        shown.push_back(startText + "|" + description);
        open = true;
        return ++lastId;
    }
    bool Close(int32_t) override {
        open = false;
        return true;
    }
    // Closes the keyboard before the handlers run, so a handler that asks IsOpen sees it closed.
    // The id comes from the test, which can therefore also submit under an id that no Show
    // returned.
    void Submit(int32_t id, const std::string& text) {
        open = false;
        submitted.Invoke(id, text);
    }

    Engine::CallbackList<void(int32_t, const std::string&)> submitted;
    std::vector<std::string> shown;
    bool open = false;
    // Starts well away from -1, the handler's id before any Show, so the two cannot be confused.
    int32_t lastId = 100;
};

// What the listeners below have heard in the current test. uttered and intentTypes grow together,
// so the same index in both means the same event. clampTo runs the other way: the test sets it,
// and a value above zero makes OnUttered announce a cap.
struct Heard {
    std::vector<UserFinishedSpeakingEvent> finished;
    std::vector<std::string> uttered;
    std::vector<std::string> intentTypes;
    int clampTo = 0;
};
// One static record, because the listeners are free functions with no fixture to write to. It
// outlives a test, so SetUp has to reset it.
Heard& Record() {
    static Heard heard;
    return heard;
}
void OnFinished(UserFinishedSpeakingEvent& e) { Record().finished.push_back(e); }
// Stands in for the summoning that caps what it makes, and for the command that succeeds.
void OnUttered(UserUtteredIntentEvent& e) {
    Record().uttered.push_back(e.Text);
    // An event without an intent adds an empty name, which keeps this list in step with uttered.
    Record().intentTypes.push_back(e.Intent ? typeid(*e.Intent).name() : "");
    // Raised from inside the utterance's own dispatch, so the cap is announced before the Speak
    // that caused it returns.
    if (Record().clampTo > 0) EntityEvents::Invoke(Verrin::Voice::SummoningClampedEvent{Record().clampTo});
    if (dynamic_cast<const Catalogue::MakeBiggerIntent*>(e.Intent.get()) != nullptr)
        EntityEvents::Invoke(Verrin::WildWeave::Voice::SuccessfulVoiceEvent{});
}

// Builds the road from a finished sentence to a classified intent around a fake keyboard and a
// fake action. Each test then adds the component it needs through TypingHandler or TextOutput,
// both of which use the services held here.
class VoiceTextTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Record() = Heard{};
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), sceneContext);
        // The spawned text container gets its user info from this binding, while VoiceTextOutput
        // is handed the same object through SetReferences. Both therefore see one rig.
        sceneContext->Container().Bind<Verrin::Scene::User::IUserInfo>().FromMethod([this] { return user; });
        Verrin::Common::CoroutineStarter::Initialize();

        Catalogue::RegisterCharacterIntentTypes();
        // The cap test says "make ten balls appear", so this label has to be registered for its
        // target word.
        Catalogue::TargetWord::RegisterLabel("balls");
        // The classifier as the scene gets it: the intents installer over the game's stored graph.
        auto intents = std::make_shared<Verrin::WildWeave::IntentsInstaller>();
        intents->SetCompiledModel(Catalogue::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH));
        container = Engine::DI::DiContainer::Create();
        container->Install(intents);
        classifier = container->Resolve<Verrin::Intents::IntentClassifier>();
        // A fatal failure here ends SetUp and keeps the test body from running, so no test goes on
        // with a null classifier.
        ASSERT_NE(classifier, nullptr);

        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        // A real entity is needed: VoiceTextOutput asks it for MuteUserComponent at each sentence,
        // and the mute test adds and removes that component.
        users->User = Entity::CreateEmpty();
        templates = RingTextTemplates::Make();

        // Both recorders sit in the Before band, so an event is on record before the later bands
        // act on it.
        EntityEvents::SubscribeToBefore<UserFinishedSpeakingEvent>(Engine::Delegate<void(UserFinishedSpeakingEvent&)>::From(&OnFinished));
        EntityEvents::SubscribeToBefore<UserUtteredIntentEvent>(Engine::Delegate<void(UserUtteredIntentEvent&)>::From(&OnUttered));

        road = Node("Voice Road");
        // The object is inactive while the component is added, so its services are in place when
        // it wakes.
        road->SetActive(false);
        road->AddComponent<Verrin::WildWeave::Voice::UserUtteranceToIntent>()->SetServices(classifier, users);
        road->SetActive(true);
    }
    void TearDown() override {
        // The pause is static state and would carry over into the next test.
        Verrin::Common::VerrinTime::SetPause(false);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        SceneEntityFixture::TearDown();
    }

    // The object is switched on only after SetReferences, since Awake and OnEnable run on
    // activation and look at the action. With withAction false the action is null, and Awake
    // disables the handler.
    VRVoiceTextInputHandler* TypingHandler(bool withAction = true) {
        SceneObject* object = Node("Typing");
        object->SetActive(false);
        auto* handler = object->AddComponent<VRVoiceTextInputHandler>();
        handler->SetReferences(withAction ? action : nullptr, keyboard, mic);
        object->SetActive(true);
        return handler;
    }
    // The release matters as much as the press: without it a second call would not go from up to
    // down again. The handler listens to Any source, so the right hand will do.
    void Press() {
        action->Set(InputSource::RightHand, true);
        action->Set(InputSource::RightHand, false);
    }

    // The prefab has to be set before activation as well, because activation starts the container
    // timer and a sentence may ask for the container at once.
    VoiceTextOutput* TextOutput() {
        SceneObject* object = Node("Voice Text Output");
        object->SetActive(false);
        auto* output = object->AddComponent<VoiceTextOutput>();
        output->SetReferences(user, users, mic);
        output->SetRingOfVoiceTextContainer(templates.Container());
        object->SetActive(true);
        return output;
    }
    // Puts a sentence straight on the event road; nothing here goes through a microphone or a
    // recogniser.
    static void Speak(const std::string& sentence, UserSpeakType type = UserSpeakType::Voice) {
        EntityEvents::Invoke(UserFinishedSpeakingEvent{sentence, type});
    }
    // A row's words are the children of its object, in child order. A row without an object gives
    // an empty list.
    static std::vector<SceneObject*> Words(Entity row) {
        std::vector<SceneObject*> words;
        SceneObject* object = Verrin::Entities::Components::GetGameObject(row);
        for (std::size_t i = 0; object != nullptr && i < object->transform().childCount(); ++i)
            words.push_back(&object->transform().GetChild(i).sceneObject());
        return words;
    }
    // Each child must carry a RichText, as its text is read without a check. The strings keep
    // their markup tags.
    static std::vector<std::string> Texts(Entity row) {
        std::vector<std::string> texts;
        for (SceneObject* word : Words(row)) texts.push_back(word->GetComponent<Engine::RichText>()->text());
        return texts;
    }

    std::shared_ptr<Engine::DI::SceneContext> sceneContext;
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<Verrin::Intents::IntentClassifier> classifier;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<Verrin::Entities::UserEntities> users = std::make_shared<Verrin::Entities::UserEntities>();
    // The tests lean on its defaults: the text box starts off, so typing tests switch it on, and
    // the ring text display starts on, so the last test speaks without touching it.
    std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> mic = std::make_shared<Verrin::WildWeave::Save::MicSaveData>();
    std::shared_ptr<InputTest::TestBoolean> action = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<ScriptedKeyboard> keyboard = std::make_shared<ScriptedKeyboard>();
    RingTextTemplates templates;
    SceneObject* road = nullptr;
};

TEST_F(VoiceTextTest, TextTypedOnTheKeyboardReachesTheClassifierAsALowerCaseTrimmedSentence) {
    mic->SetVoiceTextboxEnabled(true);
    VRVoiceTextInputHandler* handler = TypingHandler();
    Press();
    ASSERT_EQ(keyboard->shown, (std::vector<std::string>{"|"})) << "empty start text and description";
    Press();
    // The first press left the fake open, so OnTypeToTalk stops at IsOpen and Show is not called a
    // second time.
    EXPECT_EQ(keyboard->shown.size(), 1u) << "not again while it is open";

    // KeyboardID is the id that the first press got from Show, so this text counts as the
    // handler's own.
    keyboard->Submit(handler->KeyboardID(), "  Make It BIGGER \n");
    ASSERT_EQ(Record().finished.size(), 1u);
    EXPECT_EQ(Record().finished[0].Sentence, "make it bigger");
    EXPECT_EQ(Record().finished[0].Type, UserSpeakType::Keyboard);
    ASSERT_EQ(Record().uttered, (std::vector<std::string>{"make it bigger"}));
    // The type names are compared to show that the sentence was classified as the bigger command
    // and did not merely arrive.
    EXPECT_EQ(Record().intentTypes[0], typeid(Catalogue::MakeBiggerIntent).name());

    // Another keyboard's text is not ours; an empty text is still a sentence, which means nothing.
    keyboard->Submit(handler->KeyboardID() + 1, "make it bigger");
    // The id was one too high, so OnSubmitted returned early and the count stays at one.
    EXPECT_EQ(Record().finished.size(), 1u);
    // The keyboard has been closed since the first submission, yet the handler still holds its id
    // and takes the text.
    keyboard->Submit(handler->KeyboardID(), "   ");
    ASSERT_EQ(Record().finished.size(), 2u);
    EXPECT_EQ(Record().finished[1].Sentence, "");
    // The empty sentence was raised as finished, but no second uttered event came of it.
    EXPECT_EQ(Record().uttered.size(), 1u);
}

TEST_F(VoiceTextTest, WithoutTheTextBoxSettingThePressOpensNothingAndWithoutTheActionTheHandlerIsOff) {
    VRVoiceTextInputHandler* handler = TypingHandler();
    Press();
    EXPECT_TRUE(keyboard->shown.empty());
    // Show never ran, so the id still has its initial value.
    EXPECT_EQ(handler->KeyboardID(), -1);
    // A second handler, made without the action, is already off when TypingHandler returns,
    // because Awake ran as its object was activated.
    EXPECT_FALSE(TypingHandler(false)->enabled());
}

TEST_F(VoiceTextTest, TextTypedWhilePausedArrivesJustAfterThePauseEnds) {
    mic->SetVoiceTextboxEnabled(true);
    VRVoiceTextInputHandler* handler = TypingHandler();
    // The keyboard is opened before the pause, so only the submission falls inside it and takes
    // the delayed branch.
    Press();
    Verrin::Common::VerrinTime::SetPause(true);
    keyboard->Submit(handler->KeyboardID(), "make it bigger");
    // Three seconds is far more than the 0.2 s delay, so silence here shows that the timer stands
    // still during the pause.
    Seconds(3.0f);
    EXPECT_TRUE(Record().finished.empty());
    Verrin::Common::VerrinTime::SetPause(false);
    // 0.14 s after the pause is still short of 0.2 s. The 0.1 s that follows brings the total to
    // 0.24 s, and the sentence must have arrived by then.
    Seconds(0.14f);
    EXPECT_TRUE(Record().finished.empty());
    Seconds(0.1f);
    ASSERT_EQ(Record().finished.size(), 1u);
    EXPECT_EQ(Record().uttered, (std::vector<std::string>{"make it bigger"}));
}

TEST_F(VoiceTextTest, TheTextContainerIsMadeFiveSecondsAfterEnablingAheadOfTheHeadOnTheRig) {
    VoiceTextOutput* output = TextOutput();
    // 4.9 s lies just under the 5 s delay, and the next 0.2 s takes the total to 5.1 s. Nothing is
    // said in this test, so the timer alone can make the container.
    Seconds(4.9f);
    EXPECT_FALSE(output->ContainerCreated());
    Seconds(0.2f);
    ASSERT_TRUE(output->ContainerCreated());
    RingOfVoiceTextManager* manager = output->TextManager();
    ASSERT_NE(manager, nullptr);
    // Where it was made; the manager has not moved it, as there is no main camera.
    EXPECT_LT(Vector3::Distance(manager->transform().position(), rig.head->transform().position() + Vector3(0, 0, 0.5f)), 1e-4f);
    EXPECT_EQ(manager->transform().parent(), &rig.root->transform());

    // The container is injected as it is made: with a main camera it goes to the top of the screen.
    rig.head->SetTag("MainCamera");
    // The camera goes on the head after the container was made, so the manager has to pick it up
    // while running; the single step gives it a frame to do so.
    Engine::Camera* camera = rig.head->AddComponent<Engine::Camera>();
    Steps(1);
    // Viewport coordinates run from 0 to 1: this is the middle of the width and 88 percent of the
    // height, at a depth equal to the user's scale.
    const Vector3 top = camera->ViewportToWorldPoint(Vector3(0.5f, 0.88f, user->Scale()));
    EXPECT_LT(Vector3::Distance(manager->transform().position(), top), 1e-4f);
}

TEST_F(VoiceTextTest, OnlySpokenSentencesAreShownWhileTheDisplayIsOnAndThePlayerIsNotMuted) {
    VoiceTextOutput* output = TextOutput();
    // No time passes in this first part, so the 5 s timer cannot fire and the container could come
    // only from a sentence that got through.
    Speak("make it bigger", UserSpeakType::Keyboard);
    Speak("make it bigger", UserSpeakType::Simulated);
    EXPECT_FALSE(output->ContainerCreated()) << "typed and console text is not shown";
    mic->SetRingOfVoiceTextActive(false);
    Speak("hello skull");
    EXPECT_FALSE(output->ContainerCreated());
    // The display is switched on again before the player is muted, so the next sentence is held
    // back by the mute alone.
    mic->SetRingOfVoiceTextActive(true);
    users->User.Add<Verrin::Speech::MuteUserComponent>();
    Speak("hello skull");
    EXPECT_FALSE(output->ContainerCreated());
    users->User.Remove<Verrin::Speech::MuteUserComponent>();

    Speak("hello skull");
    ASSERT_TRUE(output->ContainerCreated()) << "the first spoken sentence makes it at once";
    RingOfVoiceTextManager* manager = output->TextManager();
    // One row after five sentences: the four that were held back were dropped, not queued until
    // the container existed.
    ASSERT_EQ(manager->Rows().size(), 1u);
    EXPECT_EQ(Texts(manager->Rows()[0]), (std::vector<std::string>{"hello", "skull"}));
    // Runs past the 5 s timer started on enabling, which now finds _containerCreated set.
    Seconds(5.5f);
    EXPECT_EQ(output->TextManager(), manager) << "the scheduled creation does nothing";
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<RingOfVoiceTextManager>(true).size(), 1u);
}

// The whole road: a spoken summoning that the summoning caps shows its number in the clamp effect
// and later the number summoned; a hidden word is scrambled; a command carried out turns its row green.
TEST_F(VoiceTextTest, SpokenSentencesFloatWithCappedHiddenAndSuccessfulWordsMarked) {
    VoiceTextOutput* output = TextOutput();
    Seconds(5.1f); // the container is there before anything is said
    // Has to be set before Speak, because OnUttered reads it during that call. It is cleared
    // straight afterwards, or the later sentences would announce a cap too.
    Record().clampTo = 4;
    Speak("make ten balls appear");
    Record().clampTo = 0;
    ASSERT_EQ(Record().intentTypes, (std::vector<std::string>{typeid(Catalogue::MakeThisAppearIntent).name()}));
    RingOfVoiceTextManager* manager = output->TextManager();
    ASSERT_NE(manager, nullptr);
    // The newest row is the last one. The entity is kept because the sentences below add rows of
    // their own, and this row is looked at again later.
    const Entity capped = manager->Rows().back();
    // Of the four words only the number is marked at first; the cap itself appears in its place
    // later on.
    EXPECT_EQ(Texts(capped), (std::vector<std::string>{"make", "<mark>ten</mark>", "balls", "appear"}));

    Speak("you stupid skull");
    const Entity hidden = manager->Rows().back();
    // Index 1 is the second word of "you stupid skull", the one expected to be hidden.
    SceneObject* stupid = Words(hidden)[1];
    EXPECT_EQ(stupid->GetComponent<Engine::RichText>()->color(), (Engine::Color{1, 0, 0, 1}));
    // "stupid" has six letters, and the scrambling animation covers all of them.
    EXPECT_EQ(stupid->GetComponent<Engine::TextAnimation>()->letterCount(), 6);

    // Classified as the bigger command, for which OnUttered raises the success event. The row to
    // turn green is therefore this one.
    Speak("make it bigger");
    const Entity carriedOut = manager->Rows().back();
    // The number and the colour change over time, so the frames have to run before either is
    // checked.
    Seconds(2.0f);
    // The 4 is the value of clampTo, now standing where "ten" was spoken.
    EXPECT_EQ(Texts(capped)[1], "<gradient=\"Yellow to green\">4</gradient>");
    for (SceneObject* word : Words(carriedOut))
        EXPECT_EQ(word->GetComponent<Engine::RichText>()->color(), (Engine::Color{0, 1, 0, 1}));
    // The earlier row must keep its colours, which shows that a success marks its own sentence and
    // not the rows before it.
    for (SceneObject* word : Words(hidden))
        EXPECT_NE(word->GetComponent<Engine::RichText>()->color(), (Engine::Color{0, 1, 0, 1}));
}

} // namespace
