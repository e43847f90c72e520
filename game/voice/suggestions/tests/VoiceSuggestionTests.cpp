// The suggestion model on real entities: template parsing, the words' texts, the weight rules of the
// collections, and the generator following an entity's counter with recency.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/scene/Application.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/voice/suggestions/EntityVoiceSuggestionComponent.h"
#include "game/voice/suggestions/VoiceSuggestionCollections.h"
#include "game/voice/suggestions/VoiceSuggestionGenerator.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/ImmuneToMagicComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/CounterComponentExtensions.h"
#include "packages/entities/components/ListComponent.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/components/ValueComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/input/hand-tracking/EmptyHandTrackingInput.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace VoiceSuggestionTests {
namespace {

using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::ListComponent;
using Verrin::Entities::Components::MagicImmunities;

// Exposes the template parser and the shared words.
struct Parser : BaseVoiceSuggestionCollection {
    using BaseVoiceSuggestionCollection::absoluteAmount;
    using BaseVoiceSuggestionCollection::either;
    using BaseVoiceSuggestionCollection::optional;
    using BaseVoiceSuggestionCollection::target;
    // No test here creates a Parser; they reach its helpers through the class name, so neither
    // override runs.
    void BuildWeightForContext(ContextWeightBuilder&) override {}
    std::vector<SuggestionTemplateEntry> BuildSuggestions() override { return {}; }
};

// Reduces a parsed suggestion to its shape: constant words appear in quotes with their exact text,
// so stray spaces show up, and words of other kinds become a placeholder. This lets a test compare
// the split without generating a variant.
std::vector<std::string> WordTexts(const IVoiceSuggestion& suggestion) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < suggestion.WordCount(); ++i) {
        const auto* constant = dynamic_cast<const ConstantStringWord*>(suggestion.GetWord(i).get());
        texts.push_back(constant != nullptr ? "'" + constant->Text() + "'" : "<word>");
    }
    return texts;
}

// A collection of given suggestions and a fixed weight.
class FixedCollection final : public BaseVoiceSuggestionCollection {
public:
    // The weight goes unchanged to the builder as the base weight, so a test can set 0 to make the
    // whole collection inapplicable, or 1 to leave the choice to the suggestions' own weights and
    // their recency.
    FixedCollection(std::vector<SuggestionTemplateEntry> templates, float weight) : _templates(std::move(templates)), _weight(weight) {}

protected:
    void BuildWeightForContext(ContextWeightBuilder& builder) override { builder.BaseWeight(_weight); }
    std::vector<SuggestionTemplateEntry> BuildSuggestions() override { return _templates; }

private:
    std::vector<SuggestionTemplateEntry> _templates;
    float _weight;
};

// Hand tracking whose left hand reports a level the test can change, while other sources report
// High. Subscriptions are ignored, so a collection sees a change of level only by asking again
// when it computes its weight.
class HandTracking final : public Verrin::Input::IHandTrackingInput {
public:
    Verrin::Input::HandTrackingLevel level = Verrin::Input::HandTrackingLevel::None;
    void SubscribeTrackingLevelChangedEvent(const Verrin::Input::HandTrackingLevelChangedHandler&) override {}
    void UnsubscribeTrackingLevelChangedEvent(const Verrin::Input::HandTrackingLevelChangedHandler&) override {}
    const Verrin::Input::HandTrackingDataReadOnly& TryGetData(Verrin::Input::InputSource source, bool& isValid) const override {
        return _empty.TryGetData(source, isValid);
    }
    // Supplies the data that TryGetData returns by reference; as a member it lives as long as this
    // object.
    Verrin::Input::EmptyHandTrackingInput _empty;
    Verrin::Input::HandTrackingLevel GetTrackingLevel(Verrin::Input::InputSource source) const override {
        return source == Verrin::Input::InputSource::LeftHand ? level : Verrin::Input::HandTrackingLevel::High;
    }
};


