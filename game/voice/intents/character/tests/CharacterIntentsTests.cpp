// The small talk classifies as its templates say: a table of sentences through the classifier over
// the collections the game's graph is built from, with the components the words set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "packages/common/text/WordCollection.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/compiler/PhraseCollections.h"

namespace CharacterIntentsTests {

namespace {

using namespace Verrin::WildWeave::Voice::Intents::Character;
using Verrin::WildWeave::Voice::Intents::RegisterCharacterPhraseCollections;
namespace Words = Verrin::WildWeave::Voice::Intents;
using Verrin::Intents::Intent;
using Verrin::Intents::IntentClassifier;

// Which graph the sentences go through: one built from the small talk's collections alone, or the
// game's stored graph, where the catalogue's commands stand beside them.
enum class Graph { SmallTalk, Game };

// Gives each test a classifier over the graph its parameter names. Tests go through Classify when
// they need the intent's components and through TypeOf when the type is enough.
class CharacterIntentsTest : public ::testing::TestWithParam<Graph> {
protected:
    // The two branches differ only in where the graph comes from. The words and the classifier
    // after them are common, so a sentence that passes on one graph and fails on the other points
    // to the graph or to the phrases beside it.
    void SetUp() override {
        std::shared_ptr<Verrin::Intents::CompiledUtterances> graph;
        if (GetParam() == Graph::SmallTalk) {
            Verrin::Intents::PhraseCollections collections;
            RegisterCharacterPhraseCollections(collections);
            IntentClassifier building;
            // The classifier acts as the builder here: each collection writes its utterances into
            // it, in the order of registration.
            for (const auto& collection : collections.Collections()) collection->AddUtterances(building);
            // The shared pointer keeps the model alive when building and collections go out of
            // scope at the end of this branch.
            graph = building.Model();
        } else {
            // The types come before the load because the stored graph refers to them by name. In
            // the other branch RegisterCharacterPhraseCollections has already registered them.
            Verrin::WildWeave::Voice::Intents::RegisterCharacterIntentTypes();
            graph = Verrin::WildWeave::Voice::Intents::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH);
        }
        // The sentiment words come from the container, as in the game.
        const std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
        // The sign of a score chooses the tally and its size is the amount: stupid at -2 is
        // expected as Negative 2, clever at 3 as Positive 3. The banana sentences rely on that
        // word having no entry here.
        container->Bind<Verrin::Common::WordCollection>().FromInstance(std::make_shared<Verrin::Common::WordCollection>(
            Verrin::Common::WordCollection::FromDictionary({{"stupid", -2}, {"clever", 3}, {"lovely", 1}})));
        classifier = std::make_unique<IntentClassifier>(graph, container.get());
    }

    // The classifier's own result is dropped because the pointer tells the same: it starts null,
    // and the tests take null to mean that no intent was found.
    std::shared_ptr<Intent> Classify(const std::string& sentence) const {
        std::shared_ptr<Intent> intent;
        classifier->TryGetIntent(sentence, intent);
        return intent;
    }
    // Turns a missing intent into the null TypeId, so a test can compare types without checking a
    // pointer first, and can demand that nothing matched by asking IsNull.
    Engine::TypeId TypeOf(const std::string& sentence) const {
        const auto intent = Classify(sentence);
        return intent ? Verrin::Intents::IntentTypeOf(*intent) : Engine::TypeId();
    }

    std::unique_ptr<IntentClassifier> classifier;
};

// Runs each TEST_P of the fixture twice, once per graph. The name function makes the runs end in
// SmallTalk and Game instead of 0 and 1; GoogleTest needs such names to be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(Graphs, CharacterIntentsTest, ::testing::Values(Graph::SmallTalk, Graph::Game),
                         [](const ::testing::TestParamInfo<Graph>& info) {
                             return info.param == Graph::SmallTalk ? std::string("SmallTalk") : std::string("Game");
                         });

template <class T>
Engine::TypeId Of() {
    return Engine::TypeId::Of<T>();
}

