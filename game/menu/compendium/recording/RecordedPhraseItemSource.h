#pragma once
// One row of the recorded phrases' table: the phrase's id and its text as last saved.
#include <string>

#include "game/voice/recorded/format/RecordedPhraseId.h"

namespace Verrin::Menu::Compendium {

struct RecordedPhraseItemSource {
    WildWeave::Voice::RecordedPhraseId Id;
    std::string Phrase;
};

} // namespace Verrin::Menu::Compendium
