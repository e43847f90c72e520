// The catalogue's grammar words on their own: which leading words each offers to consume, in which
// order, and what it writes on the intent for the match chosen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/text/Unicode.h"
#include "game/voice/intents/AmountModifierWord.h"
#include "game/voice/intents/ConceptWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/InterrogativeWord.h"
#include "game/voice/intents/LocationWord.h"
#include "game/voice/intents/SentimentWord.h"
#include "game/voice/intents/SpellWord.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/intents/TeleportSceneWord.h"
#include "packages/common/text/WordCollection.h"
#include "packages/intents/Intent.h"

namespace CatalogueWordsTests {

using namespace Verrin::WildWeave::Voice::Intents;
using Verrin::Intents::Intent;
using Verrin::Intents::Match;
using Verrin::Intents::SpanList;
using Verrin::Intents::SplitUtterance;
using Verrin::Intents::UtteranceWord;

namespace {

// Adds nothing to Intent, so a component found on it was put there by the word under test or by
// the test's own Set.
struct ProbeIntent final : Intent {};
// Empty tag types: the concept tests need two distinct TypeIds and use nothing else of them.
struct SizeWordConcept {};
struct SpeedWordConcept {};

// A sentence split for a word, kept alive with its buffer.
class Words {
public:
    // The view is built over this object's own text and word buffer, so both must outlive it.
    // Members are initialised in declaration order, which is why _view has to stay declared last.
    explicit Words(const char* text)
        : _text(Engine::Unicode::Utf8ToUtf16(text)), _buffer(SplitUtterance::MaxWordCount(_text.size()) + 1),
          _view(_text, std::span<SplitUtterance::WordRange>(_buffer)) {}
    const SplitUtterance& View() const { return _view; }

private:
    std::u16string _text;
    std::vector<SplitUtterance::WordRange> _buffer;
    SplitUtterance _view;
};

// Splits the text, lets the word fill a buffer and returns a copy of the matches in the order
// offered. The tests compare whole vectors, so order and number both count.
std::vector<Match> MatchesOf(const UtteranceWord& word, const char* text) {
    const Words words(text);
    // The buffer is sized by the word's own upper bound for this many words. At least one slot is
    // kept, so a bound of zero, as an empty sentence may give, still yields a usable buffer.
    std::vector<Match> buffer(static_cast<std::size_t>(std::max(1, word.GetMaxPossibleMatches(words.View().WordCount()))));
    SpanList<Match> matches(buffer);
    word.GetMatches(words.View(), matches);
    return {matches.begin(), matches.end()};
}

// What the word writes for the match, given the matched words and those after them.
void Write(const UtteranceWord& word, const char* text, Match match, Intent& intent) {
    const Words words(text);
    // The slice starts at the first word and runs for match.WordCount words, so a hand-built match
    // must count from the start of the text: Match(2, 1) on "my hat" hands over both words.
    word.AddComponents(words.View().Slice(0, match.WordCount), intent, match);
}

// Copies the intent's list of T into a vector. An intent without such a list gives an empty
// vector, so callers can't tell a missing list from an empty one.
template <class T>
std::vector<T> ListOf(const Intent& intent) {
    std::vector<T> items;
    Verrin::Entities::Components::ListComponent<T> list;
    if (intent.TryGetList(list))
        for (int32_t i = 0; i < list.Count(); ++i) items.push_back(list[i]);
    return items;
}

std::vector<std::string> Specifiers(const Intent& intent) {
    std::vector<std::string> texts;
    for (const auto& specifier : ListOf<TargetSpecifierComponent>(intent)) texts.push_back(specifier.Specifier);
    return texts;
}

} // namespace

// Labels are registered through static functions, not on the word, so this test needs "ball" to be
// unregistered when it runs. The second value of a match counts the label's words, hence 0 for
// "it" and "them".
TEST(TargetWord, WithoutLabelsOnlyAPointingWordAloneIsATarget) {
    const TargetWord word;
    EXPECT_EQ(MatchesOf(word, "it bigger"), (std::vector<Match>{Match(1, 0)}));
    EXPECT_EQ(MatchesOf(word, "them"), (std::vector<Match>{Match(1, 0)}));
    for (const char* text : {"the", "a", "an", "ball", "the ball", "red"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(MatchesOf(word, text).empty());
    }
    ProbeIntent intent;
    Write(word, "it", Match(1, 0), intent);
    DemonstrativeComponent demonstrative;
    ASSERT_TRUE(intent.TryGet(demonstrative));
    EXPECT_EQ(demonstrative.Demonstrative, Demonstrative::It);
    EXPECT_FALSE(intent.Has<TargetLabelComponent>()) << "a pointing word alone names no label";
    EXPECT_TRUE(Specifiers(intent).empty());
}

TEST(TargetWord, SpecifiersMustBeRegisteredBeforeTheLabel) {
    const TargetWord word;
    TargetWord::RegisterLabel("ball");
    EXPECT_EQ(MatchesOf(word, "the red ball"), std::vector<Match>{}) << "red is no specifier yet";
    // Two words are consumed, "the" and "ball", and one of them is the label.
    EXPECT_EQ(MatchesOf(word, "the ball"), (std::vector<Match>{Match(2, 1)}));
    // Registered with a capital yet matched as "red" below, so case doesn't matter.
    TargetWord::RegisterSpecifier("Red");
    TargetWord::RegisterSpecifier("big");
    EXPECT_EQ(MatchesOf(word, "the big red ball"), (std::vector<Match>{Match(4, 1)}));
    EXPECT_EQ(MatchesOf(word, "red ball"), (std::vector<Match>{Match(2, 1)})) << "no leading word is needed";
    // Repeating a specifier is allowed: the article, "red" twice and the label make four words.
    EXPECT_EQ(MatchesOf(word, "the red red ball"), (std::vector<Match>{Match(4, 1)}));
    EXPECT_EQ(MatchesOf(word, "ball red"), (std::vector<Match>{Match(1, 1)})) << "specifiers come before the label";

    ProbeIntent intent;
    // Match(4, 1) puts the label in the last word and leaves three before it: "the" becomes the
    // demonstrative, "big" and "red" the specifiers.
    Write(word, "the big red ball", Match(4, 1), intent);
    DemonstrativeComponent demonstrative;
    ASSERT_TRUE(intent.TryGet(demonstrative));
    EXPECT_EQ(demonstrative.Demonstrative, Demonstrative::The);
    TargetLabelComponent label;
    ASSERT_TRUE(intent.TryGet(label));
    EXPECT_EQ(label.Label, "ball");
    // The specifiers come out in spoken order, not in the order of registration, which was "Red"
    // and then "big".
    EXPECT_EQ(Specifiers(intent), (std::vector<std::string>{"big", "red"}));
}

TEST(TargetWord, PossessivesAndLongLabels) {
    const TargetWord word;
    TargetWord::RegisterLabel("hat");
    EXPECT_EQ(TargetWord::LabelMaxWords(), 1);
    // "hat" is a label by now, but "magic" is neither a specifier nor the start of a label, so the
    // word doesn't skip over it to reach "hat".
    EXPECT_TRUE(MatchesOf(word, "the magic hat box").empty());
    TargetWord::RegisterLabel("magic hat box");
    // Registers the one-word label again after the three-word one, to show that the bound stays at
    // 3 instead of following the latest label.
    TargetWord::RegisterLabel("hat");
    EXPECT_EQ(TargetWord::LabelMaxWords(), 3) << "registering the long label raised the bound; it never shrinks";
    // One leading word plus a three-word label gives Match(4, 3).
    EXPECT_EQ(MatchesOf(word, "the magic hat box"), (std::vector<Match>{Match(4, 3)}));
    EXPECT_EQ(MatchesOf(word, "my hat"), (std::vector<Match>{Match(2, 1)}));

    ProbeIntent intent;
    Write(word, "my hat", Match(2, 1), intent);
    PossessiveComponent possessive;
    ASSERT_TRUE(intent.TryGet(possessive));
    EXPECT_EQ(possessive.Possessive, Possessive::My);
    EXPECT_FALSE(intent.Has<DemonstrativeComponent>());
    TargetLabelComponent label;
    ASSERT_TRUE(intent.TryGet(label));
    EXPECT_EQ(label.Label, "hat");

    ProbeIntent whole;
    // Match(3, 3) says that all three words are the label, so none is left over for a
    // demonstrative.
    Write(word, "magic hat box", Match(3, 3), whole);
    ASSERT_TRUE(whole.TryGet(label));
    EXPECT_EQ(label.Label, "magic hat box");
    EXPECT_FALSE(whole.Has<DemonstrativeComponent>());
}

TEST(AmountModifierWord, OffersTheLongestPhraseFirstAndKeepsAnAmountAlreadyWritten) {
    const AmountModifierWord word;
    // "a little bit" and "a little" are both phrases, "a" alone is not, and the longer comes
    // first. "bigger" is left for whatever word follows.
    EXPECT_EQ(MatchesOf(word, "a little bit bigger"), (std::vector<Match>{Match(3), Match(2)}));
    EXPECT_EQ(MatchesOf(word, "this much"), (std::vector<Match>{Match(2), Match(1)}));
    EXPECT_TRUE(MatchesOf(word, "bigger").empty());
    // Pins the size of the phrase table: adding or removing a phrase means changing this number
    // too.
    EXPECT_EQ(AmountModifierWord::Words().Count(), 26);

    ProbeIntent intent;
    Write(word, "a tiny bit", Match(3), intent);
    Write(word, "really", Match(1), intent);
    AmountModifierComponent amount;
    ASSERT_TRUE(intent.TryGet(amount));
    EXPECT_EQ(amount.AmountModifier, AmountModifier::Tiny) << "the first amount written stays";
}

TEST(LocationWord, LocationsAreConsumedAndWriteNothing) {
    const LocationWord word;
    // The second value of a match is the specifier's number plus one, which keeps 0 free for a
    // plain "here" with no specifier.
    const auto inFront = static_cast<uint8_t>(static_cast<int32_t>(LocationSpecifier::InFrontOf) + 1);
    EXPECT_EQ(MatchesOf(word, "here"), (std::vector<Match>{Match(1, 0)}));
    EXPECT_EQ(MatchesOf(word, "over here"), (std::vector<Match>{Match(2, 1)}));
    // Three words of specifier and one of location make four.
    EXPECT_EQ(MatchesOf(word, "in front of there"), (std::vector<Match>{Match(4, inFront)}));
    // "please" stays unconsumed, so the match covers three of the four words.
    EXPECT_EQ(MatchesOf(word, "inside of here please"), (std::vector<Match>{Match(3, 6)}));
    // A specifier needs "here" or "there" after it, and in the next check an unknown word in front
    // blocks the match even though "here" follows.
    EXPECT_TRUE(MatchesOf(word, "over").empty());
    EXPECT_TRUE(MatchesOf(word, "somewhere here").empty());

    ProbeIntent intent;
    Write(word, "over here", Match(2, 1), intent);
    EXPECT_FALSE(intent.Has<TargetLabelComponent>());
    EXPECT_FALSE(intent.Has<DemonstrativeComponent>());
}

// The first argument of RegisterSynonym is the spell and the second the spoken words. Unlike
// AmountModifierWord, this word offers the shorter match first.
TEST(SpellWord, ShortestSynonymFirstAndTheSpellItNames) {
    const SpellWord word;
    SpellWord::RegisterSynonym("Fireball", "fire");
    // Synonyms are normalised on the way in: "Fire Ball" matches the spoken "fire ball" and is
    // removed under that spelling further down.
    SpellWord::RegisterSynonym("Great Fireball", "Fire Ball");
    EXPECT_EQ(MatchesOf(word, "fire ball"), (std::vector<Match>{Match(1), Match(2)}));

    ProbeIntent intent;
    Write(word, "fire ball", Match(2), intent);
    SpellComponent spell;
    ASSERT_TRUE(intent.TryGet(spell));
    EXPECT_EQ(spell.Spell, "Great Fireball");

    // Registering a taken synonym moves it to the new spell, so "fire" now names Inferno instead
    // of Fireball.
    SpellWord::RegisterSynonym("Inferno", "fire");
    SpellWord::UnregisterSynonym("fire ball");
    // Removing an unknown synonym is quietly ignored.
    SpellWord::UnregisterSynonym("never registered");
    EXPECT_EQ(MatchesOf(word, "fire ball"), (std::vector<Match>{Match(1)}));
    ProbeIntent replaced;
    Write(word, "fire", Match(1), replaced);
    ASSERT_TRUE(replaced.TryGet(spell));
    EXPECT_EQ(spell.Spell, "Inferno");

    ProbeIntent gone;
    // The match carries no spell, so the spell is looked up from the words when components are
    // written. With "fire ball" unregistered that look-up finds nothing, and the intent is left
    // without a spell.
    Write(word, "fire ball", Match(2), gone);
    EXPECT_FALSE(gone.Has<SpellComponent>()) << "a synonym removed since matching writes nothing";
    EXPECT_THROW(SpellWord::RegisterSynonym("Inferno", ""), Engine::ArgumentException);
}

// The first argument is the scene and the second its spoken name. Nothing matches until a name is
// registered, and a name may span several words.
TEST(TeleportSceneWord, RegisteredNamesNameTheirScene) {
    const TeleportSceneWord word;
    EXPECT_TRUE(MatchesOf(word, "courtyard").empty());
    TeleportSceneWord::RegisterSynonym("Courtyard", "courtyard");
    TeleportSceneWord::RegisterSynonym("Ruins", "old ruins");
    EXPECT_EQ(MatchesOf(word, "old ruins"), (std::vector<Match>{Match(2)}));
    ProbeIntent intent;
    Write(word, "old ruins", Match(2), intent);
    TeleportSceneComponent scene;
    ASSERT_TRUE(intent.TryGet(scene));
    EXPECT_EQ(scene.SceneName, "Ruins");
}

TEST(InterrogativeWord, QuestionWordsAndAFollowingIs) {
    const InterrogativeWord word;
    // The "is" is optional, so "what" alone comes first and "what is" second; "that" is not
    // consumed.
    EXPECT_EQ(MatchesOf(word, "what is that"), (std::vector<Match>{Match(1), Match(2)}));
    EXPECT_EQ(MatchesOf(word, "who"), (std::vector<Match>{Match(1)}));
    // "is" counts after a question word but can't open the match.
    EXPECT_TRUE(MatchesOf(word, "is what").empty());
    EXPECT_TRUE(MatchesOf(word, "").empty());

    ProbeIntent whose;
    // Inflected and contracted forms map to their base question: "whose" gives Who and, below,
    // "what's" gives What as a single word.
    Write(word, "whose", Match(1), whose);
    InterrogativeComponent question;
    ASSERT_TRUE(whose.TryGet(question));
    EXPECT_EQ(question.Interrogative, Interrogative::Who);
    ProbeIntent what;
    Write(word, "what's", Match(1), what);
    ASSERT_TRUE(what.TryGet(question));
    EXPECT_EQ(question.Interrogative, Interrogative::What);
}

TEST(SentimentWord, TalliesSignedValuesAndWraps) {
    const auto words = std::make_shared<Verrin::Common::WordCollection>(
        Verrin::Common::WordCollection::FromDictionary({{"stupid", -2}, {"thank you", 3}, {"thank", 1}, {"lovely", 127}}));
    const SentimentWord word(words);
    // The second value of a match is the word's sentiment, and the longer phrase comes first:
    // "thank you" with 3, then "thank" with 1.
    EXPECT_EQ(MatchesOf(word, "thank you"), (std::vector<Match>{Match(2, 3), Match(1, 1)}));
    // A negative value travels as its unsigned byte, so -2 is carried as 254 and has to be read
    // back as signed.
    EXPECT_EQ(MatchesOf(word, "stupid"), (std::vector<Match>{Match(1, static_cast<uint8_t>(int8_t{-2}))}));

    ProbeIntent intent;
    Write(word, "stupid", MatchesOf(word, "stupid")[0], intent);
    SentimentComponent sentiment;
    ASSERT_TRUE(intent.TryGet(sentiment));
    // Negative holds a magnitude and Sum subtracts it from Positive: 0 - 2 = -2.
    EXPECT_EQ(sentiment.Negative, 2);
    EXPECT_EQ(sentiment.Positive, 0);
    EXPECT_EQ(sentiment.Sum(), -2);

    ProbeIntent wrapped;
    // Each write adds to the tally already on the intent. Three times 127 is 381, which wraps in a
    // byte to 125 instead of stopping at 255.
    for (int i = 0; i < 3; ++i) Write(word, "lovely", Match(1, 127), wrapped);
    ASSERT_TRUE(wrapped.TryGet(sentiment));
    EXPECT_EQ(sentiment.Positive, static_cast<uint8_t>(381 % 256));

    EXPECT_TRUE(MatchesOf(SentimentWord(), "stupid").empty()) << "without a word list nothing matches";
}

TEST(ConceptWord, TheTargetFormReplacesAPossessiveTheOtherKeepsIt) {
    ConceptWord::RegisterConceptSynonym("size", Engine::TypeId::Of<SizeWordConcept>());
    ConceptWord::RegisterConceptSynonym("speed", Engine::TypeId::Of<SpeedWordConcept>());
    // A second name for a known type reuses its index, so "bigness" matches with 0 just like
    // "size", while "speed" has 1.
    ConceptWord::RegisterConceptSynonym("bigness", Engine::TypeId::Of<SizeWordConcept>());
    EXPECT_EQ(ConceptWord::ConceptTypes().size(), 2u) << "a type named twice keeps one index";

    const ConceptWord conceptWord(0, false);
    const ConceptWord conceptTarget(0, true);
    // Two words, pointing word and concept, with the concept's index as the second value. A
    // pointing word without a concept matches nothing.
    EXPECT_EQ(MatchesOf(conceptWord, "its size"), (std::vector<Match>{Match(2, 0)}));
    EXPECT_EQ(MatchesOf(conceptWord, "speed"), (std::vector<Match>{Match(1, 1)}));
    EXPECT_EQ(MatchesOf(conceptWord, "bigness"), (std::vector<Match>{Match(1, 0)}));
    EXPECT_TRUE(MatchesOf(conceptWord, "its").empty());
    EXPECT_TRUE(MatchesOf(conceptWord, "the big size").empty()) << "one word after the pointing word";

    ProbeIntent kept;
    // The intent starts with My, so "its size" shows which possessive wins: the plain form leaves
    // My, the target form below overwrites it with Its.
    kept.Set(PossessiveComponent{Possessive::My});
    Write(conceptWord, "its size", Match(2, 0), kept);
    PossessiveComponent possessive;
    ASSERT_TRUE(kept.TryGet(possessive));
    EXPECT_EQ(possessive.Possessive, Possessive::My);

    ProbeIntent replaced;
    replaced.Set(PossessiveComponent{Possessive::My});
    Write(conceptTarget, "its size", Match(2, 0), replaced);
    ASSERT_TRUE(replaced.TryGet(possessive));
    EXPECT_EQ(possessive.Possessive, Possessive::Its);
    const auto concepts = ListOf<ConceptTypeComponent>(replaced);
    ASSERT_EQ(concepts.size(), 1u);
    EXPECT_EQ(Engine::TypeId(concepts[0].TypeReference), Engine::TypeId::Of<SizeWordConcept>());
}

TEST(ConceptWord, ConceptsStayInAscendingOrder) {
    ConceptWord::RegisterConceptSynonym("size", Engine::TypeId::Of<SizeWordConcept>());
    ProbeIntent intent;
    // Written in descending order on purpose. The list grows from 1 to 0, 1 to -1, 0, 1, and the
    // target form's second 0 then joins the first without replacing it. Index here is the order
    // given to the constructor, not the concept's place in the type table.
    for (const int32_t order : {1, 0, -1}) Write(ConceptWord(order, false), "size", Match(1, 0), intent);
    Write(ConceptWord(0, true), "size", Match(1, 0), intent);
    std::vector<int32_t> orders;
    for (const auto& conceptWord : ListOf<ConceptTypeComponent>(intent)) orders.push_back(conceptWord.Index);
    EXPECT_EQ(orders, (std::vector<int32_t>{-1, 0, 0, 1}));
}

TEST(ConceptWord, IdentityIsOrderAndTargetFlag) {
    // Equals takes a raw pointer; the temporary shared_ptr lives until the end of the full
    // expression, so the pointer is valid during the call.
    EXPECT_TRUE(ConceptWord(1, false).Equals(std::make_shared<ConceptWord>(1, false).get()));
    EXPECT_FALSE(ConceptWord(1, false).Equals(std::make_shared<ConceptWord>(1, true).get()));
    EXPECT_FALSE(ConceptWord(1, false).Equals(std::make_shared<ConceptWord>(-1, false).get()));
    Engine::Hash128 a, b;
    ConceptWord(1, false).AppendHash(a);
    // The same order with the other flag must hash differently, in step with Equals, which tells
    // the two apart.
    ConceptWord(1, true).AppendHash(b);
    EXPECT_NE(a.ToString(), b.ToString());
}

namespace {
// Each N gives a distinct type, and so a distinct TypeId, without writing 256 structs by hand.
template <int N>
struct NumberedConcept {};
// The comma fold registers the concepts one after another, from 0 upwards.
template <int... N>
void RegisterNumberedConcepts(std::integer_sequence<int, N...>) {
    (ConceptWord::RegisterConceptSynonym("conceptWord " + std::to_string(N), Engine::TypeId::Of<NumberedConcept<N>>()), ...);
}
} // namespace

TEST(ConceptWord, AtMost256ConceptTypes) {
    // An empty TypeId is refused as a bad argument. This is checked before the table is filled, so
    // a full table can't be the cause.
    EXPECT_THROW(ConceptWord::RegisterConceptSynonym("nothing", Engine::TypeId{}), Engine::ArgumentException);
    // Fills the table exactly, which needs it to be empty beforehand: a different type already
    // registered would make one of these calls throw.
    RegisterNumberedConcepts(std::make_integer_sequence<int, ConceptWord::MaxConceptTypes>());
    EXPECT_THROW(ConceptWord::RegisterConceptSynonym("one too many", Engine::TypeId::Of<SizeWordConcept>()),
                 Engine::InvalidOperationException);
    // A full table still takes another name for a known type, since that needs no new index.
    ConceptWord::RegisterConceptSynonym("again", Engine::TypeId::Of<NumberedConcept<3>>());
    EXPECT_EQ(ConceptWord::ConceptTypes().size(), 256u);
    const ConceptWord conceptWord(0, false);
    EXPECT_EQ(MatchesOf(conceptWord, "conceptWord 255"), std::vector<Match>{}) << "a conceptWord name is one word";
}

} // namespace CatalogueWordsTests
