/*
 * Checks how SplitUtterance cuts UTF-16 text into word ranges, and how SpanList and Match behave.
 * A view writes its ranges into a buffer that the test owns and points into the given text, so
 * both have to outlive the view and its slices. A full buffer or a bad index has to throw rather
 * than lose or invent a word.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/intents/classifier/Match.h"
#include "packages/intents/classifier/SpanList.h"
#include "packages/intents/classifier/SplitUtterance.h"

namespace SplitUtteranceTests {

using namespace Verrin::Intents;
using Range = SplitUtterance::WordRange;

namespace {
// Reads the words through WordCount and the indexer, so comparing the result tests both.
std::vector<std::u16string> Words(const SplitUtterance& view) {
    std::vector<std::u16string> words;
    for (int32_t i = 0; i < view.WordCount(); ++i) words.emplace_back(view[i]);
    return words;
}
} // namespace

TEST(SplitUtterance, SplitsIntoMaximalRunsOfNonWhiteCharacters) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> words;
    };
    const Case cases[] = {
        {u"make a frog", {u"make", u"a", u"frog"}},
        {u"  make\ta\u00A0frog ", {u"make", u"a", u"frog"}},
        // One character has no word: a word after the start needs a separator and a character.
        {u"a", {}},
        {u"", {}},
        // Two white-space characters at the end give a final empty word.
        {u"ab  ", {u"ab", u""}},
    };
    for (const Case& c : cases) {
        std::array<Range, 16> buffer;
        const SplitUtterance view(c.text, std::span<Range>(buffer));
        EXPECT_EQ(Words(view), c.words) << std::string(c.text.begin(), c.text.end());
    }
    std::array<Range, 4> buffer;
    const SplitUtterance trailing(u"ab  ", std::span<Range>(buffer));
    ASSERT_EQ(trailing.WordCount(), 2);
    // A word range is a start and a length. The text has four characters, so the empty last word
    // starts at 4, just past the end, with length 0.
    EXPECT_EQ(trailing.WordRanges()[1], (Range{4, 0}));
}

TEST(SplitUtterance, KeepsEveryWordOfOneLetterWordsAndRefusesABufferTooSmall) {
    // The buffer a text needs holds every word: "a b c" keeps all three.
    const std::u16string text = u"a b c";
    // Five characters hold at most three words, at 0, 2 and 4, because neighbouring words need a
    // separator between them.
    ASSERT_EQ(SplitUtterance::MaxWordCount(text.size()), 3);
    std::array<Range, 3> exact;
    const SplitUtterance view(text, std::span<Range>(exact));
    EXPECT_EQ(Words(view), (std::vector<std::u16string>{u"a", u"b", u"c"}));

    // A buffer that cannot hold every word fails instead of dropping the last one.
    std::array<Range, 2> small;
    EXPECT_THROW(SplitUtterance(text, std::span<Range>(small)), BufferOverflowException);

    // The most words any text of that length can have always fit.
    for (const std::u16string& t : {std::u16string(u"a b c d "), std::u16string(u"a b  "), std::u16string(u"a  ")}) {
        // The final empty word counts too: "a b  " has five characters and gives "a", "b" and an
        // empty word, which just fills three places.
        std::vector<Range> buffer(static_cast<std::size_t>(SplitUtterance::MaxWordCount(t.size())));
        EXPECT_NO_THROW(SplitUtterance(t, std::span<Range>(buffer)));
    }
}

TEST(SplitUtterance, SlicesViewTheSameTextWithoutCopying) {
    const std::u16string text = u"make it bigger";
    std::array<Range, 8> buffer;
    const SplitUtterance view(text, std::span<Range>(buffer));
    EXPECT_TRUE(view.ContainsRootWord());
    EXPECT_EQ(view.Text(), u"make it bigger");

    const SplitUtterance tail = view.Slice(1, 2);
    EXPECT_EQ(tail.Text(), u"it bigger");
    EXPECT_FALSE(tail.ContainsRootWord());
    EXPECT_EQ(tail.FullUtterance().data(), text.data());
    // A character span is a start and an exclusive end, unlike a word range: "it" begins at 5 and
    // "bigger" ends before 14.
    EXPECT_EQ(tail.CharacterRange(), (SplitUtterance::CharacterSpan{5, 14}));
    EXPECT_EQ(tail[Verrin::Common::IndexPosition::FromEnd(1)], u"bigger");
    using Verrin::Common::IndexPosition;
    const Verrin::Common::IndexRange firstTwo{IndexPosition::FromStart(0), IndexPosition::FromStart(2)};
    const Verrin::Common::IndexRange none{IndexPosition::FromStart(1), IndexPosition::FromStart(1)};
    EXPECT_EQ(view[firstTwo], u"make it");
    EXPECT_TRUE(view[none].empty());

    // A start equal to the word count is accepted when the length is zero. The slice then reports
    // the span 0 to 0, not a position at the end of the text.
    const SplitUtterance empty = view.Slice(3, 0);
    EXPECT_EQ(empty.CharacterRange(), (SplitUtterance::CharacterSpan{0, 0}));
    EXPECT_TRUE(empty.Text().empty());
    EXPECT_FALSE(empty.ContainsRootWord());

    EXPECT_THROW(view.Slice(4, 0), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(view.Slice(2, 2), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(view[3], Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(view.ToString(), "make it bigger");
}

// A length of 256 does not fit in eight bits, where it would wrap to 0, so this fails if a range
// ever stores its length in one byte.
TEST(SplitUtterance, AWordOfTheWholeLongestTextKeepsItsLength) {
    const std::u16string text(256, u'x');
    std::array<Range, 128> buffer;
    const SplitUtterance view(text, std::span<Range>(buffer));
    ASSERT_EQ(view.WordCount(), 1);
    EXPECT_EQ(view[0].size(), 256u);
}

TEST(SpanList, AddsUpToItsCapacityThenOverflows) {
    std::array<Match, 3> buffer;
    SpanList<Match> list{std::span<Match>(buffer)};
    list.Add(1);
    list.Add(Match(2, 7));
    list.Add(0);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_THROW(list.Add(4), BufferOverflowException);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], Match(2, 7));
    EXPECT_THROW(list[3], Engine::ArgumentOutOfRangeException);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // The bound is the count, not the capacity: the buffer still has three places, but none is in
    // use.
    EXPECT_THROW(list[0], Engine::ArgumentOutOfRangeException);
}

TEST(Match, ComparesAndHashesBothBytes) {
    EXPECT_EQ(Match(3), Match(3, 0));
    EXPECT_NE(Match(3, 1), Match(3, 0));
    // 3 * 397 is 1191, and the exclusive or with 1 clears its lowest bit, giving 1190.
    EXPECT_EQ(Match(3, 1).GetHashCode(), (3 * 397) ^ 1);
}

} // namespace SplitUtteranceTests
