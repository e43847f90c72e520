#pragma once
// Exactly one of its alternatives; expanded by the graph builder into branches, never a node.
#include <vector>

#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class EitherWord final : public UtteranceWord {
public:
    EitherWord() = default;
    explicit EitherWord(std::vector<WordPtr> words) : Words(std::move(words)) {}

    std::vector<WordPtr> Words;

    std::string_view FullTypeName() const override { return "Verrin.Intents.EitherWord"; }
    void AppendHash(Engine::Hash128& hash) const override;
    void WriteFields(nlohmann::json& fields, WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, WordTableReader& words) override;
    std::string ToJsgf(JsgfBuilder& builder) const override;
};

} // namespace Verrin::Intents
