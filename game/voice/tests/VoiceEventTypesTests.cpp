// The voice event types' contracts and the grammar's spell word.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "game/flow/events/SceneEvents.h"
#include "game/snippets/hands/TowerSpell.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/ActivateTowerSpellVoiceEvent.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "game/voice/GiveMeThisVoiceEvent.h"
#include "game/voice/IVoiceEvent.h"
#include "game/voice/LoadSceneVoiceEvent.h"
#include "game/voice/MakeThisAppearVoiceEvent.h"
#include "game/voice/MakeWordRefreshEvent.h"
#include "game/voice/MenuVoiceEvent.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/SpellWord.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/TeleportVoiceEvent.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "game/voice/events/BatEvents.h"
#include "game/voice/events/GoliathEvents.h"
#include "game/voice/events/IgorEvents.h"
#include "game/voice/events/ObjectEvents.h"
#include "game/voice/events/PotEvent.h"
#include "game/voice/events/PotionEvents.h"
#include "game/voice/events/UsedBySpellEvent.h"
#include "game/voice/events/XylophoneEvents.h"
#include "packages/entities/core/dispatch/IEntityEvent.h"

namespace VoiceEventTypesTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Events::IEntityEvent;

// Which markers each event carries decides the voice-magic block and the configuration step.
static_assert(MagicCommandVoiceEvent<ActivateSpellVoiceEvent> && ConfigurableVoiceEvent<ActivateSpellVoiceEvent>);
// A voice event need not have either of the other two markers, so this command skips both the
// block and the configuration step.
static_assert(VoiceEvent<WildWeave::WWPowerVoiceEvent> && !MagicCommandVoiceEvent<WildWeave::WWPowerVoiceEvent> &&
              !ConfigurableVoiceEvent<WildWeave::WWPowerVoiceEvent>);
static_assert(VoiceEvent<GatherMagicVoiceEvent> && !ConfigurableVoiceEvent<GatherMagicVoiceEvent>);
static_assert(!VoiceEvent<SuccessfulVoiceEvent>, "a road event, no command");
static_assert(IEntityEvent<ActivateSpellVoiceEvent> && IEntityEvent<GatherMagicVoiceEvent> &&
              IEntityEvent<SuccessfulVoiceEvent> && IEntityEvent<WildWeave::WWPowerVoiceEvent>);

// Every voice event: an entity event with the markers that decide the voice-magic block (magic) and the
// configuration step (configurable).
template <class T, bool Magic, bool Configurable>
constexpr bool Marked = IEntityEvent<T> && VoiceEvent<T> && MagicCommandVoiceEvent<T> == Magic &&
                        ConfigurableVoiceEvent<T> == Configurable;
// Asks for the magic and the configurable marker along with the multiplier one, so a multiplier
// command that loses any of the three stops the build.
template <class T>
constexpr bool Multiplier = Marked<T, true, true> && MultiplierVoiceEvent<T>;

// Only the types listed here are checked; a new multiplier event has to be added by hand to be
// covered.
static_assert(Multiplier<MakeBouncyVoiceEvent> && Multiplier<MakeDecreaseVoiceEvent> && Multiplier<MakeFasterVoiceEvent> &&
              Multiplier<MakeFrictionVoiceEvent> && Multiplier<MakeHealthierVoiceEvent> &&
              Multiplier<MakeHeavierVoiceEvent> && Multiplier<MakeHigherPitchVoiceEvent> &&
              Multiplier<MakeIncreaseVoiceEvent> && Multiplier<MakeLighterVoiceEvent> &&
              Multiplier<MakeLowerPitchVoiceEvent> && Multiplier<MakeSlowerVoiceEvent> &&
              Multiplier<MakeStrongerVoiceEvent> && Multiplier<MakeWeakerVoiceEvent> && Multiplier<MakeGrowVoiceEvent> &&
              Multiplier<MakeShrinkVoiceEvent>);
// True if the expression e.IsContextual compiles for the type, whatever the member's own type is.
// A missing member makes the result false instead of breaking the build.
template <class T>
constexpr bool HasContextual = requires(T e) { e.IsContextual; };
// Checks both directions. Without a type that does have the member, the negative half would also
// hold if the name in the test were misspelled.
static_assert(!HasContextual<MakeFrictionVoiceEvent> && HasContextual<MakeGrowVoiceEvent>,
              "friction carries no IsContextual");

