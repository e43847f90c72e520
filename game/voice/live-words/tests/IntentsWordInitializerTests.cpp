// A scene with an IntentsWordInitializer and labelled objects: once it has loaded, the game's
// classifier over the stored phrase graph understands its labels, specifiers and the concept synonyms,
// and the target finder finds the object a sentence names. The words outlive the scene, registering
// them again changes nothing, and a failing registration ends the registration at that entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/EntityConcepts.h"
#include "game/flow/installers/services/IntentsInstaller.h"
#include "game/voice/dispatch/VoiceEventTargetQueryData.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/intents/ConceptWord.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "game/voice/live-words/IntentsWordInitializer.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/intents/Intent.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/voice/LabelsComponent.h"

namespace IntentsWordInitializerTests {

using Verrin::Entities::Entity;
using Verrin::Intents::Intent;
using Verrin::Intents::IntentClassifier;
using namespace Verrin::WildWeave::Voice::Intents;
namespace Concepts = ::WildWeave;

namespace {

// The names double as keys: a scene is registered, given its installer, loaded and recognised as
// active by the same string.
constexpr const char* Tower = "Tower";
constexpr const char* Ruins = "Ruins";

// The words a labelled object answers to, put on its entity when it wakes (the scene's own data).
class Labelled final : public Engine::SceneComponent {
public:
    // Filled in after AddComponent has returned, so the component must not wake before the scene's
    // build has set them.
    std::vector<std::string> labels;
    std::vector<std::string> specifiers;

protected:
    void Awake() override {
        // The whole component is built first and set on the entity in one go, so the entity never
        // carries half of its words.
        Verrin::Voice::LabelsComponent component;
        for (const std::string& label : labels) component.Labels.push_back(Weighted(label));
        for (const std::string& specifier : specifiers) component.Specifiers.push_back(Weighted(specifier));
        // Needs an EntityBehavior on the same object; the result is used without a null check.
        GetComponent<Verrin::Entities::EntityBehavior>()->Entity().Set(component);
    }

private:
    // Equal weights, so no word of an object counts for more than another.
    static Verrin::Common::WeightedItem<std::string> Weighted(const std::string& word) {
        Verrin::Common::WeightedItem<std::string> item;
        item._item = word;
        item._weight = 1;
        return item;
    }
};

// NumberedConcept<N>: stand-in concept types that fill the concept table ahead of the scene.
template <int N>
struct NumberedConcept {};

// The comma fold runs from left to right: for 0, 1, 2 it registers "stand in 0", "stand in 1",
// "stand in 2". Each number makes a distinct NumberedConcept type, so each call takes up a new
// place in the concept table.
template <int... N>
void RegisterStandIns(std::integer_sequence<int, N...>) {
    (ConceptWord::RegisterConceptSynonym("stand in " + std::to_string(N), Engine::TypeId::Of<NumberedConcept<N>>()), ...);
}

// What Classify copied out of an intent. The label stays empty and the lists stay empty when the
// intent carries no such component; the lists keep the intent's order.
struct Read {
    std::string label;
    std::vector<std::string> specifiers;
    std::vector<Engine::TypeId> concepts;
};

// SetUp only declares the two scenes and their installers; each test boots the tower itself. That
// leaves room to look at the word tables, or to fill them, before the initializer wakes.
class IntentsWordInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes ahead of the registrations below, so it cannot undo them.
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        RegisterCharacterIntentTypes();
        graph = LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH);
        // The callback captures the fixture and runs when the scene is loaded, so the fixture has
        // to outlive every load; TearDown shuts the application down before that ends.
        Engine::SceneManager::RegisterScene(Tower, [this](Engine::Scene& scene) { BuildTower(scene); });
        Engine::SceneManager::RegisterScene(Ruins, [](Engine::Scene& scene) { scene.CreateSceneObject("Rubble"); });
        // The ruins need the installer as well: Classifier resolves from the active scene's
        // container, and the second test classifies sentences there.
        for (const char* scene : {Tower, Ruins})
            Engine::GameRuntime::AddSceneInstaller(scene, [this] {
                // A fresh installer on each call, but the phrase graph is shared through its
                // pointer and is loaded once per test.
                auto installer = std::make_shared<Verrin::WildWeave::IntentsInstaller>();
                installer->SetCompiledModel(graph);
                return installer;
            });
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
    }
    void TearDown() override {
        // A test that stops before Boot has nothing running, hence the check.
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
        Engine::Application::Reset();
    }

    // The words of the tower, its balls and wand, and the finder the voice road asks.
    void BuildTower(Engine::Scene& scene) {
        Engine::SceneObject* words = scene.CreateSceneObject("Intents Word Initializer");
        auto* initializer = words->AddComponent<IntentsWordInitializer>();
        // The capital in "Ball" is deliberate: the objects below carry "ball", so finding them
        // depends on the table's lower case. "magic wand" covers a label of two words whose first
        // word is also a concept synonym.
        initializer->SetLabels({"Ball", "magic wand"});
        initializer->SetSpecifiers({"red", "blue"});
        initializer->SetLastUpdatedDate("2026-12-28");
        // Both balls share one label and differ only by specifier, so choosing the right one shows
        // that the specifier was used.
        Object(scene, "Red Ball", {"ball"}, {"red"});
        Object(scene, "Blue Ball", {"ball"}, {"blue"});
        Object(scene, "Wand", {"magic wand"}, {});
        // Every candidate is weighed, as the runner's scenes author it.
        scene.CreateSceneObject("Voice Road")->AddComponent<Verrin::WildWeave::Voice::VoiceTargetObjectFinder>()->_minScoreToAutoChoose = 100;
    }
    // The EntityBehavior has to be there for Labelled, which puts its words on that component's
    // entity when it wakes.
    static void Object(Engine::Scene& scene, const std::string& name, std::vector<std::string> labels,
                       std::vector<std::string> specifiers) {
        Engine::SceneObject* object = scene.CreateSceneObject(name);
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        auto* labelled = object->AddComponent<Labelled>();
        labelled->labels = std::move(labels);
        labelled->specifiers = std::move(specifiers);
    }

    // Resolved anew for every sentence, because a scene load replaces the active container; a
    // classifier kept from the tower would not be the one of the ruins.
    static std::shared_ptr<IntentClassifier> Classifier() {
        return Engine::GameRuntime::ActiveSceneContainer()->Resolve<IntentClassifier>();
    }
    // The sentence's intent with what its target and concept words wrote; null when not understood.
    static std::shared_ptr<Intent> Classify(const std::string& sentence, Read& read) {
        // When the sentence is not understood, `read` is left as it was and still holds the
        // previous sentence's words, so check the returned intent before reading it.
        std::shared_ptr<Intent> intent;
        if (!Classifier()->TryGetIntent(sentence, intent)) return nullptr;
        // Cleared on success, so specifiers and concepts do not pile up when a test reuses one
        // Read for several sentences.
        read = Read{};
        TargetLabelComponent label;
        if (intent->TryGet(label)) read.label = label.Label;
        Verrin::Entities::Components::ListComponent<TargetSpecifierComponent> specifiers;
        if (intent->TryGetList(specifiers))
            for (int32_t i = 0; i < specifiers.Count(); ++i) read.specifiers.push_back(std::as_const(specifiers)[i].Specifier);
        Verrin::Entities::Components::ListComponent<ConceptTypeComponent> concepts;
        if (intent->TryGetList(concepts))
            for (int32_t i = 0; i < concepts.Count(); ++i) read.concepts.push_back(std::as_const(concepts)[i].TypeReference);
        return intent;
    }
    // For checks that care only whether the sentence is accepted; the words read from it are
    // dropped.
    static bool Understood(const std::string& sentence) {
        Read read;
        return Classify(sentence, read) != nullptr;
    }
    // Only for objects built by Object: the search and the EntityBehavior are both used unchecked,
    // and "Rubble", for one, has no such component.
    static Entity EntityNamed(const std::string& name) {
        return Engine::SceneObject::Find(name)->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
    }
    static Entity Target(const Intent& intent) {
        auto* finder = Engine::SceneManager::FindObjectOfType<Verrin::WildWeave::Voice::VoiceTargetObjectFinder>();
        Verrin::WildWeave::Voice::VoiceEventTargetQueryData query;
        // Without a finder in the scene, as in the ruins, the answer is the null entity, so a
        // comparison fails instead of the test crashing.
        return finder == nullptr ? Entity::Null : finder->FindEntity(intent, query);
    }

    std::shared_ptr<Verrin::Intents::CompiledUtterances> graph;
};

