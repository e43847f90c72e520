#pragma once
// The spoken intensity of a change ("a little bit", "really", "super"): matches the longest table
// phrase first and writes AmountModifierComponent unless the intent has one (the word is used
// repeated, and the phrase spoken last writes first, so it decides). All amount words are equal.
#include "game/voice/intents/CatalogueWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/classifier/FastStringDictionary.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::WildWeave::Voice::Intents {

class AmountModifierWord final : public Grammar::UtteranceWord {
public:
    std::string_view FullTypeName() const override { return "Verrin.WildWeave.Voice.Intents.AmountModifierWord"; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override { return wordCount; }
    void GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const override;
    void AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent,
                       Grammar::Match match) const override;
    bool Equals(const Grammar::UtteranceWord* other) const override;
    std::string ToJsgf(Grammar::JsgfBuilder& builder) const override;

    // Text (lower case) to amount; the built-in phrases, made at first use.
    static const Grammar::FastStringDictionary<AmountModifier>& Words();
};

} // namespace Verrin::WildWeave::Voice::Intents
