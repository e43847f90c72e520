// The game runner: boots the engine as the game starts, then steps the frame loop headlessly.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RunnerOptions.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/GameDataAssets.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "apps/wild-weave/composition/PlayScript.h"
#include "apps/wild-weave/composition/RunnerComposition.h"
#include "apps/wild-weave/composition/RunnerSaving.h"
#include "apps/wild-weave/composition/TerminalDialog.h"
#include "apps/wild-weave/composition/TerminalMenu.h"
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
#include "engine/scene/IClock.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/uitk/UIDump.h"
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
// would; "talk" holds or releases push-to-talk; "ui" prints what the UI documents show; a menu word
// (menu, up, down, left, right, submit, back, next tab, previous tab) is pressed on the runner's
// gamepad; in development mode a line starting with the console prefix goes to the developer console;
// every other line is the player's typed voice text.
class TypedLines {
public:
    static constexpr char ConsolePrefix = '/';

    TypedLines(bool developer, WildWeave::PlayReport& report, WildWeave::TerminalMenu& menu)
        : _developer(developer), _report(report), _menu(menu) {}
    bool operator()(const std::string& line) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) return false;
        if (line == "quit") return true;
        if (WildWeave::TerminalMenu::IsMenuWord(line)) {
            _menu.Press(line);
        } else if (line == "press" || line.rfind("press ", 0) == 0) {
            Print(WildWeave::TerminalDialog::Press(line.substr(5)));
        } else if (line == "talk") {
            Print(WildWeave::TogglePushToTalk());
        } else if (line == "ui") {
            std::fputs(Engine::UIElements::UIDump::DumpAllPanels().c_str(), stdout);
            std::fflush(stdout);
        } else if (line[first] == ConsolePrefix) {
            if (_developer) Engine::DeveloperConsole::Execute(line.substr(first + 1));
            else Print("lines starting with \"/\" are developer commands, read only in development mode (--dev)");
        } else {
            for (const std::string& told : _report.Type(line)) Print(told);
        }
        return false;
    }

private:
    static void Print(const std::string& line) {
        std::printf("wild-weave: %s\n", line.c_str());
        std::fflush(stdout);
    }

    bool _developer;
    WildWeave::PlayReport& _report;
    WildWeave::TerminalMenu& _menu;
};

void PrintLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::printf("wild-weave: %s\n", line.c_str());
    if (!lines.empty()) std::fflush(stdout);
}

