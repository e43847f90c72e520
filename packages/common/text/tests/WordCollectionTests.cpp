/*
 * Covers cleaning, lookup, both ways of building a WordCollection and its stored JSON form. Most
 * tests build a small collection, then probe it with differently written words that should or
 * should not clean to the same text. Since only hashes are kept, the contents are checked through
 * Count, Contains and TryGetValue, or through the hash values in the JSON.
 */
#include "packages/common/text/WordCollection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <unordered_map>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;
using Verrin::Common::WordCollection;

// The stream may end with this function because the collection keeps hashes, not references to the
// text.
WordCollection FromLines(const std::string& text) {
    std::istringstream stream(text);
    return WordCollection::FromLineStream(stream);
}

TEST(WordCollection, CleaningDropsPunctuationButApostrophesAndHyphensAndLowerCases) {
    // The literal with the en dash is split in two because a hex escape takes in every hex digit
    // that follows: the "da" of "dash" would otherwise be read as part of it.
    const struct {
        const char* input;
        const char* cleaned;
    } cases[] = {
        {"Don't-Stop!", "don't-stop"},
        {"Hello, World.", "hello world"},
        {"(a)", "a"},
        {"a+b = 2$", "a+b = 2$"}, // symbols, digits and spaces stay
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"}, // ÉTÉ -> été
        {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xC2\xABtext\xC2\xBB", "quoted text"}, // curly and angle quotes
        {"snake_case en\xE2\x80\x93" "dash", "snakecase endash"}, // connector and en dash
        {"\xC2\xBFQu\xC3\xA9?", "qu\xC3\xA9"},                  // ¿Qué?
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"}, // ΣΟΦΙΑ -> σοφια
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80"}, // the emoji's surrogate pair is kept
        {"a\tb\n", "a\tb\n"},
        {"!?.,;:", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WordCollection::CleanUpText(c.input), c.cleaned) << c.input;
}

TEST(WordCollection, CleaningIntoAViewNeedsRoomForTheWholeInput) {
    const std::u16string input = u"Hi, you!";
    // The filler shows which units were written.
    std::u16string output(input.size(), u'_');
    // Eight units go in; the comma and the exclamation mark are dropped, leaving six.
    EXPECT_EQ(WordCollection::CleanUpText(input, output), 6);
    EXPECT_EQ(output.substr(0, 6), u"hi you");

    // Seven units would hold the six cleaned ones, but the rule compares with the input's length,
    // so this must throw.
    std::u16string shorter(input.size() - 1, u'_');
    try {
        WordCollection::CleanUpText(input, shorter);
        ADD_FAILURE() << "no error";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "output.Length must be equal to or greater than the input.Length.");
    }
    // The filler is intact, so the size was checked before the first write.
    EXPECT_EQ(shorter, std::u16string(input.size() - 1, u'_'));
}

TEST(WordCollection, TheStringFormCleansOnlyTheFirst256Units) {
    // 260 units in all: the cut at 256 keeps the 250 letters A and six more, B to G.
    const std::string text = std::string(250, 'A') + "BCDEFGHIJK";
    EXPECT_EQ(WordCollection::CleanUpText(text), std::string(250, 'a') + "bcdefg");
}

TEST(WordCollection, LooksUpCleanedWords) {
    // The keys are cleaned as well, so "Great!" is stored as "great".
    const WordCollection words = WordCollection::FromDictionary({{"Great!", 3}, {"awful", -4}});
    EXPECT_EQ(words.Count(), 2);
    int8_t value = 0;
    for (const char* word : {"great", "GREAT", "\"great\""}) {
        ASSERT_TRUE(words.TryGetValue(word, value)) << word;
        EXPECT_EQ(value, 3);
    }
    // The u prefix picks the UTF-16 overload, which must reach the same entry as UTF-8 text.
    ASSERT_TRUE(words.TryGetValue(u"AWFUL", value));
    EXPECT_EQ(value, -4);
    EXPECT_TRUE(words.Contains("Awful..."));
    EXPECT_TRUE(words.Contains(std::string("awful")));
    EXPECT_FALSE(words.Contains("good"));
    // A phrase is hashed as a whole, so containing a stored word does not make it match.
    EXPECT_FALSE(words.TryGetValue("great job", value));
    // value held -4 before the failed lookup, so the miss itself has set it to 0.
    EXPECT_EQ(value, 0);
}

TEST(WordCollection, LongWordsAreLookedUpByTheirFirst256Units) {
    const std::string stored(256, 'x');
    // The key has 268 units, and its tail lies wholly beyond the cut.
    const WordCollection words = WordCollection::FromDictionary({{stored + "-stored-tail", 1}});
    EXPECT_TRUE(words.Contains(stored));
    EXPECT_TRUE(words.Contains(stored + std::string(44, 'y')));
    // Exactly 256 units long and different only in the last one, which shows that this unit still
    // counts.
    EXPECT_FALSE(words.Contains(std::string(255, 'x') + "y"));
    // Punctuation dropped inside the first 256 units pulls nothing in from beyond them.
    EXPECT_FALSE(words.Contains("!" + stored));
}

TEST(WordCollection, KeysThatCleanAlikeKeepTheLaterValue) {
    const std::unordered_map<std::string, int8_t> map = {{"ok", 1}, {"OK!", 2}};
    int8_t later = 0;
    // The order of an unordered_map is unspecified, so the expected value is taken from a walk
    // over the same unchanged map that FromDictionary enumerates.
    for (const auto& [key, value] : map) later = value;
    const WordCollection words = WordCollection::FromDictionary(map);
    EXPECT_EQ(words.Count(), 1);
    int8_t value = 0;
    ASSERT_TRUE(words.TryGetValue("ok", value));
    EXPECT_EQ(value, later);
}

TEST(WordCollection, NullAndEmptyWordsLookUpTheEmptyText) {
    // "!!!" cleans to nothing, so its value sits under the hash of the empty text, where null, ""
    // and "?" all arrive.
    const WordCollection withEmpty = WordCollection::FromDictionary({{"!!!", 5}, {"owl", 1}});
    EXPECT_TRUE(withEmpty.Contains(nullptr));
    EXPECT_TRUE(withEmpty.Contains(""));
    EXPECT_TRUE(withEmpty.Contains("?"));
    int8_t value = 0;
    ASSERT_TRUE(withEmpty.TryGetValue(static_cast<const char*>(nullptr), value));
    EXPECT_EQ(value, 5);

    // With no such key, an empty or null word is an ordinary miss.
    const WordCollection without = WordCollection::FromDictionary({{"owl", 1}});
    EXPECT_FALSE(without.Contains(nullptr));
    EXPECT_FALSE(without.Contains(u""));
}

TEST(WordCollection, FromLinesSkipsLinesThatCleanToNothing) {
    // Of the four lines, the empty one and "!!!" are skipped, and "Yes" cleans to the "yes"
    // already stored.
    const WordCollection words = FromLines("yes\n\n!!!\nYes");
    EXPECT_EQ(words.Count(), 1);
    // Starts at 1 so that the 0 expected below can only come from the lookup.
    int8_t value = 1;
    ASSERT_TRUE(words.TryGetValue("yes", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(words.Contains(""));
    EXPECT_EQ(FromLines("").Count(), 0);
}

TEST(WordCollection, FromLinesAcceptsEveryLineEndAndAByteOrderMark) {
    // One text uses all three line ends; the empty line after "Moon" adds no entry.
    const WordCollection words = FromLines("\xEF\xBB\xBFIce Cream\r\nowl\rMoon\n\n");
    EXPECT_EQ(words.Count(), 3);
    for (const char* word : {"ice cream", "OWL", "moon"}) EXPECT_TRUE(words.Contains(word)) << word;
    // Cleaning keeps control characters, so this would be found if the "\r" of "\r\n" had stayed
    // on the line.
    EXPECT_FALSE(words.Contains("ice cream\r"));
}

TEST(WordCollection, PersistsItsHashTableUnderWordHashes) {
    // "great" hashes to 0xFB1355EE and "don't-stop" to 0x94B59B58 over their UTF-16 units.
    const WordCollection words = WordCollection::FromDictionary({{"Great!", 3}});
    // The key is the 32-bit hash read as a signed number: 0xFB1355EE is -82618898.
    EXPECT_EQ(Engine::Json::Serialize(words), json::parse(R"({"_wordHashes":{"_keyValues":[{"Key":-82618898,"Value":3}]}})"));
    EXPECT_EQ(Engine::Json::Serialize(FromLines("Don't-Stop!")),
              json::parse(R"({"_wordHashes":{"_keyValues":[{"Key":-1800037544,"Value":0}]}})"));

    WordCollection loaded;
    // The stored value is -7, not the 3 used above, so the lookup below proves that it came from
    // the JSON.
    ASSERT_TRUE(Engine::Json::Load(R"({"_wordHashes":{"_keyValues":[{"Key":-82618898,"Value":-7}]}})", loaded));
    EXPECT_EQ(loaded.Count(), 1);
    int8_t value = 0;
    ASSERT_TRUE(loaded.TryGetValue("GREAT", value));
    EXPECT_EQ(value, -7);

    // Created only now, so it counts just the error of the failing load.
    Engine::LogCapture capture;
    EXPECT_FALSE(Engine::Json::Load(R"({"_wordHashes":{}})", loaded));
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
    // The failed load has left the earlier entry in place.
    EXPECT_EQ(loaded.Count(), 1);
}

} // namespace
