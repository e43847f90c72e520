// Recorded phrases in the game as composed: a phrase recorded from the microphone is kept in the
// persistent data, and after a restart of the game on the same folder saying it makes the skull play
// the recording, with its eye colour, in place of the command the sentence would have been.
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
#include "engine/scene/SceneManager.h"
#include "game/concepts/components/BonewickEyeColorComponent.h"
#include "game/skull/BonewickRecordedPhrasesPlayback.h"
#include "game/skull/Skull.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/recorded/IRecordedPhrases.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"

namespace RecordedPhrasesBootTests {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::IRecordedPhrases;
using Verrin::WildWeave::Voice::RecordedPhrase;
using Verrin::WildWeave::Voice::UserUtteredIntentEvent;

constexpr const char* Mic = "Headset Microphone";

// The sentences the intent classifier understood.
std::vector<std::string>& Understood() {
    static std::vector<std::string> sentences;
    return sentences;
}
void OnUnderstood(UserUtteredIntentEvent& e) { Understood().push_back(e.Text); }

class RecordedPhrasesBootTest : public GameTest::GameBoot {
public:
    // The persistent data lives in a folder of the test's own, which outlives a restart (TearDown and
    // SetUp), where the boot's own folder would go.
    void SetUp() override {
        GameBoot::SetUp();
        Engine::Folders::SetPersistentDataPath(_persistent.path());
        Engine::Microphone::SetDevices(std::vector<std::string>{Mic});
        Understood().clear();
        EntityEvents::SubscribeToBefore<UserUtteredIntentEvent>(Engine::Delegate<void(UserUtteredIntentEvent&)>::From(&OnUnderstood));
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<UserUtteredIntentEvent>(Engine::Delegate<void(UserUtteredIntentEvent&)>::From(&OnUnderstood));
        GameBoot::TearDown();
    }
    // Types the sentence as the on-screen keyboard does; whether a listener took it (the playback, or
    // the classifier for a sentence it understood).
    static bool Type(const char* sentence) {
        return EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence, Verrin::Speech::UserSpeakType::Keyboard});
    }
    static WildWeave::Skull* TheSkull() {
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        return skulls.size() == 1 ? skulls.front() : nullptr;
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

TEST_F(RecordedPhrasesBootTest, APhraseRecordedFromTheMicrophoneSurvivesARestart_SayingItMakesTheSkullPlayTheRecording) {
    Boot(false);
    Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->SetUserConsented(true);
    Frames(2);
    ASSERT_TRUE(Verrin::WildWeave::Speech::MicInput::IsRecording());
    auto phrases = Scene().Resolve<IRecordedPhrases>();
    ASSERT_EQ(phrases->Count(), 0);

    auto created = phrases->Create();
    ASSERT_TRUE(Await(created));
    const auto id = created.Result().Id;
    auto named = phrases->SetPhrase(id, "What is this?!");
    ASSERT_TRUE(Await(named));
    // Without a reaction yet, the phrase is the command it always was.
    Type("what is this");
    EXPECT_EQ(Understood(), (std::vector<std::string>{"what is this"}));
    For(3.0f); // whatever the skull answered is over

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
    EXPECT_EQ(phrase.Phrase, "What is this?!");
    ASSERT_FALSE(phrase.Reaction.IsNull());
    EXPECT_EQ(Samples(phrase), recorded);

    WildWeave::Skull* skull = TheSkull();
    ASSERT_NE(skull, nullptr);
    const Verrin::Entities::Entity bonewick = skull->entity();
    auto* playback = skull->sceneObject().GetComponent<WildWeave::BonewickRecordedPhrasesPlayback>();
    ASSERT_NE(playback, nullptr) << "the skull's template places the playback";
    const auto speaking = [&] { return bonewick.Has<Verrin::Speech::IsSpeakingComponent>(); };
    const auto eyes = [&] {
        WildWeave::BonewickEyeColorComponent color;
        return bonewick.TryGet(color) && color.Color == playback->_eyeColor;
    };

    // A sentence that matches no phrase goes its usual way (here the skull's small talk).
    Type("hello there");
    EXPECT_FALSE(playback->IsPlaying());
    EXPECT_FALSE(bonewick.Has<WildWeave::BonewickEyeColorComponent>());
    EXPECT_EQ(Understood(), (std::vector<std::string>{"hello there"}));
    For(4.0f);
    ASSERT_FALSE(speaking());
    Understood().clear();

    ASSERT_TRUE(Type("what is this")) << "the recorded phrase is answered, not taken for a command";
    EXPECT_TRUE(Understood().empty());
    EXPECT_TRUE(eyes());
    For(0.2f);
    ASSERT_TRUE(speaking());
    EXPECT_EQ(skull->CurrentClip(), phrase.Reaction.Get()) << "the skull plays the reaction recorded before the restart";
    EXPECT_TRUE(eyes()) << "its eyes take the playback's colour while it plays";
    For(1.0f);
    EXPECT_FALSE(speaking());
    EXPECT_FALSE(bonewick.Has<WildWeave::BonewickEyeColorComponent>()) << "the eye colour ends with the recording";
    EXPECT_FALSE(playback->IsPlaying());
}

} // namespace RecordedPhrasesBootTests
