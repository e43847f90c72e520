// The voice road as the game composes it: the headset's microphone hears a sentence spoken into a WAV
// file; nothing is captured until the player consented; then the gate hands the sentence to the speech
// front end, whose worker recognises it on its own thread, and the classified command becomes its
// voice event on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "apps/wild-weave/composition/TerminalDialog.h"
#include "apps/wild-weave/composition/TerminalVoice.h"
#include "apps/wild-weave/composition/tests/GameBoot.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/audio/Microphone.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Permission.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/speech/testing/SpeechTesting.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/save/MicSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/speech/SpeechMicInput.h"
#include "game/speech/VoskSpeech.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/intents/MagicIntents.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/intents/Intent.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/LabelsComponent.h"

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Speech::SpeechMicInput;
using Verrin::WildWeave::Speech::VoskSpeech;

constexpr const char* Mic = "Headset Microphone";

class VoiceCaptureTest : public GameTest::GameBoot {
public:
    void SetUp() override {
        GameBoot::SetUp();
        Engine::Microphone::SetDevices(std::vector<std::string>{Mic});
    }

    // The test's own WAV file of `text`, spoken with 0.3 s of silence before and 0.2 s after.
    std::filesystem::path Spoken(const std::string& text) {
        const std::filesystem::path wav = DataFolder() / (std::to_string(++_spoken) + ".wav");
        std::filesystem::create_directories(DataFolder());
        EXPECT_TRUE(SpeechTest::SpeakToWav(text, wav, 0.3, 0.2));
        return wav;
    }

    // Frames until `done`: at most 3000 frames (a minute of game time), and at most 180 s of real time
    // in all. No frame is stepped while the speech worker has a closed recording whose result is not in
    // yet: the game's clock then waits for the worker however slow the machine is (a finished recording
    // whose text takes 5 s of game time is logged as an error), and the next frame drains its results.
    template <class Done>
    static bool Until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        for (int frames = 0; !done();) {
            if (frames >= 3000 || std::chrono::steady_clock::now() > deadline) return false;
            const VoskSpeech* vosk = Vosk();
            const bool waitingForTheWorker = vosk != nullptr && vosk->writer() != nullptr && vosk->finishedRecordings() > 0 &&
                                             vosk->writer()->Results.IsEmpty();
            if (waitingForTheWorker) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            Frame();
            ++frames;
        }
        return true;
    }
    // The speech front end with its model read and loaded; until then what the gate hands it is dropped.
    // The archive is read on a worker in real time, so this waits up to 180 s of real time, however many
    // frames that takes, giving the reader a little time between frames.
    static bool ModelLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (Vosk() == nullptr || !Vosk()->HasModel()) {
            if (Vosk() == nullptr || !Vosk()->enabled() || std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static VoskSpeech* Vosk() {
        auto found = Engine::SceneManager::FindObjectsOfType<VoskSpeech>();
        return found.empty() ? nullptr : found.front();
    }
    static SpeechMicInput* Gate() {
        auto found = Engine::SceneManager::FindObjectsOfType<SpeechMicInput>();
        return found.empty() ? nullptr : found.front();
    }

private:
    int _spoken = 0;
};

} // namespace

