#pragma once
// Matches, consuming nothing, only before anything of the sentence was consumed.
#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class RootOnlyWord final : public UtteranceWord {
public:
    std::string_view FullTypeName() const override { return "Verrin.Intents.RootOnlyWord"; }
    int32_t GetMaxPossibleMatches(int32_t) const override { return 1; }
    void GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const override {
        if (utterance.ContainsRootWord()) matches.Add(Match(0));
    }
    std::string ToJsgf(JsgfBuilder&) const override { return "<NULL>"; }
};

} // namespace Verrin::Intents
