// Recorded phrases in the game as composed: a phrase recorded from the microphone is kept in the
// persistent data, and after a restart of the game on the same folder it is loaded and a finished
// sentence matches it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "apps/wild-weave/composition/tests/GameBoot.h"
#include "engine/audio/Microphone.h"
#include "engine/tasks/Task.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/speech/MicInput.h"
#include "game/voice/recorded/IRecordedPhrases.h"
#include "game/voice/recorded/RecordedPhraseHeardEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"

namespace RecordedPhrasesBootTests {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::IRecordedPhrases;
using Verrin::WildWeave::Voice::RecordedPhrase;
using Verrin::WildWeave::Voice::RecordedPhraseHeardEvent;

constexpr const char* Mic = "Headset Microphone";

class RecordedPhrasesBootTest : public GameTest::GameBoot {
public:
    // The persistent data lives in a folder of the test's own, which outlives a restart (TearDown and
    // SetUp), where the boot's own folder would go.
    void SetUp() override {
        GameBoot::SetUp();
        Engine::Folders::SetPersistentDataPath(_persistent.path());
        Engine::Microphone::SetDevices(std::vector<std::string>{Mic});
    }
    const std::filesystem::path& Persistent() const noexcept { return _persistent.path(); }

    // Frames until the task ends; its saves finish on a worker. At most 20 s of real time.
    template <class T>
    static bool Await(const Engine::Task<T>& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompletedSuccessfully();
    }
    static std::vector<float> Samples(const RecordedPhrase& phrase) {
        std::vector<float> samples(static_cast<std::size_t>(phrase.Reaction->samples()));
        phrase.Reaction->GetData(samples, 0);
        return samples;
    }

private:
    EngineTesting::TempFolder _persistent{"ww-phrases-game"};
};

TEST_F(RecordedPhrasesBootTest, APhraseRecordedFromTheMicrophoneSurvivesARestartAndIsMatchedBySentences) {
    Boot(false);
    Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->SetUserConsented(true);
    Frames(2);
    ASSERT_TRUE(Verrin::WildWeave::Speech::MicInput::IsRecording());
    auto phrases = Scene().Resolve<IRecordedPhrases>();
    ASSERT_EQ(phrases->Count(), 0);

    auto created = phrases->Create();
    ASSERT_TRUE(Await(created));
    const auto id = created.Result().Id;
    auto named = phrases->SetPhrase(id, "Hello, Skull!");
    ASSERT_TRUE(Await(named));
    auto capture = phrases->StartRecording(id, {});
    std::vector<float> voice(4800);
    for (std::size_t i = 0; i < voice.size(); ++i) voice[i] = 0.4f * std::sin(static_cast<float>(i) * 0.07f);
    Engine::Microphone::WriteInput(Mic, voice, 16000);
    For(0.4f);
    phrases->StopRecording(false);
    ASSERT_TRUE(Await(capture));
    const std::vector<float> recorded = Samples(capture.Result());
    EXPECT_GE(recorded.size(), voice.size());
    EXPECT_TRUE(std::filesystem::is_regular_file(Persistent() / "RecordedPhrases" / (id.ToString() + ".bin")));
    phrases.reset();

    // The game quits and starts again on the same persistent data.
    TearDown();
    SetUp();
    Boot(false);
    auto loaded = Scene().Resolve<IRecordedPhrases>();
    ASSERT_EQ(loaded->Count(), 1);
    RecordedPhrase phrase;
    ASSERT_TRUE(loaded->TryGet(id, phrase));
    EXPECT_EQ(phrase.Phrase, "Hello, Skull!");
    ASSERT_FALSE(phrase.Reaction.IsNull());
    EXPECT_EQ(Samples(phrase), recorded);

    std::vector<RecordedPhraseHeardEvent> heard;
    EntityEvents::SubscribeTo<RecordedPhraseHeardEvent>(Engine::Delegate<void(RecordedPhraseHeardEvent&)>::FromLambda(
        &heard, [&heard](RecordedPhraseHeardEvent& e) { heard.push_back(e); }));
    for (const char* sentence : {"hello skull", "hello there"})
        EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence, Verrin::Speech::UserSpeakType::Keyboard});
    ASSERT_EQ(heard.size(), 1u) << "the other sentence matches nothing";
    EXPECT_EQ(heard[0].Sentence, "hello skull");
    ASSERT_EQ(heard[0].Phrases.size(), 1u);
    EXPECT_EQ(heard[0].Phrases[0].Id, id);
    // The reaction to play is the one recorded before the restart.
    ASSERT_FALSE(heard[0].Phrases[0].Reaction.IsNull());
    EXPECT_EQ(Samples(heard[0].Phrases[0]), recorded);
}

} // namespace RecordedPhrasesBootTests
