// The game's whole vocabulary through the stored phrase graph the build step wrote, loaded as the game
// loads it: sentences of each command family classify to their intent with the components their
// words write, and near misses classify to nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/text/Hash128.h"
#include "game/voice/intents/BaseMakeThisUtteranceCollection.h"
#include "game/voice/intents/ConceptWord.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/MagicIntents.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/RootIntents.h"
#include "game/voice/intents/SpellWord.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/intents/TeleportSceneWord.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/NumberComponent.h"
#ifdef WW_CHARACTER_PHRASES
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#endif

// The build step's registrar (phrase-graph/RegisterGamePhrases.cpp).
void RegisterPhraseCollections(Verrin::Intents::PhraseCollections& collections);

namespace CataloguePhraseGraphTests {

using namespace Verrin::WildWeave::Voice::Intents;
using Verrin::Intents::CompiledUtterances;
using Verrin::Intents::Intent;
using Verrin::Intents::IntentClassifier;
using Verrin::Intents::NumberComponent;
using Verrin::Intents::PhraseCollections;

namespace {

// Empty types that stand for two concepts. Only their type identity is used: it is registered
// under a spoken word and looked for again in the intent's concept list.
struct SizeConcept {};
struct SpeedConcept {};

// Marks a row whose sentence must not classify. No object can have the type void, so the mark
// cannot equal the type of a real intent.
const std::type_index None = typeid(void);

// One row of a table. A field left out is still checked: its default says that the component must
// be absent. So {"make it bigger", Bigger, It} also demands no amount, no label, no number and no
// absolute marker. Designated initialisers must follow the order of declaration, so a new field
// has to stand where the rows can name it in turn.
struct Expected {
    const char* text;
    std::type_index intent = None;
    std::optional<AmountModifier> amount = std::nullopt;
    bool absolute = false;
    bool reverse = false;
    bool reset = false;
    std::optional<Demonstrative> demonstrative = std::nullopt;
    std::optional<Possessive> possessive = std::nullopt;
    std::optional<std::string> label = std::nullopt;
    std::vector<std::string> specifiers = {};
    std::optional<TargetSpecificity> specificity = std::nullopt;
    // Holds the value, not the word: "three" is expected as 3.0 and "a handful" as 5.0.
    std::optional<double> number = std::nullopt;
    // The Index of each concept, in list order. Entry i belongs with entry i of conceptTypes. For
    // "make the speed of it size faster" the lists are {-1, 0} and {size, speed}, so size has
    // index -1 and speed has 0.
    std::vector<int32_t> conceptOrders = {};
    // The one field whose empty default is not checked on its own. The empty conceptOrders already
    // demands that there are no concepts.
    std::vector<Engine::TypeId> conceptTypes = {};
    std::optional<std::string> spell = std::nullopt;
    std::optional<std::string> scene = std::nullopt;
    std::optional<WhenScenarioType> when = std::nullopt;
};

// Checks one single-value component in both directions: present exactly when the row gives a
// value, and then equal to it. T comes from the member pointer. V is deduced from the optional and
// from the field alike, so the two types must be the same, not merely convertible.
template <class T, class V>
void ExpectOptional(const Intent& intent, const std::optional<V>& expected, V T::*field, const char* what) {
    T component;
    const bool has = intent.TryGet(component);
    EXPECT_EQ(has, expected.has_value()) << what;
    // When only one side has a value the check above has already failed. Going on would read an
    // empty optional or a component that was not filled.
    if (has && expected) {
        EXPECT_EQ(component.*field, *expected) << what;
    }
}

std::filesystem::path GraphPath() { return WW_GAME_PHRASE_GRAPH; }

// The stored graph also holds the small talk where it is built: its types must be known to load it.
void RegisterSmallTalkTypes() {
#ifdef WW_CHARACTER_PHRASES
    // The same switch decides whether the registrar adds the small talk, so the types are
    // registered in just those builds whose graph names them.
    Verrin::WildWeave::Voice::Intents::RegisterCharacterIntentTypes();
#endif
}

// Runs the command tables over the stored graph. The words are registered through static calls, so
// they belong to the word classes and not to the fixture. SetUp registers them again before each
// test, which brings "fireball" back after the test that removes it.
class CataloguePhraseGraph : public ::testing::Test {
protected:
    void SetUp() override {
        // The run-time entries the game's scene components register.
        for (const char* label : {"ball", "balls", "apples", "hat", "magic wand"}) TargetWord::RegisterLabel(label);
        // "big" is a size word as well as a specifier. In "embiggen the big red ball" it describes
        // the ball and is listed with "red"; in "make it big" it is the change itself.
        for (const char* specifier : {"red", "big"}) TargetWord::RegisterSpecifier(specifier);
        // The first argument is the name the component will carry and the second is what the
        // player says: "cast the lightning bolt spell" must give "Lightning Spell". The scene
        // below works the same way, from "courtyard" to "Courtyard Scene".
        SpellWord::RegisterSynonym("Fireball Spell", "fireball");
        SpellWord::RegisterSynonym("Lightning Spell", "lightning bolt");
        TeleportSceneWord::RegisterSynonym("Courtyard Scene", "courtyard");
        ConceptWord::RegisterConceptSynonym("size", Engine::TypeId::Of<SizeConcept>());
        ConceptWord::RegisterConceptSynonym("speed", Engine::TypeId::Of<SpeedConcept>());
        // Must come before the load on the next line. The spoken names above have no such order,
        // as names registered after the load count too.
        RegisterSmallTalkTypes();
        classifier = std::make_unique<IntentClassifier>(LoadGamePhraseGraph(GraphPath()));
    }

