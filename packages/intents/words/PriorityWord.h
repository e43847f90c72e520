#pragma once
// A marker in front of its word that orders the branch: children of a node are tried by priority,
// higher first. Consumes nothing. Equal to any priority word of the same priority, whatever its word.
#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class PriorityWord final : public UtteranceWord {
public:
    PriorityWord() = default;
    PriorityWord(WordPtr word, int32_t priority) : Word(std::move(word)), _priority(priority) {}

    WordPtr Word;

    std::string_view FullTypeName() const override { return "Verrin.Intents.PriorityWord"; }
    int32_t Priority() const override { return _priority; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override;
    void GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const override;
    bool Equals(const UtteranceWord* other) const override;
    void AppendHash(Engine::Hash128& hash) const override;
    void WriteFields(nlohmann::json& fields, WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, WordTableReader& words) override;
    std::string ToJsgf(JsgfBuilder& builder) const override;

private:
    int32_t _priority = 0;
};

} // namespace Verrin::Intents
