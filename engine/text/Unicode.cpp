/*
 * Converts between UTF-8 and UTF-16, classifies characters, lower-cases and trims, with ICU
 * supplying the character data. Classification runs through GetUnicodeCategory, which translates
 * ICU's category in FromIcu; the letter, white space and punctuation tests build on it, and
 * trimming builds on the white space test. Lower-casing goes through Lower, whose fixed UTF-16
 * length lets whole texts be changed in place. The conversions put U+FFFD in place of ill-formed
 * input and do not report it.
 */
#include "engine/text/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace Engine {

namespace {

constexpr UChar32 kReplacement = 0xFFFD;

// Translated name by name, so the two enumerations need not share their numbering. ICU's
// unassigned type falls to the default.
UnicodeCategory FromIcu(int8_t type) noexcept {
    switch (static_cast<UCharCategory>(type)) {
    case U_UPPERCASE_LETTER: return UnicodeCategory::UppercaseLetter;
    case U_LOWERCASE_LETTER: return UnicodeCategory::LowercaseLetter;
    case U_TITLECASE_LETTER: return UnicodeCategory::TitlecaseLetter;
    case U_MODIFIER_LETTER: return UnicodeCategory::ModifierLetter;
    case U_OTHER_LETTER: return UnicodeCategory::OtherLetter;
    case U_NON_SPACING_MARK: return UnicodeCategory::NonSpacingMark;
    case U_COMBINING_SPACING_MARK: return UnicodeCategory::SpacingCombiningMark;
    case U_ENCLOSING_MARK: return UnicodeCategory::EnclosingMark;
    case U_DECIMAL_DIGIT_NUMBER: return UnicodeCategory::DecimalDigitNumber;
    case U_LETTER_NUMBER: return UnicodeCategory::LetterNumber;
    case U_OTHER_NUMBER: return UnicodeCategory::OtherNumber;
    case U_SPACE_SEPARATOR: return UnicodeCategory::SpaceSeparator;
    case U_LINE_SEPARATOR: return UnicodeCategory::LineSeparator;
    case U_PARAGRAPH_SEPARATOR: return UnicodeCategory::ParagraphSeparator;
    case U_CONTROL_CHAR: return UnicodeCategory::Control;
    case U_FORMAT_CHAR: return UnicodeCategory::Format;
    case U_SURROGATE: return UnicodeCategory::Surrogate;
    case U_PRIVATE_USE_CHAR: return UnicodeCategory::PrivateUse;
    case U_CONNECTOR_PUNCTUATION: return UnicodeCategory::ConnectorPunctuation;
    case U_DASH_PUNCTUATION: return UnicodeCategory::DashPunctuation;
    case U_START_PUNCTUATION: return UnicodeCategory::OpenPunctuation;
    case U_END_PUNCTUATION: return UnicodeCategory::ClosePunctuation;
    case U_INITIAL_PUNCTUATION: return UnicodeCategory::InitialQuotePunctuation;
    case U_FINAL_PUNCTUATION: return UnicodeCategory::FinalQuotePunctuation;
    case U_OTHER_PUNCTUATION: return UnicodeCategory::OtherPunctuation;
    case U_MATH_SYMBOL: return UnicodeCategory::MathSymbol;
    case U_CURRENCY_SYMBOL: return UnicodeCategory::CurrencySymbol;
    case U_MODIFIER_SYMBOL: return UnicodeCategory::ModifierSymbol;
    case U_OTHER_SYMBOL: return UnicodeCategory::OtherSymbol;
    default: return UnicodeCategory::OtherNotAssigned;
    }
}

// Maps one code point to one code point, without regard to language or neighbouring letters.
UChar32 Lower(UChar32 c) noexcept {
    UChar32 lower = u_tolower(c);
    // Keep the UTF-16 length: a text never grows or shrinks by lower-casing.
    return U16_LENGTH(lower) == U16_LENGTH(c) ? lower : c;
}

} // namespace