// Several rows share their opening words and so fix which template wins. "how do i open the door"
// is the general HowDoIIntent, but "how do i crack the code" is HowSolveRiddleIntent; "what should
// i call you" asks for a name, while "what should i do now" asks for help. A new template with a
// broad wildcard can take over such a sentence, on either graph.
TEST_P(CharacterIntentsTest, EachSentenceYieldsTheIntentOfTheTemplateItMatches) {
    const std::vector<std::pair<std::string, Engine::TypeId>> table = {
        {"am i a wizard", Of<AmIAIntent>()},
        {"i am an old man", Of<AmIAIntent>()},
        {"and that", Of<AndThisIntent>()},
        {"also it", Of<AndThisIntent>()},
        {"are you stupid", Of<AreYouSentimentIntent>()},
        {"are you a banana", Of<AreYouSentimentIntent>()},
        {"what's your name", Of<AskNameIntent>()},
        {"what should i call you", Of<AskNameIntent>()},
        {"repeat that one more time", Of<CouldYouRepeatIntent>()},
        {"say it again", Of<CouldYouRepeatIntent>()},
        {"come again", Of<CouldYouRepeatIntent>()},
        {"do you like cheese", Of<DoYouLikeIntent>()},
        {"get away from me right now", Of<GoAwayIntent>()},
        {"leave me", Of<GoAwayIntent>()},
        {"hello there", Of<GreetingIntent>()},
        {"howdy", Of<GreetingIntent>()},
        {"happy halloween", Of<HappyHalloweenIntent>()},
        {"have you ever been to the sea", Of<HaveYouEverIntent>()},
        {"hey bonewick", Of<HeyBonewickIntent>()},
        {"what's up", Of<HowAreYouIntent>()},
        {"how are you feeling", Of<HowAreYouIntent>()},
        {"how's it hanging", Of<HowAreYouIntent>()},
        {"how has your day been", Of<HowAreYouIntent>()},
        {"how do i open the door", Of<HowDoIIntent>()},
        {"i don't know how to mix the ingredients", Of<HowMixSpellIntent>()},
        {"i can't mix spells", Of<HowMixSpellIntent>()},
        {"how old are you", Of<HowOldAreYouIntent>()},
        {"what is your age", Of<HowOldAreYouIntent>()},
        {"how do i crack the code", Of<HowSolveRiddleIntent>()},
        {"how can i use my voice commands", Of<HowUseVoiceIntent>()},
        {"tell me about voice", Of<HowUseVoiceIntent>()},
        {"i'm bored", Of<IAmBoredIntent>()},
        {"i am so sorry", Of<IAmSorryIntent>()},
        {"sorry", Of<IAmSorryIntent>()},
        {"my apologies", Of<IAmSorryIntent>()},
        {"screw you", Of<InsultIntent>()},
        {"i don't like you", Of<InsultIntent>()},
        {"fuck off", Of<InsultIntent>()},
        {"i see", Of<InterestingIntent>()},
        {"that's really fascinating", Of<InterestingIntent>()},
        {"cool", Of<InterestingIntent>()},
        {"is any of this actually real", Of<IsThisRealIntent>()},
        {"is this stuff for real", Of<IsThisRealIntent>()},
        {"let's play hide and seek game", Of<LetsPlayGameIntent>()},
        {"start a riddle", Of<LetsPlayGameIntent>()},
        {"could we do the riddle", Of<LetsPlayGameIntent>()},
        {"merry christmas", Of<MerryChristmasIntent>()},
        {"happy holidays", Of<MerryChristmasIntent>()},
        {"my name is merlin", Of<MyNameIsIntent>()},
        {"you can call me al", Of<MyNameIsIntent>()},
        {"no no nope", Of<NoIntent>()},
        {"absolutely not", Of<NoIntent>()},
        {"i was not talking to you", Of<NotTalkingToYouIntent>()},
        {"not talking to you", Of<NotTalkingToYouIntent>()},
        {"nope i'm not talking to you", Of<NotTalkingToYouIntent>()},
        {"shut up", Of<ShutUpIntent>()},
        {"make him be quiet", Of<ShutUpIntent>()},
        {"tell us a funny joke", Of<TellAJokeIntent>()},
        {"say something funny", Of<TellAJokeIntent>()},
        {"know any jokes", Of<TellAJokeIntent>()},
        {"tell me a bedtime story", Of<TellAStoryIntent>()},
        {"give me another riddle", Of<TellMeARiddleIntent>()},
        {"thank you so much", Of<ThankYouIntent>()},
        {"thanks a lot", Of<ThankYouIntent>()},
        {"many thanks", Of<ThankYouIntent>()},
        {"this", Of<ThisIntent>()},
        {"make everything on fire", Of<TooDangerousIntent>()},
        {"what about that", Of<WhatAboutThisIntent>()},
        {"what are you looking at", Of<WhatAreYouLookingAtIntent>()},
        {"what should i do now", Of<WhatCanIDoIntent>()},
        {"what can i say", Of<WhatCanISayIntent>()},
        {"what can this do", Of<WhatCanThisDoIntent>()},
        {"what can it say", Of<WhatCanThisSayIntent>()},
        {"anything else", Of<WhatElseIntent>()},
        {"tell me more", Of<WhatElseIntent>()},
        {"continue", Of<WhatElseIntent>()},
        {"where's your body", Of<WhatHappenedToYouIntent>()},
        {"how did you become a skull", Of<WhatHappenedToYouIntent>()},
        {"what is this", Of<WhatIsThisIntent>()},
        {"who is that", Of<WhatIsThisIntent>()},
        {"where are we", Of<WhereAreWeIntent>()},
        {"where you at", Of<WhereAreYouIntent>()},
        {"where does this lead", Of<WhereDoesThisGoIntent>()},
        {"where will it take me", Of<WhereDoesThisGoIntent>()},
        {"where will i go if i go through that", Of<WhereDoesThisGoIntent>()},
        {"who am i", Of<WhoAmIIntent>()},
        {"why", Of<WhyIntent>()},
        {"why is the sky blue", Of<WhyIntent>()},
        {"yes yes yes", Of<YesIntent>()},
        {"let's do it", Of<YesIntent>()},
        {"you're so clever", Of<YouAreSentimentIntent>()},
        {"you are a very lovely skull", Of<YouAreSentimentIntent>()},
    };
    // The expectation does not stop the loop, so one run reports each row that fails, with the
    // sentence and the names of both types.
    for (const auto& [sentence, type] : table)
        EXPECT_EQ(TypeOf(sentence).CompilerName(), type.CompilerName()) << '"' << sentence << '"';
}