    // An assertion that stops Expect returns only from Expect, so a row that fails does not keep
    // the later rows from running.
    void ExpectAll(const std::vector<Expected>& table) const {
        for (const Expected& expected : table) Expect(expected);
    }

    // Classifies one sentence and compares the whole result with the row: first whether there is
    // an intent, then its type, then each component, present or absent.
    void Expect(const Expected& expected) const {
        // Puts the sentence into each failure message below. Without it a failed "amount" would
        // not say which row of the table it came from.
        SCOPED_TRACE(expected.text);
        std::shared_ptr<Intent> intent;
        const bool found = classifier->TryGetIntent(expected.text, intent);
        if (expected.intent == None) {
            // If a near miss does match, the message names the intent that took it. The pointer is
            // tested first, as a null one must not reach typeid.
            EXPECT_FALSE(found) << (intent ? typeid(*intent).name() : "");
            return;
        }
        // Both assertions stop here, because everything after them reads the intent.
        ASSERT_TRUE(found);
        ASSERT_NE(intent, nullptr);
        // Takes the type of the object itself, not of the pointer, and wants it exact: an intent
        // derived from the expected one would fail.
        EXPECT_EQ(std::type_index(typeid(*intent)), expected.intent) << typeid(*intent).name();
        ExpectOptional(*intent, expected.amount, &AmountModifierComponent::AmountModifier, "amount");
        // These three components are markers, so only their presence counts. Comparing it with the
        // row's bool also catches a marker that nobody asked for.
        EXPECT_EQ(intent->Has<AbsoluteMultiplierComponent>(), expected.absolute) << "absolute";
        EXPECT_EQ(intent->Has<ReverseMultiplierComponent>(), expected.reverse) << "reverse";
        EXPECT_EQ(intent->Has<ResetComponent>(), expected.reset) << "reset";
        ExpectOptional(*intent, expected.demonstrative, &DemonstrativeComponent::Demonstrative, "demonstrative");
        ExpectOptional(*intent, expected.possessive, &PossessiveComponent::Possessive, "possessive");
        ExpectOptional(*intent, expected.label, &TargetLabelComponent::Label, "label");
        ExpectOptional(*intent, expected.specificity, &TargetSpecificityComponent::TargetSpecificity, "specificity");
        ExpectOptional(*intent, expected.number, &NumberComponent::Value, "number");
        ExpectOptional(*intent, expected.spell, &SpellComponent::Spell, "spell");
        ExpectOptional(*intent, expected.scene, &TeleportSceneComponent::SceneName, "scene");
        ExpectOptional(*intent, expected.when, &WhenScenarioComponent::Type, "when");

        std::vector<std::string> specifiers;
        Verrin::Entities::Components::ListComponent<TargetSpecifierComponent> specifierList;
        // Without a list the vector stays empty, which equals the default of a row that names no
        // specifiers. The order is kept, so "the big red ball" must give big before red.
        if (intent->TryGetList(specifierList))
            for (int32_t i = 0; i < specifierList.Count(); ++i) specifiers.push_back(std::as_const(specifierList)[i].Specifier);
        EXPECT_EQ(specifiers, expected.specifiers) << "specifiers";

        std::vector<int32_t> orders;
        std::vector<Engine::TypeId> types;
        Verrin::Entities::Components::ListComponent<ConceptTypeComponent> concepts;
        // One pass fills both vectors, so the index and the type at the same position come from
        // the same concept.
        if (intent->TryGetList(concepts))
            for (int32_t i = 0; i < concepts.Count(); ++i) {
                orders.push_back(std::as_const(concepts)[i].Index);
                types.push_back(std::as_const(concepts)[i].TypeReference);
            }
        EXPECT_EQ(orders, expected.conceptOrders) << "concept orders";
        // Reached by rows that name types. A wrong type with the right index would pass the check
        // above and is caught here.
        if (!expected.conceptTypes.empty()) {
            EXPECT_EQ(types, expected.conceptTypes) << "concept types";
        }
        // The test lets go of its intent before the queue is worked off. In the other order the
        // row's intent would still be held while queued entities are destroyed.
        intent.reset();
        Intent::DestroyQueuedEntities();
    }

