#pragma once
// Unicode helpers on ICU for text that is stored as UTF-8 but whose rules work on UTF-16 code units
// (hashes of cleaned words, per-character classification).
//
// Lower-casing is the culture-independent one: Unicode's simple case mapping of the root locale, one
// code point to one code point, so a text never changes length (U+0130 'İ' becomes plain 'i';
// no locale rule such as Turkish dotless i applies). The code-unit form maps a lone UTF-16 unit
// (surrogates stay as they are); the string forms map whole code points, so letters outside the
// Basic Multilingual Plane are lower-cased too.
//
// Conversions replace malformed input (bad UTF-8 bytes, unpaired surrogates) with U+FFFD.
#include <cstdint>
#include <string>
#include <span>
#include <string_view>

namespace Engine {

// The Unicode general categories, in their conventional numbering (letters first, unassigned last).
enum class UnicodeCategory : int32_t {
    UppercaseLetter = 0,
    LowercaseLetter = 1,
    TitlecaseLetter = 2,
    ModifierLetter = 3,
    OtherLetter = 4,
    NonSpacingMark = 5,
    SpacingCombiningMark = 6,
    EnclosingMark = 7,
    DecimalDigitNumber = 8,
    LetterNumber = 9,
    OtherNumber = 10,
    SpaceSeparator = 11,
    LineSeparator = 12,
    ParagraphSeparator = 13,
    Control = 14,
    Format = 15,
    Surrogate = 16,
    PrivateUse = 17,
    ConnectorPunctuation = 18,
    DashPunctuation = 19,
    OpenPunctuation = 20,
    ClosePunctuation = 21,
    InitialQuotePunctuation = 22,
    FinalQuotePunctuation = 23,
    OtherPunctuation = 24,
    MathSymbol = 25,
    CurrencySymbol = 26,
    ModifierSymbol = 27,
    OtherSymbol = 28,
    OtherNotAssigned = 29,
};

const char* ToString(UnicodeCategory category) noexcept;

class Unicode {
public:
    static std::u16string Utf8ToUtf16(std::string_view utf8);
    // Writes the first out.size() UTF-16 units of the text into `out` without allocating (a surrogate
    // pair cut at the end keeps its first unit) and returns how many were written. Malformed input is
    // replaced as above.
    static std::size_t Utf8ToUtf16(std::string_view utf8, std::span<char16_t> out) noexcept;
    static std::string Utf16ToUtf8(std::u16string_view utf16);

    // The category of one UTF-16 code unit (a surrogate half reports Surrogate) or one code point.
    static UnicodeCategory GetUnicodeCategory(char16_t unit) noexcept;
    static UnicodeCategory GetUnicodeCategory(char32_t codePoint) noexcept;

    // Letters of every kind (upper, lower, title, modifier, other) and decimal digits.
    static bool IsLetterOrDigit(char16_t unit) noexcept;
    static bool IsLetterOrDigit(char32_t codePoint) noexcept;
    // Space, line and paragraph separators (no-break space included), U+0009 to U+000D and U+0085.
    static bool IsWhiteSpace(char16_t unit) noexcept;
    static bool IsWhiteSpace(char32_t codePoint) noexcept;
    // Connector, dash, open, close, initial-quote, final-quote and other punctuation.
    static bool IsPunctuation(char16_t unit) noexcept;
    static bool IsPunctuation(char32_t codePoint) noexcept;

    static char16_t ToLowerInvariant(char16_t unit) noexcept;
    static char32_t ToLowerInvariant(char32_t codePoint) noexcept;
    static std::u16string ToLowerInvariant(std::u16string_view text);
    static std::string ToLowerInvariant(std::string_view utf8);

    // The text without leading and trailing white space (IsWhiteSpace), as a view into the argument.
    // The UTF-8 form judges whole code points; malformed bytes count as not white space.
    static std::u16string_view Trim(std::u16string_view text) noexcept;
    static std::string_view Trim(std::string_view utf8) noexcept;
};

} // namespace Engine
