#include "packages/intents/words/OptionalWord.h"

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/intents/graph/JsgfBuilder.h"
#include "packages/intents/words/WordTable.h"

namespace Verrin::Intents {

void OptionalWord::AppendHash(Engine::Hash128& hash) const {
    UtteranceWord::AppendHash(hash);
    if (Word) Word->AppendHash(hash);
}

void OptionalWord::WriteFields(nlohmann::json& fields, WordTableWriter& words) const { fields["Word"] = words.Add(Word); }

void OptionalWord::ReadFields(const nlohmann::json& fields, WordTableReader& words) {
    Word = words.Get(fields.at("Word").get<int32_t>());
}

std::string OptionalWord::ToJsgf(JsgfBuilder& builder) const {
    return Word ? "[" + builder.Expression(*Word) + "]" : "<NULL>";
}

} // namespace Verrin::Intents
