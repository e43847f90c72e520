/*
 * Keeps a table from spoken synonym to spell name and uses it for direct look-ups and as a grammar
 * word. Text given to the static methods goes through Detail::Key, while the grammar side looks up
 * the utterance's words as they stand. GetMatches reports only how many words matched, so
 * AddComponents looks the text up again to get the name.
 */
#include "game/voice/intents/SpellWord.h"

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {
struct SpellWordTable {
    Grammar::FastStringDictionary<std::string> synonyms;
};
} // namespace

Grammar::FastStringDictionary<std::string>& SpellWord::SpellSynonyms() {
    return Engine::EngineState::Get<SpellWordTable>(Engine::TeardownRank::Services).synonyms;
}

void SpellWord::RegisterSynonym(std::string_view spell, std::string_view synonym) {
    WW_ASSERT_MAIN_THREAD("SpellWord::RegisterSynonym");
    if (synonym.empty()) throw Engine::ArgumentException("A spell synonym is at least one character long.", "synonym");
    SpellSynonyms().Add(Detail::Key(synonym), std::string(spell));
}

void SpellWord::UnregisterSynonym(std::string_view synonym) {
    WW_ASSERT_MAIN_THREAD("SpellWord::UnregisterSynonym");
    SpellSynonyms().Remove(Detail::Key(synonym));
}

bool SpellWord::TryGetSpell(std::string_view text, std::string& spell) {
    // A local takes the result, so the caller's string changes only on success.
    std::string found;
    if (!SpellSynonyms().TryGetValue(Detail::Key(text), found)) return false;
    spell = std::move(found);
    return true;
}

bool SpellWord::IsSynonym(std::string_view text) { return SpellSynonyms().ContainsKey(Detail::Key(text)); }

void SpellWord::GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const {
    const auto& synonyms = SpellSynonyms();
    for (int32_t k = 1; k <= words.WordCount(); ++k)
        if (synonyms.ContainsKey(Detail::WordsText(words, 0, k))) matches.Add(Grammar::Match(static_cast<uint8_t>(k)));
}

void SpellWord::AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match) const {
    std::string spell;
    // The whole text is the key, so words must hold just the matched phrase. If the synonym is
    // gone by now, the intent stays as it was.
    if (SpellSynonyms().TryGetValue(words.Text(), spell)) intent.Set(SpellComponent{std::move(spell)});
}

bool SpellWord::Equals(const Grammar::UtteranceWord* other) const { return dynamic_cast<const SpellWord*>(other) != nullptr; }

} // namespace Verrin::WildWeave::Voice::Intents
