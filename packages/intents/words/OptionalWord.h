#pragma once
// Its word or nothing; expanded by the graph builder into a skip and a take, never a node.
#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class OptionalWord final : public UtteranceWord {
public:
    OptionalWord() = default;
    explicit OptionalWord(WordPtr word) : Word(std::move(word)) {}

    WordPtr Word;

    std::string_view FullTypeName() const override { return "Verrin.Intents.OptionalWord"; }
    void AppendHash(Engine::Hash128& hash) const override;
    void WriteFields(nlohmann::json& fields, WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, WordTableReader& words) override;
    std::string ToJsgf(JsgfBuilder& builder) const override;
};

} // namespace Verrin::Intents
