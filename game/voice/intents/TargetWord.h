#pragma once
// The object a command means: a demonstrative alone ("it", "this", "them"), or a registered label with
// registered specifiers before it and at most one demonstrative or possessive in front ("the big red
// ball", "my hat"). Labels and specifiers are registered at run time (lower case, single spaces
// between words); the tables belong to the engine's state and only grow until it ends. Main thread only. All target words
// are equal.
//
// A match's extra byte is the number of label words. Written: DemonstrativeComponent or
// PossessiveComponent for the leading word, TargetLabelComponent, and TargetSpecifierComponent per
// specifier in phrase order.
#include <cstdint>
#include <string_view>

#include "game/voice/intents/CatalogueWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/classifier/FastStringDictionary.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::WildWeave::Voice::Intents {

class TargetWord final : public Grammar::UtteranceWord {
public:
    std::string_view FullTypeName() const override { return "Verrin.WildWeave.Voice.Intents.TargetWord"; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override { return wordCount; }
    void GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const override;
    void AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match match) const override;
    bool Equals(const Grammar::UtteranceWord* other) const override;
    std::string ToJsgf(Grammar::JsgfBuilder& builder) const override;

    // A label of n words is one plus its white-space characters; the longest label so far bounds the
    // label lengths tried. Adding a label or specifier again changes nothing.
    static void RegisterLabel(std::string_view label);
    static void RegisterSpecifier(std::string_view specifier);

    static bool TryGetDemonstrative(std::u16string_view word, Demonstrative& demonstrative);
    static bool TryGetPossessive(std::u16string_view word, Possessive& possessive);
    static bool IsLabel(std::u16string_view text);
    static bool IsSpecifier(std::u16string_view text);
    static int32_t LabelMaxWords() noexcept;

private:
    // The number of label words when the first k words are a target.
    static bool TryMatch(const Grammar::SplitUtterance& words, int32_t k, int32_t& labelWords);

    static Grammar::FastStringDictionary<bool>& Labels();
    static Grammar::FastStringDictionary<bool>& Specifiers();
    static const Grammar::FastStringDictionary<Demonstrative>& Demonstratives();
    static const Grammar::FastStringDictionary<Possessive>& Possessives();

};

} // namespace Verrin::WildWeave::Voice::Intents
