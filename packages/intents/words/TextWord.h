#pragma once
// A fixed word, matched exactly (code unit for code unit, same length) against the next spoken word.
#include <string>

#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class TextWord final : public UtteranceWord {
public:
    TextWord() = default;
    explicit TextWord(std::u16string text) : _text(std::move(text)) {}

    const std::u16string& Text() const noexcept { return _text; }

    std::string_view FullTypeName() const override { return "Verrin.Intents.TextWord"; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override;
    void GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const override;
    bool Equals(const UtteranceWord* other) const override;
    void AppendHash(Engine::Hash128& hash) const override;
    std::string ToString() const override;
    void WriteFields(nlohmann::json& fields, WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, WordTableReader& words) override;
    std::string ToJsgf(JsgfBuilder& builder) const override;

protected:
    int32_t CompareSameKind(const UtteranceWord& other) const override;

private:
    std::u16string _text;
};

} // namespace Verrin::Intents
