// The intents installer gives a scene the classifier over the game's stored phrase graph, and the
// sentiment word list to the graph's sentiment words only.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <typeinfo>

#include "engine/base/TypeId.h"
#include "engine/di/DiContainer.h"
#include "engine/testing/TempFolder.h"
#include "game/flow/installers/services/IntentsInstaller.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/SentimentWord.h"
#include "packages/common/text/WordCollection.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/words/Utterance.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"

using Verrin::Intents::CompiledUtterances;
using Verrin::Intents::Intent;
using Verrin::Intents::IntentClassifier;
using Verrin::WildWeave::IntentsInstaller;
namespace Catalogue = Verrin::WildWeave::Voice::Intents;

namespace {

// An intent of the tests' own, with nothing in it, so the sentiment test can build a small graph
// without the game's catalogue of intents.
struct RemarkIntent final : Intent {};

// Runs the installer in a container of its own and returns that container. Graph and word list are
// set before Install, and either may be null: the tests use this for an installer without a model
// and for one without words.
std::shared_ptr<Engine::DI::DiContainer> Installed(std::shared_ptr<CompiledUtterances> graph,
                                                   std::shared_ptr<Verrin::Common::WordCollection> words = nullptr) {
    auto installer = std::make_shared<IntentsInstaller>();
    installer->SetCompiledModel(std::move(graph));
    installer->SetSentimentWords(std::move(words));
    auto container = Engine::DI::DiContainer::Create();
    container->Install(installer);
    return container;
}

} // namespace

TEST(IntentsInstaller, BindsOneClassifierOverTheGamesStoredGraph) {
    // The stored graph holds the small talk too: its types must be known to load it.
    Catalogue::RegisterCharacterIntentTypes();
    // The path is a macro supplied by the build.
    const auto graph = Catalogue::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH);
    const auto container = Installed(graph);
    const auto classifier = container->Resolve<IntentClassifier>();
    ASSERT_NE(classifier, nullptr);
    // Resolving twice must give the same pointer, and the model is the very graph passed in, not a
    // copy.
    EXPECT_EQ(container->Resolve<IntentClassifier>(), classifier) << "a single instance";
    EXPECT_EQ(classifier->Model(), graph);
    EXPECT_EQ(container->Resolve<CompiledUtterances>(), graph);
    std::shared_ptr<Intent> intent;
    ASSERT_TRUE(classifier->TryGetIntent("make it bigger", intent));
    // Dereferenced so that typeid looks at the dynamic type; on the pointer it would name the base
    // class, Intent, whatever was recognised.
    EXPECT_EQ(typeid(*intent), typeid(Catalogue::MakeBiggerIntent));
}

TEST(IntentsInstaller, WithoutAGraphTheClassifierRecognisesNothing) {
    // A missing graph is no error: the classifier is still made, and the same phrase that the
    // stored graph recognises finds nothing.
    const auto classifier = Installed(nullptr)->Resolve<IntentClassifier>();
    ASSERT_NE(classifier, nullptr);
    std::shared_ptr<Intent> intent;
    EXPECT_FALSE(classifier->TryGetIntent("make it bigger", intent));
}

// A stored graph keeps no word list: the container gives it to the sentiment words as the classifier
// is made, and to nothing else.
TEST(IntentsInstaller, TheSentimentWordsOfALoadedGraphReceiveTheWordList) {
    Catalogue::RegisterCatalogueTypes();
    // The graph is written to a file and read back, so the test's intent needs a registered name
    // by which loading can find its type again, like the catalogue types above.
    Verrin::Intents::RegisterIntentType<RemarkIntent>("Tests.RemarkIntent");
    const auto built = std::make_shared<CompiledUtterances>();
    // This classifier serves only to fill the graph. It shares the object `built`, so the
    // utterance added through it is there to be saved.
    IntentClassifier builder(built);
    builder.AddUtterance(Verrin::Intents::Utterance::FromText({"you are {0}", std::make_shared<Catalogue::SentimentWord>()}),
                         Engine::TypeId::Of<RemarkIntent>());
    const EngineTesting::TempFolder folder("ww-intents-installer");
    const std::filesystem::path path = folder / "sentiment-graph.json";
    built->Save(path);
    const auto words = std::make_shared<Verrin::Common::WordCollection>(
        Verrin::Common::WordCollection::FromDictionary({{"stupid", -2}, {"lovely", 2}}));

    // The loaded graph is a new object whose sentiment word was made without a list, so any word
    // recognised below owes it to the container.
    const auto container = Installed(CompiledUtterances::Load(path), words);
    EXPECT_EQ(container->TryResolve<Verrin::Common::WordCollection>(), nullptr) << "bound for sentiment words only";
    // Resolving makes the classifier, and the words are handed out at that moment, so this comes
    // before the first phrase.
    const auto classifier = container->Resolve<IntentClassifier>();
    std::shared_ptr<Intent> intent;
    ASSERT_TRUE(classifier->TryGetIntent("you are stupid", intent));
    Catalogue::SentimentComponent sentiment;
    ASSERT_TRUE(intent->TryGet(sentiment));
    // The sum is the listed value of the one sentiment word in the phrase, -2 for "stupid". "tall"
    // is in no list, so it does not fill the slot and the whole phrase goes unrecognised.
    EXPECT_EQ(sentiment.Sum(), -2);
    EXPECT_FALSE(classifier->TryGetIntent("you are tall", intent));

    // The file is loaded afresh, because the graph used above has already received its words.
    // Without a list even "stupid" fills no slot.
    const auto withoutWords = Installed(CompiledUtterances::Load(path))->Resolve<IntentClassifier>();
    EXPECT_FALSE(withoutWords->TryGetIntent("you are stupid", intent)) << "no list, no sentiment";
}
