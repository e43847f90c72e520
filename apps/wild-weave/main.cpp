// The game runner: boots the engine as the game starts, then steps the frame loop headlessly.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RunnerOptions.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/GameDataAssets.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/RunnerComposition.h"
#include "apps/wild-weave/composition/RunnerSaving.h"
#include "apps/wild-weave/composition/TerminalDialog.h"
#include "apps/wild-weave/composition/TerminalVoice.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/WavFile.h"
#include "engine/base/Delegate.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/core/Log.h"
#include "engine/files/Folders.h"
#include "engine/input/XRManager.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"

namespace {

// Reads standard input without blocking, line by line.
class TerminalInput {
public:
    // Hands the next complete line, if any, to `onLine` (which returns true to stop the runner): one
    // line per frame, so that what a line asks for has happened before the next is read, as when typed.
    // True when the runner should stop: a line asked it to, or the input ended and every line was
    // handed over (a last line without a newline still counts).
    template <class OnLine>
    bool Poll(OnLine&& onLine) {
        Read();
        const std::size_t newline = _pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = _pending.substr(0, newline);
            _pending.erase(0, newline + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return onLine(line);
        }
        if (!_closed) return false;
        if (!_pending.empty()) {
            std::string last;
            last.swap(_pending);
            if (last.back() == '\r') last.pop_back();
            onLine(last);
        }
        return true;
    }

private:
    // What standard input holds now, without waiting.
    void Read() {
        while (!_closed) {
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            if (::poll(&fd, 1, 0) <= 0) return;
            char buffer[512];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                _closed = true;
                return;
            }
            _pending.append(buffer, static_cast<std::size_t>(n));
        }
    }

    std::string _pending;
    bool _closed = false;
};

// A typed line: "quit" stops the runner; "press BUTTON" answers the game's open dialog as the player
// would; "talk" holds or releases push-to-talk; in development mode the rest go to the developer console.
class TypedLines {
public:
    explicit TypedLines(bool developer) : _developer(developer) {}
    bool operator()(const std::string& line) {
        if (line == "quit") return true;
        if (line == "press" || line.rfind("press ", 0) == 0) {
            std::printf("wild-weave: %s\n", WildWeave::TerminalDialog::Press(line.substr(5)).c_str());
            std::fflush(stdout);
        } else if (line == "talk") {
            std::printf("wild-weave: %s\n", WildWeave::TogglePushToTalk().c_str());
            std::fflush(stdout);
        } else if (_developer) {
            Engine::DeveloperConsole::Execute(line);
        } else if (!_hinted && line.find_first_not_of(" \t") != std::string::npos) {
            _hinted = true;
            std::puts("wild-weave: typed lines other than \"quit\", \"press\" and \"talk\" are read only in development mode (--dev)");
        }
        return false;
    }

private:
    bool _developer;
    bool _hinted = false;
};

void PrintConsoleLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

constexpr const char* RunnerMicrophone = "Runner Microphone";

void PrintUnlocked() {
    for (const std::string& thing : WildWeave::UnlockForDevelopment()) std::printf("wild-weave: unlocked %s\n", thing.c_str());
    std::fflush(stdout);
}

void OnSceneLoaded(Engine::Scene&, Engine::LoadSceneMode) { PrintUnlocked(); }

// What the game heard from the microphone, as the player's own sentence.
void PrintHeard(Verrin::Speech::UserFinishedSpeakingEvent& heard) {
    if (heard.Type != Verrin::Speech::UserSpeakType::Voice) return;
    std::printf("wild-weave: heard \"%s\"\n", heard.Sentence.c_str());
    std::fflush(stdout);
}

// Which entity each voice command resolved to.
void PrintResolvedTarget(Verrin::WildWeave::Voice::VoiceTargetResolvedEvent& resolved) {
    std::printf("wild-weave: %s\n", WildWeave::ResolvedTargetLine(resolved).c_str());
    std::fflush(stdout);
}

