/*
 * Follows the grammar from template text to words, and from words to matches, equality, order and
 * hashes. Utterance::FromText does the parsing, while GetMatches reports how many words of a view
 * a word may consume, where zero is a success that consumes nothing. Small helpers turn the
 * results into strings and counts that can be compared with literals. Equality and hashes are
 * checked apart because they look at different things: a component word compares by object but
 * hashes by value.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/text/Hash128.h"
#include "engine/text/Unicode.h"
#include "packages/intents/words/BaseUtteranceCollection.h"
#include "packages/intents/NumberComponent.h"
#include "packages/intents/words/TextWord.h"
#include "packages/intents/testing/TestPhrases.h"

namespace UtteranceGrammarTests {

using namespace Verrin::Intents;
using Verrin::Common::IndexPosition;
using Verrin::Common::IndexRange;
using C = BaseUtteranceCollection;
using Range = SplitUtterance::WordRange;

namespace {

std::vector<std::string> Texts(const Utterance& utterance) {
    std::vector<std::string> texts;
    for (const WordPtr& word : utterance.Words()) texts.push_back(word->ToString());
    return texts;
}

// The matches a word appends for a sentence, as word counts.
std::vector<int> Matches(const UtteranceWord& word, const std::u16string& text) {
    std::array<Range, 64> ranges;
    const SplitUtterance view(text, std::span<Range>(ranges));
    std::array<Match, 64> buffer;
    // The floor of one leaves room for a word that matches without consuming anything, as END does
    // on an empty text. The word's own limit can lower the capacity again, and with none left
    // GetMatches is not called.
    const int32_t capacity = std::min(std::max(1, view.WordCount()), word.GetMaxPossibleMatches(view.WordCount()));
    // The clamp keeps a negative limit from turning into a huge unsigned size.
    SpanList<Match> matches(std::span<Match>(buffer.data(), static_cast<std::size_t>(std::max(0, capacity))));
    if (capacity >= 1) word.GetMatches(view, matches);
    std::vector<int> counts;
    for (const Match m : matches) counts.push_back(m.WordCount);
    return counts;
}

std::string HashOf(const UtteranceWord& word) {
    Engine::Hash128 hash;
    word.AppendHash(hash);
    return hash.ToString();
}

} // namespace

TEST(UtteranceGrammar, ParsesTemplatesIntoWords) {
    struct Case {
        UtteranceTemplate text;
        std::vector<std::string> words;
    };
    // The expected words show the rules for holes. Text is lower-cased, arguments included. A null
    // argument adds nothing, so "give {0} {1}" leaves "give" and "3". Spaces inside a hole are
    // ignored, so "{ 1 }{0}" puts "b" before "a" and joins them. An argument that is itself a word
    // stays separate between "say" and "now".
    const Case cases[] = {
        // A text argument joins the text around it.
        {{"make{0}bigger", "Big"}, {"makebigbigger"}},
        {{"make {0} bigger", "Big"}, {"make", "big", "bigger"}},
        {{"Make It  BIGGER"}, {"make", "it", "bigger"}},
        {{"   \t "}, {}},
        {{"give {0} {1}", nullptr, 3}, {"give", "3"}},
        {{"pick {0}", 2.5}, {"pick", "2.5"}},
        {{"{ 1 }{0}", "a", "b"}, {"ba"}},
        {{"say {0} now", C::s("hello")}, {"say", "FormattableWord", "now"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.Format());
        EXPECT_EQ(Texts(Utterance::FromText(c.text)), c.words);
    }
    // A text with a space makes one word that no spoken word can equal.
    const Utterance spaced = Utterance::FromText({"go{0}", " there"});
    ASSERT_EQ(spaced.WordCount(), 1);
    EXPECT_TRUE(Matches(*spaced[0], u"go there").empty());
}

TEST(UtteranceGrammar, ParseStringsParsesEachTemplateWhenReached) {
    // The vector is named because the parsed range keeps only a pointer to it; a temporary would
    // be gone before the first dereference.
    const std::vector<UtteranceTemplate> templates{"stop", {"make {0}", 1}, {"bad {x}", "a"}};
    auto utterances = C::ParseStrings(templates);
    auto it = utterances.begin();
    EXPECT_EQ(Texts(*it), std::vector<std::string>{"stop"});
    // Stepping only moves the iterator. The parse happens on each dereference, so moving onto a
    // bad template does not raise by itself.
    ++it;
    EXPECT_EQ(Texts(*it), (std::vector<std::string>{"make", "1"}));
    ++it;
    // The bad template raises only once it is reached.
    EXPECT_THROW(*it, Engine::FormatException);
}

TEST(UtteranceGrammar, BadHolesRaise) {
    EXPECT_THROW(Utterance::FromText({"make {x} bigger", "a"}), Engine::FormatException);
    EXPECT_THROW(Utterance::FromText({"make {0:d} bigger", "a"}), Engine::FormatException);
    EXPECT_THROW(Utterance::FromText({"make {1} bigger", "a"}), Engine::FormatException);
    // A hole without its closing brace raises a different exception type from a name, a format
    // suffix or an index past the last argument.
    EXPECT_THROW(Utterance::FromText({"make {0 bigger", "a"}), Engine::ArgumentOutOfRangeException);
}

TEST(UtteranceGrammar, WordKindsReportTheirMatches) {
    const TextWord go(u"go");
    EXPECT_EQ(Matches(go, u"go home"), std::vector<int>{1});
    // A text word compares whole words and minds the case: "going" and "Go" both differ from "go".
    // Templates are lower-cased when parsed, so spoken text has to be in lower case as well to
    // match them.
    EXPECT_TRUE(Matches(go, u"going home").empty());
    EXPECT_TRUE(Matches(go, u"Go home").empty());

    // The wildcard tries fewer words first; nothing is left for it to match at the end.
    EXPECT_EQ(Matches(*C::any(), u"one two three"), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Matches(*C::any(), u"").empty());
    EXPECT_EQ(Matches(*(*C::any())[2], u"one two three"), std::vector<int>{2});
    EXPECT_TRUE(Matches(*(*C::any())[4], u"one two three").empty());
    EXPECT_EQ(Matches(*(*C::any())[IndexRange{IndexPosition::FromStart(2), IndexPosition::FromEnd(1)}], u"a1 b2 c3 d4"),
              (std::vector<int>{2, 3, 4}));

    // The number reports its longest run as a single match: "twenty five" gives 2, with no
    // separate 1 for "twenty". It has to start at the first word of the view, so a leading
    // "apples" leaves nothing.
    EXPECT_EQ(Matches(*C::number(), u"twenty five apples"), std::vector<int>{2});
    EXPECT_EQ(Matches(*C::number(), u"7 apples"), std::vector<int>{1});
    EXPECT_TRUE(Matches(*C::number(), u"apples twenty five").empty());

    // These markers consume no words, so their success is one match of zero words, which is not
    // the same as an empty list.
    EXPECT_EQ(Matches(*C::ROOT(), u"go home"), std::vector<int>{0});
    EXPECT_EQ(Matches(*C::END(), u""), std::vector<int>{0});
    EXPECT_TRUE(Matches(*C::END(), u"go home").empty());
    {
        // The helper passes whole sentences, which contain the first word. This slice starts at
        // "home", so it lacks the root word and ROOT must add nothing.
        const std::u16string text = u"go home";
        std::array<Range, 4> ranges;
        const SplitUtterance view(text, std::span<Range>(ranges));
        std::array<Match, 1> buffer;
        SpanList<Match> matches{std::span<Match>(buffer)};
        C::ROOT()->GetMatches(view.Slice(1, 1), matches);
        EXPECT_EQ(matches.Count(), 0);
    }

    // Expanded kinds never sit in a node.
    EXPECT_THROW(C::opt("x")->GetMaxPossibleMatches(1), Engine::NotImplementedException);
    EXPECT_THROW(C::either({"x", "y"})->GetMaxPossibleMatches(1), Engine::NotImplementedException);
    EXPECT_THROW(C::s("x")->GetMaxPossibleMatches(1), Engine::NotImplementedException);
}

TEST(UtteranceGrammar, NumberWordSetsTheNumberWithItsCharacterRange) {
    Testing::RegisterTestIntents();
    const std::u16string text = u"twenty five apples";
    std::array<Range, 8> ranges;
    const SplitUtterance view(text, std::span<Range>(ranges));
    Testing::StopIntent intent;
    C::number()->AddComponents(view.Slice(0, 2), intent, Match(2));
    NumberComponent number;
    ASSERT_TRUE(intent.TryGet(number));
    EXPECT_EQ(number.Value, 25);
    // "twenty five" is 6 + 1 + 4 = 11 characters. The slice passed in holds just the two matched
    // words, so the span stops before " apples".
    EXPECT_EQ(number.CharacterRange, (SplitUtterance::CharacterSpan{0, 11}));
}

TEST(UtteranceGrammar, EqualityAndOrderOfWords) {
    EXPECT_TRUE(TextWord(u"go").Equals(std::make_shared<TextWord>(u"go").get()));
    EXPECT_FALSE(TextWord(u"go").Equals(nullptr));
    // Equality of priority words looks at the value and not at the wrapped word, whereas a repeat
    // compares the word it repeats.
    EXPECT_TRUE(C::priority("a", 10)->Equals(C::priority("b", 10).get()));
    EXPECT_FALSE(C::priority("a", 10)->Equals(C::priority("a", 5).get()));
    EXPECT_TRUE(C::repeat(std::make_shared<TextWord>(u"very"))->Equals(C::repeat(std::make_shared<TextWord>(u"very")).get()));
    EXPECT_FALSE(C::repeat(std::make_shared<TextWord>(u"very"))->Equals(C::repeat(std::make_shared<TextWord>(u"so")).get()));

    // Wildcards of different ranges are different words (they must not share a graph node).
    EXPECT_TRUE(C::any()->Equals((*C::any())[IndexRange{IndexPosition::FromStart(1), IndexPosition::FromEnd(0)}].get()));
    EXPECT_FALSE(C::any()->Equals((*C::any())[2].get()));
    EXPECT_FALSE((*C::any())[2]->Equals((*C::any())[3].get()));

    // Component words compare by the component object; remove words by the component type.
    const auto loud = C::comp("x", Testing::LoudnessComponent{1});
    EXPECT_TRUE(loud->Equals(loud.get()));
    // A second comp call boxes its own copy of the component, so the two words differ although
    // both hold loudness 1.
    EXPECT_FALSE(loud->Equals(C::comp("x", Testing::LoudnessComponent{1}).get()));
    EXPECT_TRUE(C::remove<Testing::LoudnessComponent>("x")->Equals(C::remove<Testing::LoudnessComponent>("y").get()));
    EXPECT_FALSE(C::remove<Testing::LoudnessComponent>("x")->Equals(C::remove<NumberComponent>("x").get()));

    // Higher priority first, then kind name, then text.
    const TextWord apple(u"apple");
    const TextWord banana(u"banana");
    EXPECT_LT(apple.CompareTo(&banana), 0);
    EXPECT_GT(C::any()->CompareTo(&apple), 0);
    EXPECT_LT(C::priority("x", 1)->CompareTo(&apple), 0);
    EXPECT_LT(apple.CompareTo(C::number().get()), 0);
    EXPECT_EQ(C::ROOT()->CompareTo(std::make_shared<RootOnlyWord>().get()), 0);
}

TEST(UtteranceGrammar, HashesSeeEveryPartOfAWord) {
    const auto very = std::make_shared<TextWord>(u"very");
    const auto so = std::make_shared<TextWord>(u"so");
    // A repeated word is part of the repeat's hash: a changed template never reuses a stale graph.
    EXPECT_NE(HashOf(*C::repeat(very)), HashOf(*C::repeat(so)));
    // Two separate objects with the same text hash alike, so the hash depends on content and not
    // on addresses.
    EXPECT_EQ(HashOf(*C::repeat(very)), HashOf(*C::repeat(std::make_shared<TextWord>(u"very"))));
    EXPECT_NE(HashOf(*(*C::any())[2]), HashOf(*(*C::any())[3]));
    EXPECT_NE(HashOf(*C::priority(very, 1)), HashOf(*C::priority(very, 2)));
    // Unlike equality, the hash covers the component's value, so changing 1 to 2 in a collection
    // is noticed.
    EXPECT_NE(HashOf(*C::comp(very, Testing::LoudnessComponent{1})), HashOf(*C::comp(very, Testing::LoudnessComponent{2})));
    EXPECT_NE(HashOf(TextWord(u"go")), HashOf(TextWord(u"og")));

    // Both templates parse to "make" and "big", but the hash is taken before lower-casing, so a
    // change of case alone still counts as a change.
    Engine::Hash128 a;
    UtteranceTemplate("make {0}", "big").AppendHash(a);
    Engine::Hash128 b;
    UtteranceTemplate("make {0}", "Big").AppendHash(b);
    EXPECT_NE(a.ToString(), b.ToString());
}

TEST(UtteranceGrammar, AmountWordsAndTheirText) {
    // The first amount word: "a [whole] lot" setting 10 with an empty character range.
    EXPECT_EQ(C::amountNumber()->Words.size(), 7u);
    const auto* lot = dynamic_cast<const SetComponentWord*>(C::amountNumber()->Words[0].get());
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->ToString(), "SetComponent<Verrin.Intents.NumberComponent>:\n{\n    \"CharacterRange\": [\n        0,\n        0\n    ],\n    \"Value\": 10.0\n}");
    // Comparing shared pointers compares addresses: the first alternative has to be the very
    // object that number() returns, not an equal one.
    EXPECT_EQ(C::numberOrAmount()->Words[0], C::number());
    EXPECT_EQ(TextWord(u"go").ToString(), "go");
    EXPECT_EQ(C::number()->ToString(), "NumberWord");
}

} // namespace UtteranceGrammarTests