// Spelled out instead of taken from IntentsWordInitializer::ConceptSynonyms(), so a word dropped
// or given another concept there makes the first test fail. A word added there goes unnoticed
// unless it brings a new concept type and so changes the count.
const std::vector<std::pair<const char*, Engine::TypeId>>& ExpectedSynonyms() {
    using namespace Concepts;
    // 17 words for 13 types: "weight" repeats mass, "move" repeats movement, and "sized" and
    // "scale" repeat size, so 17 - 4 = 13.
    static const std::vector<std::pair<const char*, Engine::TypeId>> synonyms{
        {"attack", Engine::TypeId::Of<AttackConcept>()},     {"bounciness", Engine::TypeId::Of<BouncinessConcept>()},
        {"friction", Engine::TypeId::Of<FrictionConcept>()}, {"gravity", Engine::TypeId::Of<GravityConcept>()},
        {"health", Engine::TypeId::Of<HealthConcept>()},     {"magic", Engine::TypeId::Of<MagicConcept>()},
        {"mass", Engine::TypeId::Of<MassConcept>()},         {"weight", Engine::TypeId::Of<MassConcept>()},
        {"movement", Engine::TypeId::Of<MovementConcept>()}, {"move", Engine::TypeId::Of<MovementConcept>()},
        {"pitch", Engine::TypeId::Of<PitchConcept>()},       {"size", Engine::TypeId::Of<SizeConcept>()},
        {"sized", Engine::TypeId::Of<SizeConcept>()},        {"scale", Engine::TypeId::Of<SizeConcept>()},
        {"speed", Engine::TypeId::Of<SpeedConcept>()},       {"strength", Engine::TypeId::Of<StrengthConcept>()},
        {"time", Engine::TypeId::Of<TimeConcept>()},
    };
    return synonyms;
}

} // namespace

