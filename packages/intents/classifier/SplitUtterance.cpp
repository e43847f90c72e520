/*
 * Cuts a text into word ranges and answers questions about a window of them. The constructor calls
 * NextWord until it reports no further word, each call starting where the last range ended, and
 * views the filled part of the caller's buffer. Indexing, Text and Slice then work on that window,
 * while the ranges keep their positions in the full text, so a narrowed view needs no recomputing.
 */
#include "packages/intents/classifier/SplitUtterance.h"

#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/text/Unicode.h"

namespace Verrin::Intents {

namespace {

// The word after `current`; false when there is none. A further word needs at least a separator
// and one character after the current one.
bool NextWord(std::u16string_view text, SplitUtterance::WordRange current, SplitUtterance::WordRange& next) {
    const std::size_t length = text.size();
    // The constructor starts with the range {0, 0}, so the first search begins at character 0. "go
    // " gives {0, 2}, then {4, 0}, and then e = 4 stops the search.
    std::size_t e = static_cast<std::size_t>(current.Start) + current.Count;
    // The length is tested first because length - 1 would wrap around for an empty text.
    if (length == 0 || e >= length - 1) return false;
    while (e < length && Engine::Unicode::IsWhiteSpace(text[e])) ++e;
    if (e >= length) {
        next = {static_cast<uint16_t>(length), 0};
        return true;
    }
    // text[e] is not white here, so the word gets at least one character and the constructor's
    // loop moves forward.
    std::size_t end = e;
    while (end < length && !Engine::Unicode::IsWhiteSpace(text[end])) ++end;
    next = {static_cast<uint16_t>(e), static_cast<uint16_t>(end - e)};
    return true;
}

} // namespace

SplitUtterance::SplitUtterance(std::u16string_view fullUtterance, std::span<WordRange> buffer)
    : _fullUtterance(fullUtterance) {
    // Start and Count are 16 bits wide. The empty word at the end starts at the length itself, so
    // 65535 must still fit.
    if (fullUtterance.size() > std::numeric_limits<uint16_t>::max())
        throw Engine::ArgumentOutOfRangeException("fullUtterance", "A split text holds at most 65535 characters.");
    WordRange current{};
    WordRange next{};
    std::size_t n = 0;
    while (NextWord(fullUtterance, current, next)) {
        if (n >= buffer.size())
            throw BufferOverflowException("The text has more words than the word buffer holds (" +
                                          std::to_string(buffer.size()) + ").");
        buffer[n++] = next;
        current = next;
    }
    _wordRanges = std::span<const WordRange>(buffer.data(), n);
}

std::u16string_view SplitUtterance::operator[](int32_t index) const {
    if (index < 0 || index >= WordCount()) throw Engine::ArgumentOutOfRangeException("index", "The word index lies outside the view.");
    const WordRange range = _wordRanges[static_cast<std::size_t>(index)];
    return _fullUtterance.substr(range.Start, range.Count);
}

std::u16string_view SplitUtterance::operator[](Common::IndexPosition index) const {
    return (*this)[static_cast<int32_t>(index.GetOffset(WordCount()))];
}

std::u16string_view SplitUtterance::operator[](Common::IndexRange words) const {
    const int64_t first = words.start.GetOffset(WordCount());
    const int64_t end = words.end.GetOffset(WordCount());
    if (first < 0 || end > WordCount() || first > end)
        throw Engine::ArgumentOutOfRangeException("range", "The word range lies outside the view.");
    if (first == end) return {};
    const WordRange a = _wordRanges[static_cast<std::size_t>(first)];
    const WordRange b = _wordRanges[static_cast<std::size_t>(end - 1)];
    // In "make it bigger" the words 1 to 3 are {5, 2} and {8, 6}: from character 5, 8 + 6 - 5 = 9
    // characters, "it bigger".
    return _fullUtterance.substr(a.Start, static_cast<std::size_t>(b.Start) + b.Count - a.Start);
}

SplitUtterance::CharacterSpan SplitUtterance::CharacterRange() const noexcept {
    if (_wordRanges.empty()) return {};
    const WordRange last = _wordRanges.back();
    return {_wordRanges.front().Start, static_cast<int32_t>(last.Start) + last.Count};
}

std::u16string_view SplitUtterance::Text() const noexcept {
    const CharacterSpan span = CharacterRange();
    return _fullUtterance.substr(static_cast<std::size_t>(span.Start), static_cast<std::size_t>(span.End - span.Start));
}

SplitUtterance SplitUtterance::Slice(int32_t wordStart, int32_t wordCount) const {
    // An empty slice at the very end is allowed, so a view can be narrowed until no word is left.
    if (wordStart < 0 || wordCount < 0 || wordStart > WordCount() || wordStart + wordCount > WordCount())
        throw Engine::ArgumentOutOfRangeException("wordStart", "The slice lies past the end of the view.");
    return SplitUtterance(_fullUtterance, _wordRanges.subspan(static_cast<std::size_t>(wordStart), static_cast<std::size_t>(wordCount)));
}

std::string SplitUtterance::ToString() const { return Engine::Unicode::Utf16ToUtf8(Text()); }

} // namespace Verrin::Intents
