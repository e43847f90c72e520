#pragma once
// A word followed by a marker that writes an intent component when the phrase wins. The graph builder
// places the wrapped word, then this word as a node that consumes nothing.
#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class ComponentWord : public UtteranceWord {
public:
    WordPtr Word;

    int32_t GetMaxPossibleMatches(int32_t) const override { return 1; }
    void GetMatches(const SplitUtterance&, SpanList<Match>& matches) const override { matches.Add(Match(0)); }
    bool Equals(const UtteranceWord* other) const override;
    virtual bool Equals(const ComponentWord& other) const = 0;
    void AppendHash(Engine::Hash128& hash) const override;
    std::string ToJsgf(JsgfBuilder& builder) const override;

protected:
    ComponentWord() = default;
    explicit ComponentWord(WordPtr word) : Word(std::move(word)) {}
};

} // namespace Verrin::Intents