TEST_F(IntentsWordInitializerTest, TheLoadedScenesLabelsSpecifiersAndConceptsAreUnderstoodAndFindTheirObjects) {
    // Has to stand before Boot, which loads the tower and so registers "Ball"; it shows that the
    // later successes come from the scene.
    EXPECT_FALSE(TargetWord::IsLabel(u"ball")) << "nothing is known before the scene loads";
    Engine::Application::Boot(Tower);
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), Tower);

    Read read;
    std::shared_ptr<Intent> intent = Classify("make the red ball bigger", read);
    ASSERT_NE(intent, nullptr);
    // Compares the exact class of the object behind the pointer; an intent of a derived class
    // would not pass.
    EXPECT_EQ(typeid(*intent), typeid(MakeBiggerIntent));
    EXPECT_EQ(read.label, "ball") << "registered as \"Ball\", kept in lower case";
    EXPECT_EQ(read.specifiers, std::vector<std::string>{"red"});
    // Goes one step past understanding: the label and specifier must lead the finder to the red
    // ball and not the blue one.
    EXPECT_EQ(Target(*intent), EntityNamed("Red Ball"));

    intent = Classify("make the blue ball smaller", read);
    ASSERT_NE(intent, nullptr);
    EXPECT_EQ(Target(*intent), EntityNamed("Blue Ball"));

    intent = Classify("make the magic wand bigger", read);
    ASSERT_NE(intent, nullptr);
    // The two words arrive as one label; "magic" is not split off as the concept of the same name.
    EXPECT_EQ(read.label, "magic wand");
    EXPECT_EQ(Target(*intent), EntityNamed("Wand"));

    // "ball" is a known label, so only "green" can cause the refusal; the next sentence has no
    // specifier and fails on its label alone.
    EXPECT_FALSE(Understood("make the green ball bigger")) << "an unregistered specifier";
    EXPECT_FALSE(Understood("make the teapot bigger")) << "an unregistered label";

    // Every synonym names its concept, for the object the sentence names.
    for (const auto& [synonym, type] : ExpectedSynonyms()) {
        SCOPED_TRACE(synonym);
        // For "weight" this reads "make the weight of the red ball bigger", which must give the
        // label "ball" and the one concept type MassConcept.
        intent = Classify(std::string("make the ") + synonym + " of the red ball bigger", read);
        ASSERT_NE(intent, nullptr);
        EXPECT_EQ(read.label, "ball");
        EXPECT_EQ(read.concepts, std::vector<Engine::TypeId>{type});
        // With a concept in the sentence the target is no longer the ball itself but the entity
        // that stands for that concept of the ball.
        EXPECT_EQ(Target(*intent), WildWeave::NonGenericAbstractEntityConcepts::GetOrAddConceptEntity(EntityNamed("Red Ball"), type))
            << "the ball's concept entity";
    }
    // Mass and weight, and the three words of size, share their concept's one index.
    EXPECT_EQ(ConceptWord::ConceptTypes().size(), 13u);
}

