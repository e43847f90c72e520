#include "packages/common/text/HashHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Verrin::Common::HashHelpers;

// Worked by hand for "a": 0x811C9DC5 ^ 0x0061 = 0x811C9DA4; 0x811C9DA4 * 0x01000193 mod 2^32 =
// 0xE40C292C, which read as signed is -468965076.
static_assert(HashHelpers::GetFixedHashCode(std::u16string_view(u"a")) == -468965076);

TEST(HashHelpers, FixedValuesOverUtf16CodeUnits) {
    const struct {
        std::u16string text;
        int32_t hash;
    } cases[] = {
        {u"", -2128831035},                 // 0x811C9DC5, the offset basis
        {u"a", -468965076},                 // 0xE40C292C
        {u"abc", 440920331},                // 0x1A47E90B
        {u"\u20AC", -1455543221},           // one unit above 0xFF, mixed in whole: 0xA93E2C4B
        {u"\U0001F600", -885930824},        // a surrogate pair, two units: 0xCB31C4B8
        {u"don't-stop", -1800037544},       // 0x94B59B58
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HashHelpers::GetFixedHashCode(std::u16string_view(c.text)), c.hash);
        std::u16string writable = c.text;
        EXPECT_EQ(HashHelpers::GetFixedHashCode(std::span<char16_t>(writable)), c.hash);
        EXPECT_EQ(HashHelpers::GetFixedHashCode(c.text), c.hash);
    }
}

TEST(HashHelpers, AbsentTextHashesAsEmpty) {
    EXPECT_EQ(HashHelpers::GetFixedHashCode(static_cast<const char*>(nullptr)), -2128831035);
    EXPECT_EQ(HashHelpers::GetFixedHashCode(static_cast<const char16_t*>(nullptr)), -2128831035);
}

TEST(HashHelpers, Utf8TextIsHashedOverItsUtf16Form) {
    EXPECT_EQ(HashHelpers::GetFixedHashCode(std::string("abc")), 440920331);
    EXPECT_EQ(HashHelpers::GetFixedHashCode(""), -2128831035);
    // The euro sign's three UTF-8 bytes would hash to 697271083.
    EXPECT_EQ(HashHelpers::GetFixedHashCode("\xE2\x82\xAC"), -1455543221);
    EXPECT_EQ(HashHelpers::GetFixedHashCode(std::string_view("\xF0\x9F\x98\x80")), -885930824);
}

} // namespace