const char* ToString(UnicodeCategory category) noexcept {
    switch (category) {
    case UnicodeCategory::UppercaseLetter: return "UppercaseLetter";
    case UnicodeCategory::LowercaseLetter: return "LowercaseLetter";
    case UnicodeCategory::TitlecaseLetter: return "TitlecaseLetter";
    case UnicodeCategory::ModifierLetter: return "ModifierLetter";
    case UnicodeCategory::OtherLetter: return "OtherLetter";
    case UnicodeCategory::NonSpacingMark: return "NonSpacingMark";
    case UnicodeCategory::SpacingCombiningMark: return "SpacingCombiningMark";
    case UnicodeCategory::EnclosingMark: return "EnclosingMark";
    case UnicodeCategory::DecimalDigitNumber: return "DecimalDigitNumber";
    case UnicodeCategory::LetterNumber: return "LetterNumber";
    case UnicodeCategory::OtherNumber: return "OtherNumber";
    case UnicodeCategory::SpaceSeparator: return "SpaceSeparator";
    case UnicodeCategory::LineSeparator: return "LineSeparator";
    case UnicodeCategory::ParagraphSeparator: return "ParagraphSeparator";
    case UnicodeCategory::Control: return "Control";
    case UnicodeCategory::Format: return "Format";
    case UnicodeCategory::Surrogate: return "Surrogate";
    case UnicodeCategory::PrivateUse: return "PrivateUse";
    case UnicodeCategory::ConnectorPunctuation: return "ConnectorPunctuation";
    case UnicodeCategory::DashPunctuation: return "DashPunctuation";
    case UnicodeCategory::OpenPunctuation: return "OpenPunctuation";
    case UnicodeCategory::ClosePunctuation: return "ClosePunctuation";
    case UnicodeCategory::InitialQuotePunctuation: return "InitialQuotePunctuation";
    case UnicodeCategory::FinalQuotePunctuation: return "FinalQuotePunctuation";
    case UnicodeCategory::OtherPunctuation: return "OtherPunctuation";
    case UnicodeCategory::MathSymbol: return "MathSymbol";
    case UnicodeCategory::CurrencySymbol: return "CurrencySymbol";
    case UnicodeCategory::ModifierSymbol: return "ModifierSymbol";
    case UnicodeCategory::OtherSymbol: return "OtherSymbol";
    case UnicodeCategory::OtherNotAssigned: return "OtherNotAssigned";
    }
    // Reached for a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new category lacks its name.
    return "OtherNotAssigned";
}

std::u16string Unicode::Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    if (utf8.empty()) return out;
    // UTF-16 never needs more units than UTF-8 has bytes.
    out.resize(utf8.size());
    int32_t length = 0;
    // Must start as success: ICU functions return at once when handed a failure code.
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), kReplacement, nullptr, &status);
    // The buffer is cut to the units really written: "é" is two bytes but one unit. A completely
    // filled buffer leaves no room for a terminator, which ICU reports as a warning, and U_SUCCESS
    // accepts warnings. Failure gives an empty text.
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

// Writes into the caller's buffer without allocating and stops when it is full. The result is the
// number of units written; no terminator is added.
std::size_t Unicode::Utf8ToUtf16(std::string_view utf8, std::span<char16_t> out) noexcept {
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());
    std::size_t written = 0;
    int32_t i = 0;
    while (i < length && written < out.size()) {
        UChar32 c;
        // Moves i forward even over ill-formed bytes, where it yields a negative c, so the loop
        // cannot stall.
        U8_NEXT(s, i, length, c);
        if (c < 0) c = kReplacement;
        if (c <= 0xFFFF) {
            out[written++] = static_cast<char16_t>(c);
        } else {
            out[written++] = static_cast<char16_t>(U16_LEAD(c));
            if (written < out.size()) out[written++] = static_cast<char16_t>(U16_TRAIL(c));
        }
    }
    return written;
}

std::string Unicode::Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    if (utf16.empty()) return out;
    // At most three bytes per UTF-16 unit (a pair of units makes four).
    out.resize(utf16.size() * 3);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // An unpaired surrogate becomes U+FFFD, which takes three bytes and so still fits the bound
    // above.
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf16.data(),
                       static_cast<int32_t>(utf16.size()), kReplacement, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

// Sees a single unit, so either half of a surrogate pair gives Surrogate; use the char32_t form
// for characters beyond U+FFFF.
UnicodeCategory Unicode::GetUnicodeCategory(char16_t unit) noexcept {
    return FromIcu(u_charType(static_cast<UChar32>(unit)));
}

UnicodeCategory Unicode::GetUnicodeCategory(char32_t codePoint) noexcept {
    // Checked before the cast, since UChar32 is signed and a large value would turn negative.
    if (codePoint > 0x10FFFF) return UnicodeCategory::OtherNotAssigned;
    return FromIcu(u_charType(static_cast<UChar32>(codePoint)));
}

bool Unicode::IsLetterOrDigit(char16_t unit) noexcept { return IsLetterOrDigit(static_cast<char32_t>(unit)); }