void PrintOpenedUrl(const std::string& url) {
    std::printf("wild-weave: open %s\n", url.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = WildWeave::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "wild-weave: %s\n\n%s", error.c_str(), WildWeave::RunnerUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(WildWeave::RunnerUsage(), stdout);
        return 0;
    }

    if (!options->dataDir.empty()) Engine::Folders::SetPersistentDataPath(options->dataDir);
    // Development mode is also the game's development switch: its developer commands exist only then.
    std::vector<std::string> gameArgs = options->gameArgs;
    if (options->developer) gameArgs.emplace_back("-development");
    Engine::CommandLine::SetCommandLineArgs(
        WildWeave::GameCommandLine(argc > 0 ? std::string(argv[0]) : std::string("wild-weave"), gameArgs));
    // Headless: an address the game opens is shown, not handed to a browser.
    Engine::UrlOpener::SetHandler(&PrintOpenedUrl);
    Engine::DeveloperConsole::SetEnabled(options->developer);
    if (options->developer)
        Engine::DeveloperConsole::lineWritten().Add(Engine::Delegate<void(const std::string&)>::From(&PrintConsoleLine));
    try {
        WildWeave::RegisterGame(WildWeave::GameDataAssets::DefaultFolder());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wild-weave: %s\n", e.what());
        return 1;
    }
    // The microphone is listed before the first scene, whose objects may start capturing as they wake;
    // it hears the file once the game listens, so that no word is lost while the speech model loads.
    std::optional<Engine::WavSound> toHear;
    if (!options->microphone.empty()) {
        try {
            toHear = Engine::WavFile::ReadPcm16Mono(options->microphone);
            Engine::Microphone::SetDevices(std::vector<std::string>{RunnerMicrophone});
            std::printf("wild-weave: microphone \"%s\" hears %.2f s of %s\n", RunnerMicrophone, toHear->lengthSeconds(),
                        options->microphone.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "wild-weave: --microphone: %s\n", e.what());
            return 2;
        }
    }
    Engine::Application::Boot(WildWeave::MainSceneName);
    if (!Engine::GameRuntime::isRunning() || Engine::GameRuntime::Project() == nullptr) {
        std::fputs("wild-weave: the injection runtime did not start\n", stderr);
        Engine::Application::Shutdown();
        return 1;
    }
    if (std::string bindingError; !WildWeave::CheckComposition(bindingError)) {
        std::fprintf(stderr, "wild-weave: the game's bindings are missing: %s\n", bindingError.c_str());
        Engine::Application::Shutdown();
        return 1;
    }
    const std::string platform(Verrin::WildWeave::MainInstaller::PlatformName());
    const auto headsetRuntime = Engine::XRManager::activeLoader();
    std::printf("wild-weave: platform %s, headset runtime %s\n", platform.c_str(),
                headsetRuntime ? headsetRuntime->name.c_str() : "none");
    std::printf("wild-weave: run %d\n", static_cast<int>(WildWeave::CountRun()));
    Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Speech::UserFinishedSpeakingEvent>(
        Engine::Delegate<void(Verrin::Speech::UserFinishedSpeakingEvent&)>::From(&PrintHeard));
    Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::WildWeave::Voice::VoiceTargetResolvedEvent>(
        Engine::Delegate<void(Verrin::WildWeave::Voice::VoiceTargetResolvedEvent&)>::From(&PrintResolvedTarget));
    // Development runs start with everything a new player has still to earn, again in each scene loaded.
    if (options->developer) {
        PrintUnlocked();
        Engine::SceneManager::sceneLoaded().Add(Engine::Delegate<void(Engine::Scene&, Engine::LoadSceneMode)>::From(&OnSceneLoaded));
    }

    const float delta = static_cast<float>(1.0 / options->rate);
    const auto frameLength = std::chrono::duration<double>(1.0 / options->rate);
    TerminalInput input;
    TypedLines typed(options->developer);
    WildWeave::TerminalDialog dialog;
    long long frames = 0;
    auto nextFrame = std::chrono::steady_clock::now();
    while (!Engine::Application::isQuitting()) {
        if (toHear && WildWeave::GameListensTo(RunnerMicrophone)) {
            Engine::Microphone::WriteInput(RunnerMicrophone, toHear->ToFloat(), toHear->sampleRate);
            std::printf("wild-weave: microphone \"%s\" plays %s now that the game listens\n", RunnerMicrophone,
                        options->microphone.c_str());
            std::fflush(stdout);
            toHear.reset();
        }
        if (const auto asked = dialog.Poll()) {
            std::printf("wild-weave: %s\n", asked->c_str());
            std::fflush(stdout);
        }
        if (options->frames) {
            if (frames >= *options->frames) break;
        } else if (input.Poll(typed)) {
            break;
        }
        Engine::FrameLoop::Step(delta);
        ++frames;
        if (options->realtime) {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
            std::this_thread::sleep_until(nextFrame);
        }
    }

    const Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    const std::string sceneName = scene != nullptr ? scene->name() : std::string("(none)");
    const std::string rig = WildWeave::RigName();
    Engine::Application::Shutdown();
    std::printf("wild-weave: %lld frames, %.2f s simulated, scene %s, rig %s\n", frames, Engine::Time::timeAsDouble(),
                sceneName.c_str(), rig.c_str());
    return 0;
}