// Two strengths of check are used. EXPECT_NE only rules out the named intent and lets another one,
// or none, answer; IsNull demands that no template of either graph takes the sentence.
TEST_P(CharacterIntentsTest, SentencesThatMissAWordOfTheTemplateYieldNoneOfItsIntents) {
    // The article is part of the template: "am i a wizard" matches, and the same words without "a"
    // must not.
    EXPECT_NE(TypeOf("am i wizard"), Of<AmIAIntent>());
    EXPECT_TRUE(TypeOf("are you").IsNull());
    EXPECT_TRUE(TypeOf("yes no").IsNull());
    EXPECT_NE(TypeOf("let's play"), Of<LetsPlayGameIntent>());
    // Here there is a word too many, not too few: "hey bonewick" is a full match, and the trailing
    // "there" must not be skipped.
    EXPECT_NE(TypeOf("hey bonewick there"), Of<HeyBonewickIntent>());
}

// A sentiment sentence can match by a scored word or by a wildcard. Both give the same intent
// type, and only the presence of the component tells them apart.
TEST_P(CharacterIntentsTest, SentimentWordsTallyAndAWildcardSetsNoSentiment) {
    Words::SentimentComponent sentiment;
    auto intent = Classify("are you stupid");
    // These assertions stop the test, because the next line uses the pointer.
    ASSERT_NE(intent, nullptr);
    ASSERT_TRUE(intent->TryGet(sentiment));
    EXPECT_EQ(sentiment.Negative, 2);
    EXPECT_EQ(sentiment.Positive, 0);

    intent = Classify("you're so clever and lovely");
    ASSERT_NE(intent, nullptr);
    ASSERT_TRUE(intent->TryGet(sentiment));
    // Clever scores 3 and lovely 1, yet the tally expected is 3 and not 4: the word after "and"
    // adds nothing.
    EXPECT_EQ(sentiment.Positive, 3);

    intent = Classify("are you a banana");
    ASSERT_NE(intent, nullptr);
    // The sentence still yields AreYouSentimentIntent. The component is absent, not present with
    // zero tallies, so code that reads it has to allow for that.
    EXPECT_FALSE(intent->Has<Words::SentimentComponent>());
}

