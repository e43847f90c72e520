#pragma once
// The developer console's way into the voice road. In a development run the command "say <sentence>"
// raises the sentence as finished speech from the console (UserSpeakType::Simulated) and prints what
// became of it: the intent and the voice event with its target, or why nothing was done (nothing
// understood, no event mapped, voice magic blocked, the event not delivered). Later console sources
// of speech print through the same console lines. Main thread only.
#include <string>

namespace Verrin::WildWeave::Voice {

struct SpeechConsoleCommand {
    static constexpr const char* SayCommand = "say";

    // Registers "say" in a development run; true when it is registered after the call.
    static bool RegisterConsoleCommands();
    // Registers RegisterConsoleCommands as a load-time hook (subsystem registration).
    static void RegisterLoadTimeHooks();

    // Raises the sentence and prints the outcome on the console; answers the lines printed.
    static std::string Say(const std::string& sentence);
};

} // namespace Verrin::WildWeave::Voice
