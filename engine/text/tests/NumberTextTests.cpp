/*
 * Exercises three parts of the text library: recognition of English numbers, locale-free number
 * parsing, and a 128-bit hash. Recognition works on UTF-16, so the table's UTF-8 texts are
 * converted before the call, and each result carries a value with the span it came from. One test
 * passes a recognized number's own text back to the parser, tying those two parts together. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/text/EnglishNumberRecognizer.h"
#include "engine/text/FormatInvariant.h"
#include "engine/text/Hash128.h"
#include "engine/text/Unicode.h"

namespace NumberTextTests {

using namespace Engine;

// Spans are inclusive at both ends: "twenty five" is 11 characters and covers 0 to 10, while the
// lone digit in "give me 2 frogs" starts and ends at 8.
TEST(EnglishNumberRecognizer, FindsNumbersWithTheirSpans) {
    struct Case {
        const char* text;
        int32_t start;
        int32_t end;
        double value;
    };
    const Case cases[] = {
        {"twenty five apples", 0, 10, 25},
        {"give me 2 frogs", 8, 8, 2},
        {"twenty-one", 0, 9, 21},
        {"Twenty One", 0, 9, 21},
        {"a hundred", 0, 8, 100},
        {"two hundred and five", 0, 19, 205},
        {"three thousand four hundred twelve", 0, 33, 3412},
        {"one million two thousand", 0, 23, 1002000},
        {"5 million", 0, 8, 5e6},
        {"2.5", 0, 2, 2.5},
        {"one point five", 0, 13, 1.5},
        {"zero", 0, 3, 0},
        {"nineteen", 0, 7, 19},
        // "and" that joins nothing stays outside the number.
        {"one hundred and", 0, 10, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto numbers = EnglishNumberRecognizer::Recognize(Unicode::Utf8ToUtf16(c.text));
        // Stops the test before numbers[0] would be read from an empty result.
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(numbers[0].Start, c.start);
        EXPECT_EQ(numbers[0].End, c.end);
        EXPECT_DOUBLE_EQ(numbers[0].Value, c.value);
    }
}

TEST(EnglishNumberRecognizer, KeepsSeparateNumbersApartAndSkipsNonNumbers) {
    // "one two" stays two numbers instead of combining, "3rd" yields nothing, and so does the "a"
    // before "frog". The digit 4 sits at index 16.
    const auto numbers = EnglishNumberRecognizer::Recognize(u"one two and 3rd 4 a frog");
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_DOUBLE_EQ(numbers[0].Value, 1);
    EXPECT_DOUBLE_EQ(numbers[1].Value, 2);
    EXPECT_DOUBLE_EQ(numbers[2].Value, 4);
    EXPECT_EQ(numbers[2].Start, 16);

    // "hundred" needs something in front of it ("a hundred" is 100 above), and the "one" inside
    // "someone" does not count because it is only part of a word.
    for (const char16_t* text : {u"apples", u"a frog", u"hundred", u"someone", u"and", u""})
        EXPECT_FALSE(EnglishNumberRecognizer::RecognizeFirst(text).has_value());
    // "twenty twenty" is two numbers, "twenty one" one.
    EXPECT_EQ(EnglishNumberRecognizer::Recognize(u"twenty twenty").size(), 2u);
}

TEST(EnglishNumberRecognizer, RecognizeAtStartAgreesWithTheFirstResultAtZero) {
    // RecognizeAtStart must succeed exactly when the first number begins at index 0. In " 5" the
    // number begins at 1, so the leading space is not skipped.
    for (const char16_t* text : {u"twenty five apples", u"apples twenty five", u"2nd one", u"a hundred", u"a frog 5", u" 5"}) {
        const auto first = EnglishNumberRecognizer::RecognizeFirst(text);
        const auto atStart = EnglishNumberRecognizer::RecognizeAtStart(text);
        const bool startsAtZero = first.has_value() && first->Start == 0;
        ASSERT_EQ(atStart.has_value(), startsAtZero);
        if (atStart) {
            EXPECT_EQ(atStart->End, first->End);
        }
    }
}

TEST(EnglishNumberRecognizer, ValueTextReadsBack) {
    // Words after "point" are read digit by digit, so "two five" becomes .25 and not 25 added to
    // something.
    const auto number = EnglishNumberRecognizer::RecognizeFirst(u"one point two five");
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(number->ValueText(), "1.25");
    double value = 0;
    ASSERT_TRUE(TryParseInvariant(number->ValueText(), value));
    EXPECT_DOUBLE_EQ(value, 1.25);
}

TEST(FormatInvariant, TryParseInvariantReadsNumberStyleOnly) {
    struct Good {
        const char* text;
        double value;
    };
    // Accepted forms include surrounding spaces, a leading plus, an exponent, and a point with
    // digits on only one side.
    for (const Good& g : {Good{"25", 25}, Good{" -2.5 ", -2.5}, Good{"+1e3", 1000}, Good{".5", 0.5}, Good{"7.", 7},
                          Good{"2.5E-1", 0.25}}) {
        double value = 0;
        EXPECT_TRUE(TryParseInvariant(g.text, value)) << g.text;
        EXPECT_DOUBLE_EQ(value, g.value) << g.text;
    }
    double value = 42;
    EXPECT_TRUE(TryParseInvariant("Infinity", value));
    EXPECT_TRUE(std::isinf(value));
    EXPECT_TRUE(TryParseInvariant("NaN", value));
    EXPECT_TRUE(std::isnan(value));
    // A failed parse must leave the output untouched, so 42 is put back before each try. "1e400"
    // exceeds the range of double and is refused, not turned into infinity.
    for (const char* bad : {"", "abc", "1,5", "0x10", "inf", "1e", "--1", "1 2", ".", "1e400"}) {
        value = 42;
        EXPECT_FALSE(TryParseInvariant(bad, value)) << bad;
        EXPECT_EQ(value, 42) << bad;
    }
}

TEST(Hash128, IsDeterministicAndTellsValuesApart) {
    // Starts each hash from a fresh object, so results differ only through what was appended.
    auto hashOf = [](auto&& append) {
        Hash128 hash;
        append(hash);
        return hash.Value();
    };
    // Both sequences feed the same characters, "abc", so the hash must also depend on where one
    // string ends.
    const auto ab_c = hashOf([](Hash128& h) { h.Append("ab"); h.Append("c"); });
    const auto a_bc = hashOf([](Hash128& h) { h.Append("a"); h.Append("bc"); });
    EXPECT_NE(ab_c, a_bc);
    EXPECT_EQ(ab_c, hashOf([](Hash128& h) { h.Append("ab"); h.Append("c"); }));
    EXPECT_NE(hashOf([](Hash128& h) { h.Append(int32_t{1}); }), hashOf([](Hash128& h) { h.Append(1.0); }));
    // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would tell
    // them apart.
    EXPECT_EQ(hashOf([](Hash128& h) { h.Append(0.0); }), hashOf([](Hash128& h) { h.Append(-0.0); }));
    EXPECT_NE(hashOf([](Hash128& h) { h.AppendRange(1, 2); }), hashOf([](Hash128& h) { h.AppendRange(2, 1); }));
    EXPECT_EQ(Hash128().ToString().size(), 32u);
}

} // namespace NumberTextTests