// The menu's tree after a change: its first line as the runner's, the tree as the toolkit dumps it.
void PrintMenu(const std::string& tree) {
    const std::size_t end = tree.find('\n');
    std::printf("wild-weave: %s\n%s", tree.substr(0, end).c_str(), end == std::string::npos ? "" : tree.substr(end + 1).c_str());
    std::fflush(stdout);
}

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

    // A script is read whole before the game starts: a line that cannot be read plays nothing.
    std::optional<std::vector<WildWeave::PlayStep>> script;
    if (!options->script.empty()) {
        std::ifstream file(options->script, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "wild-weave: --script: cannot read %s\n", options->script.c_str());
            return 2;
        }
        std::ostringstream text;
        text << file.rdbuf();
        WildWeave::PlayScriptError error;
        script = WildWeave::ParsePlayScript(text.str(), error);
        if (!script) {
            std::fprintf(stderr, "wild-weave: %s line %d: %s\n", options->script.c_str(), error.line, error.reason.c_str());
            return 2;
        }
    }
    long long framesRun = 0;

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
    // As fast as possible, real time is the frames' time: what waits in real time (a scene's fade, a
    // delay) lasts as many frames as it would when paced. The wall clock starts at the system's.
    if (!options->realtime) {
        const Engine::SystemClock system;
        auto clock = std::make_shared<Engine::ManualClock>(0.0, system.UtcNowTicks());
        clock->SetLocalOffsetSeconds(system.LocalOffsetSeconds((system.UtcNowTicks() - 621355968000000000LL) / 10'000'000LL));
        Engine::Time::SetClock(std::move(clock));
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
    WildWeave::TerminalMenu::ConnectGamepad();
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

    // A script's device steps need the headset's devices; refused before any step runs.
    std::optional<WildWeave::ScriptedHeadset> headset;
    if (script) {
        if (Verrin::WildWeave::MainInstaller::VRModeActive()) {
            headset.emplace();
            headset->Stand();
        } else if (const auto device = std::ranges::find_if(*script, &WildWeave::PlayStep::UsesHeadset); device != script->end()) {
            std::fprintf(stderr, "wild-weave: %s line %d: this step moves the headset's devices: play the script on the headset (-- -vrmode)\n",
                         options->script.c_str(), device->line);
            Engine::Application::Shutdown();
            return 2;
        }
    }

    const float delta = static_cast<float>(1.0 / options->rate);
    const auto frameLength = std::chrono::duration<double>(1.0 / options->rate);
    int status = 0;
    {
        WildWeave::PlayReport report;
        WildWeave::TerminalMenu menu;
        TerminalInput input;
        TypedLines typed(options->developer, report, menu);
        std::optional<WildWeave::PlayScriptRunner> player;
        if (script) player.emplace(std::move(*script));
        std::vector<std::string> lines;
        long long frames = 0;
        auto nextFrame = std::chrono::steady_clock::now();
        bool playing = true;
        while (!Engine::Application::isQuitting()) {
            if (toHear && WildWeave::GameListensTo(RunnerMicrophone)) {
                Engine::Microphone::WriteInput(RunnerMicrophone, toHear->ToFloat(), toHear->sampleRate);
                std::printf("wild-weave: microphone \"%s\" plays %s now that the game listens\n", RunnerMicrophone,
                            options->microphone.c_str());
                std::fflush(stdout);
                toHear.reset();
            }
            lines.clear();
            menu.BeforeFrame();
            if (player) playing = player->BeforeFrame(report, headset ? &*headset : nullptr, &menu, delta, lines);
            else lines = report.Poll();
            PrintLines(lines);
            if (const auto tree = menu.Poll()) PrintMenu(*tree);
            if (player) {
                if (!playing) break;
            } else if (options->frames) {
                if (frames >= *options->frames) break;
            } else if (frames > 0 && menu.Settled() && input.Poll(typed)) {
                // A line waits for the game's first frame, and for what a menu word asked to play out,
                // as a player waits for the fade.
                break;
            }
            if (headset) headset->BeforeFrame(delta);
            Engine::FrameLoop::Step(delta);
            ++frames;
            if (options->realtime) {
                nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
                std::this_thread::sleep_until(nextFrame);
            }
        }
        PrintLines(report.Poll());
        if (player && player->StepsLeft() > 0) {
            // The game quit (the player asked it to) before the script's end.
            std::printf("wild-weave: the game quit before script line %d: %zu step%s did not play\n", player->NextLine(),
                        player->StepsLeft(), player->StepsLeft() == 1 ? "" : "s");
            status = 1;
        } else if (player) {
            if (player->Failures() == 0) {
                std::printf("wild-weave: script %s played: %d of %d expectations met\n", options->script.c_str(),
                            player->Expectations(), player->Expectations());
            } else {
                std::printf("wild-weave: script %s failed: %d step%s did not happen or could not be done (%d expectations)\n",
                            options->script.c_str(), player->Failures(), player->Failures() == 1 ? "" : "s",
                            player->Expectations());
                status = 1;
            }
        }
        std::fflush(stdout);
        framesRun = frames;
    }

    const Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    const std::string sceneName = scene != nullptr ? scene->name() : std::string("(none)");
    const std::string rig = WildWeave::RigName();
    Engine::Application::Shutdown();
    std::printf("wild-weave: %lld frames, %.2f s simulated, scene %s, rig %s\n", framesRun, Engine::Time::timeAsDouble(),
                sceneName.c_str(), rig.c_str());
    return status;
}
