#pragma once
// A place spoken after a target ("here", "over there", "in front of here"): consumed, but it writes
// nothing. A location word is equal only to itself.
#include "game/voice/intents/CatalogueWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/classifier/FastStringDictionary.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::WildWeave::Voice::Intents {

class LocationWord final : public Grammar::UtteranceWord {
public:
    std::string_view FullTypeName() const override { return "Verrin.WildWeave.Voice.Intents.LocationWord"; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override { return wordCount; }
    // Longest first; the extra byte is the specifier plus one, 0 for a location alone.
    void GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const override;
    std::string ToJsgf(Grammar::JsgfBuilder& builder) const override;

    static bool IsLocation(std::u16string_view text);
    static bool TryGetSpecifier(std::u16string_view text, LocationSpecifier& specifier);

private:
    static const Grammar::FastStringDictionary<LocationSpecifier>& Specifiers();
    static const Grammar::FastStringDictionary<bool>& Locations();
};

} // namespace Verrin::WildWeave::Voice::Intents
