// The voice event types' contracts and the grammar's spell word.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "game/voice/IVoiceEvent.h"
#include "game/voice/SpellWord.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/entities/core/IEntityEvent.h"

namespace {

using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Events::IEntityEvent;

// Which markers each event carries decides the voice-magic block and the configuration step.
static_assert(MagicCommandVoiceEvent<ActivateSpellVoiceEvent> && ConfigurableVoiceEvent<ActivateSpellVoiceEvent>);
static_assert(VoiceEvent<WildWeave::WWPowerVoiceEvent> && !MagicCommandVoiceEvent<WildWeave::WWPowerVoiceEvent> &&
              !ConfigurableVoiceEvent<WildWeave::WWPowerVoiceEvent>);
static_assert(VoiceEvent<GatherMagicVoiceEvent> && !ConfigurableVoiceEvent<GatherMagicVoiceEvent>);
static_assert(!VoiceEvent<SuccessfulVoiceEvent>, "a road event, no command");
static_assert(IEntityEvent<ActivateSpellVoiceEvent> && IEntityEvent<GatherMagicVoiceEvent> &&
              IEntityEvent<SuccessfulVoiceEvent> && IEntityEvent<WildWeave::WWPowerVoiceEvent>);

TEST(VoiceEventTypesTest, AnActivatedSpellWithoutANameHasNone) {
    const ActivateSpellVoiceEvent unnamed;
    EXPECT_FALSE(unnamed.Spell.has_value());
    EXPECT_FALSE(unnamed.RandomSpell);
    EXPECT_EQ(WildWeave::WWPowerVoiceEvent().WildWeavePower, WildWeave::WildWeavePower::Gather);
}

TEST(SpellWordTest, ASynonymMapsToTheSpellOfItsLatestRegistration) {
    SpellWord::RegisterSynonym("Lightning", "Zap");
    std::string spell;
    ASSERT_TRUE(SpellWord::TryGetSpell("zap", spell));
    EXPECT_EQ(spell, "Lightning");
    ASSERT_TRUE(SpellWord::TryGetSpell("ZAP", spell)) << "spoken words match in any case";
    SpellWord::RegisterSynonym("Fireball", "zap");
    ASSERT_TRUE(SpellWord::TryGetSpell("Zap", spell));
    EXPECT_EQ(spell, "Fireball") << "a later registration replaces the earlier";

    SpellWord::UnregisterSynonym("ZAP");
    EXPECT_FALSE(SpellWord::IsSynonym("zap"));
    EXPECT_FALSE(SpellWord::TryGetSpell("zap", spell));
    EXPECT_EQ(spell, "Fireball") << "a failed look-up leaves the out value alone";
    EXPECT_NO_THROW(SpellWord::UnregisterSynonym("never registered"));
}

TEST(SpellWordTest, AnEmptySynonymIsRefused) {
    EXPECT_THROW(SpellWord::RegisterSynonym("Lightning", ""), Engine::ArgumentException);
    EXPECT_FALSE(SpellWord::IsSynonym(""));
}

} // namespace
