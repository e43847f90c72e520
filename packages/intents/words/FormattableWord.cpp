/*
 * Parses a template into a sequence of words that acts as one word, then hashes, stores and prints
 * that sequence in order.
 */
#include "packages/intents/words/FormattableWord.h"

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/intents/graph/JsgfBuilder.h"
#include "packages/intents/words/WordTable.h"

namespace Verrin::Intents {

FormattableWord::FormattableWord(const UtteranceTemplate& text) {
    // The argument count is only a first guess at the size: "say {0} now" has one argument but
    // gives three words.
    Words.reserve(text.ArgumentCount());
    Utterance::Parse(text, Words);
}

void FormattableWord::AppendHash(Engine::Hash128& hash) const {
    UtteranceWord::AppendHash(hash);
    for (const WordPtr& word : Words) word->AppendHash(hash);
}

void FormattableWord::WriteFields(nlohmann::json& fields, WordTableWriter& words) const {
    auto& list = fields["Words"] = nlohmann::json::array();
    for (const WordPtr& word : Words) list.push_back(words.Add(word));
}

void FormattableWord::ReadFields(const nlohmann::json& fields, WordTableReader& words) {
    // Reading replaces the old words; without this they would stay in front.
    Words.clear();
    for (const auto& index : fields.at("Words")) Words.push_back(words.Get(index.get<int32_t>()));
}

std::string FormattableWord::ToJsgf(JsgfBuilder& builder) const { return builder.Sequence(Words); }

} // namespace Verrin::Intents
