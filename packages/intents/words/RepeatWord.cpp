#include "packages/intents/words/RepeatWord.h"

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/intents/graph/JsgfBuilder.h"
#include "packages/intents/words/WordTable.h"

namespace Verrin::Intents {

int32_t RepeatWord::GetMaxPossibleMatches(int32_t) const { return 1; }

void RepeatWord::GetMatches(const SplitUtterance&, SpanList<Match>& matches) const { matches.Add(Match(0)); }

bool RepeatWord::Equals(const UtteranceWord* other) const {
    const auto* repeat = dynamic_cast<const RepeatWord*>(other);
    if (repeat == nullptr) return false;
    if (!Word || !repeat->Word) return !Word && !repeat->Word;
    return Word->Equals(repeat->Word.get());
}

void RepeatWord::AppendHash(Engine::Hash128& hash) const {
    UtteranceWord::AppendHash(hash);
    if (Word) Word->AppendHash(hash);
}

void RepeatWord::WriteFields(nlohmann::json& fields, WordTableWriter& words) const { fields["Word"] = words.Add(Word); }

void RepeatWord::ReadFields(const nlohmann::json& fields, WordTableReader& words) {
    Word = words.Get(fields.at("Word").get<int32_t>());
}

std::string RepeatWord::ToJsgf(JsgfBuilder& builder) const {
    return Word ? "(" + builder.Expression(*Word) + ")+" : "<NULL>";
}

} // namespace Verrin::Intents
