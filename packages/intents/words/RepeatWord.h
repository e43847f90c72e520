#pragma once
// Its word one or more times in a row: a marker node that the ends of the word loop back to.
// Consumes nothing itself. Equal to a repeat word whose repeated word is equal; its hash includes the
// repeated word, so changing what repeats changes the grammar's hash.
#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class RepeatWord final : public UtteranceWord {
public:
    RepeatWord() = default;
    explicit RepeatWord(WordPtr word) : Word(std::move(word)) {}

    WordPtr Word;

    std::string_view FullTypeName() const override { return "Verrin.Intents.RepeatWord"; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override;
    void GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const override;
    bool Equals(const UtteranceWord* other) const override;
    void AppendHash(Engine::Hash128& hash) const override;
    void WriteFields(nlohmann::json& fields, WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, WordTableReader& words) override;
    std::string ToJsgf(JsgfBuilder& builder) const override;
};

} // namespace Verrin::Intents
