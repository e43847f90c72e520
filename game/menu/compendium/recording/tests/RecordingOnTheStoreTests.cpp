// The tab over the real store of phrases, whose saves go to the disk on a worker, and the microphone
// capture fed with samples.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/files/Folders.h"
#include "engine/platform/Permission.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TempFolder.h"
#include "game/menu/compendium/recording/tests/RecordingTabFixture.h"
#include "game/save/MicSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/speech/MicInput.h"
#include "game/voice/recorded/PersistentRecordedPhrases.h"
#include "packages/speech/MicrophonePermission.h"
#include "packages/speech/VanticMicrophone.h"

namespace RecordingTabTest {

namespace {

using Verrin::WildWeave::Speech::MicInput;
using Verrin::WildWeave::Voice::PersistentRecordedPhrases;
constexpr const char* Device = "Headset";

class RecordingOnTheStoreTest : public RecordingTabFixture {
protected:
    void SetUp() override {
        RecordingTabFixture::SetUp();
        _data.emplace("ww-recording-tab");
        Engine::Folders::SetPersistentDataPath(_data->path());
        phrases = std::make_shared<PersistentRecordedPhrases>(PersistentRecordedPhrases::Configuration{"Phrases", 5, 2.0f});
    }
    void TearDown() override {
        if (tab) tab->Dispose();
        tab.reset();
        phrases.reset();
        if (_mic != nullptr) Engine::Object::DestroyImmediate(_mic);
        Engine::Microphone::Reset();
        Engine::Permission::Reset();
        RecordingTabFixture::TearDown();
        Engine::Folders::SetPersistentDataPath({});
        _data.reset();
    }
    // The capture running, as the game's voice object runs it once the player consented.
    void StartMicrophone() {
        Engine::Microphone::SetDevices(std::vector<std::string>{Device});
        MicInput::SetMicrophone(std::make_unique<Verrin::Speech::VanticMicrophone>());
        Verrin::Speech::MicrophonePermission::SetVoiceConsent(false);
        auto consent = std::make_shared<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>();
        Engine::Permission::SetAuthorized(Engine::Permission::Microphone, true);
        consent->SetUserConsented(true);
        _mic = Engine::SceneObject::Create("Voice");
        _mic->SetActive(false);
        _mic->AddComponent<Engine::AudioSource>();
        _mic->AddComponent<MicInput>()->SetReferences(std::make_shared<Verrin::WildWeave::Save::MicSaveData>(), consent);
        _mic->SetActive(true);
        Frames(2);
        ASSERT_TRUE(MicInput::IsRecording());
    }
    // Frames until the condition holds (the saves end on a worker): at most 20 s of real time.
    static bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    std::filesystem::path FileOf(const RecordedPhraseId& id) const { return _data->path() / "Phrases" / (id.ToString() + ".bin"); }

    std::shared_ptr<PersistentRecordedPhrases> phrases;

private:
    std::optional<EngineTesting::TempFolder> _data;
    Engine::SceneObject* _mic = nullptr;
};

} // namespace

// A phrase made, recorded and deleted from the tab ends in the store and on the disk as the tab shows
// it; before the microphone runs the store's own refusal is shown.
TEST_F(RecordingOnTheStoreTest, CreateRecordAndDeleteReachTheStoreAndItsFiles) {
    Engine::AudioListener::SetVolume(0.7f);
    Open(phrases);
    ClickCreate();
    ASSERT_TRUE(Until([&] { return tab->itemsSource().size() == 1u; }));
    const RecordedPhraseId id = tab->itemsSource()[0].Id;
    EXPECT_TRUE(std::filesystem::is_regular_file(FileOf(id)));

    Click(0, 1);
    Frames(1);
    EXPECT_EQ(Warning(), "Recording failed: Microphone input not detected.");
    log->Clear();

    StartMicrophone();
    Click(0, 1);
    Frames(1);
    ASSERT_TRUE(phrases->IsRecording());
    EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
    Engine::Microphone::WriteInput(Device, std::vector<float>(3200, 0.3f), 16000);
    Frames(10);
    Click(0, 1);
    ASSERT_TRUE(Until([&] { return !tab->currentRecordingId().has_value(); }));
    RecordedPhrase recorded;
    ASSERT_TRUE(phrases->TryGet(id, recorded));
    ASSERT_FALSE(recorded.Reaction.IsNull());
    EXPECT_GE(recorded.Reaction->samples(), 3200);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.7f);

    Click(0, 2);
    EXPECT_TRUE(tab->previewPlayer()->isPlaying());
    EXPECT_EQ(tab->previewPlayer()->clip(), recorded.Reaction.Get());

    Click(0, 3);
    EXPECT_EQ(phrases->Count(), 0);
    EXPECT_TRUE(tab->itemsSource().empty());
    EXPECT_TRUE(Until([&] { return !std::filesystem::exists(FileOf(id)); }));
}

} // namespace RecordingTabTest
