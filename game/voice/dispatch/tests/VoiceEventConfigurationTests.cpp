// The voice events as the dispatch configures them: one reused instance per mapping, configured from
// each command's intent, so what a command did not say must not survive from the one before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/GiveMeThisVoiceEvent.h"
#include "game/voice/MakeThisAppearVoiceEvent.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/TeleportVoiceEvent.h"
#include "game/voice/dispatch/VoiceEventInstance.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/Intent.h"
#include "packages/intents/NumberComponent.h"

namespace VoiceEventConfigurationTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Verrin::Intents::Intent;
using Verrin::Intents::NumberComponent;
namespace Words = Verrin::WildWeave::Voice::Intents;

// An empty intent type: an event is configured from the components a test sets on it, so one type
// serves for every command here.
struct CommandIntent final : Intent {};

// Returns a new intent each time. Reusing one would carry its components into the next command and
// hide a field that Configure forgot to rewrite.
std::shared_ptr<Intent> NewIntent() { return std::make_shared<CommandIntent>(); }

// An intent with every manner component: "not a lot less big".
std::shared_ptr<Intent> EveryManner(Words::AmountModifier amount) {
    // Reset, reverse and absolute are markers without a value, whose mere presence turns the flag
    // on. The amount modifier is the one component here with a value to pass along.
    auto intent = NewIntent();
    intent->Set(Words::ResetComponent{});
    intent->Set(Words::ReverseMultiplierComponent{});
    intent->Set(Words::AbsoluteMultiplierComponent{});
    intent->Set(Words::AmountModifierComponent{amount});
    return intent;
}

// The typed suite runs the same test body once for each event type in the list below. A new
// multiplier event is covered by adding its type there.
template <class T>
class MultiplierVoiceEventTest : public ::testing::Test {};

using MultiplierEvents =
    ::testing::Types<MakeBouncyVoiceEvent, MakeDecreaseVoiceEvent, MakeFasterVoiceEvent, MakeFrictionVoiceEvent,
                     MakeHealthierVoiceEvent, MakeHeavierVoiceEvent, MakeHigherPitchVoiceEvent, MakeIncreaseVoiceEvent,
                     MakeLighterVoiceEvent, MakeLowerPitchVoiceEvent, MakeSlowerVoiceEvent, MakeStrongerVoiceEvent,
                     MakeWeakerVoiceEvent, MakeGrowVoiceEvent, MakeShrinkVoiceEvent>;
// Binds the list to the suite and must come before the TYPED_TEST that uses it.
TYPED_TEST_SUITE(MultiplierVoiceEventTest, MultiplierEvents);

// Compares the four manner fields in one go, so a field left over from an earlier command shows up
// wherever this is called.
template <class T>
void ExpectManner(const T& event, bool reset, bool reversed, bool absolute, Words::AmountModifier amount) {
    EXPECT_EQ(event.IsReset, reset);
    EXPECT_EQ(event.IsReversed, reversed);
    EXPECT_EQ(event.IsAbsolute, absolute);
    EXPECT_EQ(event.AmountModifier, amount);
    // The check is compiled just for event types that have this field. It expects false every
    // time, even after the amount Contextual, so that amount must not switch the flag on.
    if constexpr (requires { event.IsContextual; }) {
        EXPECT_FALSE(event.IsContextual);
    }
}

// The sequence goes from a full preset to an empty command, a full one, a partial one and a full
// one again. A field written only when its component is present would fail at the first or third
// of these commands.
TYPED_TEST(MultiplierVoiceEventTest, EachCommandRewritesEveryMannerFieldOfTheReusedInstance) {
    // Stops the build if a listed type does not meet the concept, before any of the checks below
    // could run.
    static_assert(MultiplierVoiceEvent<TypeParam>);
    ExpectManner(TypeParam{}, false, false, false, Words::AmountModifier::None);

    // The mapping's preset is overwritten by the first command too.
    TypeParam preset;
    // Every field starts away from its default, so the empty command that follows has something to
    // overwrite.
    preset.IsReset = preset.IsReversed = preset.IsAbsolute = true;
    preset.AmountModifier = Words::AmountModifier::Ridiculous;
    const std::shared_ptr<VoiceEventInstance> instance = VoiceEventInstance::Of(preset);
    ASSERT_TRUE(instance->IsMagicCommand());
    ASSERT_TRUE(instance->IsConfigurable());
    // Refers to the event inside the instance, not to a copy, so the same name shows the new
    // values after each Configure.
    const TypeParam& event = *instance->TryGet<TypeParam>();

    // An intent with no components is still a command: it has to bring all four fields back to
    // false and None.
    instance->Configure(NewIntent());
    ExpectManner(event, false, false, false, Words::AmountModifier::None);

    instance->Configure(EveryManner(Words::AmountModifier::Much));
    ExpectManner(event, true, true, true, Words::AmountModifier::Much);

    // "less" alone after "not a lot ...": the amount goes back to None, the other flags off.
    auto reverseOnly = NewIntent();
    reverseOnly->Set(Words::ReverseMultiplierComponent{});
    instance->Configure(reverseOnly);
    ExpectManner(event, false, true, false, Words::AmountModifier::None);

    instance->Configure(EveryManner(Words::AmountModifier::Contextual));
    ExpectManner(event, true, true, true, Words::AmountModifier::Contextual);
}