// The collections' templates as the game loads them.
inline void LoadSuggestionTemplates() {
    Verrin::Common::DataAssetLoader loader;
    loader.AddType<VoiceSuggestionTemplatesAsset>(VoiceSuggestionTemplatesAsset::AssetTypeName);
    loader.LoadFiles({WW_SUGGESTION_ASSETS});
}

// Loads the templates after the base fixture has set up the engine. The tests that use the real
// collections depend on this data; those with FixedCollection bring their own templates.
class VoiceSuggestionTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadSuggestionTemplates();
    }
};

TEST_F(VoiceSuggestionTest, TemplatesParseIntoWordsWithSpacesAroundHolesTrimmed) {
    using T = SuggestionTemplate;
    const WordPtr variation = Parser::either({"slower", "faster"});
    struct Case {
        T input;
        std::vector<std::string> words;
    };
    // The cases cover a hole at the end, at the start, holes side by side, a text argument and a
    // format without holes. In "Bring {0} to {1}" the first argument is plain text, so it merges
    // with the words on both sides into one constant, and only the second hole remains a word of
    // its own.
    const std::vector<Case> cases = {
        {T{"Make time {0}", {variation}}, {"'Make time'", "<word>"}},
        {T{"{0} the room", {variation}}, {"<word>", "'the room'"}},
        {T{"{0} {1}", {variation, variation}}, {"<word>", "<word>"}},
        {T{"Make {0} {1} {2}", {Parser::target(), Parser::optional(Parser::absoluteAmount(), 0.5f), variation}},
         {"'Make'", "<word>", "<word>", "<word>"}},
        {T{"Bring {0} to {1}", {std::string("the ball"), variation}}, {"'Bring the ball to'", "<word>"}},
        {T{"Make everything normal", {}}, {"'Make everything normal'"}},
    };
    // The format is added to each failure message, since the cases share the same assertions.
    for (const Case& c : cases) {
        const auto parsed = BaseVoiceSuggestionCollection::ParseTemplates({c.input});
        ASSERT_EQ(parsed.size(), 1u) << c.input.Format;
        EXPECT_EQ(WordTexts(*parsed[0]), c.words) << c.input.Format;
    }
    // One space is removed from each side, not all of them: two on either side leave one.
    EXPECT_EQ(ConstantStringWord("  two  ").Text(), " two ");
    // One argument fills index 0 only, so a hole numbered 1 has nothing to refer to and parsing
    // throws.
    EXPECT_THROW(BaseVoiceSuggestionCollection::ParseTemplates({T{"Make {1}", {variation}}}), Engine::FormatException);
}

