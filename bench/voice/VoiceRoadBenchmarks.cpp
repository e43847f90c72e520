// The voice road: one frame of the capture service's loudness and the voice gate with capture running,
// listening to quiet and writing a loud recording to a subscriber, with heap allocations per frame;
// and the speech worker's throughput on spoken sentences, as a real-time factor, with the speech model
// the game ships: one 3-second recording, and a set of the catalogue's sentences spoken at their own
// length, each with its allocations and the words heard right.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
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
#include "packages/speech/PcmSamples.h"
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

// A finished recording through the worker on its thread, from queueing to its final text. The main
// thread looks for the text every 100 µs and sleeps between, so on one core it leaves the worker be.
struct WorkerRun {
    double seconds = 0;
    std::string heard;
};

WorkerRun RecogniseOnWorker(Verrin::Speech::VoskWriter& writer, Verrin::Speech::QueuedRecording& recording,
                            const std::shared_ptr<Verrin::Speech::QueuedRecording>& queued,
                            const std::vector<uint8_t>& utterance) {
    recording.Reset();
    recording.AddSamples(utterance.data(), static_cast<int32_t>(utterance.size()));
    recording.SetFinished(0);
    const auto start = std::chrono::steady_clock::now();
    writer.EnqueueRecording(queued);
    Verrin::Speech::SpeechResult result;
    for (;;) {
        if (writer.Results.TryDequeue(result) && result.final) break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), result.text};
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
        const WorkerRun run = RecogniseOnWorker(writer, *recording, recording, utterance);
        seconds += run.seconds;
        heard = run.heard;
    }
    state.counters["rtf"] = seconds / (static_cast<double>(state.iterations()) * 3.0);
    state.SetLabel(heard);
}
BENCHMARK(BM_WorkerRealTimeFactor)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

constexpr const char* PushToTalkSentence = "make that bigger";

// Sentences of the game's catalogue that its speech grammar holds, short and long, with and without
// the phrases before and after a command; the last is heard as the push-to-talk gate hands it over.
const std::vector<std::string>& CatalogueSentences() {
    static const std::vector<std::string> sentences = {
        "make it bigger",
        "when i clap make it jump",
        "make everything faster",
        "make it a little bit bigger",
        "hey bonewick could you make it bigger please",
        "slow it down",
        "make it disappear",
        "blow it up",
        "make it jump every time i snap my fingers",
        "make it float into the air",
        "turn it into a frog",
        "make it stop",
        "levitate it",
        "give it more health",
        "restart the level",
        "open settings",
        "gather all particles",
        "make everything heavier",
        "shrink it by a lot",
        "would you please make it jump if you would",
        PushToTalkSentence,
    };
    return sentences;
}

// The last sentence of the set as the flat screen's push-to-talk test has it heard: a WAV spoken with
// 0.3 s of quiet before and 0.2 s after, read into the microphone's floats, written back as 16-bit by
// the voice gate (toward zero, so the quiet line's faint dither reads as digital silence), and followed
// by digital silence to the gate's longest recording (10 s), since push-to-talk is still held.
std::vector<uint8_t> PushToTalkRecording(const std::string& text) {
    const std::vector<uint8_t> wav = SpeechTest::Speak(text, 0.3, 0.2);
    const std::size_t count = wav.size() / 2;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(static_cast<int16_t>(wav[2 * i] | (wav[2 * i + 1] << 8))) / 32768.0f;
    std::vector<uint8_t> recording(static_cast<std::size_t>(10 * Rate) * 2, 0);
    Verrin::Speech::ConvertToPcm16(samples, 1.0f, recording, std::min(count, recording.size() / 2));
    return recording;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The words of `said` heard in their order: the longest common subsequence of the two word lists.
std::size_t WordsRight(const std::string& said, const std::string& heard) {
    const std::vector<std::string> a = Words(said), b = Words(heard);
    std::vector<std::vector<std::size_t>> common(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            common[i][j] = a[i - 1] == b[j - 1] ? common[i - 1][j - 1] + 1 : std::max(common[i - 1][j], common[i][j - 1]);
    return common[a.size()][b.size()];
}

// The CPU time of every thread of the process: beside the real time, the work of an utterance on a
// machine whose other load takes turns on the same core.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The thread stays on the core it runs on; the worker starts on it and stays there too.
void PinToOneCore() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// One sentence of the set, spoken at its own length (0.3 s of quiet before, 0.8 s after, as the tests
// speak; the last as its push-to-talk recording), through the worker on one core. Counters: the
// real-time factor (real time, and the process's CPU time, nearly all of it the worker's), the heap
// allocations of the utterance (operator new and malloc, every thread's) per utterance and per second
// of audio, and the words heard right of the words said; the label is what was heard.
void BM_CatalogueSentence(benchmark::State& state) {
    PinToOneCore();
    static auto model = ShippedModel();
    static const std::vector<std::vector<uint8_t>> spoken = [] {
        std::vector<std::vector<uint8_t>> all;
        const std::vector<std::string>& texts = CatalogueSentences();
        for (std::size_t i = 0; i + 1 < texts.size(); ++i) all.push_back(SpeechTest::Speak(texts[i]));
        all.push_back(PushToTalkRecording(texts.back()));
        return all;
    }();
    const std::size_t index = static_cast<std::size_t>(state.range(0));
    const std::string& said = CatalogueSentences()[index];
    const std::vector<uint8_t>& utterance = spoken[index];
    const double audioSeconds = static_cast<double>(utterance.size() / 2) / Rate;
    Verrin::Speech::VoskWriter writer(model);
    auto recording = std::make_shared<Verrin::Speech::QueuedRecording>(10.0f, 1.25f);
    // The first recording of a worker starts its thread and makes its recogniser's buffers.
    RecogniseOnWorker(writer, *recording, recording, utterance);
    double seconds = 0, cpuSeconds = 0;
    std::uint64_t news = 0, mallocs = 0;
    std::string heard;
    for (auto _ : state) {
        const std::uint64_t newsBefore = Bench::AllocationCount(), mallocsBefore = Bench::MallocCount();
        const double cpuBefore = ProcessCpuSeconds();
        const WorkerRun run = RecogniseOnWorker(writer, *recording, recording, utterance);
        cpuSeconds += ProcessCpuSeconds() - cpuBefore;
        news += Bench::AllocationCount() - newsBefore;
        mallocs += Bench::MallocCount() - mallocsBefore;
        seconds += run.seconds;
        heard = run.heard;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["audio_s"] = audioSeconds;
    state.counters["rtf"] = seconds / (n * audioSeconds);
    state.counters["cpu_rtf"] = cpuSeconds / (n * audioSeconds);
    state.counters["allocs/utt"] = static_cast<double>(news) / n;
    if (Bench::CountsMalloc()) {
        state.counters["mallocs/utt"] = static_cast<double>(mallocs) / n;
        state.counters["mallocs/s"] = static_cast<double>(mallocs) / (n * audioSeconds);
    }
    state.counters["words"] = static_cast<double>(Words(said).size());
    state.counters["right"] = static_cast<double>(WordsRight(said, heard));
    state.SetLabel(heard);
}
BENCHMARK(BM_CatalogueSentence)->DenseRange(0, 20)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
