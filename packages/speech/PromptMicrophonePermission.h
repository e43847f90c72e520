#pragma once
// Asks for the recording permission once, as early as possible (at subsystem registration), when it is
// not granted yet; the answer is raised as MicPermissionGrantedEvent or MicPermissionDeniedEvent.
// Asking records nothing: the microphone still waits for the player's consent. Main thread only.
namespace Verrin::Speech {

class PromptMicrophonePermission {
public:
    static void OnInitialize();
};

// Registers the package's load-time hooks; the runner calls it once, before booting.
void RegisterLoadTimeHooks();

} // namespace Verrin::Speech
