/*
 * Gives each test a phrase store over a temporary data folder, a clock set to a known second, a
 * captured log and, on request, a running microphone. SetUp prepares folder, clock and log but
 * makes no store; a test calls Make, and calls it again to reload from disk. Microphone,
 * permission and data path are global state, so TearDown puts them back for the next test.
 * Background saves advance only as Await runs frames and gives the worker time.
 */
#pragma once
// A store of recorded phrases over a persistent-data folder of the test's own, and the microphone
// capture on a scene object, with consent and permission given, fed with samples.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Log.h"
#include "engine/files/Folders.h"
#include "engine/platform/Permission.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "game/save/MicSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/speech/MicInput.h"
#include "game/voice/recorded/PersistentRecordedPhrases.h"
#include "packages/speech/MicrophonePermission.h"
#include "packages/speech/VanticMicrophone.h"

namespace RecordedPhrasesTest {

// SetDevices and WriteInput must use the same name, or the samples would go to a device that was
// not set up.
inline constexpr const char* Device = "Headset";

class RecordedPhrasesFixture : public EngineTesting::EngineFixture {
public:
    using Store = Verrin::WildWeave::Voice::PersistentRecordedPhrases;
    using MicInput = Verrin::WildWeave::Speech::MicInput;

    void SetUp() override {
        EngineFixture::SetUp();
        // The folder must exist and be set as the data path before a store is made, because stores
        // work below that path.
        _data.emplace("ww-phrases");
        Engine::Folders::SetPersistentDataPath(_data->path());
        // Fixes the creation time that tests compare with. Frames move this clock on, so a test
        // that needs a certain second later sets it again.
        clock->SetUtcUnixSeconds(1'700'000'000);
        log = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        // The store goes first, while the microphone, the log and the folder it works with are
        // still there.
        store.reset();
        if (_mic != nullptr) Engine::Object::DestroyImmediate(_mic);
        _mic = nullptr;
        Engine::Microphone::Reset();
        Engine::Permission::Reset();
        log.reset();
        EngineFixture::TearDown();
        Engine::Folders::SetPersistentDataPath({});
        _data.reset();
    }

    // The defaults are 5 phrases of up to 1 s each. The folder name must be the one that Folder()
    // uses.
    static Store::Configuration Config(int32_t maxRecordings = 5, float seconds = 1.0f) {
        return Store::Configuration{"Recordings", maxRecordings, seconds};
    }
    // The new store is built before the old one is destroyed, so both exist for a moment. If the
    // constructor throws, the old store stays in place.
    Store& Make(Store::Configuration configuration = Config()) {
        store = std::make_unique<Store>(std::move(configuration));
        return *store;
    }
    std::filesystem::path Folder() const { return _data->path() / "Recordings"; }
    std::filesystem::path Data() const { return _data->path(); }

    // The microphone capture running, as the game's voice object runs it.
    void StartMicrophone() {
        Engine::Microphone::Reset();
        Engine::Permission::Reset();
        Engine::Microphone::SetDevices(std::vector<std::string>{Device});
        MicInput::SetMicrophone(std::make_unique<Verrin::Speech::VanticMicrophone>());
        Verrin::Speech::MicrophonePermission::SetVoiceConsent(false);
        auto consent = std::make_shared<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>();
        Engine::Permission::SetAuthorized(Engine::Permission::Microphone, true);
        consent->SetUserConsented(true);
        _mic = Engine::SceneObject::Create("Voice");
        // The object is inactive while its components are added, so MicInput has its save data and
        // consent before it is switched on.
        _mic->SetActive(false);
        _mic->AddComponent<Engine::AudioSource>();
        _mic->AddComponent<MicInput>()->SetReferences(std::make_shared<Verrin::WildWeave::Save::MicSaveData>(), consent);
        _mic->SetActive(true);
        Frames(2);
        // A failed assert leaves this function only; the calling test carries on.
        ASSERT_TRUE(MicInput::IsRecording());
    }
    // The rate is 16000 samples a second, so 1600 samples make 0.1 s.
    static void Hear(const std::vector<float>& samples) { Engine::Microphone::WriteInput(Device, samples, 16000); }

    // Frames until the task ends (saves finish on a worker, each synced to the disk): at most 20 s.
    template <class T>
    static bool Await(const Engine::Task<T>& task) {
        // Real time, not the engine's clock, which the frames below move on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }
    template <class T>
    static std::string Failure(const Engine::Task<T>& task) {
        // Gives a text in each state, so it can be printed for a task that has not failed:
        // "pending" before the end and "none" without an exception.
        if (!task.IsCompleted()) return "pending";
        if (!task.Exception()) return "none";
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "?";
        }
    }
    static std::string Read(const std::filesystem::path& path) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        // Makes the missing folders first, so a test can place a file before any store has saved.
        // A file already there is replaced.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The names of the files in the folder (sub-folders too, with a trailing slash).
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // A missing folder gives the same empty list as an empty one.
        if (!std::filesystem::exists(Folder())) return names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
        // The order of a directory listing is unspecified, so sorting makes the result comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<Store> store;
    std::unique_ptr<Engine::LogCapture> log;

private:
    std::optional<EngineTesting::TempFolder> _data;
    // Stays null in tests without a microphone; otherwise TearDown destroys the object.
    Engine::SceneObject* _mic = nullptr;
};

} // namespace RecordedPhrasesTest
