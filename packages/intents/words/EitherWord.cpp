/*
 * Hashes, stores and prints a choice between words, keeping the alternatives in order; words are
 * stored as indexes into a shared table.
 */
#include "packages/intents/words/EitherWord.h"

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/intents/graph/JsgfBuilder.h"
#include "packages/intents/words/WordTable.h"

namespace Verrin::Intents {

void EitherWord::AppendHash(Engine::Hash128& hash) const {
    UtteranceWord::AppendHash(hash);
    for (const WordPtr& word : Words) word->AppendHash(hash);
}

void EitherWord::WriteFields(nlohmann::json& fields, WordTableWriter& words) const {
    // The array is written even when empty, because ReadFields requires the "Words" key.
    auto& list = fields["Words"] = nlohmann::json::array();
    for (const WordPtr& word : Words) list.push_back(words.Add(word));
}

void EitherWord::ReadFields(const nlohmann::json& fields, WordTableReader& words) {
    Words.clear();
    for (const auto& index : fields.at("Words")) Words.push_back(words.Get(index.get<int32_t>()));
}

std::string EitherWord::ToJsgf(JsgfBuilder& builder) const {
    // In JSGF <VOID> can never be spoken, which suits a choice with nothing to choose.
    if (Words.empty()) return "<VOID>";
    std::string text = "(";
    for (std::size_t i = 0; i < Words.size(); ++i) {
        if (i > 0) text += " | ";
        text += builder.Expression(*Words[i]);
    }
    return text + ")";
}

} // namespace Verrin::Intents