TEST_F(VoiceCaptureTest, NothingIsCapturedBeforeConsentThenTheSpokenSentenceReachesTheSpeechWorker) {
    using Verrin::Speech::UserFinishedSpeakingEvent;
    std::vector<std::string> heard; // finished sentences the game raised
    EntityEvents::SubscribeTo<UserFinishedSpeakingEvent>(Engine::Delegate<void(UserFinishedSpeakingEvent&)>::FromLambda(
        &heard, [&heard](UserFinishedSpeakingEvent& e) { heard.push_back(e.Sentence); }));
    Boot(true);
    Frames(3);
    EXPECT_GE(Engine::Permission::requestCount(), 1) << "asked at start-up";
    const std::filesystem::path sentence = Spoken("make that bigger");

    Engine::Microphone::LoadInput(Mic, sentence.string());
    Frames(400);
    EXPECT_FALSE(Engine::Microphone::IsRecording(Mic)) << "permission, but no consent";
    EXPECT_TRUE(heard.empty());
    EXPECT_GT(Engine::Microphone::pendingInput(Mic), 0) << "not heard at all";
    ASSERT_NE(Vosk(), nullptr);
    EXPECT_FALSE(Vosk()->HasModel()) << "the model is read once the game listens";
    Engine::Microphone::ClearInput(Mic);

    auto consent = Scene().TryResolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>();
    ASSERT_NE(consent, nullptr);
    consent->SetUserConsented(true);
    Frames(2);
    EXPECT_TRUE(Engine::Microphone::IsRecording(Mic));
    ASSERT_TRUE(ModelLoaded());
    Engine::Microphone::LoadInput(Mic, sentence.string());
    VoskSpeech* vosk = Vosk();
    SpeechMicInput* gate = Gate();
    int finals = 0, closes = 0;
    std::vector<uint8_t> audio;
    vosk->FinalResultEvent.Add(Engine::Delegate<void(const std::string&)>::FromLambda(&finals, [&](const std::string&) { ++finals; }));
    gate->WriteSampleEvent.Add(Engine::Delegate<void(const std::vector<uint8_t>&, int32_t)>::FromLambda(
        &audio, [&](const std::vector<uint8_t>& data, int32_t n) { audio.insert(audio.end(), data.begin(), data.begin() + n); }));
    gate->FinishedWritingEvent.Add(Engine::Action::FromLambda(&closes, [&] { ++closes; }));
    ASSERT_TRUE(Until([&] { return finals == 1; }));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"make that bigger"}));
    EXPECT_EQ(vosk->freeRecordings(), 2u) << "back in the pool";
    // What the gate handed over is the sentence.
    Engine::SpeechModel model = SpeechTest::LoadGameModel();
    Engine::SpeechRecognizer recognizer(model, 16000.0f);
    EXPECT_EQ(SpeechTest::Recognise(recognizer, audio).sentence, "make that bigger");
}

// A new player's road from the terminal: the ring, once put on, asks for consent, which is answered
// as the dialog's button would; the spoken sentence is then heard as the user's, and the magic it asks
// for changes the ball the player looks at. On the headset, whose gate opens by loudness (the flat
// screen's waits for push-to-talk).
TEST_F(VoiceCaptureTest, AfterConsentPressedAtTheTerminalASpokenSentenceIsHeardAndItsMagicWorks) {
    using Verrin::Speech::UserFinishedSpeakingEvent;
    std::vector<std::string> heard;
    EntityEvents::SubscribeTo<UserFinishedSpeakingEvent>(Engine::Delegate<void(UserFinishedSpeakingEvent&)>::FromLambda(
        &heard, [&heard](UserFinishedSpeakingEvent& e) {
            if (e.Type == Verrin::Speech::UserSpeakType::Voice) heard.push_back(e.Sentence);
        }));
    Boot(true);
    Frames(3);
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    const Verrin::Common::ITransform& head = user->Head()->Transform();
    Engine::SceneObject* ball = Engine::SceneObject::Create("Ball");
    ball->transform().SetPosition(head.position() + head.rotation() * Engine::Vector3::forward() * 3.0f);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    ball->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    const Entity ballEntity = ball->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    ballEntity.Set(Verrin::Voice::LabelsComponent{{Verrin::Common::WeightedItem<std::string>("ball", 1.0f)}, {}});
    Frames(2);
    PutOnTheRing();
    EXPECT_FALSE(Engine::Microphone::IsRecording(Mic)) << "no consent yet";

    EXPECT_EQ(WildWeave::TerminalDialog::Press("0"), "pressed \"Allow\" in \"Voice interaction\"");
    Frames(2);
    EXPECT_TRUE(Engine::Microphone::IsRecording(Mic));
    ASSERT_TRUE(ModelLoaded());
    Engine::Microphone::LoadInput(Mic, Spoken("make that bigger").string());
    const auto size = [&] { return WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<WildWeave::SizeConcept>(ballEntity); };
    ASSERT_TRUE(Until([&] { return !heard.empty() && size() != 1.0f; })) << ::testing::PrintToString(heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"make that bigger"}));
    EXPECT_FLOAT_EQ(size(), 1.4f) << "the ring's voice magic grew the ball";
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->UserConsented());
}

