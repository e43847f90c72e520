/*
 * Feeds sentences to classifiers built from templates and checks the type of the resulting intent
 * and the components written to it. Nearly all checks go through ExpectClassified. The fixture
 * loads the shared test collections, while the other tests build small classifiers of their own
 * and call RegisterTestIntents before adding utterances, because intents are named by registered
 * type. Some tests also watch profiler counts, the 256-character limit and the number of nodes
 * visited.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ProfilerMarker.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/NumberComponent.h"
#include "packages/intents/testing/TestPhrases.h"

namespace IntentClassifierTests {

using namespace Verrin::Intents;
using namespace Verrin::Intents::Testing;

namespace {

// One sentence and what it must yield. An empty number or loudness means the component must be
// absent, whereas an empty numberRange means the range is not checked. The text is a borrowed
// pointer, so the string behind it must outlive the row.
struct Expected {
    const char* text;
    std::type_index intent;
    std::optional<double> number = std::nullopt;
    std::optional<int32_t> loudness = std::nullopt;
    std::optional<SplitUtterance::CharacterSpan> numberRange = std::nullopt;
};

// Runs one row against the classifier. When None is expected, the out pointer must be null as well
// and the component checks are skipped. The ASSERT macros return from this helper only, so a
// caller's loop goes on to its next row after a failure.
void ExpectClassified(const IntentClassifier& classifier, const Expected& expected) {
    SCOPED_TRACE(expected.text);
    std::shared_ptr<Intent> intent;
    const bool found = classifier.TryGetIntent(expected.text, intent);
    if (expected.intent == None) {
        EXPECT_FALSE(found);
        EXPECT_EQ(intent, nullptr);
        return;
    }
    ASSERT_TRUE(found);
    // Checked before the dereference below, as typeid of a null polymorphic pointer's target
    // throws.
    ASSERT_NE(intent, nullptr);
    EXPECT_EQ(std::type_index(typeid(*intent)), expected.intent);
    NumberComponent number;
    // Presence is compared both ways, so a number that nobody expected fails just like a missing
    // one.
    EXPECT_EQ(intent->TryGet(number), expected.number.has_value());
    if (expected.number) {
        EXPECT_EQ(number.Value, *expected.number);
    }
    if (expected.numberRange) {
        EXPECT_EQ(number.CharacterRange, *expected.numberRange);
    }
    LoudnessComponent loudness;
    EXPECT_EQ(intent->TryGet(loudness), expected.loudness.has_value());
    if (expected.loudness) {
        EXPECT_EQ(loudness.Level, *expected.loudness);
    }
}

class IntentClassifierTest : public ::testing::Test {
protected:
    void SetUp() override { AddAll(classifier, TestCollections()); }
    IntentClassifier classifier;
};

} // namespace

TEST_F(IntentClassifierTest, SentencesGiveTheirIntentsAndComponents) {
    // Ranges run from the first character to one past the last: in "give me twenty five apples"
    // the number words take characters 8 to 18, hence {8, 19}. "a whole lot" sets the number 10
    // but leaves the range at {0, 0}. The None rows cover incomplete endings ("thank" without
    // "you"), words in the wrong order, a lone prefix and a difference in case.
    const Expected table[] = {
        {"stop", typeid(StopIntent)},
        {"please stop", typeid(StopIntent)},
        {"please please stop", typeid(StopIntent)},
        {"hey skull please stop", typeid(StopIntent)},
        // please is also an after-utterance, so it may follow the command once.
        {"stop please", typeid(StopIntent)},
        {"stop please please", None},
        {"now stop", typeid(StopIntent)},
        {"make bigger", typeid(MakeBiggerIntent)},
        {"make it larger", typeid(MakeBiggerIntent)},
        {"make it smaller", typeid(MakeSmallerIntent)},
        {"make it bigger thank you", typeid(MakeBiggerIntent)},
        {"make it bigger thank you very much", typeid(MakeBiggerIntent)},
        {"make it bigger thank", None},
        {"make it 5 bigger", typeid(MakeBiggerIntent), 5},
        {"make a whole lot bigger", typeid(MakeBiggerIntent), 10, std::nullopt, SplitUtterance::CharacterSpan{0, 0}},
        {"make it lots bigger", typeid(MakeBiggerIntent), 20},
        {"give me twenty five apples", typeid(GiveApplesIntent), 25, std::nullopt, SplitUtterance::CharacterSpan{8, 19}},
        {"please give me two hundred and five apples", typeid(GiveApplesIntent), 205},
        {"give me apples twenty five", None},
        // The amount word's own marker and the template's marker both write.
        {"give me a ton apples", typeid(GiveApplesIntent), 30, 1},
        {"say hello there", typeid(SayIntent)},
        // An ending is tried before any continuation: the wildcard takes both words and the command ends
        // there, before the marker after "loudly" is reached.
        {"say hello loudly", typeid(SayIntent)},
        {"shout loudly", typeid(LoudIntent), std::nullopt, 3},
        // The remove marker comes after the set marker in the template, so it runs first and removes nothing.
        {"whisper quietly", typeid(LoudIntent), std::nullopt, 0},
        {"very big", typeid(VeryBigIntent)},
        {"very very very big", typeid(VeryBigIntent)},
        {"big", None},
        {"", None},
        {"s", None},
        {"stop stop", None},
        {"make it Bigger", None},
    };
    for (const Expected& expected : table) ExpectClassified(classifier, expected);
}

TEST(IntentClassifier, ALongTextIsClassifiedOnItsFirst256Characters) {
    RegisterTestIntents();
    IntentClassifier classifier;
    classifier.AddUtterance(Utterance::FromText({"{0} stop", C::any()}), Engine::TypeId::Of<StopIntent>());
    std::string text;
    // 126 times "a " is 252 characters, and "stop" brings the text to exactly 256, so the command
    // word ends right at the limit.
    for (int i = 0; i < 126; ++i) text += "a ";
    text += "stop";
    ASSERT_EQ(text.size(), 256u);
    ExpectClassified(classifier, {text.c_str(), typeid(StopIntent)});
    // What lies past the 256th character is not heard: the sentence still ends in "stop".
    text += " and more words after it";
    // c_str() is taken again because appending may have moved the buffer.
    ExpectClassified(classifier, {text.c_str(), typeid(StopIntent)});
    // A short text is not cut, so words after "stop" do count and spoil the match. This shows that
    // the success above comes from the limit and not from the template.
    ExpectClassified(classifier, {"a stop and more", None});
}

TEST(IntentClassifier, EachClassificationIsMeasuredUnderItsMarker) {
    RegisterTestIntents();
    IntentClassifier classifier;
    classifier.AddUtterance(Utterance::FromText({"stop"}), Engine::TypeId::Of<StopIntent>());
    // The counts live in the profiler, not in the classifier, so earlier tests would add to them
    // without this reset.
    Engine::Profiler::ResetCounts();
    ExpectClassified(classifier, {"stop", typeid(StopIntent)});
    ExpectClassified(classifier, {"go", None});
    // One match and one miss are both counted, and an open count of 0 shows that the marker is
    // closed on either way out.
    EXPECT_EQ(Engine::Profiler::enteredCount("IntentClassifier.TryGetIntent"), 2);
    EXPECT_EQ(Engine::Profiler::openCount("IntentClassifier.TryGetIntent"), 0);
}

TEST(IntentClassifier, FixedWordsComeBeforeTheWildcardAndTiesKeepInsertionOrder) {
    RegisterTestIntents();
    IntentClassifier classifier;
    // The wildcard template is added first on purpose: if insertion order decided, "please stop"
    // would give SayIntent.
    classifier.AddUtterance(Utterance::FromText({"{0} stop", C::any()}), Engine::TypeId::Of<SayIntent>());
    classifier.AddUtterance(Utterance::FromText("please stop"), Engine::TypeId::Of<StopIntent>());
    // Two markers of equal priority and kind after the same word: the one added first is tried first.
    classifier.AddUtterance(Utterance::FromText({"tie {0}", C::comp("x", LoudnessComponent{1})}),
                            Engine::TypeId::Of<LoudIntent>());
    classifier.AddUtterance(Utterance::FromText({"tie {0}", C::comp("x", LoudnessComponent{2})}),
                            Engine::TypeId::Of<MakeBiggerIntent>());
    // A higher priority goes first whatever the order of adding.
    classifier.AddUtterance(Utterance::FromText({"rank {0}", C::priority(C::any(), 1)}), Engine::TypeId::Of<MakeSmallerIntent>());
    classifier.AddUtterance(Utterance::FromText({"rank {0}", C::priority(C::any(), 5)}), Engine::TypeId::Of<VeryBigIntent>());

    ExpectClassified(classifier, {"please stop", typeid(StopIntent)});
    // No fixed word matches "now", so the walk falls back to the wildcard.
    ExpectClassified(classifier, {"now stop", typeid(SayIntent)});
    // The level of 1 shows that the component comes from the same path as the intent, with nothing
    // left over from the second marker.
    ExpectClassified(classifier, {"tie x", typeid(LoudIntent), std::nullopt, 1});
    ExpectClassified(classifier, {"rank me", typeid(VeryBigIntent)});
}

TEST(IntentClassifier, EveryWordOfASentenceOfOneLetterWordsCounts) {
    RegisterTestIntents();
    IntentClassifier classifier;
    classifier.AddUtterance(Utterance::FromText("a b"), Engine::TypeId::Of<MakeBiggerIntent>());
    classifier.AddUtterance(Utterance::FromText("a b c"), Engine::TypeId::Of<StopIntent>());
    // Dropping the last word would have read "a b c" as "a b" and "a b x" as a command.
    ExpectClassified(classifier, {"a b c", typeid(StopIntent)});
    ExpectClassified(classifier, {"a b x", None});
    ExpectClassified(classifier, {"a b", typeid(MakeBiggerIntent)});
    std::string many = "a";
    // 128 words of one letter take 128 + 127 = 255 characters, and no more such words fit into
    // 256. No template matches them, so the call must simply return false.
    for (int i = 0; i < 127; ++i) many += " a";
    EXPECT_EQ(many.size(), 255u);
    std::shared_ptr<Intent> intent;
    EXPECT_FALSE(classifier.TryGetIntent(many, intent));
}

TEST(IntentClassifier, AnAfterUtteranceAloneMakesNoIntentAndAMissingGraphRecognisesNothing) {
    RegisterTestIntents();
    IntentClassifier classifier;
    classifier.AddAfterUtterance(Utterance::FromText("thanks"));
    classifier.AddUtterance(Utterance::FromText("go"), Engine::TypeId::Of<StopIntent>());
    // An after-utterance may follow a finished command but carries no intent type, which is why
    // "thanks" alone gives nothing.
    ExpectClassified(classifier, {"go thanks", typeid(StopIntent)});
    ExpectClassified(classifier, {"thanks", None});
    // Without a graph the classifier has to answer false instead of following the null model.
    ExpectClassified(IntentClassifier(nullptr), {"go", None});
}

TEST(IntentClassifier, ATemplateEndingInAMarkerMakesTheIntentAtTheMarker) {
    RegisterTestIntents();
    IntentClassifier classifier;
    classifier.AddUtterance(Utterance::FromText({"shout {0}", C::comp("now", LoudnessComponent{7})}),
                            Engine::TypeId::Of<LoudIntent>());
    // No word follows the marker, so the walk must still run it once the words are used up; the
    // level of 7 proves that it did.
    ExpectClassified(classifier, {"shout now", typeid(LoudIntent), std::nullopt, 7});
}


TEST(IntentClassifier, LoopsThatConsumeNoWordEndTheirPath) {
    RegisterTestIntents();
    IntentClassifier classifier;
    // A repeated optional word and an optional before-utterance each loop a node onto itself
    // without consuming a word.
    classifier.AddUtterance(Utterance::FromText({"{0} big", C::repeat(C::opt("very"))}), Engine::TypeId::Of<VeryBigIntent>());
    classifier.AddBeforeUtterance(Utterance::FromText({"{0}", C::opt("um")}));
    classifier.AddUtterance(Utterance::FromText("stop"), Engine::TypeId::Of<StopIntent>());

    // The None rows matter most here: a miss has to exhaust all paths, so a walk that kept
    // circling without consuming a word would not come back.
    for (const Expected& expected : std::vector<Expected>{{"big", typeid(VeryBigIntent)},
                                                          {"very very big", typeid(VeryBigIntent)},
                                                          {"um um stop", typeid(StopIntent)},
                                                          {"stop", typeid(StopIntent)},
                                                          {"small", None},
                                                          {"very very", None}})
        ExpectClassified(classifier, expected);
}

TEST(IntentClassifier, PathsThatMeetAgainAfterAWordAreWalkedOnce) {
    RegisterTestIntents();
    IntentClassifier classifier;
    // Each "so" is taken by the text word or by the one-word wildcard, and both lead back to the
    // repeat's marker: n words make 2^n paths to the same place.
    classifier.AddUtterance(Utterance::FromText({"{0} stop", C::repeat(C::either({"so", (*C::any())[1]}))}),
                            Engine::TypeId::Of<StopIntent>());
    // Read after the template is added; the graph does not change from here on, so one count
    // serves every sentence length.
    const int64_t nodes = static_cast<int64_t>(classifier.Model()->Nodes().size());
    for (const int32_t repeats : {1, 4, 12, 20}) {
        std::string sentence;
        for (int32_t i = 0; i < repeats; ++i) sentence += "so ";
        SCOPED_TRACE(sentence);
        const std::string failing = sentence + "go";
        const std::string matching = sentence + "stop";
        const int64_t words = repeats + 1;
        // The failing sentence cannot stop at an early success, so it is the harder case for the
        // visit bound.
        ExpectClassified(classifier, {failing.c_str(), None});
        // Allows one visit per node and word position, counting the position after the last word.
        // With 20 repeats there are 21 words, so the bound is 22 times the node count, while the
        // separate paths would number 2^20, over a million.
        EXPECT_LE(classifier.LastVisitCount(), (words + 1) * nodes);
        ExpectClassified(classifier, {matching.c_str(), typeid(StopIntent)});
        EXPECT_LE(classifier.LastVisitCount(), (words + 1) * nodes);
    }
    std::shared_ptr<Intent> intent;
    EXPECT_FALSE(classifier.TryGetIntent("", intent));
    // An empty text visits no node, and the count is reset to 0 instead of keeping the figure from
    // the previous sentence.
    EXPECT_EQ(classifier.LastVisitCount(), 0);
}

} // namespace IntentClassifierTests
