/*
 * Recognises a phrase of intensity from one fixed table and turns it into an amount on the intent.
 * GetMatches offers the lengths at which the leading words are a table phrase, AddComponents looks
 * the text up in the same table, and ToJsgf lists its keys as a rule, so a phrase added to the
 * table takes part in all three.
 */
#include "game/voice/intents/AmountModifierWord.h"

#include "packages/intents/Intent.h"
#include "packages/intents/graph/JsgfBuilder.h"

namespace Verrin::WildWeave::Voice::Intents {

const Grammar::FastStringDictionary<AmountModifier>& AmountModifierWord::Words() {
    // Phrases are entered as written, without Detail::Key, so they must already be in the lower
    // case of the cleaned sentence.
    static const Grammar::FastStringDictionary<AmountModifier> words = [] {
        Grammar::FastStringDictionary<AmountModifier> table;
        for (const char* text : {"super", "ridiculously", "extraordinarily", "enormously", "bloody", "fucking", "freaking",
                                 "freakishly", "damn", "damned", "extremely", "incredibly"})
            table.Add(text, AmountModifier::Ridiculous);
        for (const char* text : {"much", "way", "really", "very", "a lot", "so"}) table.Add(text, AmountModifier::Much);
        for (const char* text : {"a bit", "a little bit", "a little"}) table.Add(text, AmountModifier::Little);
        table.Add("a tiny bit", AmountModifier::Tiny);
        for (const char* text : {"this", "that", "this much", "that much"}) table.Add(text, AmountModifier::Contextual);
        return table;
    }();
    return words;
}

void AmountModifierWord::GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const {
    const auto& table = Words();
    // For "a little bit faster", k = 4 misses, k = 3 finds "a little bit" and k = 2 finds "a
    // little", so both lengths are offered. With no words the loop does not run.
    for (int32_t k = words.WordCount(); k >= 1; --k)
        if (table.ContainsKey(Detail::WordsText(words, 0, k))) matches.Add(Grammar::Match(static_cast<uint8_t>(k)));
}

void AmountModifierWord::AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match) const {
    AmountModifier value{};
    if (Words().TryGetValue(words.Text(), value)) intent.TryAdd(AmountModifierComponent{value});
}

// A null pointer casts to null, so it compares unequal.
bool AmountModifierWord::Equals(const Grammar::UtteranceWord* other) const {
    return dynamic_cast<const AmountModifierWord*>(other) != nullptr;
}

std::string AmountModifierWord::ToJsgf(Grammar::JsgfBuilder& builder) const {
    auto& table = const_cast<Grammar::FastStringDictionary<AmountModifier>&>(Words());
    return builder.Rule(std::string(ShortTypeName()), Detail::JsgfAlternatives(table));
}

} // namespace Verrin::WildWeave::Voice::Intents
