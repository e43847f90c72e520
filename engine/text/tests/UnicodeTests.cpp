/*
 * Pins down the Unicode helpers and the number formatter with fixed inputs and expected results.
 * The Unicode tests go from classification of single units, through lower-casing and conversion
 * between UTF-8 and UTF-16, to trimming and writing into a caller's buffer. Two tests change
 * process-wide locale settings to show that results do not depend on them, and set another locale
 * again before they end. Malformed input appears throughout, since its handling is part of the
 * expected behaviour.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include <unicode/uloc.h>

#include "engine/base/Exceptions.h"
#include "engine/text/FormatInvariant.h"
#include "engine/text/Unicode.h"

namespace UnicodeTests {

using namespace Engine;

TEST(Unicode, ClassifiesCodeUnits) {
    using C = UnicodeCategory;
    struct Case {
        char16_t unit;
        C category;
        bool letterOrDigit, whiteSpace, punctuation;
    };
    // Every one of the 30 categories has at least one row. Category alone does not settle white
    // space: tab and U+0001 are both Control, yet only tab counts. U+2163, a Roman numeral, is a
    // number but not a decimal digit, so it is not a letter or digit.
    const Case cases[] = {
        {u'A', C::UppercaseLetter, true, false, false},
        {u'z', C::LowercaseLetter, true, false, false},
        {u'\u01C5', C::TitlecaseLetter, true, false, false},
        {u'\u02B0', C::ModifierLetter, true, false, false},
        {u'\u4E2D', C::OtherLetter, true, false, false}, // a CJK ideograph
        {u'7', C::DecimalDigitNumber, true, false, false},
        {u'\u2163', C::LetterNumber, false, false, false},
        {u'\u00B2', C::OtherNumber, false, false, false},
        {u'\u0301', C::NonSpacingMark, false, false, false},
        {u'\u0903', C::SpacingCombiningMark, false, false, false},
        {u'\u20DD', C::EnclosingMark, false, false, false},
        {u' ', C::SpaceSeparator, false, true, false},
        {u'\u00A0', C::SpaceSeparator, false, true, false}, // no-break space
        {u'\u3000', C::SpaceSeparator, false, true, false},
        {u'\u2028', C::LineSeparator, false, true, false},
        {u'\u2029', C::ParagraphSeparator, false, true, false},
        {u'\t', C::Control, false, true, false},
        {u'\n', C::Control, false, true, false},
        {u'\u0085', C::Control, false, true, false},
        {u'\u0001', C::Control, false, false, false},
        {u'\u200B', C::Format, false, false, false}, // zero-width space is not white space
        {u'\u00AD', C::Format, false, false, false},
        {static_cast<char16_t>(0xD83D), C::Surrogate, false, false, false},
        {static_cast<char16_t>(0xDE00), C::Surrogate, false, false, false},
        {u'\uE000', C::PrivateUse, false, false, false},
        {u'_', C::ConnectorPunctuation, false, false, true},
        {u'-', C::DashPunctuation, false, false, true},
        {u'(', C::OpenPunctuation, false, false, true},
        {u')', C::ClosePunctuation, false, false, true},
        {u'\u00AB', C::InitialQuotePunctuation, false, false, true},
        {u'\u00BB', C::FinalQuotePunctuation, false, false, true},
        {u'!', C::OtherPunctuation, false, false, true},
        {u'\'', C::OtherPunctuation, false, false, true},
        {u'+', C::MathSymbol, false, false, false},
        {u'|', C::MathSymbol, false, false, false},
        {u'$', C::CurrencySymbol, false, false, false},
        {u'^', C::ModifierSymbol, false, false, false},
        {u'\u00A9', C::OtherSymbol, false, false, false},
        {u'\u0378', C::OtherNotAssigned, false, false, false},
    };
    for (const Case& c : cases) {
        // Adds the code unit in hex to any failure, since many of these characters print badly or
        // not at all.
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(c.unit));
        // Comparing names instead of enum values gives a readable failure and also runs ToString
        // for each category.
        EXPECT_STREQ(ToString(Unicode::GetUnicodeCategory(c.unit)), ToString(c.category));
        EXPECT_EQ(Unicode::IsLetterOrDigit(c.unit), c.letterOrDigit);
        EXPECT_EQ(Unicode::IsWhiteSpace(c.unit), c.whiteSpace);
        EXPECT_EQ(Unicode::IsPunctuation(c.unit), c.punctuation);
    }
    // A whole code point beyond the BMP has its own category.
    EXPECT_EQ(Unicode::GetUnicodeCategory(U'\U0001F600'), UnicodeCategory::OtherSymbol);
    // 0x110000 is one past the last code point, U+10FFFF, so values outside Unicode must be
    // reported as unassigned.
    EXPECT_EQ(Unicode::GetUnicodeCategory(static_cast<char32_t>(0x110000)), UnicodeCategory::OtherNotAssigned);
}

TEST(Unicode, LowerCasesWithoutCulture) {
    // These letters take two bytes each in UTF-8, so lower-casing byte by byte would miss them.
    EXPECT_EQ(Unicode::ToLowerInvariant(std::string_view("ÀÉÎ")), "àéî");
    EXPECT_EQ(Unicode::ToLowerInvariant(std::string_view("ÉTÉ Don't-Stop!")), "été don't-stop!");
    // Simple mapping: one unit in, one unit out.
    EXPECT_EQ(Unicode::ToLowerInvariant(std::u16string_view(u"İ")), u"i");
    // Full case mapping would give 'i' followed by the combining dot U+0307, which does not fit in
    // one unit.
    EXPECT_EQ(Unicode::ToLowerInvariant(u'\u0130'), u'i');
    EXPECT_EQ(Unicode::ToLowerInvariant(u'\u0131'), u'\u0131'); // dotless i is lower case already
    // The result is the ordinary sigma, not the word-final form U+03C2, because a single unit
    // carries no context.
    EXPECT_EQ(Unicode::ToLowerInvariant(u'Σ'), u'σ');
    EXPECT_EQ(Unicode::ToLowerInvariant(u'1'), u'1');

    // The process locale must not matter: a Turkish default keeps 'I' -> 'i'.
    UErrorCode status = U_ZERO_ERROR;
    // Under Turkish rules 'I' would become dotless U+0131, so a lower-casing that consulted ICU's
    // default locale would fail the next two checks.
    uloc_setDefault("tr_TR", &status);
    EXPECT_EQ(Unicode::ToLowerInvariant(std::string_view("I")), "i");
    EXPECT_EQ(Unicode::ToLowerInvariant(u'I'), u'i');
    // ICU's default locale is shared by the whole process, so Turkish must not stay set for later
    // tests.
    uloc_setDefault("en_US", &status);

    // Code units leave surrogate halves alone; strings lower-case whole code points.
    const std::u16string deseret = u"\U00010400";
    // U+10400 is stored as the pair D801 DC00. One half alone has no lower case, but the whole
    // pair maps to U+10428, stored as D801 DC28.
    EXPECT_EQ(Unicode::ToLowerInvariant(deseret[0]), deseret[0]);
    EXPECT_EQ(Unicode::ToLowerInvariant(std::u16string_view(deseret)), u"\U00010428");
    // An unpaired surrogate passes through lower-casing unchanged and does not stop the letters
    // around it from being mapped. Conversion to UTF-8 differs, as it replaces such a unit.
    const std::u16string lone{u'A', static_cast<char16_t>(0xD800), u'B'};
    EXPECT_EQ(Unicode::ToLowerInvariant(std::u16string_view(lone)), (std::u16string{u'a', static_cast<char16_t>(0xD800), u'b'}));
}

TEST(Unicode, ConvertsBetweenUtf8AndUtf16) {
    const std::string text = "héllo 中 😀";
    std::u16string wide = Unicode::Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"héllo 中 😀");
    EXPECT_EQ(wide.size(), 10u); // the emoji takes two units
    EXPECT_EQ(Unicode::Utf16ToUtf8(wide), text);
    EXPECT_EQ(Unicode::Utf8ToUtf16(""), u"");

    // Malformed input becomes U+FFFD instead of being dropped or read past.
    EXPECT_EQ(Unicode::Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    // These are the first two bytes of a three-byte sequence. The cut sequence yields one
    // replacement character, not one for each byte.
    EXPECT_EQ(Unicode::Utf8ToUtf16("\xE4\xB8"), u"\uFFFD");
    // EF BF BD is U+FFFD in UTF-8, here standing in for an unpaired low surrogate.
    EXPECT_EQ(Unicode::Utf16ToUtf8(std::u16string{u'x', static_cast<char16_t>(0xDC00)}), "x\xEF\xBF\xBD");
}

TEST(Unicode, TrimsWhiteSpace) {
    // Only the ends are trimmed, so the space between the words stays.
    EXPECT_EQ(Unicode::Trim(std::u16string_view(u" \u00A0\tword one\r\n\u3000")), u"word one");
    EXPECT_EQ(Unicode::Trim(std::u16string_view(u" \t ")), u"");
    EXPECT_EQ(Unicode::Trim(std::u16string_view(u"\u200Bx\u200B")), u"\u200Bx\u200B");
    // C2 A0 is the no-break space and E3 80 80 is U+3000; trimming has to decode them as whole
    // code points to recognize them.
    EXPECT_EQ(Unicode::Trim(std::string_view("\xC2\xA0 word \xE3\x80\x80")), "word");
    EXPECT_EQ(Unicode::Trim(std::string_view("   ")), "");
    // The malformed byte ends the trimming from both sides and is kept as it is, not replaced.
    EXPECT_EQ(Unicode::Trim(std::string_view(" \xFF ")), "\xFF");
    EXPECT_EQ(Unicode::Trim(std::string_view("")), "");
}

TEST(FormatInvariant, AlwaysUsesAPoint) {
    // A locale with a decimal comma must not leak in.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // Rows cover zero padding, a carry into the integer part (0.999 becomes 1.00), the absence of
    // group separators, and the non-finite names, which ignore the decimals.
    const Case cases[] = {
        {0.0, 5, "0.00000"},
        {3.14159, 2, "3.14"},
        {-1.5, 1, "-1.5"},
        {1234567.891, 2, "1234567.89"},
        {2.675, 2, "2.67"}, // stored just below 2.675
        {0.125, 2, "0.12"}, // an exact tie goes to the even digit
        {0.999, 2, "1.00"},
        {42.0, 0, "42"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
        {std::numeric_limits<double>::infinity(), 2, "Infinity"},
        {-std::numeric_limits<double>::infinity(), 2, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatInvariant(c.value, c.decimals), c.expected) << c.value;
    EXPECT_THROW(FormatInvariant(1.0, -1), ArgumentOutOfRangeException);

    // With no decimals given, float needs its own handling: 0.1f widened to double would show as
    // 0.10000000149011612.
    EXPECT_EQ(FormatInvariant(0.1f), "0.1");
    EXPECT_EQ(FormatInvariant(0.1), "0.1");
    EXPECT_EQ(FormatInvariant(-2.5f), "-2.5");
    EXPECT_EQ(FormatInvariant(100.0), "100");
    // The C locale is also process-wide, so the German one is removed before other tests run.
    std::setlocale(LC_ALL, "C");
}

TEST(Unicode, Utf8ToUtf16IntoBufferMatchesAllocatingFormAndTruncates) {
    // Converts to five units: one each for the letter, the euro sign and the replaced bad byte,
    // and two for the emoji.
    const std::string text = "a\xE2\x82\xAC\xF0\x9F\x98\x80\xFF";  // a, euro, an emoji (pair), a bad byte
    const std::u16string full = Engine::Unicode::Utf8ToUtf16(text);
    char16_t buffer[8];
    const std::size_t n = Engine::Unicode::Utf8ToUtf16(text, std::span<char16_t>(buffer, 8));
    EXPECT_EQ(std::u16string(buffer, n), full);
    char16_t shortBuffer[3];
    // Three units hold the letter, the euro sign and only the first half of the emoji's pair.
    const std::size_t m = Engine::Unicode::Utf8ToUtf16(text, std::span<char16_t>(shortBuffer, 3));
    ASSERT_EQ(m, 3u);
    EXPECT_EQ(std::u16string(shortBuffer, m), full.substr(0, 3)) << "a cut pair keeps its first unit";
}

} // namespace UnicodeTests
