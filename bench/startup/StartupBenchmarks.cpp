// The runner's start-up. The runner run as a child process, as a player starts it, with its wall time and
// its peak memory (the child's maximum resident set, "peak_MB"): the flat screen for one frame, and 600
// frames on the scripted headset. Then the parts of the same start-up in this process, each timed by
// hand (milliseconds, as counters): registering the game, booting the first scene (the project context
// with the data assets, the main scene read and built, its context and injection), the first frame,
// the frames after it with the longest of them (and whether the speech model got loaded), and the
// shutdown (the last saves written and synced, the workers waited for); with the allocations per
// start-up.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/GameDataAssets.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/RunnerComposition.h"
#include "bench/support/AllocationCounter.h"
#include "engine/audio/Microphone.h"
#include "engine/di/DiContainer.h"
#include "engine/files/Folders.h"
#include "engine/input/XRManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TempFolder.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/speech/VoskSpeech.h"
#include "packages/saving/SaveDataInstaller.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// build/<preset>/bench/startup/bench_startup -> build/<preset>/apps/wild-weave/wild-weave
std::filesystem::path Runner() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "apps" /
           "wild-weave" / "wild-weave";
}

// Runs the runner to its end with its output dropped; its peak resident set in MB, or -1 when it failed.
double RunRunner(const std::vector<std::string>& args) {
    std::vector<std::string> all{Runner().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The runner in a data folder of its own, run once before timing (its saves and key made, the speech
// model extracted into the cache), as every later start of a player's finds them.
void RunnerStart(benchmark::State& state, std::vector<std::string> switches) {
    const EngineTesting::TempFolder data("ww-bench-startup");
    std::vector<std::string> args{"--data-dir", data.path().string()};
    args.insert(args.end(), switches.begin(), switches.end());
    if (RunRunner(args) < 0) {
        state.SkipWithError("the runner did not run");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const double mb = RunRunner(args);
        if (mb < 0) {
            state.SkipWithError("the runner failed");
            return;
        }
        peak = std::max(peak, mb);
    }
    state.counters["peak_MB"] = peak;
}

void BM_RunnerFlatScreenOneFrame(benchmark::State& state) { RunnerStart(state, {"--frames", "1"}); }
BENCHMARK(BM_RunnerFlatScreenOneFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RunnerHeadset600Frames(benchmark::State& state) { RunnerStart(state, {"--frames", "600", "--", "-vrmode"}); }
BENCHMARK(BM_RunnerHeadset600Frames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The start-up's parts in this process, as the runner runs them. Each iteration boots afresh in the
// same folders (saves and the extracted model kept from the run before). Without a listening player
// the frames after the first are 30; a listening one (a microphone, consent given after the boot) has
// frames until the speech model is ready, with the time that takes.
void StartupParts(benchmark::State& state, bool headset, bool listening) {
    const EngineTesting::TempFolder data("ww-bench-startup-parts");
    double registering = 0, booting = 0, firstFrame = 0, frameTime = 0, shutdown = 0, frameCount = 0, longest = 0;
    double loaded = 0;
    std::uint64_t allocations = 0;
    int runs = 0;
    const auto once = [&](bool timed) {
        Engine::Application::Reset();
        Engine::XRManager::Reset();
        Engine::CommandLine::Reset();
        Engine::Physics::Reset();
        Engine::NavMesh::Reset();
        Engine::Microphone::Reset();
        Verrin::WildWeave::MainInstaller::ResetState();
        Verrin::Saving::SaveDataInstaller::ResetState();
        Engine::Folders::SetPersistentDataPath(data.path());
        Engine::Folders::SetStreamingAssetsPath(WW_STREAMING_ASSETS_DIR);
        Engine::Folders::SetTemporaryCachePath(data.path() / "cache");
        if (listening) Engine::Microphone::SetDevices(std::vector<std::string>{"Bench Microphone"});
        std::vector<std::string> switches;
        if (headset) switches.emplace_back("-vrmode");
        Engine::CommandLine::SetCommandLineArgs(WildWeave::GameCommandLine("wild-weave", switches));

        const std::uint64_t news = Bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        WildWeave::RegisterGame(WildWeave::GameDataAssets::DefaultFolder());
        const Clock::time_point registered = Clock::now();
        Engine::Application::Boot(WildWeave::MainSceneName);
        const Clock::time_point booted = Clock::now();
        Engine::FrameLoop::Step(1.0f / 60.0f);
        const Clock::time_point framed = Clock::now();
        if (listening)
            if (auto* scene = Engine::GameRuntime::ActiveSceneContainer())
                if (const auto consent = scene->TryResolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>())
                    consent->SetUserConsented(true);
        const auto ready = [] {
            for (const auto* vosk : Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Speech::VoskSpeech>())
                if (vosk->HasModel()) return true;
            return false;
        };
        int frames = 0;
        double longestFrame = 0;
        while (listening ? !ready() && Milliseconds(framed, Clock::now()) < 10000 : frames < 30) {
            const Clock::time_point before = Clock::now();
            Engine::FrameLoop::Step(1.0f / 60.0f);
            longestFrame = std::max(longestFrame, Milliseconds(before, Clock::now()));
            ++frames;
        }
        const Clock::time_point stepped = Clock::now();
        const bool hasModel = ready();
        Engine::Application::Shutdown();
        const Clock::time_point end = Clock::now();
        if (!timed) return;
        allocations += Bench::AllocationCount() - news;
        registering += Milliseconds(start, registered);
        booting += Milliseconds(registered, booted);
        firstFrame += Milliseconds(booted, framed);
        frameTime += Milliseconds(framed, stepped);
        frameCount += frames;
        longest = std::max(longest, longestFrame);
        loaded += hasModel ? 1 : 0;
        shutdown += Milliseconds(stepped, end);
        ++runs;
    };
    once(false); // the saves, the key and the extracted model made
    for (auto _ : state) once(true);
    Engine::Application::Reset();
    Engine::Microphone::Reset();
    const double n = runs > 0 ? runs : 1;
    state.counters["register_ms"] = registering / n;
    state.counters["boot_ms"] = booting / n;
    state.counters["first_frame_ms"] = firstFrame / n;
    state.counters["frames"] = frameCount / n;
    state.counters["frames_ms"] = frameTime / n;
    state.counters["longest_frame_ms"] = longest;
    state.counters["model_loaded"] = loaded / n;
    state.counters["shutdown_ms"] = shutdown / n;
    state.counters["allocs/op"] = static_cast<double>(allocations) / n;
}

void BM_StartupPartsFlatScreen(benchmark::State& state) { StartupParts(state, false, false); }
BENCHMARK(BM_StartupPartsFlatScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupPartsHeadset(benchmark::State& state) { StartupParts(state, true, false); }
BENCHMARK(BM_StartupPartsHeadset)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupPartsHeadsetListening(benchmark::State& state) { StartupParts(state, true, true); }
BENCHMARK(BM_StartupPartsHeadsetListening)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
