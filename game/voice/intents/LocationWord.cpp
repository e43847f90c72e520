/*
 * Recognises a place word, alone or after a relation, as in "here" or "in front of here".
 * GetMatches takes the last word of a candidate as the location and looks up all the words before
 * it as one specifier. Both lookups use tables built on first use and kept for the life of the
 * program, and ToJsgf lists the same tables in its rule.
 */
#include "game/voice/intents/LocationWord.h"

#include "packages/intents/graph/JsgfBuilder.h"

namespace Verrin::WildWeave::Voice::Intents {

const Grammar::FastStringDictionary<LocationSpecifier>& LocationWord::Specifiers() {
    // A function-local static is initialised once, even with concurrent first calls, and the
    // lambda fills the table before it becomes const.
    static const Grammar::FastStringDictionary<LocationSpecifier> specifiers = [] {
        Grammar::FastStringDictionary<LocationSpecifier> table;
        table.Add("over", LocationSpecifier::Over);
        table.Add("above", LocationSpecifier::Over);
        table.Add("under", LocationSpecifier::Under);
        table.Add("underneath", LocationSpecifier::Under);
        // A phrase of several words is a single key, so the words before the location must match
        // it as a whole.
        table.Add("next to", LocationSpecifier::NextTo);
        table.Add("beside", LocationSpecifier::NextTo);
        table.Add("behind", LocationSpecifier::Behind);
        table.Add("in front of", LocationSpecifier::InFrontOf);
        table.Add("in", LocationSpecifier::Inside);
        table.Add("inside", LocationSpecifier::Inside);
        table.Add("inside of", LocationSpecifier::Inside);
        return table;
    }();
    return specifiers;
}

const Grammar::FastStringDictionary<bool>& LocationWord::Locations() {
    static const Grammar::FastStringDictionary<bool> locations = [] {
        Grammar::FastStringDictionary<bool> table;
        table.Add("here");
        table.Add("there");
        return table;
    }();
    return locations;
}

bool LocationWord::IsLocation(std::u16string_view text) { return Locations().ContainsKey(text); }

bool LocationWord::TryGetSpecifier(std::u16string_view text, LocationSpecifier& specifier) {
    return Specifiers().TryGetValue(text, specifier);
}

void LocationWord::GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const {
    // For "in front of here", k = 4 finds "here" last and "in front of" before it; the shorter
    // lengths then fail, as none of them ends in a location.
    for (int32_t k = words.WordCount(); k >= 1; --k) {
        if (k == 1) {
            if (IsLocation(words[0])) matches.Add(Grammar::Match(1, 0));
            continue;
        }
        LocationSpecifier specifier{};
        // The last word is tested first, so the specifier text is built only when a location ends
        // the candidate. Adding one keeps an enumerator of value 0 distinct from the plain
        // location's 0.
        if (IsLocation(words[k - 1]) && TryGetSpecifier(Detail::WordsText(words, 0, k - 1), specifier))
            matches.Add(Grammar::Match(static_cast<uint8_t>(k), static_cast<uint8_t>(static_cast<int32_t>(specifier) + 1)));
    }
}

std::string LocationWord::ToJsgf(Grammar::JsgfBuilder& builder) const {
    // These are the const tables that matching reads, so nothing may be written through the two
    // references.
    auto& specifiers = const_cast<Grammar::FastStringDictionary<LocationSpecifier>&>(Specifiers());
    auto& locations = const_cast<Grammar::FastStringDictionary<bool>&>(Locations());
    return builder.Rule(std::string(ShortTypeName()),
                        "[" + Detail::JsgfAlternatives(specifiers) + "] (" + Detail::JsgfAlternatives(locations) + ")");
}

} // namespace Verrin::WildWeave::Voice::Intents
