#pragma once
// Saves the last ten seconds of the body history as a ".behavior" recording, for studying and
// replaying a tester's gestures offline. Two ways:
//
// - Holding "default/Menu" (any source) for more than HoldDuration of unscaled time saves the window
//   that ended HoldOffset before, into "Recordings/" under the application-data folder, once per hold:
//   the next save needs the button let go and held again. Only in a run started with the
//   "-gesture-record" switch; without it the component switches itself off when it wakes.
// - The developer-console command "record" with any words saves the window that ends now into
//   "Recordings/" under the temporary-cache folder, the words (made safe, RecordingFiles) after the
//   date. The command exists only in a development run (Engine::DevelopmentCommands: the
//   "-development" switch) and only on the local console; RegisterLoadTimeHooks registers it at
//   start-up. It uses the body history of the active scene's context.
//
// Files are named and written as RecordingFiles says: never over an existing file, whole or not at
// all. A failed save is reported (the engine log, and the console for the command), never thrown into
// the frame. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/actions/IInputAction_Boolean.h"

namespace Verrin::Gestures {

class RuntimeBehaviorRecorder : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* RecordSwitch = "-gesture-record";
    static constexpr const char* RecordCommand = "record";
    static constexpr const char* RecordHelp = "Saves the last ~10 seconds of user behavior";
    static constexpr float HoldDuration = 1.5f;
    static constexpr float HoldOffset = 0.5f;

    void InjectMembers(Engine::DI::Injector& in) override;

    float ButtonHeldTimer() const noexcept { return _buttonHeldTimer; }
    bool WaitingToRelease() const noexcept { return _waitingToRelease; }

    // The hold's save: offset HoldOffset, into the application-data folder. The path written; empty
    // when it failed (logged).
    std::filesystem::path SaveRecording();
    // The console command: saves from the active scene's history and prints what happened.
    static void SaveRecordingCommand(const std::vector<std::string>& args);
    // Writes the window ending `offset` before the history's now as a new file named stem in root's
    // recordings folder and logs "Saved recording to <path>"; the path written. IOException on failure.
    static std::filesystem::path SaveRecording(const IUserHistory& userHistory, const std::filesystem::path& root,
                                               const std::string& stem, float offset);

    // Registers the console command in a development run; true when it exists afterwards.
    static bool RegisterConsoleCommands();
    // The game's bootstrap calls this before booting: RegisterConsoleCommands at subsystem registration.
    static void RegisterLoadTimeHooks();

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<Input::IInputAction_Boolean> _menuAction;
    std::shared_ptr<IUserHistory> _userHistory;
    float _buttonHeldTimer = 0.0f;
    bool _waitingToRelease = false;
};

} // namespace Verrin::Gestures
