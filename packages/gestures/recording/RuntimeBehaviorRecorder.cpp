/*
 * Saves a stretch of the body history from two triggers that meet in the static SaveRecording,
 * which encodes the window and hands the bytes to RecordingFiles. Update times the button hold and
 * uses the injected history; the console command looks its history up in the active scene. The
 * static save lets exceptions through, and each trigger catches and reports them in its own way.
 */
#include "packages/gestures/recording/RuntimeBehaviorRecorder.h"

#include <exception>

#include "engine/console/DeveloperConsole.h"
#include "engine/console/DevelopmentCommands.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/files/Folders.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/DateTime.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/Time.h"
#include "packages/gestures/recording/BehaviorRecording.h"
#include "packages/gestures/recording/RecordingFiles.h"
#include "packages/input/actions/InputActionIds.h"

namespace Verrin::Gestures {

namespace fs = std::filesystem;

void RuntimeBehaviorRecorder::InjectMembers(Engine::DI::Injector& in) {
    // The action may stay null; Update then behaves as if the button were never pressed.
    in.Optional(_menuAction, Input::InputActionIds::Menu);
    in(_userHistory);
}

void RuntimeBehaviorRecorder::Awake() {
    if (!Engine::CommandLine::HasArgument(RecordSwitch)) SetEnabled(false);
}

void RuntimeBehaviorRecorder::Update() {
    if (!_menuAction || !_menuAction->GetState(Input::InputSource::Any)) {
        _buttonHeldTimer = 0.0f;
        // Letting go is the one thing that ends the wait after a save, and it also drops a hold
        // that was too short.
        _waitingToRelease = false;
        return;
    }
    if (_waitingToRelease) return;
    _buttonHeldTimer += Engine::Time::unscaledDeltaTime();
    // The comparison is strict: a hold of exactly 1.5 seconds still waits for the next frame.
    if (_buttonHeldTimer <= HoldDuration) return;
    SaveRecording();
    // Reached after a failed save too, since SaveRecording logs and returns an empty path. One
    // hold therefore makes one attempt instead of a new one every frame.
    _buttonHeldTimer = 0.0f;
    _waitingToRelease = true;
}

fs::path RuntimeBehaviorRecorder::SaveRecording() {
    try {
        // Thrown inside the try so that a missing history is logged the same way as a failed
        // write.
        if (!_userHistory) throw Engine::InvalidOperationException("There is no body history to record.");
        return SaveRecording(*_userHistory, Engine::Folders::dataPath(), RecordingFiles::FileStem(Engine::DateTime::Now()),
                             HoldOffset);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Could not save the recording: ") + e.what(), this);
        return {};
    }
}

fs::path RuntimeBehaviorRecorder::SaveRecording(const IUserHistory& userHistory, const fs::path& root,
                                                const std::string& stem, float offset) {
    // Encoding finishes before SaveNew touches the disk, so a failure here creates neither folder
    // nor file.
    const std::string bytes = BehaviorRecording::FromHistory(userHistory, offset).Encode();
    const fs::path path = RecordingFiles::SaveNew(root, stem, bytes);
    Engine::Log::Info("Saved recording to " + path.string());
    return path;
}

void RuntimeBehaviorRecorder::SaveRecordingCommand(const std::vector<std::string>& args) {
    const std::shared_ptr<Engine::DI::SceneContext> context = Engine::GameRuntime::ActiveSceneContext();
    if (!context) {
        Engine::DeveloperConsole::Print("Could not find SceneContext.");
        return;
    }
    std::shared_ptr<IUserHistory> history;
    try {
        history = context->Container().TryResolve<IUserHistory>();
    } catch (const std::exception&) {
        // A resolve that throws is treated like one that finds nothing, so both end in the same
        // console message.
        history = nullptr;
    }
    if (!history) {
        Engine::DeveloperConsole::Print("Could not resolve IUserHistory.");
        return;
    }
    try {
        // The words reach the path only through FileStem: "my" and "wave" put " - my wave" after
        // the date.
        const fs::path path = SaveRecording(*history, Engine::Folders::temporaryCachePath(),
                                            RecordingFiles::FileStem(Engine::DateTime::Now(), args), 0.0f);
        Engine::DeveloperConsole::Print("Saved recording to " + path.string());
    } catch (const std::exception& e) {
        const std::string message = std::string("Could not save the recording: ") + e.what();
        Engine::DeveloperConsole::Print(message);
        Engine::Log::Error(message);
    }
}

bool RuntimeBehaviorRecorder::RegisterConsoleCommands() {
    return Engine::DevelopmentCommands::Register(RecordCommand, RecordHelp, &SaveRecordingCommand);
}

void RuntimeBehaviorRecorder::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration,
                                        "RuntimeBehaviorRecorder.RegisterConsoleCommands", [] { RegisterConsoleCommands(); });
}

} // namespace Verrin::Gestures