// Two groups of events with the same IsReset field behave differently. Glue and pin are
// configurable and take it from each command; sticky and weightless are not, and keep what their
// mapping preset.
TEST(ResettableVoiceEventTest, GlueAndPinReadTheResetWhileStickyAndWeightlessKeepThePreset) {
    auto reset = NewIntent();
    reset->Set(Words::ResetComponent{});

    for (const auto& instance : {VoiceEventInstance::Of(MakeGluedVoiceEvent{}), VoiceEventInstance::Of(MakePinnedVoiceEvent{})}) {
        SCOPED_TRACE(instance->ToString());
        EXPECT_TRUE(instance->IsMagicCommand());
        EXPECT_TRUE(instance->IsConfigurable());
        // TryGet gives null when the instance holds another type. The lambda tries the glued event
        // first and otherwise reads the pinned one, which is enough for the two instances of this
        // loop.
        auto isReset = [&] {
            if (auto* glued = instance->TryGet<MakeGluedVoiceEvent>()) return glued->IsReset;
            return instance->TryGet<MakePinnedVoiceEvent>()->IsReset;
        };
        instance->Configure(reset);
        EXPECT_TRUE(isReset());
        // The order matters: an empty command after a reset shows that the flag is cleared and not
        // just set.
        instance->Configure(NewIntent());
        EXPECT_FALSE(isReset());
    }

    MakeStickyVoiceEvent sticky;
    // Set to true because false is what a configurable event would hold after an empty command;
    // with false, the checks at the end could not tell the two groups apart.
    sticky.IsReset = true;
    MakeWeightlessVoiceEvent weightless;
    weightless.IsReset = true;
    const auto stickyInstance = VoiceEventInstance::Of(sticky);
    const auto weightlessInstance = VoiceEventInstance::Of(weightless);
    EXPECT_FALSE(stickyInstance->IsConfigurable());
    EXPECT_FALSE(weightlessInstance->IsConfigurable());
    EXPECT_TRUE(stickyInstance->IsMagicCommand() && weightlessInstance->IsMagicCommand());
    // Calling Configure on an event that is not configurable is allowed and changes nothing, so a
    // caller need not ask IsConfigurable first.
    stickyInstance->Configure(NewIntent());
    weightlessInstance->Configure(NewIntent());
    EXPECT_TRUE(stickyInstance->TryGet<MakeStickyVoiceEvent>()->IsReset);
    EXPECT_TRUE(weightlessInstance->TryGet<MakeWeightlessVoiceEvent>()->IsReset);
}

TEST(ActivateSpellVoiceEventTest, TheSpellIsTheSpokenOneOrNoneAndRandomOnlyForARandomSpecificity) {
    struct Case {
        // No value means that the component is left off the intent, not that an empty one is set.
        std::optional<std::string> spell;
        std::optional<Words::TargetSpecificity> specificity;
        bool random;
    };
    // The spell and the random flag are independent. A row with "Fireball Spell" and Random
    // expects both, while All and Specific leave the flag off just as no specificity does.
    const std::vector<Case> cases = {
        {"Lightning Spell", std::nullopt, false},
        {std::nullopt, std::nullopt, false},
        {std::nullopt, Words::TargetSpecificity::Random, true},
        {"Fireball Spell", Words::TargetSpecificity::Random, true},
        {std::nullopt, Words::TargetSpecificity::All, false},
        {std::nullopt, Words::TargetSpecificity::Specific, false},
    };
    // One instance for all, in this order: a spell said once is not kept for the next command.
    const auto instance = VoiceEventInstance::Of(ActivateSpellVoiceEvent{"Preset", true});
    // The instance starts with a preset spell and the flag on, and the first row already has to
    // replace both. The second row then checks that "Lightning Spell" is gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell.value_or("(none)"));
        auto intent = NewIntent();
        if (c.spell) intent->Set(Words::SpellComponent{*c.spell});
        if (c.specificity) intent->Set(Words::TargetSpecificityComponent{*c.specificity});
        instance->Configure(intent);
        const ActivateSpellVoiceEvent& event = *instance->TryGet<ActivateSpellVoiceEvent>();
        EXPECT_EQ(event.Spell, c.spell);
        EXPECT_EQ(event.RandomSpell, c.random);
    }
}

TEST(MakeThisAppearVoiceEventTest, ASpokenNumberIsRoundedUpAsA32BitFloat) {
    struct Case {
        double value;
        std::optional<int32_t> count;
    };
    // Near 2 the steps of a 32-bit float are about 0.0000002 wide, so 2.00000001 collapses to
    // exactly 2. Rounding up the double instead would give 3. NaN has no sensible count and gives
    // no value.
    const std::vector<Case> cases = {
        {2.2, 3},
        {3, 3},
        {0.5, 1},
        {0, 0},
        {-1.5, -1},
        // 2.00000001 is 2 as a 32-bit float.
        {2.00000001, 2},
        {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MakeThisAppearVoiceEvent::CountOf(c.value), c.count);
    }
}

