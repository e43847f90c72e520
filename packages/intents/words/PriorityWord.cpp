#include "packages/intents/words/PriorityWord.h"

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/intents/graph/JsgfBuilder.h"
#include "packages/intents/words/WordTable.h"

namespace Verrin::Intents {

int32_t PriorityWord::GetMaxPossibleMatches(int32_t) const { return 1; }

void PriorityWord::GetMatches(const SplitUtterance&, SpanList<Match>& matches) const { matches.Add(Match(0)); }

bool PriorityWord::Equals(const UtteranceWord* other) const {
    const auto* priority = dynamic_cast<const PriorityWord*>(other);
    return priority != nullptr && priority->_priority == _priority;
}

void PriorityWord::AppendHash(Engine::Hash128& hash) const {
    UtteranceWord::AppendHash(hash);
    if (Word) Word->AppendHash(hash);
    hash.Append(_priority);
}

void PriorityWord::WriteFields(nlohmann::json& fields, WordTableWriter& words) const {
    fields["Word"] = words.Add(Word);
    fields["_priority"] = _priority;
}

void PriorityWord::ReadFields(const nlohmann::json& fields, WordTableReader& words) {
    Word = words.Get(fields.at("Word").get<int32_t>());
    _priority = fields.at("_priority").get<int32_t>();
}

std::string PriorityWord::ToJsgf(JsgfBuilder& builder) const { return Word ? builder.Expression(*Word) : "<NULL>"; }

} // namespace Verrin::Intents