    std::unique_ptr<IntentClassifier> classifier;
};

const std::type_index Bigger = typeid(MakeBiggerIntent);
const std::type_index Smaller = typeid(MakeSmallerIntent);
constexpr auto It = Demonstrative::It;
constexpr auto The = Demonstrative::The;

} // namespace

// The rows separate three kinds of wording. "make it bigger" and "enlarge it" are relative and set
// no marker; "make it big" states a condition and sets absolute; "less big" adds reverse and "not
// big" adds reset to that. "more big" counts as relative again. The intent stays MakeBiggerIntent
// throughout, so code acting on it must read the markers to learn the direction.
TEST_F(CataloguePhraseGraph, ConceptChangesOfAnObject) {
    // The same types as SetUp registers under "size" and "speed". They are compared by identity,
    // so another type with an equal meaning would not do.
    const Engine::TypeId size = Engine::TypeId::Of<SizeConcept>();
    const Engine::TypeId speed = Engine::TypeId::Of<SpeedConcept>();
    // Strong words carry their own amount: "huge" is Ridiculous and absolute, while "tinier" is
    // Ridiculous without the marker. Amounts said apart give Little for "a little bit", Tiny for
    // "a tiny bit" and Much for "a lot". A word can also change its part: "speed" is the command
    // in "speed it up", with no concept listed, and a concept in "make it speed slower".
    ExpectAll({
        {.text = "make it slippery", .intent = typeid(MakeSlipperyIntent), .absolute = true, .demonstrative = It},
        {.text = "make it slipperier"},
        {.text = "slipperify it"},
        {.text = "make it huge", .intent = Bigger, .amount = AmountModifier::Ridiculous, .absolute = true, .demonstrative = It},
        {.text = "make it a giant", .intent = Bigger, .amount = AmountModifier::Ridiculous, .absolute = true, .demonstrative = It},
        {.text = "make it tinier", .intent = Smaller, .amount = AmountModifier::Ridiculous, .demonstrative = It},
        {.text = "make it mini", .intent = Smaller, .amount = AmountModifier::Ridiculous, .absolute = true, .demonstrative = It},
        {.text = "make it a little bit bigger", .intent = Bigger, .amount = AmountModifier::Little, .demonstrative = It},
        {.text = "make it really a tiny bit bigger", .intent = Bigger, .amount = AmountModifier::Tiny, .demonstrative = It},
        {.text = "shrink it by a lot", .intent = Smaller, .amount = AmountModifier::Much, .demonstrative = It},
        {.text = "make it big", .intent = Bigger, .absolute = true, .demonstrative = It},
        {.text = "make it more big", .intent = Bigger, .demonstrative = It},
        {.text = "make it bigger", .intent = Bigger, .demonstrative = It},
        {.text = "make it less big", .intent = Bigger, .absolute = true, .reverse = true, .demonstrative = It},
        {.text = "make it even less big", .intent = Bigger, .absolute = true, .reverse = true, .demonstrative = It},
        {.text = "make it not big", .intent = Bigger, .absolute = true, .reset = true, .demonstrative = It},
        {.text = "enlarge it", .intent = Bigger, .demonstrative = It},
        {.text = "embiggen the big red ball", .intent = Bigger, .demonstrative = The, .label = "ball", .specifiers = {"big", "red"}},
        {.text = "make everything faster", .intent = typeid(MakeFasterIntent), .specificity = TargetSpecificity::All},
        {.text = "make all the balls smaller", .intent = Smaller, .demonstrative = The, .label = "balls", .specificity = TargetSpecificity::All},
        {.text = "make any ball heavier", .intent = typeid(MakeHeavierIntent), .label = "ball", .specificity = TargetSpecificity::Random},
        {.text = "make three balls lighter", .intent = typeid(MakeLighterIntent), .label = "balls", .number = 3.0},
        {.text = "make a handful of balls bouncier", .intent = typeid(MakeBouncyIntent), .label = "balls", .number = 5.0},
        {.text = "make my magic wand stronger", .intent = typeid(MakeStrongerIntent), .possessive = Possessive::My, .label = "magic wand"},
        {.text = "make the ball over there weak", .intent = typeid(MakeWeakerIntent), .absolute = true, .demonstrative = The, .label = "ball"},
        {.text = "weaken it", .intent = typeid(MakeWeakerIntent), .demonstrative = It},
        {.text = "strengthen it a lot more", .intent = typeid(MakeStrongerIntent), .amount = AmountModifier::Much, .demonstrative = It},
        {.text = "make its size bigger", .intent = Bigger, .possessive = Possessive::Its, .conceptOrders = {0}, .conceptTypes = {size}},
        {.text = "make the size of the ball smaller", .intent = Smaller, .demonstrative = The, .label = "ball", .conceptOrders = {0}, .conceptTypes = {size}},
        {.text = "make size speed of it bigger", .intent = Bigger, .demonstrative = It, .conceptOrders = {0, 1}, .conceptTypes = {size, speed}},
        {.text = "make the speed of it size faster", .intent = typeid(MakeFasterIntent), .demonstrative = It, .conceptOrders = {-1, 0}, .conceptTypes = {size, speed}},
        {.text = "make it speed slower", .intent = typeid(MakeSlowerIntent), .demonstrative = It, .conceptOrders = {0}, .conceptTypes = {speed}},
        {.text = "speed it up", .intent = typeid(MakeFasterIntent), .demonstrative = It},
        {.text = "speed up it", .intent = typeid(MakeFasterIntent), .demonstrative = It},
        {.text = "quicken the ball by a bit", .intent = typeid(MakeFasterIntent), .amount = AmountModifier::Little, .demonstrative = The, .label = "ball"},
        {.text = "slow it down", .intent = typeid(MakeSlowerIntent), .demonstrative = It},
        {.text = "slow down it", .intent = typeid(MakeSlowerIntent), .demonstrative = It},
        {.text = "make it slow", .intent = typeid(MakeSlowerIntent), .absolute = true, .demonstrative = It},
        {.text = "give it full health", .intent = typeid(MakeHealthierIntent), .amount = AmountModifier::Ridiculous, .demonstrative = It},
        {.text = "give it more health", .intent = typeid(MakeHealthierIntent), .demonstrative = It},
        {.text = "heal it", .intent = typeid(MakeHealthierIntent), .demonstrative = It},
        {.text = "make it healthy", .intent = typeid(MakeHealthierIntent), .absolute = true, .demonstrative = It},
        {.text = "make it sound squeakier", .intent = typeid(MakeHigherPitchIntent), .demonstrative = It},
        {.text = "make it high pitch", .intent = typeid(MakeHigherPitchIntent), .absolute = true, .demonstrative = It},
        {.text = "make it sound deep", .intent = typeid(MakeLowerPitchIntent), .absolute = true, .demonstrative = It},
        {.text = "make it pitch down", .intent = typeid(MakeLowerPitchIntent), .demonstrative = It},
        {.text = "raise it", .intent = typeid(MakeIncreaseIntent), .demonstrative = It},
        {.text = "make it raised", .intent = typeid(MakeIncreaseIntent), .absolute = true, .demonstrative = It},
        {.text = "lower it", .intent = typeid(MakeDecreaseIntent), .demonstrative = It},
        {.text = "make it lowered", .intent = typeid(MakeDecreaseIntent), .absolute = true, .demonstrative = It},
        // The further template "make <target> <normal> [<concept(0)>]" ends on the shared word itself,
        // before the absolute marker that follows it in the generated template.
        {.text = "make it normal", .intent = typeid(MakeNormalIntent), .demonstrative = It},
        {.text = "make it even normal", .intent = typeid(MakeNormalIntent), .absolute = true, .demonstrative = It},
        {.text = "make it regular size", .intent = typeid(MakeNormalIntent), .demonstrative = It, .conceptOrders = {0}, .conceptTypes = {size}},
        {.text = "restore it", .intent = typeid(MakeNormalIntent), .demonstrative = It},
        {.text = "make it float into the air", .intent = typeid(MakeWeightlessIntent), .absolute = true, .demonstrative = It},
        {.text = "make it zero gravity", .intent = typeid(MakeWeightlessIntent), .absolute = true, .demonstrative = It},
        {.text = "levitate it", .intent = typeid(MakeWeightlessIntent), .demonstrative = It},
    });
}

// Opposites share an intent and differ by the reset marker: "glue them together" and "unglue it"
// are both MakeGluedIntent, "pin it in the air" and "unpin it" both MakePinnedIntent. Close
// wordings may still part: "make it stick together" glues, "make it stuck" pins. The absolute
// marker depends on the wording too, as "make it disappear" sets it and "delete it" does not.
TEST_F(CataloguePhraseGraph, OtherCommandsOnAnObject) {
    // A count and an article do not go together in these rows: "make me a ball" sets the
    // demonstrative A and no number, "two balls" sets 2.0 and no demonstrative. The last row has a
    // known opening, "turn it into", but no intent for the dragon, so the whole sentence must
    // fail.
    ExpectAll({
        {.text = "make it disappear", .intent = typeid(MakeDisappearIntent), .absolute = true, .demonstrative = It},
        {.text = "make the ball cease to exist", .intent = typeid(MakeDisappearIntent), .absolute = true, .demonstrative = The, .label = "ball"},
        {.text = "delete it", .intent = typeid(MakeDisappearIntent), .demonstrative = It},
        {.text = "make it go boom", .intent = typeid(MakeExplodeIntent), .absolute = true, .demonstrative = It},
        {.text = "blow it up", .intent = typeid(MakeExplodeIntent), .demonstrative = It},
        {.text = "blow up it", .intent = typeid(MakeExplodeIntent), .demonstrative = It},
        {.text = "destroy everything", .intent = typeid(MakeExplodeIntent), .specificity = TargetSpecificity::All},
        {.text = "make it fall down to the ground", .intent = typeid(MakeFallIntent), .demonstrative = It},
        {.text = "make it drop", .intent = typeid(MakeFallIntent), .demonstrative = It},
        {.text = "make it not glued", .intent = typeid(MakeGluedIntent), .reset = true, .demonstrative = It},
        {.text = "unglue it", .intent = typeid(MakeGluedIntent), .reset = true, .demonstrative = It},
        {.text = "make it unglued", .intent = typeid(MakeGluedIntent), .reset = true, .demonstrative = It},
        {.text = "glue them together", .intent = typeid(MakeGluedIntent), .demonstrative = Demonstrative::Them},
        {.text = "make it stick together", .intent = typeid(MakeGluedIntent), .demonstrative = It},
        {.text = "make it jump", .intent = typeid(MakeJumpIntent), .demonstrative = It},
        {.text = "make it leap", .intent = typeid(MakeJumpIntent), .demonstrative = It},
        {.text = "pin it in the air", .intent = typeid(MakePinnedIntent), .demonstrative = It},
        {.text = "make it stuck", .intent = typeid(MakePinnedIntent), .demonstrative = It},
        {.text = "unpin it", .intent = typeid(MakePinnedIntent), .reset = true, .demonstrative = It},
        {.text = "make it appear", .intent = typeid(MakeThisAppearIntent), .demonstrative = It},
        {.text = "make me a ball", .intent = typeid(MakeThisAppearIntent), .demonstrative = Demonstrative::A, .label = "ball"},
        {.text = "spawn in for us two balls", .intent = typeid(MakeThisAppearIntent), .label = "balls", .number = 2.0},
        {.text = "summon a hat", .intent = typeid(MakeThisAppearIntent), .demonstrative = Demonstrative::A, .label = "hat"},
        {.text = "turn it into a frog", .intent = typeid(MakeFrogIntent), .demonstrative = It},
        {.text = "make it toads", .intent = typeid(MakeFrogIntent), .demonstrative = It},
        {.text = "transform the ball into an butterfly", .intent = typeid(MakeButterflyIntent), .demonstrative = The, .label = "ball"},
        {.text = "make it fireworks", .intent = typeid(MakeFireworkIntent), .demonstrative = It},
        {.text = "turn my hat into a pumpkin", .intent = typeid(MakePumpkinIntent), .possessive = Possessive::My, .label = "hat"},
        {.text = "turn it into a dragon"},
    });
}

// In "make it stop" the word "it" belongs to the phrase and names no target, so no demonstrative
// is expected, and "make the ball stop" matches nothing. Several rows show that a command must be
// complete: "bring it" lacks a place or receiver, "restart" lacks the thing to restart, and "the
// moon" is no registered scene.
TEST_F(CataloguePhraseGraph, RootAndMenuCommands) {
    ExpectAll({
        {.text = "make it stop", .intent = typeid(StopIntent)},
        {.text = "make everything end", .intent = typeid(StopIntent)},
        {.text = "make the ball stop"},
        {.text = "teleport me to the courtyard", .intent = typeid(TeleportIntent), .scene = "Courtyard Scene"},
        {.text = "take me to courtyard", .intent = typeid(TeleportIntent), .scene = "Courtyard Scene"},
        {.text = "teleport me to the moon"},
        {.text = "bring it over here", .intent = typeid(MakeMoveIntent), .demonstrative = It},
        {.text = "make it fly to me", .intent = typeid(MakeMoveIntent), .demonstrative = It},
        {.text = "bring me the red ball", .intent = typeid(MakeMoveIntent), .demonstrative = The, .label = "ball", .specifiers = {"red"}},
        {.text = "bring it"},
        {.text = "give me all the apples", .intent = typeid(GiveMeThisIntent), .demonstrative = The, .label = "apples", .specificity = TargetSpecificity::All},
        {.text = "give that to me", .intent = typeid(GiveMeThisIntent), .demonstrative = Demonstrative::That},
        {.text = "restart the level", .intent = typeid(RestartSceneIntent)},
        {.text = "reset my room", .intent = typeid(RestartSceneIntent)},
        {.text = "clean world", .intent = typeid(RestartSceneIntent)},
        {.text = "restart"},
        {.text = "open settings", .intent = typeid(OpenMenuIntent)},
        {.text = "close the menu", .intent = typeid(CloseMenuIntent)},
    });
}

// The registered names decide between commands that open alike: "give me fireball" activates a
// spell because fireball is a spell name, "give me the ball" hands over an object because ball is
// a label. "cast thunder" fails as no spell has that name. Words inside the fixed phrases leave no
// component: "stop all the magic" has no specificity, and "make the fireball activate" no
// demonstrative.
TEST_F(CataloguePhraseGraph, MagicCommands) {
    ExpectAll({
        {.text = "cast fireball", .intent = typeid(ActivateSpellIntent), .spell = "Fireball Spell"},
        {.text = "cast the lightning bolt spell", .intent = typeid(ActivateSpellIntent), .spell = "Lightning Spell"},
        {.text = "cast a random spell", .intent = typeid(ActivateSpellIntent), .specificity = TargetSpecificity::Random},
        {.text = "make the fireball activate", .intent = typeid(ActivateSpellIntent), .spell = "Fireball Spell"},
        {.text = "make a random magic spell spawn", .intent = typeid(ActivateSpellIntent), .specificity = TargetSpecificity::Random},
        {.text = "give me fireball", .intent = typeid(ActivateSpellIntent), .spell = "Fireball Spell"},
        {.text = "give me the ball", .intent = typeid(GiveMeThisIntent), .demonstrative = The, .label = "ball"},
        {.text = "cast thunder"},
        {.text = "stop all the magic", .intent = typeid(ClearMagicIntent)},
        {.text = "get rid of this spell", .intent = typeid(ClearMagicIntent)},
        {.text = "make all the particles turn off", .intent = typeid(ClearMagicIntent)},
        {.text = "turn off fireball", .intent = typeid(ClearMagicIntent), .spell = "Fireball Spell"},
        {.text = "charge the magic", .intent = typeid(GatherMagicIntent)},
        {.text = "gather all particles", .intent = typeid(GatherMagicIntent)},
        {.text = "gather particles", .intent = typeid(GatherMagicIntent)},
    });
}

// Polite words around a command must leave no trace: the first row expects just what "make it
// bigger" gives. Only the "when" phrases add something, the same value whether they stand before
// or after the command. Such phrases are no command by themselves, so "please please" yields
// nothing.
TEST_F(CataloguePhraseGraph, PhrasesBeforeAndAfterAnyCommand) {
    ExpectAll({
        {.text = "hey bonewick could you make it bigger please", .intent = Bigger, .demonstrative = It},
        {.text = "yo you there please open the menu thank you", .intent = typeid(OpenMenuIntent)},
        {.text = "would you please make it jump if you would", .intent = typeid(MakeJumpIntent), .demonstrative = It},
        {.text = "when i clap make it jump", .intent = typeid(MakeJumpIntent), .demonstrative = It, .when = WhenScenarioType::Clap},
        {.text = "make it jump every time i snap my fingers", .intent = typeid(MakeJumpIntent), .demonstrative = It, .when = WhenScenarioType::Snap},
        {.text = "each single time when i applaud bring it here", .intent = typeid(MakeMoveIntent), .demonstrative = It, .when = WhenScenarioType::Clap},
        {.text = "please please"},
        // ("thanks" alone is small talk, a command of its own.)
        {.text = "for me if you would"},
    });
}

// Spoken names registered after the graph was loaded count at once: the graph holds only the words.
TEST_F(CataloguePhraseGraph, NamesRegisteredAtRunTimeNeedNoNewGraph) {
    // The check before registration shows that the label alone makes the difference. The rest of
    // the sentence is already known to the graph.
    Expect({.text = "make the lantern bigger"});
    TargetWord::RegisterLabel("lantern");
    Expect({.text = "make the lantern bigger", .intent = Bigger, .demonstrative = The, .label = "lantern"});
    // Removal goes by the spoken word, not by the name "Fireball Spell". The same classifier must
    // stop accepting it at once.
    SpellWord::UnregisterSynonym("fireball");
    Expect({.text = "cast fireball"});
}

// An amount word fits many places of a command, and those places lead on to the same nodes: without
// the memo of failed states each repeated word multiplied the paths ("make it so so so" walked 42
// million nodes). Now the walk stays within a visit per node and place between words.
TEST_F(CataloguePhraseGraph, RepeatedWordsCostVisitsInProportionToWordsAndNodes) {
    // The limit is taken from the loaded graph, so it grows with the vocabulary and needs no edit
    // when templates are added.
    const int64_t nodes = static_cast<int64_t>(classifier->Model()->Nodes().size());
    // The word count is written by hand next to the sentence and enters the limit below, so it has
    // to be changed along with the text.
    struct Case {
        Expected expected;
        int64_t words;
    };
    // All rows but the last must fail to classify. A failing sentence is the costly kind, since
    // the walk cannot stop at a match and has to try the other paths. The last row shows that
    // repeated words still work inside a valid command, where "very" gives Much.
    const Case cases[] = {
        {{.text = "make it so"}, 3},
        {{.text = "make it so so"}, 4},
        {{.text = "make it so so so"}, 5},
        {{.text = "make it very very very"}, 5},
        {{.text = "make it much much much"}, 5},
        {{.text = "make it really really really"}, 5},
        {{.text = "much much much"}, 3},
        {{.text = "really really really"}, 3},
        {{.text = "make it so so so so so so so so so so so so"}, 14},
        {{.text = "make it very very very bigger", .intent = Bigger, .amount = AmountModifier::Much, .demonstrative = It}, 6},
    };
    for (const Case& c : cases) {
        // Expect classifies the sentence once, so the visit count read on the next line is that of
        // this row. Another classification in between would replace it.
        Expect(c.expected);
        // A sentence of n words has n + 1 places between words, counting both ends. "make it so"
        // has 3 words and so 4 places, which allows 4 visits per node; the row of 14 words allows
        // 15. The limit grows by one graph's worth of nodes per word, where multiplying paths
        // would soon pass it.
        EXPECT_LE(classifier->LastVisitCount(), (c.words + 1) * nodes) << c.expected.text;
    }
}

// Needs neither the stored graph nor the registrar: each collection is made on the spot and asked
// for its templates. The expected numbers are kept by hand, so adding or dropping a template means
// changing its row.
TEST(CatalogueCollections, EachGeneratedCollectionYieldsItsTemplates) {
    struct Count {
        const char* name;
        std::size_t templates;
        // Only the size is kept, so the temporary collection may end with the expression that made
        // it.
        std::size_t actual;
    };
    const std::vector<Count> counts = {
        {"MakeBigger", 9, MakeBiggerIntent::Collection().GetUtterances().size()},
        {"MakeBouncy", 6, MakeBouncyIntent::Collection().GetUtterances().size()},
        {"MakeDecrease", 9, MakeDecreaseIntent::Collection().GetUtterances().size()},
        {"MakeDisappear", 6, MakeDisappearIntent::Collection().GetUtterances().size()},
        {"MakeExplode", 6, MakeExplodeIntent::Collection().GetUtterances().size()},
        {"MakeFaster", 9, MakeFasterIntent::Collection().GetUtterances().size()},
        {"MakeHealthier", 10, MakeHealthierIntent::Collection().GetUtterances().size()},
        {"MakeHeavier", 6, MakeHeavierIntent::Collection().GetUtterances().size()},
        {"MakeHigherPitch", 6, MakeHigherPitchIntent::Collection().GetUtterances().size()},
        {"MakeIncrease", 9, MakeIncreaseIntent::Collection().GetUtterances().size()},
        {"MakeLighter", 6, MakeLighterIntent::Collection().GetUtterances().size()},
        {"MakeLowerPitch", 6, MakeLowerPitchIntent::Collection().GetUtterances().size()},
        {"MakeNormal", 7, MakeNormalIntent::Collection().GetUtterances().size()},
        {"MakeSlippery", 3, MakeSlipperyIntent::Collection().GetUtterances().size()},
        {"MakeSlower", 9, MakeSlowerIntent::Collection().GetUtterances().size()},
        {"MakeSmaller", 9, MakeSmallerIntent::Collection().GetUtterances().size()},
        {"MakeStronger", 9, MakeStrongerIntent::Collection().GetUtterances().size()},
        {"MakeWeaker", 9, MakeWeakerIntent::Collection().GetUtterances().size()},
        {"MakeWeightless", 6, MakeWeightlessIntent::Collection().GetUtterances().size()},
        {"MakeGlued", 4, MakeGluedIntent::Collection().GetUtterances().size()},
        {"MakePinned", 3, MakePinnedIntent::Collection().GetUtterances().size()},
        {"MakeThisAppear", 2, MakeThisAppearIntent::Collection().GetUtterances().size()},
        {"MakeMove", 3, MakeMoveIntent::Collection().GetUtterances().size()},
        {"GiveMeThis", 2, GiveMeThisIntent::Collection().GetUtterances().size()},
        {"ActivateSpell", 2, ActivateSpellIntent::Collection().GetUtterances().size()},
        {"ClearMagic", 2, ClearMagicIntent::Collection().GetUtterances().size()},
    };
    // The name in the message tells the rows apart, as many of them expect the same number.
    for (const Count& count : counts) EXPECT_EQ(count.actual, count.templates) << count.name;
}

// The stored graph is the build of the collections as they stand: every collection is hashed into it
// and every before-utterance, after-utterance and template was added.
TEST(CatalogueCollections, TheStoredGraphHoldsEveryCollection) {
    PhraseCollections collections;
    // The same registrar the build step runs, so the collections come in the order in which they
    // went into the graph.
    RegisterPhraseCollections(collections);
    std::size_t utterances = 0;
    std::vector<std::string> hashes;
    for (const auto& collection : collections.Collections()) {
        // A fresh hash for each collection. One hash carried through the loop would mix in the
        // collections before it and match none of the stored values after the first.
        Engine::Hash128 hash;
        collection->AppendHash(hash);
        hashes.push_back(hash.ToString());
        // These two lists are asked of each collection, while templates exist only on the
        // formatted kind. The cast below gives null for the others, which then add just their
        // before and after phrases to the sum.
        utterances += collection->GetBeforeUtterances().size() + collection->GetAfterUtterances().size();
        if (const auto* formatted = dynamic_cast<const Verrin::Intents::FormattedUtteranceCollectionBase*>(collection.get()))
            utterances += formatted->GetUtterances().size();
    }
    // Also needed here: this test does not use the fixture, and the load that follows names the
    // small-talk types.
    RegisterSmallTalkTypes();
    const auto graph = LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH);
    // Only a floor, which the small talk may exceed. It matters because an empty graph and an
    // empty registrar would agree with each other in the next check.
    EXPECT_GE(graph->_hashes.size(), 40u) << "the before and after phrases and 38 command collections";
    // Vector equality wants the same length, values and order. Changing a template, adding a
    // collection or moving one therefore fails until the graph is built again.
    EXPECT_EQ(graph->_hashes, hashes) << "the stored graph was built from these templates";
    // Equal hashes speak for the inputs; this count shows that the utterances of those inputs were
    // really added, with none lost or added twice.
    EXPECT_EQ(static_cast<std::size_t>(graph->_utteranceCount), utterances);
    // Stops the test on an empty list, for which front() on the next line would be undefined.
    ASSERT_FALSE(graph->_assemblyNames.empty());
    EXPECT_EQ(graph->_assemblyNames.front(), GamePhraseCollectionsName);

    std::ifstream jsgf(WW_GAME_PHRASE_JSGF);
    // Without this stop a file that could not be opened would show up only as missing text in the
    // searches below.
    ASSERT_TRUE(jsgf.good());
    std::stringstream text;
    text << jsgf.rdbuf();
    // A light check of the grammar written beside the graph: its public rule must be there, and so
    // must "embiggen", a word the size commands above use. The rest of the text is not compared.
    EXPECT_NE(text.str().find("public <utterance>"), std::string::npos);
    EXPECT_NE(text.str().find("embiggen"), std::string::npos);
}

} // namespace CataloguePhraseGraphTests
