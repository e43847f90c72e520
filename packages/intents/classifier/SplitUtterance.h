#pragma once
// A sentence split into words without copying: a view of the full text (UTF-16 code units) and a
// window of word ranges in a buffer the caller owns. Narrowing the view as words are consumed moves
// the window; the text and the buffer must outlive every view made from them.
//
// Words are the maximal runs of non-white characters (Unicode white space). A text that ends in two
// or more white-space characters ends in an empty word at its end, and a text of one character has no
// word at all (a word after the start needs a separator and one character).
//
// Every word is kept: splitting into a buffer too small for the text's words raises
// BufferOverflowException instead of quietly dropping the last words (a shortened sentence could match
// another command). MaxWordCount(length) gives the buffer a text needs. Texts are limited to 65535
// code units.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "packages/common/collections/ListExtensions.h"
#include "packages/intents/classifier/SpanList.h"

namespace Verrin::Intents {

class SplitUtterance {
public:
    struct WordRange {
        uint16_t Start = 0;
        uint16_t Count = 0;
        friend constexpr bool operator==(WordRange, WordRange) noexcept = default;
    };

    // The most words a text of that many code units can split into.
    static constexpr int32_t MaxWordCount(std::size_t length) noexcept { return static_cast<int32_t>((length + 1) / 2); }

    SplitUtterance() noexcept = default;
    // Splits the text into the buffer and views the filled part. BufferOverflowException when the text
    // has more words than the buffer holds; ArgumentOutOfRangeException for a text over 65535 units.
    SplitUtterance(std::u16string_view fullUtterance, std::span<WordRange> buffer);
    // Views ranges already filled; no splitting.
    SplitUtterance(std::u16string_view fullUtterance, std::span<const WordRange> wordRanges) noexcept
        : _fullUtterance(fullUtterance), _wordRanges(wordRanges) {}

    std::u16string_view FullUtterance() const noexcept { return _fullUtterance; }
    int32_t WordCount() const noexcept { return static_cast<int32_t>(_wordRanges.size()); }
    std::span<const WordRange> WordRanges() const noexcept { return _wordRanges; }

    // The characters of word i; ArgumentOutOfRangeException outside the view.
    std::u16string_view operator[](int32_t index) const;
    std::u16string_view operator[](Common::IndexPosition index) const;
    // From the first word's start to the last word's end, the spaces between included; empty for an
    // empty word range. ArgumentOutOfRangeException for a range outside the view.
    std::u16string_view operator[](Common::IndexRange words) const;

    // [start, end) in characters of the full text; 0..0 for a view without words.
    struct CharacterSpan {
        int32_t Start = 0;
        int32_t End = 0;
        friend constexpr bool operator==(CharacterSpan, CharacterSpan) noexcept = default;
    };
    CharacterSpan CharacterRange() const noexcept;
    std::u16string_view Text() const noexcept;

    // The wordCount words from wordStart on, over the same text and buffer. ArgumentOutOfRangeException
    // when wordStart or wordStart + wordCount lies past the view's end.
    SplitUtterance Slice(int32_t wordStart, int32_t wordCount) const;
    // True when nothing of the text has been consumed yet: the first word starts at character 0.
    bool ContainsRootWord() const noexcept { return !_wordRanges.empty() && _wordRanges[0].Start == 0; }

    // The Text as UTF-8, for logs.
    std::string ToString() const;

private:
    std::u16string_view _fullUtterance;
    std::span<const WordRange> _wordRanges;
};

} // namespace Verrin::Intents
