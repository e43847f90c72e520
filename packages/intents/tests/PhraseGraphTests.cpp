/*
 * Tests the graph that the classifier builds from templates, both by inspecting nodes from the
 * root and by classifying sentences over it. Templates with a common beginning share nodes,
 * before-utterances link back to the root, and finished commands link to the after node. The order
 * of adding matters, since a later template can extend, split or take over nodes made by an
 * earlier one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/words/TextWord.h"
#include "packages/intents/testing/TestPhrases.h"

namespace PhraseGraphTests {

using namespace Verrin::Intents;
using namespace Verrin::Intents::Testing;
using Node = IntentClassifier::Node;

namespace {

class PhraseGraph : public ::testing::Test {
protected:
    // Has to come before any Add, because AddUtterance throws for an intent type that is not
    // registered.
    void SetUp() override { RegisterTestIntents(); }

    template <class T>
    void Add(const UtteranceTemplate& text) { classifier.AddUtterance(Utterance::FromText(text), Engine::TypeId::Of<T>()); }
    void Before(const UtteranceTemplate& text) { classifier.AddBeforeUtterance(Utterance::FromText(text)); }
    void After(const UtteranceTemplate& text) { classifier.AddAfterUtterance(Utterance::FromText(text)); }

    // What the sentence means: the intent's type, or void for none.
    std::type_index Classify(const char* text) {
        std::shared_ptr<Intent> intent;
        if (!classifier.TryGetIntent(text, intent)) return typeid(void);
        return typeid(*intent);
    }

    Node* Root() const { return classifier.Model()->RootNode(); }
    // Finds the direct child that is a text word with exactly this text. Wildcards, markers and
    // nodes without a word fail the cast and are passed over. The node itself must not be null, so
    // in nested calls the inner child has to exist.
    static Node* Child(const Node* node, std::u16string_view text) {
        for (Node* child : node->Children) {
            const auto* word = dynamic_cast<const TextWord*>(child->Word.get());
            if (word != nullptr && word->Text() == text) return child;
        }
        return nullptr;
    }
    // Keeps the order of the children, so a test can check sorting as well as content.
    static std::vector<std::string> ChildTexts(const Node* node) {
        std::vector<std::string> texts;
        for (const Node* child : node->Children) texts.push_back(child->ToString());
        return texts;
    }

    IntentClassifier classifier;
};

template <class T>
std::type_index Type() {
    return typeid(T);
}
} // namespace

TEST_F(PhraseGraph, SharedBeginningsShareNodesAndChildrenStaySorted) {
    // "smaller" is added first, so the order "bigger", "smaller" found below must come from
    // sorting and not from insertion.
    Add<MakeSmallerIntent>("make it smaller");
    Add<MakeBiggerIntent>("make it bigger");
    ASSERT_EQ(Root()->Children.size(), 1u);
    Node* it = Child(Child(Root(), u"make"), u"it");
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(ChildTexts(it), (std::vector<std::string>{"bigger", "smaller"}));

    // The same template again adds no node and keeps one link to the after node.
    const std::size_t nodes = classifier.Model()->Nodes().size();
    Add<MakeBiggerIntent>("make it bigger");
    EXPECT_EQ(classifier.Model()->Nodes().size(), nodes);
    const Node* bigger = Child(it, u"bigger");
    // Counting, where a plain search would do to find the link, also catches a duplicate one.
    EXPECT_EQ(std::count(bigger->Children.begin(), bigger->Children.end(), classifier.Model()->AfterNode()), 1);
    EXPECT_EQ(bigger->IntentType.Type(), Engine::TypeId::Of<MakeBiggerIntent>());
}

TEST_F(PhraseGraph, BeforeUtterancesLoopBackToTheRoot) {
    Before("please");
    Before("please");
    const Node* please = Child(Root(), u"please");
    ASSERT_NE(please, nullptr);
    // Added from two collections: two links back, as the builder does not test for one.
    EXPECT_EQ(std::count(please->Children.begin(), please->Children.end(), Root()), 2);

    Add<StopIntent>("stop");
    EXPECT_EQ(Classify("stop"), Type<StopIntent>());
    EXPECT_EQ(Classify("please stop"), Type<StopIntent>());
    EXPECT_EQ(Classify("please please stop"), Type<StopIntent>());
    // "please" was added only as a before-utterance, so nothing leads to it once the command has
    // ended.
    EXPECT_EQ(Classify("stop please"), None);
}

TEST_F(PhraseGraph, AnOptionalFirstWordSharesTheNextNode) {
    Add<StopIntent>({"{0} make it", C::opt("please")});
    const Node* make = Child(Root(), u"make");
    const Node* please = Child(Root(), u"please");
    ASSERT_NE(make, nullptr);
    ASSERT_NE(please, nullptr);
    // "make" can be reached from the root or through "please". Comparing pointers proves that both
    // ways meet in one node, not in two equal ones.
    EXPECT_EQ(Child(please, u"make"), make);
}

TEST_F(PhraseGraph, RepeatedWordsLoop) {
    // Without C::opt the word is needed at least once, so "big" alone fails below.
    Add<VeryBigIntent>({"{0} big", C::repeat("very")});
    EXPECT_EQ(Classify("very big"), Type<VeryBigIntent>());
    EXPECT_EQ(Classify("very very very big"), Type<VeryBigIntent>());
    EXPECT_EQ(Classify("big"), None);
}

TEST_F(PhraseGraph, TheLaterTemplateDecidesASharedEnd) {
    Add<MakeBiggerIntent>("make it");
    // Both templates end on the same node, which holds a single intent type, so the second Add
    // replaces the first.
    Add<MakeSmallerIntent>("make it");
    EXPECT_EQ(Classify("make it"), Type<MakeSmallerIntent>());
}

TEST_F(PhraseGraph, ANodeWithParentsOutsideTheCurrentSetIsCopied) {
    Add<StopIntent>({"{0} y", C::either({"x", "z"})});
    // At first "x" and "z" may share one "y". Hanging "w" on that shared node would make "z y w" a
    // command too, so "x" and "z" must end up with separate "y" nodes, both still ending in
    // StopIntent.
    Add<MakeBiggerIntent>("x y w");
    EXPECT_EQ(Classify("x y"), Type<StopIntent>());
    EXPECT_EQ(Classify("z y"), Type<StopIntent>());
    EXPECT_EQ(Classify("x y w"), Type<MakeBiggerIntent>());
    EXPECT_EQ(Classify("z y w"), None);
    EXPECT_NE(Child(Child(Root(), u"x"), u"y"), Child(Child(Root(), u"z"), u"y"));
}

TEST_F(PhraseGraph, WildcardsOfDifferentRangesKeepTheirOwnNodes) {
    Add<StopIntent>({"say {0}", (*C::any())[1]});
    // The two wildcards differ only in their range. Merged into one node they could not lead to
    // different intents for one word and for two.
    Add<MakeBiggerIntent>({"say {0}", (*C::any())[2]});
    const Node* say = Child(Root(), u"say");
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(say->Children.size(), 2u);
    EXPECT_EQ(Classify("say hello"), Type<StopIntent>());
    EXPECT_EQ(Classify("say hello there"), Type<MakeBiggerIntent>());
}

TEST_F(PhraseGraph, EmptyTemplatesAddNothingAndUnregisteredIntentTypesAreRefused) {
    // Taken before the Adds because a new graph already has nodes of its own, such as the root.
    const std::size_t nodes = classifier.Model()->Nodes().size();
    Add<StopIntent>("   ");
    Add<StopIntent>({"{0}", C::s("")});
    EXPECT_EQ(classifier.Model()->Nodes().size(), nodes);
    EXPECT_TRUE(Root()->Children.empty());

    // Declared locally, so RegisterTestIntents cannot know it and the registry has no entry for
    // it.
    struct UnregisteredIntent final : Intent {};
    EXPECT_THROW(classifier.AddUtterance(Utterance::FromText("x"), Engine::TypeId::Of<UnregisteredIntent>()),
                 Engine::ArgumentException);
}

} // namespace PhraseGraphTests