TEST_F(VoiceSuggestionTest, ACombinedTemplateSharesOneIdAndOneWeight) {
    using T = SuggestionTemplate;
    // The three entries flatten to 1 + 3 + 1 = 5 suggestions, with the group at indices 1 to 3.
    const auto parsed = BaseVoiceSuggestionCollection::ParseTemplates(
        {T{"Alone", {}}, CombinedSuggestions{{T{"A", {}}, T{"B", {}}, T{"C", {}}}}, T{"After", {}}});
    ASSERT_EQ(parsed.size(), 5u);
    EXPECT_EQ(parsed[1]->Id(), parsed[2]->Id());
    EXPECT_EQ(parsed[1]->Id(), parsed[3]->Id());
    EXPECT_NE(parsed[0]->Id(), parsed[1]->Id());
    // The id advances once per entry, not once per member, so the entry after the group gets the
    // very next id.
    EXPECT_EQ(parsed[4]->Id(), parsed[1]->Id() + 1);
    // Each of the three members weighs a third, so the group together is as likely as a single
    // template.
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(parsed[static_cast<std::size_t>(i)]->Weight(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(parsed[0]->Weight(), 1.0f);

    // Choosing a member marks the whole group as shown.
    auto& generator = *Engine::SceneObject::Create("Generator")->AddComponent<VoiceSuggestionGenerator>();
    generator.SetCollections({std::make_shared<FixedCollection>(
        std::vector<SuggestionTemplateEntry>{CombinedSuggestions{{T{"A", {}}, T{"B", {}}, T{"C", {}}}}}, 1.0f)});
    const auto chosen = generator.GetBestSuggestion({Entity::World});
    ASSERT_NE(chosen, nullptr);
    // This is the generator's first choice, so the sequence number stored under the shared id is
    // 1.
    EXPECT_EQ(generator.LastShown(*chosen), 1u);
}

TEST_F(VoiceSuggestionTest, WordsPickTheirVariantsByIteration) {
    const AmountVoiceSuggestionWord relative(AmountVoiceSuggestionWord::Type::Relative);
    EXPECT_EQ(relative.GenerateVariant({}, 0), "a lot");
    // With six relative modifiers, -1 wraps to index 5, the last one, and 7 below wraps to index
    // 1.
    EXPECT_EQ(relative.GenerateVariant({}, -1), "much");
    EXPECT_EQ(relative.GenerateVariant({}, 7), "a little");
    // The cast makes a value outside the enum, which the constructor accepts; the exception comes
    // when a variant is generated.
    EXPECT_THROW(AmountVoiceSuggestionWord(static_cast<AmountVoiceSuggestionWord::Type>(3)).GenerateVariant({}, 0),
                 Engine::ArgumentOutOfRangeException);

    // The outer word picks by iteration mod 2 and hands iteration / 2 to the inner one.
    const WordPtr inner = Parser::either({"a", "b", "c"});
    const VariationWord outer({inner, std::make_shared<ConstantStringWord>("x")});
    // 4 mod 2 picks the inner word and passes on 4 / 2 = 2, which is "c"; 5 mod 2 picks the
    // constant, which ignores the iteration.
    EXPECT_EQ(outer.GenerateVariant({}, 4), "c");
    EXPECT_EQ(outer.GenerateVariant({}, 5), "x");
    // The index is -3 mod 2 = 1, not -1, so negative iterations stay inside the list.
    EXPECT_EQ(outer.GenerateVariant({}, -3), "x");
    EXPECT_EQ(outer.GenerateVariant({}, -2), "c"); // -2 / 2 = -1, mod 3 = 2
    EXPECT_FALSE(VariationWord({inner}).HasVariations());
}

TEST_F(VoiceSuggestionTest, TheTargetWordNamesTheUserTheObjectOrItsLabel) {
    const TargetVoiceSuggestionWord word;
    const Entity user = Entity::CreateEmpty();
    user.Add(Verrin::Entities::Components::UserComponent{});
    // The user check comes before anything that depends on the iteration, so negative and positive
    // iterations give the same word.
    for (int32_t i = -3; i < 20; ++i) EXPECT_EQ(word.GenerateVariant({user}, i), "me");

    const Entity weak = Entity::CreateEmpty();
    // The label's 0.8 is below the 0.9 threshold, so it never appears. The specifier is strong
    // enough, but it is considered only once a label is going to be shown, so the text stays a
    // bare demonstrative.
    weak.Add(Verrin::Voice::LabelsComponent{{{"ball", 0.8f}}, {{"red", 1.0f}}});
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(word.GenerateVariant({weak}, i), i % 2 == 0 ? "this" : "that");

    const Entity ball = Entity::CreateEmpty();
    ball.Add(Verrin::Voice::LabelsComponent{{{"ball", 1.0f}}, {{"red", 1.0f}}});
    bool sawLabel = false;
    // Whether a label appears depends on the seeded draws, so the loop checks that each text is
    // one of the allowed forms and, over 40 iterations, that a label turned up at least once.
    for (int32_t i = 0; i < 40; ++i) {
        const std::string text = word.GenerateVariant({ball}, i);
        // Generating the text twice in a row would give different results if the draws came from
        // the running random sequence instead of one seeded by the iteration.
        EXPECT_EQ(text, word.GenerateVariant({ball}, i)) << "the same iteration gives the same text";
        const std::string demonstrative = i % 2 == 0 ? "this" : "that";
        EXPECT_TRUE(text == demonstrative || text == demonstrative + " ball" || text == demonstrative + " red ball") << text;
        sawLabel |= text != demonstrative;
    }
    EXPECT_TRUE(sawLabel);
}

TEST_F(VoiceSuggestionTest, RecencyFallsFromTheOldestMarkToTheMidpoint) {
    struct Case {
        uint32_t last, shown, oldest;
        float factor;
    };
    // With 10 shown and the mark at 1, the midpoint is 10 - 4.5 = 5.5: last 1 gives 1, last 3
    // gives (3 - 5.5) / (1 - 5.5) = 2.5 / 4.5, and 6 and 10 lie past the midpoint and give 0. With
    // the mark at 0 the midpoint is 5, so last 4 gives 0.2. The last case has mark and count
    // equal, which must return 0 without dividing by zero.
    for (const Case& c : {Case{1, 10, 1, 1.0f}, Case{3, 10, 1, 2.5f / 4.5f}, Case{6, 10, 1, 0.0f}, Case{10, 10, 1, 0.0f},
                          Case{4, 10, 0, 0.2f}, Case{5, 10, 10, 0.0f}})
        EXPECT_NEAR(VoiceSuggestionGenerator::RecencyFactor(c.last, c.shown, c.oldest), c.factor, 1e-5f)
            << c.last << " of " << c.shown << " from " << c.oldest;
}

TEST_F(VoiceSuggestionTest, ASingleCandidateIsChosenWhateverItsWeightAndNoneGivesNone) {
    using T = SuggestionTemplate;
    auto& generator = *Engine::SceneObject::Create("Generator")->AddComponent<VoiceSuggestionGenerator>();
    generator.SetCollections({std::make_shared<FixedCollection>(std::vector<SuggestionTemplateEntry>{T{"Only", {}}}, 1.0f)});
    const auto first = generator.GetBestSuggestion({Entity::World});
    // Before this call one suggestion was shown and the only candidate carries number 1, so mark
    // and count are equal and the factor is 0. The candidate is still returned, so a lone
    // suggestion can repeat.
    const auto second = generator.GetBestSuggestion({Entity::World}); // its recency made it 0
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(generator.NumberOfSuggestionsShown(), 2u);

    // A collection weight of 0 keeps its suggestions out of the candidate list altogether, unlike
    // the zero from recency above. With nothing to pick from, the result is null and the count
    // stays at 2.
    generator.SetCollections({std::make_shared<FixedCollection>(std::vector<SuggestionTemplateEntry>{T{"Never", {}}}, 0.0f)});
    EXPECT_EQ(generator.GetBestSuggestion({Entity::World}), nullptr);
    EXPECT_EQ(generator.NumberOfSuggestionsShown(), 2u);
}

TEST_F(VoiceSuggestionTest, TheListFollowsTheCounterOldestFirst) {
    using T = SuggestionTemplate;
    Engine::SceneObject* object = Engine::SceneObject::Create("Generator");
    auto* generator = object->AddComponent<VoiceSuggestionGenerator>();
    std::vector<SuggestionTemplateEntry> templates;
    // Eight equal templates are more than the three picks below, so there is an unshown suggestion
    // left for each pick.
    for (int i = 0; i < 8; ++i) templates.push_back(T{"S" + std::to_string(i), {}});
    generator->SetCollections({std::make_shared<FixedCollection>(templates, 1.0f)});

    const Entity entity = Entity::CreateEmpty();
    // The generator is never called directly here: raising the counter reaches it through the
    // changed event, and the list is expected to grow with the counter.
    for (int i = 0; i < 3; ++i) entity.Increment<EntityVoiceSuggestionComponent>();
    ListComponent<VoiceSuggestionPtr> list;
    ASSERT_TRUE(entity.TryGetList(list));
    ASSERT_EQ(list.Count(), 3);
    // New entries are appended, so index 2 holds the last one chosen. It is kept here to check
    // which entry survives the decrements.
    const VoiceSuggestionPtr newest = std::as_const(list)[2];

    // Each decrement drops the entry at index 0, so after two of them the former index 2 has moved
    // to index 0.
    entity.Decrement<EntityVoiceSuggestionComponent>();
    entity.Decrement<EntityVoiceSuggestionComponent>();
    ASSERT_TRUE(entity.TryGetList(list));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(std::as_const(list)[0], newest);

    // Taking the counter away runs the removed handler, which removes the list itself instead of
    // leaving an empty one.
    entity.Remove<EntityVoiceSuggestionComponent>();
    EXPECT_FALSE(entity.TryGetList(list));
}

TEST_F(VoiceSuggestionTest, CollectionsApplyToTheEntitiesTheirRulesAllow) {
    // The raw pointer lets the test change the tracking level after the collections have been
    // made.
    HandTracking* hands = nullptr;
    auto handTracking = std::make_shared<HandTracking>();
    hands = handTracking.get();
    Verrin::WildWeave::Save::SceneProgressionSaveData progress;
    // One unlocked scene besides the active one gives the teleportation collection a destination;
    // without it the world's teleport weight below would be 0.
    progress.Unlock(Verrin::WildWeave::Save::SceneProgression::Courtyard);
    const auto collections = MakeVoiceSuggestionCollections(nullptr, progress, "Main", handTracking);
    ASSERT_EQ(collections.size(), 14u);
    // The names index the returned vector, so they must stay in the order in which
    // MakeVoiceSuggestionCollections returns the collections.
    enum { Global, Health, MakeNormal, Locomotion, Modification, Pinned, Pitch, Size, Speed, Strength, Summoning, Teleport, Transmutation, When };

    // Each entity differs from the others in the components the rules look at. This one has just a
    // physics body, the plainest object that the size, pinned and transmutation collections
    // accept.
    const Entity loose = Entity::CreateEmpty();
    loose.Add(Verrin::Entities::Components::ValueComponent<Verrin::Common::PhysicsBody>{});
    const Entity held = Entity::CreateEmpty();
    held.Add(Verrin::Entities::Components::ValueComponent<Verrin::Common::PhysicsBody>{});
    // Compared with the loose object, being grabbed and affected by magic raises the pinned weight
    // from 0.5 to 1 and the make-normal weight from 0 to 10.
    held.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent{});
    held.Add(::WildWeave::IsAffectedByMagicComponent{});
    // A being with health and the speed concept but no physics body, so health, pitch and speed
    // apply while strength and transmutation do not.
    const Entity creature = Entity::CreateEmpty();
    creature.Add(::WildWeave::HealthComponent{});
    creature.Add(Verrin::Entities::Components::BeingComponent{});
    creature.Add(::WildWeave::SubConceptComponent<::WildWeave::SpeedConcept>{});
    // Has a body and is affected by magic like the held object, so the zeros expected for it come
    // from the immunity and not from a missing component.
    const Entity immune = Entity::CreateEmpty();
    immune.Add(Verrin::Entities::Components::ValueComponent<Verrin::Common::PhysicsBody>{});
    immune.Add(::WildWeave::IsAffectedByMagicComponent{});
    immune.Add(Verrin::Entities::Components::ImmuneToMagicComponent{MagicImmunities::Everything});

    struct Case {
        const char* name;
        Entity entity;
        int collection;
        float weight;
    };
    const std::vector<Case> cases = {
        {"world global", Entity::World, Global, 1.0f},        {"world size", Entity::World, Size, 0.0f},
        {"world teleport", Entity::World, Teleport, 1.0f},   {"world summoning without handler", Entity::World, Summoning, 0.0f},
        {"world when, no tracking", Entity::World, When, 0.0f}, {"loose pinned", loose, Pinned, 0.5f},
        {"held pinned", held, Pinned, 1.0f},                 {"held make normal", held, MakeNormal, 10.0f},
        {"loose make normal", loose, MakeNormal, 0.0f},      {"loose size", loose, Size, 1.0f},
        {"loose global", loose, Global, 0.0f},               {"loose pitch", loose, Pitch, 0.0f},
        {"creature pitch", creature, Pitch, 0.5f},           {"creature health", creature, Health, 1.0f},
        {"creature speed", creature, Speed, 1.0f},           {"creature strength", creature, Strength, 0.0f},
        {"creature transmutation", creature, Transmutation, 0.0f}, {"loose transmutation", loose, Transmutation, 1.0f},
        {"immune make normal", immune, MakeNormal, 0.0f},    {"immune locomotion", immune, Locomotion, 0.0f},
        {"immune modification", immune, Modification, 0.0f}, {"immune size", immune, Size, 0.0f},
    };
    // The weights are computed anew for each entity from the same collection objects, so one case
    // must not influence the next; the name tells which one failed.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(collections[static_cast<std::size_t>(c.collection)]->ComputeWeightForContext({c.entity}), c.weight) << c.name;

    // The level changes after the collection was made, so the weight has to follow the current
    // state: it was 0 for the world with level None and is 1 with Lost. A loose object still gets
    // 0, because the hint is for the world.
    hands->level = Verrin::Input::HandTrackingLevel::Lost;
    EXPECT_FLOAT_EQ(collections[When]->ComputeWeightForContext({Entity::World}), 1.0f);
    EXPECT_FLOAT_EQ(collections[When]->ComputeWeightForContext({loose}), 0.0f);
}

TEST_F(VoiceSuggestionTest, EveryCollectionBuildsItsTemplatesFromTheShippedData) {
    Verrin::WildWeave::Save::SceneProgressionSaveData progress;
    // The teleportation collection at index 11 needs this destination to have a suggestion at all.
    progress.Unlock(Verrin::WildWeave::Save::SceneProgression::Courtyard);
    const auto collections = MakeVoiceSuggestionCollections(nullptr, progress, "Main", std::make_shared<HandTracking>());
    const Entity user = Entity::CreateEmpty();
    // With a user as the entity the target word is always "me", which keeps the expected texts
    // independent of labels and of the choice between "this" and "that".
    user.Add(Verrin::Entities::Components::UserComponent{});
    struct Case {
        std::size_t collection;
        int32_t count;
        std::string first; // the user's first suggestion at iteration 0 (the seeded draws decide the optional words)
    };
    // The summoning collection needs a handler's things; it is built in its own test.
    for (const Case& c : {Case{0, 4, "Make time slower"}, Case{1, 2, "Make me healthier"}, Case{2, 1, "Make me normal"},
                          Case{3, 4, "Make me jump"}, Case{4, 8, "Make me weightless"}, Case{5, 2, "Make me pinned"},
                          Case{6, 2, "Make me higher pitch"}, Case{7, 2, "Make me bigger"}, Case{8, 3, "Make me faster"},
                          Case{9, 3, "Make me stronger"}, Case{11, 1, "Take me to the Courtyard"}, Case{12, 4, "Make me disappear"},
                          Case{13, 1, "When I clap my hands make this explode"}}) {
        // An assertion that stops the test, because the next line asks for suggestion 0 and needs
        // the collection to have one.
        ASSERT_EQ(collections[c.collection]->Count(), c.count) << c.collection;
        // Iteration 0 selects the first variant of each variation word, so the expected text also
        // checks the order of the words in the data.
        const std::string text = VoiceSuggestionExtensions::GenerateVariation(*collections[c.collection]->GetVoiceSuggestion(0), {user}, 0);
        EXPECT_EQ(text, c.first) << c.collection;
    }
}

TEST_F(VoiceSuggestionTest, ACollectionWithoutItsDataHasNoSuggestions) {
    Engine::Application::Reset(); // the loaded templates go
    // Constructed after the reset, so no template asset is there to be found. The expected outcome
    // is an empty collection, not an exception.
    GlobalVoiceSuggestions global;
    EXPECT_EQ(global.Count(), 0);
}

TEST_F(VoiceSuggestionTest, DestinationsAreTheUnlockedScenesButTheActiveOne) {
    using Verrin::WildWeave::Save::SceneProgression;
    Verrin::WildWeave::Save::SceneProgressionSaveData progress;
    // A fresh record has the tower unlocked and nothing else. "Main" being active leaves that one
    // out, so no destination remains and the weight is 0.
    TeleportationSuggestions towerOnly(progress, "Main");
    EXPECT_EQ(towerOnly.DestinationCount(), 0);
    EXPECT_FLOAT_EQ(towerOnly.ComputeWeightForContext({Entity::World}), 0.0f);

    progress.Unlock(SceneProgression::Courtyard);
    // A new collection is made after the unlock instead of reusing the earlier one, so the test
    // does not depend on whether a collection notices later changes to the record.
    TeleportationSuggestions main(progress, "Main");
    EXPECT_EQ(main.DestinationCount(), 1);
    EXPECT_EQ(VoiceSuggestionExtensions::GenerateVariation(*main.GetVoiceSuggestion(0), {Entity::World}, 0), "Take me to the Courtyard");

    // The flags are added to the Courtyard unlocked above. With the Courtyard active it is left
    // out and the tower counts again. Flags and destinations do not match one to one: four flags
    // are unlocked here, yet three destinations are expected.
    progress.Unlock(SceneProgression::TrainStop | SceneProgression::RitualCircle | SceneProgression::ObserverFortress);
    TeleportationSuggestions courtyard(progress, "Courtyard");
    EXPECT_EQ(courtyard.DestinationCount(), 3); // the tower, the fortress, the dungeon
}

TEST_F(VoiceSuggestionTest, TheSummonableWordPutsTheArticleFirst) {
    LabeledSpawnAction apple{{{"apple", 1.0f}}, {}, 1.0f, nullptr};
    LabeledSpawnAction frog{{{"Frog", 1.0f}}, {}, 1.0f, nullptr};
    // Differs from its neighbours in its 0 weight and sits between them, so it would appear in the
    // alternating texts below if such actions were not left out.
    LabeledSpawnAction never{{{"ghost", 1.0f}}, {}, 0.0f, nullptr};
    const SummoningVoiceSuggestions::SummonableObjectWord word({apple, never, frog}, {});
    // Two actions remain, so even iterations give the apple and odd ones the frog. The article
    // follows the first letter of the label, and the label keeps its capital.
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(word.GenerateVariant({}, i), i % 2 == 0 ? "an apple" : "a Frog") << i;
}

TEST_F(VoiceSuggestionTest, AWholeSuggestionReadsAsOneSentence) {
    using T = SuggestionTemplate;
    const auto parsed = BaseVoiceSuggestionCollection::ParseTemplates(
        {T{"Make {0} {1}", {Parser::target(), Parser::either({"explode", "blow up"})}}});
    const Entity user = Entity::CreateEmpty();
    user.Add(Verrin::Entities::Components::UserComponent{});
    // Iteration 1 picks index 1 of the two endings, "blow up", and the user entity turns the
    // target into "me".
    EXPECT_EQ(VoiceSuggestionExtensions::GenerateVariation(*parsed[0], {user}, 1), "Make me blow up");
    // ToString takes no entity; its text is the one iteration 0 gives for something that is not
    // the user, with "this" and the first ending.
    EXPECT_EQ(std::static_pointer_cast<VoiceSuggestion>(parsed[0])->ToString(), "Make this explode");
}

} // namespace
} // namespace VoiceSuggestionTests
