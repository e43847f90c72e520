#pragma once
// A template used as one word: expanded by the graph builder into its words in order; never a node.
#include <vector>

#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class FormattableWord final : public UtteranceWord {
public:
    FormattableWord() = default;
    explicit FormattableWord(const UtteranceTemplate& text);
    explicit FormattableWord(std::vector<WordPtr> words) : Words(std::move(words)) {}

    std::vector<WordPtr> Words;

    std::string_view FullTypeName() const override { return "Verrin.Intents.FormattableWord"; }
    void AppendHash(Engine::Hash128& hash) const override;
    void WriteFields(nlohmann::json& fields, WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, WordTableReader& words) override;
    std::string ToJsgf(JsgfBuilder& builder) const override;
};

} // namespace Verrin::Intents
