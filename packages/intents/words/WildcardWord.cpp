/*
 * Turns a range of word counts into the counts a wildcard may take, and carries that range through
 * equality, hashing and storage. MinWords and MaxWords resolve the bounds against the words left,
 * and both GetMaxPossibleMatches and GetMatches build on them. Equals, AppendHash and WriteFields
 * share one raw integer form of the bounds, which ReadFields turns back.
 */
#include "packages/intents/words/WildcardWord.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/intents/graph/JsgfBuilder.h"

namespace Verrin::Intents {

// This wildcard's own range plays no part in the result, so indexing twice keeps just the last
// range.
std::shared_ptr<WildcardWord> WildcardWord::operator[](Common::IndexRange range) const {
    return std::make_shared<WildcardWord>(range);
}

std::shared_ptr<WildcardWord> WildcardWord::operator[](Common::IndexPosition index) const {
    return std::make_shared<WildcardWord>(Common::IndexRange{index, index});
}

std::shared_ptr<WildcardWord> WildcardWord::operator[](int32_t count) const {
    return (*this)[Common::IndexPosition::FromStart(count)];
}

int32_t WildcardWord::MinWords(int32_t wordCount) const noexcept {
    const Common::IndexPosition start = _wordCountRange.start;
    // With five words left, ^2 gives 5 - 2 + 1 = 4. The result is not clamped here; GetMatches
    // raises a negative one to 0.
    return static_cast<int32_t>(start.GetOffset(wordCount)) + (start.fromEnd ? 1 : 0);
}

int32_t WildcardWord::MaxWords(int32_t wordCount) const noexcept {
    const Common::IndexPosition end = _wordCountRange.end;
    // The default end ^0 comes to one more than the words left, so four left gives 5, cut to 4.
    return std::min(static_cast<int32_t>(end.GetOffset(wordCount)) + (end.fromEnd ? 1 : 0), wordCount);
}

int32_t WildcardWord::GetMaxPossibleMatches(int32_t wordCount) const {
    // A fixed count of 3 with two words left gives 0; MaxWords alone would give 2.
    return MinWords(wordCount) > wordCount ? 0 : MaxWords(wordCount);
}

void WildcardWord::GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const {
    const int32_t w = utterance.WordCount();
    const int32_t max = MaxWords(w);
    // A stored range can start before the first word or span more counts than the caller's buffer
    // holds: no negative count, and no more than fit.
    for (int32_t count = std::max(MinWords(w), 0); count <= max && matches.Count() < matches.Capacity(); ++count)
        matches.Add(Match(static_cast<uint8_t>(count)));
}

bool WildcardWord::Equals(const UtteranceWord* other) const {
    const auto* wildcard = dynamic_cast<const WildcardWord*>(other);
    if (wildcard == nullptr) return false;
    // The raw form keeps 0 and ^0 apart, as 0 and -1.
    return RawIndex(wildcard->_wordCountRange.start) == RawIndex(_wordCountRange.start) &&
           RawIndex(wildcard->_wordCountRange.end) == RawIndex(_wordCountRange.end);
}

void WildcardWord::AppendHash(Engine::Hash128& hash) const {
    UtteranceWord::AppendHash(hash);
    hash.AppendRange(RawIndex(_wordCountRange.start), RawIndex(_wordCountRange.end));
}

void WildcardWord::WriteFields(nlohmann::json& fields, WordTableWriter&) const {
    fields["_startIndex"] = RawIndex(_wordCountRange.start);
    fields["_endIndex"] = RawIndex(_wordCountRange.end);
}

void WildcardWord::ReadFields(const nlohmann::json& fields, WordTableReader&) {
    // A missing key makes at() throw; a stored -1 reads back as ^0.
    _wordCountRange = {FromRaw(fields.at("_startIndex").get<int32_t>()), FromRaw(fields.at("_endIndex").get<int32_t>())};
}

std::string WildcardWord::ToJsgf(JsgfBuilder& builder) const { return builder.Rule("any", "<VOID>"); }

} // namespace Verrin::Intents
