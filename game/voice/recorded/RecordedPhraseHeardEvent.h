#pragma once
// A finished sentence matched recorded phrases: the sentence as received and every phrase it matched.
// A plain entity event, raised on no particular entity.
#include <string>
#include <vector>

#include "game/voice/recorded/format/RecordedPhrase.h"

namespace Verrin::WildWeave::Voice {

struct RecordedPhraseHeardEvent {
    std::string Sentence;
    std::vector<RecordedPhrase> Phrases;
};

} // namespace Verrin::WildWeave::Voice
