#pragma once
// A sentence for the voice text ring. Nothing raises or listens to it; the text output calls the
// manager's CreateSentence instead.
#include <string>
#include <utility>

namespace Scavenger_Update {

struct RingOfVoiceTextEvent {
    std::string Sentence;

    RingOfVoiceTextEvent() = default;
    explicit RingOfVoiceTextEvent(std::string sentence) : Sentence(std::move(sentence)) {}
};

} // namespace Scavenger_Update