// Being resettable says nothing about configuration: glued and pinned are configurable, sticky and
// weightless are not, yet all four can be reset.
static_assert(Marked<MakeGluedVoiceEvent, true, true> && ResettableVoiceEvent<MakeGluedVoiceEvent> &&
              Marked<MakePinnedVoiceEvent, true, true> && ResettableVoiceEvent<MakePinnedVoiceEvent> &&
              Marked<MakeStickyVoiceEvent, true, false> && ResettableVoiceEvent<MakeStickyVoiceEvent> &&
              Marked<MakeWeightlessVoiceEvent, true, false> && ResettableVoiceEvent<MakeWeightlessVoiceEvent>);
// Resettable does not bring in the neighbouring markers: glued is not reversible and pinned has no
// modifiable amount.
static_assert(!ReversibleVoiceEvent<MakeGluedVoiceEvent> && !AmountModifiableVoiceEvent<MakePinnedVoiceEvent>);

// Magic commands with a configuration step. Teleport is among them, so it falls under the
// voice-magic block like a spell does.
static_assert(Marked<ActivateSpellVoiceEvent, true, true> && Marked<GiveMeThisVoiceEvent, true, true> &&
              Marked<MakeThisAppearVoiceEvent, true, true> && Marked<TeleportVoiceEvent, true, true>);
// Commands with neither marker. The tower spell differs from the ordinary spell in both, so the
// two must not be treated alike.
static_assert(Marked<WildWeave::WWPowerVoiceEvent, false, false> && Marked<GatherMagicVoiceEvent, false, false> &&
              Marked<ActivateTowerSpellVoiceEvent, false, false> && Marked<MenuVoiceEvent, false, false> &&
              Marked<LoadSceneVoiceEvent, false, false> &&
              Marked<Verrin::WildWeave::LoadDungeonVoiceSceneEvent, false, false>);

// The third combination: these can be blocked as magic but have no configuration step, so marking
// one of them configurable fails here.
static_assert(Marked<MakeButterflyVoiceEvent, true, false> && Marked<MakeClearMagicVoiceEvent, true, false> &&
              Marked<MakeDisappearVoiceEvent, true, false> && Marked<MakeExplodeVoiceEvent, true, false> &&
              Marked<MakeFallVoiceEvent, true, false> && Marked<MakeFireworkVoiceEvent, true, false> &&
              Marked<MakeFrogVoiceEvent, true, false> && Marked<MakeJumpVoiceEvent, true, false> &&
              Marked<MakeNormalVoiceEvent, true, false> && Marked<MakeMoveVoiceEvent, true, false>);
// The questions are no magic, with one exception: WhatCanISay is marked as magic and so falls
// under the block, while WhatCanIDo does not.
static_assert(Marked<AndThisVoiceEvent, false, false> && Marked<ThisVoiceEvent, false, false> &&
              Marked<WhatAboutThisVoiceEvent, false, false> && Marked<WhatElseVoiceEvent, false, false> &&
              Marked<WhatCanThisDoVoiceEvent, false, false> && Marked<WhatCanThisSayVoiceEvent, false, false> &&
              Marked<WhatCanIDoVoiceEvent, false, false> && Marked<WhatIsThisVoiceEvent, false, false> &&
              Marked<WhatCanISayVoiceEvent, true, false>);
// Guards code that keeps a copy of the last event: a member that cannot be copied would be
// reported here first.
static_assert(std::is_copy_constructible_v<WhatElseVoiceEvent::LastEvent>);