// The intent type is the same for both games, so the choice travels in LetsPlayGameComponent. The
// table has two wordings for each game, with and without the word "game".
TEST_P(CharacterIntentsTest, TheGameAskedForIsOnTheLetsPlayIntent) {
    const std::vector<std::pair<std::string, LetsPlayGameIntent::Game>> table = {
        {"let's play hide and seek game", LetsPlayGameIntent::Game::HideAndSeek},
        {"can i start hide and seek", LetsPlayGameIntent::Game::HideAndSeek},
        {"start a riddle", LetsPlayGameIntent::Game::Riddle},
        {"let us play the riddle game", LetsPlayGameIntent::Game::Riddle},
    };
    for (const auto& [sentence, game] : table) {
        const auto intent = Classify(sentence);
        ASSERT_NE(intent, nullptr) << sentence;
        // Declared inside the loop so that a row cannot pass on the value the row before it left
        // behind.
        LetsPlayGameComponent component;
        ASSERT_TRUE(intent->TryGet(component)) << sentence;
        EXPECT_EQ(component.Game, game) << sentence;
    }
}

// Both sentences give WhatIsThisIntent. What was asked, and about which thing, is found only in
// the two components: "what is this" sets What and This, "who is that" sets Who and That.
TEST_P(CharacterIntentsTest, AQuestionCarriesItsInterrogativeAndTarget) {
    Words::InterrogativeComponent question;
    Words::DemonstrativeComponent demonstrative;
    auto intent = Classify("what is this");
    ASSERT_NE(intent, nullptr);
    ASSERT_TRUE(intent->TryGet(question));
    EXPECT_EQ(question.Interrogative, Words::Interrogative::What);
    ASSERT_TRUE(intent->TryGet(demonstrative));
    EXPECT_EQ(demonstrative.Demonstrative, Words::Demonstrative::This);

    intent = Classify("who is that");
    ASSERT_NE(intent, nullptr);
    ASSERT_TRUE(intent->TryGet(question));
    EXPECT_EQ(question.Interrogative, Words::Interrogative::Who);
    ASSERT_TRUE(intent->TryGet(demonstrative));
    EXPECT_EQ(demonstrative.Demonstrative, Words::Demonstrative::That);
}

// A plain TEST, so it runs once and needs no graph. It checks the objects behind the collections,
// not how sentences classify.
TEST(CharacterCollections, EveryCollectionSharesTheSameCharacterWords) {
    const auto& words = UtteranceCollectionWords::Get();
    // Comparing shared pointers compares addresses. A collection that made its own word from the
    // same strings would fail here, though it would match the same sentences.
    EXPECT_EQ(AskNameIntent::Collection::whats(), words.WhatIs);
    EXPECT_EQ(HowAreYouIntent::Collection::whats(), words.WhatIs);
    EXPECT_EQ(WhatIsThisIntent::Collection::whatorwhos(), words.Interrogative);
    Verrin::Intents::PhraseCollections collections;
    RegisterCharacterPhraseCollections(collections);
    // The number is kept by hand and counts the small talk alone, as nothing else is added to this
    // list.
    EXPECT_EQ(collections.Collections().size(), 50u);
}

} // namespace

} // namespace CharacterIntentsTests
