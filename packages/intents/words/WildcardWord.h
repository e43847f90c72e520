#pragma once
// Any words, as many as its range allows, fewest first. Priority -1000, so every other word is tried
// before it. The range counts words: 1..^0 is one word up to all words left; an end counted from the
// end (^k) stands for w - k + 1 of w words left. Two wildcards are equal only when their ranges are, so
// wildcards of different ranges never share a graph node.
#include "packages/common/collections/ListExtensions.h"
#include "packages/intents/words/Utterance.h"

namespace Verrin::Intents {

class WildcardWord final : public UtteranceWord {
public:
    WildcardWord() = default;
    explicit WildcardWord(Common::IndexRange wordCountRange) : _wordCountRange(wordCountRange) {}

    Common::IndexRange WordCountRange() const noexcept { return _wordCountRange; }
    // A new wildcard over that range; n or ^k alone is exactly that many words.
    std::shared_ptr<WildcardWord> operator[](Common::IndexRange range) const;
    std::shared_ptr<WildcardWord> operator[](Common::IndexPosition index) const;
    std::shared_ptr<WildcardWord> operator[](int32_t count) const;

    // Fewest and most words for w words left.
    int32_t MinWords(int32_t wordCount) const noexcept;
    int32_t MaxWords(int32_t wordCount) const noexcept;

    std::string_view FullTypeName() const override { return "Verrin.Intents.WildcardWord"; }
    int32_t Priority() const override { return -1000; }
    int32_t GetMaxPossibleMatches(int32_t wordCount) const override;
    void GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const override;
    bool Equals(const UtteranceWord* other) const override;
    void AppendHash(Engine::Hash128& hash) const override;
    void WriteFields(nlohmann::json& fields, WordTableWriter& words) const override;
    void ReadFields(const nlohmann::json& fields, WordTableReader& words) override;
    // Any words: the rule <any>, which the recogniser fills in.
    std::string ToJsgf(JsgfBuilder& builder) const override;

    // The stored form of one bound: the index, or its bitwise complement when counted from the end.
    static int32_t RawIndex(Common::IndexPosition index) noexcept { return index.fromEnd ? ~index.value : index.value; }
    static Common::IndexPosition FromRaw(int32_t raw) noexcept {
        return raw < 0 ? Common::IndexPosition::FromEnd(~raw) : Common::IndexPosition::FromStart(raw);
    }

private:
    Common::IndexRange _wordCountRange{Common::IndexPosition::FromStart(1), Common::IndexPosition::FromEnd(0)};
};

} // namespace Verrin::Intents
