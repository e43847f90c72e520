#pragma once
// One recorded phrase: the trigger text as typed, the recorded reaction (an engine audio clip, owned
// by the store that holds the record) and the creation time in whole Unix seconds. Immutable: a change
// is a new value stored under the same id. Ordered by creation time.
#include <compare>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "game/voice/recorded/format/RecordedPhraseId.h"

namespace Verrin::WildWeave::Voice {

struct RecordedPhrase {
    RecordedPhraseId Id;
    std::string Phrase;
    // Null when there is no reaction, or once its clip was released.
    Engine::Handle<Engine::AudioClip> Reaction;
    int64_t UtcTimestampCreated = 0;

    // By creation time only.
    int CompareTo(const RecordedPhrase& other) const noexcept {
        return UtcTimestampCreated < other.UtcTimestampCreated ? -1 : UtcTimestampCreated > other.UtcTimestampCreated ? 1 : 0;
    }
};

} // namespace Verrin::WildWeave::Voice