// The plain entity events beside them: no voice commands.
template <class... T>
constexpr bool PlainEvents = ((IEntityEvent<T> && !VoiceEvent<T>) && ...);
// The pack is joined with &&, so a single type that gains the voice marker or is no entity event
// makes the whole list fail. Splitting the list helps to find which one it was.
static_assert(PlainEvents<MakeWordRefreshEvent, WildWeave::PotionEffectFinishedEvent, WildWeave::PotionDrunkEvent,
                          WildWeave::PotEvent, WildWeave::UsedBySpellEvent, WildWeave::GoliathAteSomethingEvent,
                          WildWeave::GoliathHitBlendshapeEvent, WildWeave::GoliathLeftGiftEvent,
                          WildWeave::IgorEnteredWithSignEvent, WildWeave::IgorSignLaughEvent, WildWeave::IgorCalledOutEvent,
                          WildWeave::IgorEnteredEvent, WildWeave::IgorDodgedEvent, WildWeave::IgorDodgedBeforeLeaveEvent,
                          WildWeave::IgorStartledAndLeaveEvent, WildWeave::GoliathEnteredEvent,
                          WildWeave::GoliathBlowAirEvent, WildWeave::GoliathEarHitEvent, WildWeave::GoliathInhaleEvent,
                          WildWeave::GoliathLoudNoiseHitEvent, WildWeave::GoliathSneezeEvent,
                          WildWeave::GoliathSuckedInObjectEvent, WildWeave::BatEnteredEvent, WildWeave::BatKilledEvent,
                          WildWeave::XylophoneNotePlayedEvent, WildWeave::PortalOpenedEvent,
                          WildWeave::GoliathFingersHitEvent, WildWeave::GoliathGenericHitEvent,
                          WildWeave::ObjectPickedUpEvent, WildWeave::ObjectThrownEvent>);

// One tower spell type for the hand-tracking settings and the voice.
static_assert(std::is_same_v<Snippets::TowerSpell, WildWeave::TowerSpell>);

// Checks the values a default-made event starts with. No name and no request for a random spell
// are two separate facts, so code must look at both members; a power event made without arguments
// means Gather.
TEST(VoiceEventTypesTest, AnActivatedSpellWithoutANameHasNone) {
    const ActivateSpellVoiceEvent unnamed;
    EXPECT_FALSE(unnamed.Spell.has_value());
    EXPECT_FALSE(unnamed.RandomSpell);
    EXPECT_EQ(WildWeave::WWPowerVoiceEvent().WildWeavePower, WildWeave::WildWeavePower::Gather);
}

// Follows one entry through its life. "Zap" leads to Lightning and is found as "zap" and "ZAP";
// registering "zap" for Fireball replaces that entry, because case does not make a different word.
// The words are kept outside the test, so it removes its own at the end.
TEST(SpellWordTest, ASynonymMapsToTheSpellOfItsLatestRegistration) {
    SpellWord::RegisterSynonym("Lightning", "Zap");
    std::string spell;
    ASSERT_TRUE(SpellWord::TryGetSpell("zap", spell));
    EXPECT_EQ(spell, "Lightning");
    ASSERT_TRUE(SpellWord::TryGetSpell("ZAP", spell)) << "spoken words match in any case";
    SpellWord::RegisterSynonym("Fireball", "zap");
    ASSERT_TRUE(SpellWord::TryGetSpell("Zap", spell));
    EXPECT_EQ(spell, "Fireball") << "a later registration replaces the earlier";

    // Removed in yet another spelling, which shows that unregistering ignores case just as the
    // look-up does.
    SpellWord::UnregisterSynonym("ZAP");
    EXPECT_FALSE(SpellWord::IsSynonym("zap"));
    EXPECT_FALSE(SpellWord::TryGetSpell("zap", spell));
    // The value still comes from the successful look-up of "Zap" above. Callers must therefore go
    // by the returned bool, since an old result can remain in the string.
    EXPECT_EQ(spell, "Fireball") << "a failed look-up leaves the out value alone";
    // Unregistering an unknown word is allowed, so clean-up code need not ask first whether the
    // word was registered.
    EXPECT_NO_THROW(SpellWord::UnregisterSynonym("never registered"));
}

TEST(SpellWordTest, AnEmptySynonymIsRefused) {
    EXPECT_THROW(SpellWord::RegisterSynonym("Lightning", ""), Engine::ArgumentException);
    // Looks for a trace left behind: the refusal must come before anything is stored, or the empty
    // word would now count as a synonym.
    EXPECT_FALSE(SpellWord::IsSynonym(""));
}

} // namespace

} // namespace VoiceEventTypesTests
