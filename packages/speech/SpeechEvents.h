#pragma once
// The road events that carry speech through the entity events: the speech worker raises them, and so do
// typed text and the developer console; the intent dispatch listens. Raised globally, on the main thread.
#include <cstdint>
#include <string>

namespace Verrin::Speech {

// Where a finished sentence came from.
enum class UserSpeakType : int32_t {
    Voice = 0,     // the speech worker
    Simulated = 1, // the developer console
    Keyboard = 2,  // typed text
};

// Text recognised so far, and the finished sentence once more just before it is raised as finished.
struct UserSpeakingEvent {
    std::string Sentence;
};

// A finished sentence.
struct UserFinishedSpeakingEvent {
    std::string Sentence;
    UserSpeakType Type = UserSpeakType::Voice;
};

} // namespace Verrin::Speech
