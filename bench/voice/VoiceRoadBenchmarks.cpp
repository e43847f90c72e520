// The voice road: one frame of the capture service's loudness and the voice gate with capture running,
// listening to quiet and writing a loud recording to a subscriber, with heap allocations per frame;
// and the speech worker's throughput on a spoken sentence, as a real-time factor, with the speech model
// the game ships.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Log.h"
#include "engine/files/ZipArchive.h"
#include "engine/platform/Permission.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/speech/testing/SpeechTesting.h"
#include "game/save/MicSaveData.h"
#include "game/speech/MicInput.h"
#include "game/speech/SpeechMicInput.h"
#include "packages/entities/core/Entity.h"
#include "packages/speech/MicrophonePermission.h"
#include "packages/speech/QueuedRecording.h"
#include "packages/speech/SpeechModelArchive.h"
#include "packages/speech/VoskWriter.h"

namespace {

using Verrin::WildWeave::Speech::MicInput;
using Verrin::WildWeave::Speech::SpeechMicInput;

constexpr int32_t Rate = 16000;
constexpr double FrameSeconds = 1.0 / 64.0; // 250 samples a frame
constexpr int32_t PerFrame = 250;

struct Road {
    SpeechMicInput* gate = nullptr;
    std::vector<float> quiet, loud;
    std::size_t bytesHeard = 0;
};

Road& Setup() {
    static Road road = [] {
        Road r;
        Engine::Log::SetEchoToStderr(false);
        Engine::SceneManager::RegisterScene("Bench", [](Engine::Scene&) {});
        Engine::Application::Boot("Bench");
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::Microphone::SetDevices(std::vector<std::string>{"Headset"});
        Engine::Permission::SetAuthorized(Engine::Permission::Microphone, true);
        Verrin::Speech::MicrophonePermission::SetVoiceConsent(true);
        auto settings = std::make_shared<Verrin::WildWeave::Save::MicSaveData>();
        settings->SetUsePushToTalkInScreen(false);
        Engine::SceneObject* object = Engine::SceneObject::Create("Voice");
        object->SetActive(false);
        object->AddComponent<Engine::AudioSource>();
        object->AddComponent<MicInput>()->SetReferences(settings, nullptr);
        r.gate = object->AddComponent<SpeechMicInput>();
        r.gate->SetReferences(Verrin::Entities::Entity::CreateEmpty(), settings, nullptr, nullptr);
        r.gate->WriteSampleEvent.Add(Engine::Delegate<void(const std::vector<uint8_t>&, int32_t)>::FromLambda(
            &r, [&r](const std::vector<uint8_t>&, int32_t count) { r.bytesHeard += static_cast<std::size_t>(count); }));
        object->SetActive(true);
        SpeechMicInput::SetIsActive(true);
        for (int32_t i = 0; i < PerFrame; ++i) {
            r.quiet.push_back(0.001f * std::sin(0.05f * static_cast<float>(i)));
            r.loud.push_back(0.25f * std::sin(0.05f * static_cast<float>(i)));
        }
        return r;
    }();
    return road;
}

// Whole frames of the loop: the capture, the loudness over its 3000-sample window and the gate.
void BM_LoudnessAndGateFrame(benchmark::State& state) {
    Road& r = Setup();
    const bool writing = state.range(0) != 0;
    const std::vector<float>& input = writing ? r.loud : r.quiet;
    auto frame = [&] {
        Engine::Microphone::WriteInput("", input, Rate);
        Engine::FrameLoop::Step(static_cast<float>(FrameSeconds));
    };
    for (int i = 0; i < 200; ++i) frame();
    {
        Bench::AllocationScope allocations(state);
        // Loud, a recording ends at 10 s and the next opens half a second later.
        for (auto _ : state) frame();
    }
    state.counters["writing"] = r.gate->isWriting() ? 1 : 0;
    state.counters["recording"] = MicInput::IsRecording() ? 1 : 0;
    state.counters["loudness"] = MicInput::AverageLoudness();
    state.counters["bytes"] = static_cast<double>(r.bytesHeard);
    benchmark::DoNotOptimize(r.bytesHeard);
}
BENCHMARK(BM_LoudnessAndGateFrame)->Arg(0)->Arg(1)->Iterations(20000);

// The speech model as the game ships it: the archive of the streaming assets, extracted as the game
// extracts it (into a folder of this run's own) and loaded with the game's whole grammar.
std::shared_ptr<const Engine::SpeechModel> ShippedModel() {
    namespace fs = std::filesystem;
    const fs::path cache = fs::temp_directory_path() / ("ww-bench-voice-" + std::to_string(::getpid()));
    std::ifstream in(fs::path(WW_STREAMING_ASSETS_DIR) / Verrin::Speech::SpeechModelArchive::ArchivePath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Engine::ZipArchive archive = Engine::ZipArchive::FromBytes(std::move(bytes));
    auto model = std::make_shared<const Engine::SpeechModel>(
        Verrin::Speech::SpeechModelArchive::Install(archive, cache / Verrin::Speech::SpeechModelArchive::CacheFolderName));
    std::error_code ignored;
    fs::remove_all(cache, ignored); // the model is in memory
    return model;
}

// A finished 3-second recording through the worker on its thread, from queueing to the final text,
// recognised over the game's own grammar.
void BM_WorkerRealTimeFactor(benchmark::State& state) {
    static auto model = ShippedModel();
    static std::vector<uint8_t> utterance = [] {
        std::vector<uint8_t> u = SpeechTest::Speak("make everything heavier", 0.4, 1.0);
        u.resize(static_cast<std::size_t>(3.0 * Rate) * 2, 0);
        return u;
    }();
    Verrin::Speech::VoskWriter writer(model);
    auto recording = std::make_shared<Verrin::Speech::QueuedRecording>(10.0f, 1.25f);
    double seconds = 0;
    std::string heard;
    for (auto _ : state) {
        recording->Reset();
        recording->AddSamples(utterance.data(), static_cast<int32_t>(utterance.size()));
        recording->SetFinished(0);
        const auto start = std::chrono::steady_clock::now();
        writer.EnqueueRecording(recording);
        Verrin::Speech::SpeechResult result;
        for (;;) {
            if (writer.Results.TryDequeue(result) && result.final) break;
            std::this_thread::yield();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        heard = result.text;
    }
    state.counters["rtf"] = seconds / (static_cast<double>(state.iterations()) * 3.0);
    state.SetLabel(heard);
}
BENCHMARK(BM_WorkerRealTimeFactor)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
