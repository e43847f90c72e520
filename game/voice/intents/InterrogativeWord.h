#pragma once
// The question word of a question ("what", "who's", "what is"): one word, or the word and a following
// "is"/"are" as a second candidate. Writes InterrogativeComponent. All question words are equal.
#include <array>
#include <string_view>

#include "game/voice/intents/CatalogueWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::WildWeave::Voice::Intents {

class InterrogativeWord final : public Grammar::UtteranceWord {
public:
    static constexpr std::array<std::u16string_view, 2> What = {u"what", u"what's"};
    static constexpr std::array<std::u16string_view, 3> Who = {u"who", u"who's", u"whose"};
    static constexpr std::array<std::u16string_view, 2> Is = {u"is", u"are"};

    std::string_view FullTypeName() const override { return "Verrin.WildWeave.Voice.Intents.InterrogativeWord"; }
    int32_t GetMaxPossibleMatches(int32_t) const override { return 2; }
    void GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const override;
    void AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match match) const override;
    bool Equals(const Grammar::UtteranceWord* other) const override;
    std::string ToJsgf(Grammar::JsgfBuilder& builder) const override;
};

} // namespace Verrin::WildWeave::Voice::Intents