// The tables belong to the process: the words stay when a scene without an initializer replaces the
// tower, and loading the tower again or instantiating a copy of its initializer adds nothing twice.
TEST_F(IntentsWordInitializerTest, TheWordsOutliveTheSceneAndRegisteringThemAgainChangesNothing) {
    Engine::Application::Boot(Tower);
    // A copy by value, so registrations later in the test cannot change what is compared against.
    const std::vector<Engine::TypeId> types = ConceptWord::ConceptTypes();
    // "lantern", registered further down, is a single word and so must not raise the figure that
    // "magic wand" has set.
    const int32_t labelWords = TargetWord::LabelMaxWords();

    ASSERT_TRUE(Engine::SceneManager::LoadScene(Ruins));
    // Checked after one frame step, so the sentences below are certain to be classified in the
    // ruins, where no component registers words.
    Engine::FrameLoop::Step(0.02f);
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), Ruins);
    // Only understanding is asked for here: the ruins hold neither a ball nor a finder, so there
    // is no target to compare.
    EXPECT_TRUE(Understood("make the red ball bigger"));
    EXPECT_TRUE(Understood("make the gravity of the magic wand smaller"));

    ASSERT_TRUE(Engine::SceneManager::LoadScene(Tower));
    Engine::FrameLoop::Step(0.02f);
    Engine::ObjectTemplate* copy = Engine::ObjectTemplate::Create("Words");
    // Set on the template before it is instantiated. The new instance knows "lantern" only if
    // CopyFields carries the labels over before Awake reads them.
    copy->root().AddComponent<IntentsWordInitializer>()->SetLabels({"lantern"});
    Engine::Instantiate(*copy);
    // Vector equality compares position by position, so a reordered table fails as well as a
    // longer one.
    EXPECT_EQ(ConceptWord::ConceptTypes(), types) << "the same concepts at the same indices";
    EXPECT_EQ(TargetWord::LabelMaxWords(), labelWords);
    Read read;
    // Joins the copy's new label with a synonym registered long before it, so old and new words
    // must work in one sentence. No object is labelled "lantern", hence no target check.
    ASSERT_NE(Classify("make the speed of the lantern slower", read), nullptr) << "the copy's own label";
    EXPECT_EQ(read.concepts, std::vector<Engine::TypeId>{Engine::TypeId::Of<Concepts::SpeedConcept>()});
    EXPECT_TRUE(Understood("make the blue ball smaller"));
}

// With 255 concept types known already, the attack concept takes the last index and bounciness throws:
// the labels and specifiers were registered before it, attack is understood, and nothing after
// bounciness is.
TEST_F(IntentsWordInitializerTest, AFailingRegistrationEndsTheRegistrationAtThatEntry) {
    RegisterStandIns(std::make_integer_sequence<int, ConceptWord::MaxConceptTypes - 1>());
    // Opened before Boot, since the exception is logged while the scene loads.
    Engine::LogCapture log;
    Engine::Application::Boot(Tower);

    // One entry and no more, because Awake stops at bounciness; carrying on would have met the
    // same full table again at friction.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    // Labels and specifiers are registered ahead of the synonyms, so the failure cannot reach
    // them.
    EXPECT_TRUE(Understood("make the red ball bigger"));
    EXPECT_TRUE(Understood("make the magic wand smaller"));
    EXPECT_TRUE(Understood("make the attack of the red ball bigger"));
    // Bounciness itself and a sample of the words after it. The sentence has the same shape as the
    // accepted one with "attack", so the refusal is down to the word.
    for (const char* later : {"bounciness", "friction", "gravity", "speed", "time"})
        EXPECT_FALSE(Understood(std::string("make the ") + later + " of the red ball bigger")) << later;
    EXPECT_EQ(ConceptWord::ConceptTypes().size(), static_cast<std::size_t>(ConceptWord::MaxConceptTypes));
}

} // namespace IntentsWordInitializerTests
