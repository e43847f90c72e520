#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/text/Regex.h"

namespace {

struct StripCase {
    const char* pattern;
    const char* text;
    const char* stripped;
};

class RegexStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(RegexStrip, RemovesEveryMatchLazily) {
    const Engine::Regex regex(GetParam().pattern);
    EXPECT_EQ(regex.Replace(GetParam().text, ""), GetParam().stripped);
}

INSTANTIATE_TEST_SUITE_P(Tags, RegexStrip,
    ::testing::Values(
        // Lazy: each tag goes on its own, the words between stay.
        StripCase{"<.+?>", "<color=#ff0000>big</color> and <b>bold</b>", "big and bold"},
        StripCase{"<.+?>", "no tags at all", "no tags at all"},
        // An empty pair is no tag: ".+" needs at least one character.
        StripCase{"<.+?>", "a <> b", "a <> b"},
        // Multi-byte letters inside and around tags survive whole.
        StripCase{"<.+?>", "<i>größer</i> ☃", "größer ☃"},
        // Only gradient tags, so the closing tag and other formatting stay.
        StripCase{"<gradient=.+?>", "<gradient=\"Voice\">heavier</gradient> <b>now</b>", "heavier</gradient> <b>now</b>"},
        StripCase{"<gradient=.+?>", "<gradient=a><gradient=b>x", "x"}));

TEST(Regex, MatchesAndRefusesAPatternThatDoesNotParse) {
    const Engine::Regex tag("<.+?>");
    EXPECT_TRUE(tag.IsMatch("say <b>this</b>"));
    EXPECT_FALSE(tag.IsMatch("say this"));
    EXPECT_EQ(tag.Pattern(), "<.+?>");
    EXPECT_THROW(Engine::Regex("<(.+?>"), Engine::ArgumentException);
}

} // namespace
