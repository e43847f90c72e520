#pragma once
// The spoken names of spells. The table maps a synonym (kept in lower case, as the cleaned utterance
// is) to the spell's name as the spell handlers know it; the spell handlers fill it at run time for
// the spells of the platform played. The table belongs to the engine's state: it survives scene loads
// and only UnregisterSynonym removes from it until the engine ends. An entry counts for every utterance matched after it was
// registered. Main thread only.
//
// As a grammar word it matches the shortest synonym first (so "fire ball" is tried as "fire" then as
// the two-word synonym) and writes SpellComponent. All spell words are equal.
#include <string>
#include <string_view>

#include "game/voice/intents/CatalogueWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/classifier/FastStringDictionary.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::WildWeave::Voice::Intents {

class SpellWord final : public Grammar::UtteranceWord {
public:
    // Maps the synonym to the spell, replacing an earlier mapping of the same synonym.
    // ArgumentException for an empty synonym (it could never be spoken).
    static void RegisterSynonym(std::string_view spell, std::string_view synonym);
    // Removes the synonym; nothing happens when it is absent.
    static void UnregisterSynonym(std::string_view synonym);

    // The spell the spoken text names (compared in lower case); a failed look-up leaves `spell` alone.
    static bool TryGetSpell(std::string_view text, std::string& spell);
    static bool IsSynonym(std::string_view text);

    std::string_view FullTypeName() const override { return "Verrin.WildWeave.Voice.Intents.SpellWord"; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override { return wordCount; }
    void GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const override;
    void AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match match) const override;
    bool Equals(const Grammar::UtteranceWord* other) const override;

private:
    static Grammar::FastStringDictionary<std::string>& SpellSynonyms();
};

} // namespace Verrin::WildWeave::Voice::Intents