bool Unicode::IsLetterOrDigit(char32_t codePoint) noexcept {
    UnicodeCategory c = GetUnicodeCategory(codePoint);
    // Relies on the enumeration placing the letter categories first, up to OtherLetter.
    // LetterNumber is left out, so the Roman numeral sign U+2167 is neither letter nor digit here.
    return c <= UnicodeCategory::OtherLetter || c == UnicodeCategory::DecimalDigitNumber;
}

bool Unicode::IsWhiteSpace(char16_t unit) noexcept { return IsWhiteSpace(static_cast<char32_t>(unit)); }

bool Unicode::IsWhiteSpace(char32_t codePoint) noexcept {
    // Tab to carriage return and U+0085 have category Control, so the category test below would
    // miss them.
    if ((codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x20 || codePoint == 0x85 || codePoint == 0xA0)
        return true;
    // The white space below U+0100 is settled above, which spares common text the lookup.
    if (codePoint < 0x100) return false;
    UnicodeCategory c = GetUnicodeCategory(codePoint);
    return c == UnicodeCategory::SpaceSeparator || c == UnicodeCategory::LineSeparator ||
           c == UnicodeCategory::ParagraphSeparator;
}

bool Unicode::IsPunctuation(char16_t unit) noexcept { return IsPunctuation(static_cast<char32_t>(unit)); }

bool Unicode::IsPunctuation(char32_t codePoint) noexcept {
    UnicodeCategory c = GetUnicodeCategory(codePoint);
    // Relies on the punctuation categories standing together in the enumeration. Symbols lie
    // outside the range: "$" is a currency symbol and "+" a math symbol.
    return c >= UnicodeCategory::ConnectorPunctuation && c <= UnicodeCategory::OtherPunctuation;
}

char16_t Unicode::ToLowerInvariant(char16_t unit) noexcept {
    if (U16_IS_SURROGATE(unit)) return unit;
    // The narrowing loses nothing, because Lower keeps a one-unit character at one unit.
    return static_cast<char16_t>(Lower(static_cast<UChar32>(unit)));
}

char32_t Unicode::ToLowerInvariant(char32_t codePoint) noexcept {
    if (codePoint > 0x10FFFF) return codePoint;
    return static_cast<char32_t>(Lower(static_cast<UChar32>(codePoint)));
}

std::u16string Unicode::ToLowerInvariant(std::u16string_view text) {
    std::u16string out(text);
    const int32_t length = static_cast<int32_t>(out.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        // Reads a whole pair where there is one and moves i past it, which is why `start` was
        // saved for writing back.
        U16_NEXT(out.data(), i, length, c);
        if (U16_IS_SURROGATE(c)) continue; // a lone half stays as it is
        UChar32 lower = Lower(c);
        if (lower == c) continue;
        int32_t at = start;
        UBool unused = false;
        // Overwrites exactly the units just read: U+10400 becomes U+10428, a pair for a pair. A
        // mapping of another length would overwrite the next character or leave half of the old
        // one.
        U16_APPEND(out.data(), at, length, lower, unused);
        (void)unused;
    }
    return out;
}

std::string Unicode::ToLowerInvariant(std::string_view utf8) {
    // Passing through UTF-16 means ill-formed bytes come back as U+FFFD. The byte length may
    // change, unlike the UTF-16 length: the Kelvin sign U+212A takes three bytes and its lower
    // case "k" one.
    return Utf16ToUtf8(ToLowerInvariant(std::u16string_view(Utf8ToUtf16(utf8))));
}

// Testing single units is enough, because Unicode's white space lies below U+10000 and a surrogate
// half is not white space. The result is a view into the caller's text.
std::u16string_view Unicode::Trim(std::u16string_view text) noexcept {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string_view Unicode::Trim(std::string_view utf8) noexcept {
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(s, next, length, c);
        // An ill-formed byte ends the trimming and is kept.
        if (c < 0 || !IsWhiteSpace(static_cast<char32_t>(c))) break;
        begin = next;
    }
    int32_t end = length;
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        // Steps back over one whole character but not before `begin`, so the two ends cannot
        // cross. A text of white space alone has begin == length already and skips this loop,
        // giving an empty view.
        U8_PREV(s, begin, previous, c);
        if (c < 0 || !IsWhiteSpace(static_cast<char32_t>(c))) break;
        end = previous;
    }
    return utf8.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

} // namespace Engine
