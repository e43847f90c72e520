#pragma once
// A spoken number at the start of what is left ("twenty five", "2"): one match over the words the
// number covers, and NumberComponent with its value and character range. Priority -5, so fixed words
// are tried first. All number words are equal.
#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class NumberWord final : public UtteranceWord {
public:
    std::string_view FullTypeName() const override { return "Verrin.Intents.NumberWord"; }
    int32_t Priority() const override { return -5; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override { return wordCount; }
    void GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const override;
    // Logs "This shouldn't happen!" when the number cannot be read back; sets nothing then.
    void AddComponents(const SplitUtterance& utterance, Intent& intent, Match match) const override;
    bool Equals(const UtteranceWord* other) const override;
    std::string ToJsgf(JsgfBuilder& builder) const override;
};

} // namespace Verrin::Intents