TEST(MakeThisAppearVoiceEventTest, WhatTheNextPhraseDoesNotSayIsClearedAndSpecifiersAreNeverMissing) {
    const auto instance = VoiceEventInstance::Of(MakeThisAppearVoiceEvent{});
    // Taken once, before the first Configure, and read after each one: the instance keeps its
    // event object in place while rewriting it.
    const MakeThisAppearVoiceEvent& event = *instance->TryGet<MakeThisAppearVoiceEvent>();

    // "make two point two big red apples appear"
    auto full = NewIntent();
    full->Set(Words::TargetLabelComponent{"apples"});
    // AddToList appends, where Set holds a single value. The specifiers must reach the event in
    // the order they were spoken, "big" before "red".
    full->AddToList(Words::TargetSpecifierComponent{"big"});
    full->AddToList(Words::TargetSpecifierComponent{"red"});
    full->Set(NumberComponent{2.2, {}});
    instance->Configure(full);
    EXPECT_EQ(event.Label, "apples");
    EXPECT_EQ(event.Specifiers, (std::vector<std::string>{"big", "red"}));
    // The spoken 2.2 went through the rounding up tested above.
    EXPECT_EQ(event.Count, 3);

    // "make it appear"
    instance->Configure(NewIntent());
    // An unspoken label is no value at all. The specifiers differ: they become an empty list, so a
    // reader can walk them without a check.
    EXPECT_EQ(event.Label, std::nullopt);
    EXPECT_TRUE(event.Specifiers.empty());
    EXPECT_EQ(event.Count, std::nullopt);

    auto three = NewIntent();
    three->Set(NumberComponent{3, {}});
    instance->Configure(three);
    EXPECT_EQ(event.Count, 3);
}

TEST(TeleportVoiceEventTest, ATeleportWithoutASceneGoesNowhereRatherThanToTheLastPlace) {
    // The mapping's preset place is no fallback either.
    TeleportVoiceEvent preset;
    // Gives the event a place before any command, so the test covers both ways to end up somewhere
    // unasked: this preset and the scene of the command before.
    preset.Location = "Tower Scene";
    const auto instance = VoiceEventInstance::Of(preset);
    const TeleportVoiceEvent& event = *instance->TryGet<TeleportVoiceEvent>();
    auto courtyard = NewIntent();
    courtyard->Set(Words::TeleportSceneComponent{"Courtyard Scene"});
    instance->Configure(courtyard);
    EXPECT_EQ(event.Location, "Courtyard Scene");

    // Neither "Courtyard Scene" nor "Tower Scene" may remain after a teleport command that names
    // no scene.
    instance->Configure(NewIntent());
    EXPECT_EQ(event.Location, "");
}

// The checks compare shared pointers, so they ask for the very intent object of the command, not
// for an equal copy of its components.
TEST(GiveMeThisVoiceEventTest, TheEventHoldsTheWholeIntentOfTheLatestCommand) {
    const auto instance = VoiceEventInstance::Of(GiveMeThisVoiceEvent{});
    EXPECT_TRUE(instance->IsMagicCommand() && instance->IsConfigurable());
    auto first = NewIntent();
    first->Set(Words::TargetLabelComponent{"hat"});
    instance->Configure(first);
    EXPECT_EQ(instance->TryGet<GiveMeThisVoiceEvent>()->Intent, first);

    auto second = NewIntent();
    instance->Configure(second);
    EXPECT_EQ(instance->TryGet<GiveMeThisVoiceEvent>()->Intent, second);
    // No intent configures nothing.
    instance->Configure(nullptr);
    EXPECT_EQ(instance->TryGet<GiveMeThisVoiceEvent>()->Intent, second);
}

TEST(VoiceEventValueTest, ACopyKeepsItsValuesWhileAReplayOfTheDispatchEventReadsTheLatest) {
    const auto instance = VoiceEventInstance::Of(MakeGrowVoiceEvent{});
    instance->Configure(EveryManner(Words::AmountModifier::Much));
    // Copied by value, so it keeps the reset flag and the amount Much whatever the instance is
    // configured with later.
    const MakeGrowVoiceEvent copy = *instance->TryGet<MakeGrowVoiceEvent>();
    // Made from the instance's box, through which the replay still reaches the live event. Code
    // that has to remember a command as it was given needs a copy like the one above instead.
    const WhatElseVoiceEvent::LastEvent last(instance->Box(), {});

    instance->Configure(NewIntent());
    EXPECT_TRUE(copy.IsReset);
    EXPECT_EQ(copy.AmountModifier, Words::AmountModifier::Much);
    // Reads false and None, the values of the later empty command, although the box was taken
    // before that command.
    const MakeGrowVoiceEvent* replayed = last.VoiceEvent.TryGet<MakeGrowVoiceEvent>();
    ASSERT_NE(replayed, nullptr);
    EXPECT_FALSE(replayed->IsReset);
    EXPECT_EQ(replayed->AmountModifier, Words::AmountModifier::None);
}

} // namespace

} // namespace VoiceEventConfigurationTests
