#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/crypto/Guid.h"

using Engine::Guid;

namespace {

TEST(GuidTest, NewOnesAreRandomVersionFourInCanonicalForm) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const Guid guid = Guid::NewGuid();
        const std::string text = guid.ToString();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(Guid::Parse(text), guid);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(GuidTest, EveryTextFormParsesToTheSameIdentifier) {
    const Guid expected = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    for (const char* text : {"0f8fad5bd9cb469fa16570867728950e", "0F8FAD5B-D9CB-469F-A165-70867728950E",
             "{0f8fad5b-d9cb-469f-a165-70867728950e}", "(0f8fad5b-d9cb-469f-a165-70867728950e)",
             "  0f8fad5b-d9cb-469f-a165-70867728950e\n"})
        EXPECT_EQ(Guid::Parse(text), expected) << text;
    EXPECT_EQ(expected.ToString('N'), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(expected.ToString('B'), "{0f8fad5b-d9cb-469f-a165-70867728950e}");
    EXPECT_EQ(expected.ToString('p'), "(0f8fad5b-d9cb-469f-a165-70867728950e)");
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_THROW((void)expected.ToString('X'), Engine::ArgumentException);
}

TEST(GuidTest, MalformedTextIsRefused) {
    for (const char* text : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950e0",
             "0f8fad5bd9cb-469f-a165-70867728950e-", "{0f8fad5b-d9cb-469f-a165-70867728950e)",
             "0g8fad5b-d9cb-469f-a165-70867728950e", "0f8fad5b_d9cb_469f_a165_70867728950e"}) {
        EXPECT_FALSE(Guid::TryParse(text).has_value()) << text;
        EXPECT_THROW(Guid::Parse(text), Engine::FormatException) << text;
    }
}

} // namespace