// The flat screen's gate waits for push-to-talk, which the terminal holds: the game listens only while
// it is held, and the sentence spoken then is heard.
TEST_F(VoiceCaptureTest, OnTheFlatScreenTheSentenceIsHeardWhilePushToTalkIsHeldFromTheTerminal) {
    using Verrin::Speech::UserFinishedSpeakingEvent;
    std::vector<std::string> heard;
    EntityEvents::SubscribeTo<UserFinishedSpeakingEvent>(Engine::Delegate<void(UserFinishedSpeakingEvent&)>::FromLambda(
        &heard, [&heard](UserFinishedSpeakingEvent& e) {
            if (e.Type == Verrin::Speech::UserSpeakType::Voice) heard.push_back(e.Sentence);
        }));
    Boot(false);
    Frames(3);
    PutOnTheRing();
    EXPECT_FALSE(WildWeave::GameListensTo(Mic)) << "no consent yet";
    EXPECT_EQ(WildWeave::TerminalDialog::Press("allow"), "pressed \"Allow\" in \"Voice interaction\"");
    Frames(2);
    ASSERT_TRUE(ModelLoaded());
    EXPECT_FALSE(WildWeave::GameListensTo(Mic)) << "push-to-talk is not held";

    EXPECT_EQ(WildWeave::TogglePushToTalk(), "push-to-talk held: type \"talk\" again to release it");
    EXPECT_TRUE(WildWeave::GameListensTo(Mic));
    Engine::Microphone::LoadInput(Mic, Spoken("make that bigger").string());
    ASSERT_TRUE(Until([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"make that bigger"}));
    EXPECT_EQ(WildWeave::TogglePushToTalk(), "push-to-talk released");
    EXPECT_FALSE(WildWeave::GameListensTo(Mic));
}

namespace {

// The whole road on the game as composed, from the microphone to the voice event, watched at each
// step: the audio the gate hands over (bytes per frame of each recording), the sentences raised, the
// intents classified and the voice events invoked, each noting whether it came on the main thread.
class SpokenCommandTest : public VoiceCaptureTest {
public:
    struct Invoked {
        Entity target;
        std::string intent;
    };

    // The game booted on the headset with the player's consent and the speech model loaded, a crate three
    // metres ahead of the player's eyes, and the road watched.
    void BootAndWatch() {
        Boot(true);
        Frames(3);
        Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->SetUserConsented(true);
        Frames(2);
        ASSERT_TRUE(Engine::Microphone::IsRecording(Mic));
        ASSERT_TRUE(ModelLoaded());

        const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
        const Verrin::Common::ITransform& head = user->Head()->Transform();
        Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
        crate->transform().SetPosition(head.position() + head.rotation() * Engine::Vector3::forward() * 3.0f);
        crate->AddComponent<Engine::BoxCollider>();
        crateEntity = crate->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        // The target finder weighs labelled entities, by where their centre of mass is.
        crateEntity.Set(Verrin::Voice::LabelsComponent{{Verrin::Common::WeightedItem<std::string>("crate", 1.0f)}, {}});
        crateEntity.Set(Verrin::Entities::Components::CenterOfMassComponent(crate->transform().position()));
        // As once the player may work voice magic.
        Scene().Resolve<Verrin::Entities::UserEntities>()->User.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
        Frames(2);

        using namespace Verrin::WildWeave::Voice;
        Gate()->WriteSampleEvent.Add(Engine::Delegate<void(const std::vector<uint8_t>&, int32_t)>::FromLambda(
            this, [this](const std::vector<uint8_t>&, int32_t n) {
                const int frame = Engine::Time::frameCount();
                if (_writingFrame != frame) {
                    if (recordingFrames.size() < recordingCount) recordingFrames.emplace_back();
                    recordingFrames.back().push_back(0);
                    _writingFrame = frame;
                }
                recordingFrames.back().back() += n;
            }));
        Gate()->FinishedWritingEvent.Add(Engine::Action::FromLambda(this, [this] { ++recordingCount; }));
        ++recordingCount; // the recording being written next
        EntityEvents::SubscribeTo<Verrin::Speech::UserFinishedSpeakingEvent>(
            Engine::Delegate<void(Verrin::Speech::UserFinishedSpeakingEvent&)>::FromLambda(
                this, [this](Verrin::Speech::UserFinishedSpeakingEvent& e) {
                    EXPECT_EQ(e.Type, Verrin::Speech::UserSpeakType::Voice);
                    heard.push_back(e.Sentence);
                    Note();
                }));
        EntityEvents::SubscribeToBefore<UserUtteredIntentEvent>(Engine::Delegate<void(UserUtteredIntentEvent&)>::FromLambda(
            this, [this](UserUtteredIntentEvent& e) {
                intents.push_back(Engine::TypeRegistry::FullName(Verrin::Intents::IntentTypeOf(*e.Intent)));
                Note();
            }));
        EntityEvents::SubscribeTo<VoiceEventInvokedEvent>(Engine::Delegate<void(VoiceEventInvokedEvent&, Entity, Entity)>::FromLambda(
            this, [this](VoiceEventInvokedEvent&, Entity target, Entity) {
                invoked.push_back({target, intents.empty() ? std::string() : intents.back()});
                Note();
            }));
        EntityEvents::SubscribeTo<GatherMagicVoiceEvent>(Engine::Delegate<void(GatherMagicVoiceEvent&, Entity, Entity)>::FromLambda(
            this, [this](GatherMagicVoiceEvent&, Entity target, Entity) {
                EXPECT_TRUE(target.IsNull()) << "the gather names no target";
                ++gathers;
                Note();
            }));
    }

