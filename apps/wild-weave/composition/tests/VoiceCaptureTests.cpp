// The voice road as the game composes it: the headset's microphone hears a spoken sentence; nothing is
// captured until the player consented; then the gate hands the sentence to the speech front end, whose
// worker gives the recording back with its final result.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "apps/wild-weave/composition/tests/GameBoot.h"
#include "engine/audio/Microphone.h"
#include "engine/platform/Permission.h"
#include "engine/speech/testing/SpeechTesting.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/speech/SpeechMicInput.h"
#include "game/speech/VoskSpeech.h"
#include "engine/scene/SceneManager.h"
#include "packages/entities/core/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"

namespace {

constexpr const char* Mic = "Headset Microphone";

std::vector<float> ToFloats(const std::vector<uint8_t>& pcm) {
    std::vector<float> out;
    for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
        out.push_back(static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(pcm[i] | (pcm[i + 1] << 8)))) / 32768.0f);
    return out;
}

class VoiceCaptureTest : public GameTest::GameBoot {
public:
    // Frames with real time between them for the worker, until `done` or 180 s of real time (a loaded
    // machine slows the worker thread). While `slow` holds, a frame comes only every 250 ms, so the game's clock does not outrun the worker (a
    // finished recording waiting 5 s of game time for its text is logged as an error).
    template <class Done, class Slow>
    bool Until(Done done, Slow slow) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(slow() ? 250 : 2));
        }
        return true;
    }
};

} // namespace

TEST_F(VoiceCaptureTest, NothingIsCapturedBeforeConsentThenTheSpokenSentenceReachesTheSpeechWorker) {
    using Verrin::Entities::Events::EntityEvents;
    using Verrin::Speech::UserFinishedSpeakingEvent;
    std::vector<std::string> heard; // finished sentences the game raised
    EntityEvents::SubscribeTo<UserFinishedSpeakingEvent>(Engine::Delegate<void(UserFinishedSpeakingEvent&)>::FromLambda(
        &heard, [&heard](UserFinishedSpeakingEvent& e) { heard.push_back(e.Sentence); }));
    Engine::Microphone::SetDevices(std::vector<std::string>{Mic});
    Boot(true);
    Frames(3);
    EXPECT_GE(Engine::Permission::requestCount(), 1) << "asked at start-up";
    const std::vector<float> sentence = ToFloats(SpeechTest::Speak("make this bigger", 0.3, 0.2));

    Engine::Microphone::WriteInput(Mic, sentence, 16000);
    Frames(400);
    EXPECT_FALSE(Engine::Microphone::IsRecording(Mic)) << "permission, but no consent";
    EXPECT_TRUE(heard.empty());
    EXPECT_GT(Engine::Microphone::pendingInput(Mic), 0) << "not heard at all";
    Engine::Microphone::ClearInput(Mic);

    auto consent = Scene().TryResolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>();
    ASSERT_NE(consent, nullptr);
    consent->SetUserConsented(true);
    Frames(2);
    EXPECT_TRUE(Engine::Microphone::IsRecording(Mic));
    Engine::Microphone::WriteInput(Mic, sentence, 16000);
    Engine::Microphone::WriteInput(Mic, std::vector<float>(16000 * 3, 0.0f), 16000);
    auto* vosk = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Speech::VoskSpeech>().front();
    auto* gate = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Speech::SpeechMicInput>().front();
    int finals = 0, closes = 0;
    std::vector<uint8_t> audio;
    vosk->FinalResultEvent.Add(Engine::Delegate<void(const std::string&)>::FromLambda(&finals, [&](const std::string&) { ++finals; }));
    gate->WriteSampleEvent.Add(Engine::Delegate<void(const std::vector<uint8_t>&, int32_t)>::FromLambda(
        &audio, [&](const std::vector<uint8_t>& data, int32_t n) { audio.insert(audio.end(), data.begin(), data.begin() + n); }));
    gate->FinishedWritingEvent.Add(Engine::Action::FromLambda(&closes, [&] { ++closes; }));
    ASSERT_TRUE(Until([&] { return finals == 1; }, [&] { return closes > 0; }));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(vosk->freeRecordings(), 2u) << "back in the pool";
    // What the gate handed over is the sentence.
    Engine::SpeechModel model = SpeechTest::LoadGameModel();
    Engine::SpeechRecognizer recognizer(model, 16000.0f);
    EXPECT_EQ(SpeechTest::Recognise(recognizer, audio).sentence, "make this bigger");
}