    // The bytes the gate handed over in the first frame of recording `i`.
    int32_t FirstFrameBytes(std::size_t i) const {
        return i < recordingFrames.size() && !recordingFrames[i].empty() ? recordingFrames[i].front() : 0;
    }

    static std::string IntentName(Engine::TypeId type) { return Engine::TypeRegistry::FullName(type); }

    static constexpr int32_t BytesPerSecond = 16000 * 2;
    static constexpr int32_t BytesPerFrame = static_cast<int32_t>(FrameDelta * 16000) * 2;

    Entity crateEntity;
    std::vector<std::vector<int32_t>> recordingFrames; // per recording, the bytes of each frame that wrote
    std::size_t recordingCount = 0;
    std::vector<std::string> heard;
    std::vector<std::string> intents; // the stored names of the intents classified
    std::vector<Invoked> invoked;
    int gathers = 0;
    bool allOnMainThread = true;

private:
    void Note() { allOnMainThread = allOnMainThread && Engine::MainThread::IsCurrent(); }
    int _writingFrame = -1;
};

} // namespace

// Loudness: half a second of the player's voice opens the gate, and the recording starts about a second
// back in the capture, so the first word is kept; "make that bigger" becomes the make-bigger command on
// the crate the player looks at.
TEST_F(SpokenCommandTest, ASentenceSpokenIntoTheHeadsetOpensTheGateByLoudnessAndBecomesItsVoiceEvent) {
    BootAndWatch();
    Engine::Microphone::LoadInput(Mic, Spoken("make that bigger").string());
    ASSERT_TRUE(Until([&] { return !invoked.empty(); }));

    ASSERT_EQ(recordingFrames.size(), 1u);
    EXPECT_GE(FirstFrameBytes(0), BytesPerSecond) << "the pre-roll: a second of audio from before the opening";
    EXPECT_TRUE(Vosk()->writer()->threadIsRunning()) << "recognised on the worker's thread";
    EXPECT_EQ(heard, (std::vector<std::string>{"make that bigger"}));
    EXPECT_EQ(intents, (std::vector<std::string>{IntentName(Engine::TypeId::Of<Verrin::WildWeave::Voice::Intents::MakeBiggerIntent>())}));
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(invoked[0].target, crateEntity);
    EXPECT_GT(WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<WildWeave::SizeConcept>(crateEntity), 1.0f)
        << "the scene's size handler grew the crate";
    EXPECT_TRUE(allOnMainThread);
    EXPECT_EQ(Vosk()->freeRecordings(), 2u) << "the recording back in the pool";
}

// Push-to-talk: the recording runs from the press of B on the right controller to 1.5 s after its
// release, with no pre-roll; "gather the magic" becomes the gather command, which names no target.
TEST_F(SpokenCommandTest, ASentenceSpokenWhilePushToTalkIsHeldBecomesItsVoiceEvent) {
    BootAndWatch();
    Scene().Resolve<Verrin::WildWeave::Save::MicSaveData>()->SetUsePushToTalkInVR(true);
    Controller(Verrin::Input::InputSource::RightHand).buttons = Engine::HeadsetButton::Two;
    Frames(2);
    Engine::Microphone::LoadInput(Mic, Spoken("gather the magic").string());
    ASSERT_TRUE(Until([] { return Engine::Microphone::pendingInput(Mic) == 0; }));
    Frames(5);
    Controller(Verrin::Input::InputSource::RightHand).buttons = 0;
    ASSERT_TRUE(Until([&] { return gathers > 0; }));

    ASSERT_EQ(recordingFrames.size(), 1u);
    EXPECT_LE(FirstFrameBytes(0), 2 * BytesPerFrame) << "no pre-roll";
    EXPECT_TRUE(Vosk()->writer()->threadIsRunning());
    EXPECT_EQ(gathers, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"gather the magic"}));
    EXPECT_EQ(intents, (std::vector<std::string>{IntentName(Engine::TypeId::Of<Verrin::WildWeave::Voice::Intents::GatherMagicIntent>())}));
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_TRUE(invoked[0].target.IsNull());
    EXPECT_TRUE(allOnMainThread);
    EXPECT_EQ(Vosk()->freeRecordings(), 2u);
}
