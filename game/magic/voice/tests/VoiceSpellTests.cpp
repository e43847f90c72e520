// The voice-forced spells in the held magic's game scene: the spoken spell's handler with the
// grammar's spell word and the platform of the scripted headset, the spoken gather's handler with the
// held magic that answers it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/magic/MagicBlockerComponent.h"
#include "game/magic/held/testing/HeldMagicGame.h"
#include "game/magic/voice/GatherMagicHandler.h"
#include "game/magic/voice/WWSpellHandler.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "game/voice/SpellWord.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/entities/core/components/DisabledComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace VoiceSpellTests {

using namespace HeldMagicTest;

namespace {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;
using Verrin::WildWeave::Voice::ActivateSpellVoiceEvent;
using Verrin::WildWeave::Voice::SpellWord;
using WildWeave::WWPowerVoiceEvent;
using WildWeave::WWSpellHandler;
using WildWeave::WWVoiceSpell;

// Admits the platform these tests boot on, so synonyms under this mask do register.
constexpr PlatformMask OnlyQuest2{PlatformMask::IncludeExclude::Include, Platform::Quest2};
// Excluding Quest also shuts out Quest2: the synonym test runs on Quest2 and expects an entry with
// this mask to register nothing.
constexpr PlatformMask NotOnQuest{PlatformMask::IncludeExclude::Exclude, Platform::Quest};

class VoiceSpellTest : public HeldMagicGame {
protected:
    // The delegates capture this fixture while the listeners are reached through static calls, so
    // they are cleared before the fixture goes; otherwise a later test's event could call into a
    // dead object.
    void TearDown() override {
        EntityEvents::ClearListeners<WWPowerVoiceEvent>();
        EntityEvents::ClearListeners<ActivateSpellVoiceEvent>();
        EntityEvents::ClearListeners<Verrin::WildWeave::Voice::SuccessfulVoiceEvent>();
        HeldMagicGame::TearDown();
    }

    // Boots the scene on a Quest 2 and adds the handlers, woken once the runtime reports its headset.
    void Start(std::vector<WWVoiceSpell> spells) {
        // Set before Boot, because the handler reads the platform only while it is being enabled.
        Feed().headsetType = 9;
        Boot();
        ASSERT_EQ(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform(), Platform::Quest2);
        SceneObject* object = SceneObject::Create("Voice Spells");
        // Kept inactive until the spells and the injected user entities are in place: OnEnable
        // registers synonyms from the list as it stands, so spells set afterwards would register
        // none.
        object->SetActive(false);
        handler = object->AddComponent<WWSpellHandler>();
        handler->SetSpells(std::move(spells));
        Scene().Inject(*handler);
        object->AddComponent<WildWeave::GatherMagicHandler>();
        object->SetActive(true);

        // Records each raised power in order, so tests can check both how many were forced and
        // which.
        EntityEvents::SubscribeTo<WWPowerVoiceEvent>(Engine::Delegate<void(WWPowerVoiceEvent&)>::FromLambda(
            &forced, [this](WWPowerVoiceEvent& e) { forced.push_back(e.WildWeavePower); }));
        EntityEvents::SubscribeTo<Verrin::WildWeave::Voice::SuccessfulVoiceEvent>(
            Engine::Delegate<void()>::FromLambda(&successes, [this] { ++successes; }));
        // An implementer after the handler, as the tower spells' voice activation is.
        EntityEvents::Implement<ActivateSpellVoiceEvent>(
            Engine::Delegate<void(ActivateSpellVoiceEvent&)>::FromLambda(&laterImplementer,
                                                                        [this](ActivateSpellVoiceEvent&) { ++laterImplementer; }),
            0);
    }

    // Returns whether some implementer took the event. With random set the spell name plays no
    // part in the handler's choice.
    bool Say(std::optional<std::string> spell, bool random = false) {
        ActivateSpellVoiceEvent spoken(std::move(spell), random);
        return EntityEvents::Invoke(spoken);
    }

    WWSpellHandler* handler = nullptr;
    std::vector<WildWeavePower> forced;
    int successes = 0;
    // Counts events the handler left alone: this implementer has order 0 and the handler -20, so a
    // consumed event never gets here.
    int laterImplementer = 0;
};

// Two entries share the name "Lightning"; a lookup that took the last match would force Tornado
// instead.
TEST_F(VoiceSpellTest, ANamedSpellForcesTheFirstEntryOfExactlyThatNameAndIsTaken) {
    Start({WWVoiceSpell("Lightning", WildWeavePower::Lightning), WWVoiceSpell("Shield", WildWeavePower::Shield),
           WWVoiceSpell("Lightning", WildWeavePower::Tornado)});
    struct Case {
        std::optional<std::string> spell;
        std::optional<WildWeavePower> power;
    };
    // An empty power means the request must be left alone. The last row has neither a name nor the
    // random flag, so TryGetSpell gives up before searching the list.
    const std::vector<Case> cases{
        {"Lightning", WildWeavePower::Lightning},
        {"Shield", WildWeavePower::Shield},
        {"lightning", std::nullopt},
        {"LIGHTNING", std::nullopt},
        {"Sword", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell.value_or("(no spell)"));
        forced.clear();
        // Start's listeners stay for the whole loop, so what they recorded has to be reset for
        // each case.
        successes = laterImplementer = 0;
        const bool taken = Say(c.spell);
        EXPECT_EQ(taken, c.power.has_value());
        EXPECT_EQ(successes, c.power ? 1 : 0);
        EXPECT_EQ(laterImplementer, c.power ? 0 : 1) << "a taken spell reaches no later implementer";
        EXPECT_EQ(forced, c.power ? std::vector<WildWeavePower>{*c.power} : std::vector<WildWeavePower>{});
    }
}

// The same word is spoken twice, first with the blocker active and then with it disabled, so only
// the blocker's state can explain the different outcome.
TEST_F(VoiceSpellTest, BlockedMagicLeavesTheSpokenSpellToOthers) {
    Start({WWVoiceSpell("Lightning", WildWeavePower::Lightning)});
    entities->User.Add(WildWeave::MagicBlockerComponent{});
    EXPECT_FALSE(Say("Lightning"));
    EXPECT_TRUE(forced.empty());
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(laterImplementer, 1);

    // A disabled blocker blocks nothing.
    entities->User.Add(Verrin::Entities::Components::DisabledComponent<WildWeave::MagicBlockerComponent>{});
    // The blocker component was not removed; with its DisabledComponent beside it, Has no longer
    // reports it, and the handler goes on to the lookup.
    EXPECT_TRUE(Say("Lightning"));
    EXPECT_EQ(forced, std::vector<WildWeavePower>{WildWeavePower::Lightning});
}

TEST_F(VoiceSpellTest, ARandomSpellIsTakenAboutHalfTheTimeAndPicksWithoutQuickRepeats) {
    Start({WWVoiceSpell("Lightning", WildWeavePower::Lightning), WWVoiceSpell("Shield", WildWeavePower::Shield)});
    // A fixed seed keeps the draws, and so the counts below, the same from run to run.
    Engine::Random::InitState(1234);
    int taken = 0;
    for (int i = 0; i < 200; ++i) taken += Say(std::nullopt, true) ? 1 : 0;
    // With a chance of one half, 200 requests give about 100 taken with a standard deviation near
    // 7, so the bounds of 60 and 140 lie more than five deviations away and other seeds should
    // pass too.
    EXPECT_GT(taken, 60);
    EXPECT_LT(taken, 140);
    ASSERT_EQ(forced.size(), static_cast<std::size_t>(taken));
    // Every request ends in exactly one place: taken by the handler or counted by the later
    // implementer.
    EXPECT_EQ(laterImplementer, 200 - taken) << "a request left here goes on";
    // With only two entries, no immediate repeat means strict alternation, such as Lightning,
    // Shield, Lightning. Requests lost to the draw pick nothing and so do not disturb it.
    for (std::size_t i = 1; i < forced.size(); ++i) EXPECT_NE(forced[i], forced[i - 1]) << "pick " << i;
}

// The three entries cover the three outcomes: synonyms on a matching platform, synonyms on an
// excluded one, and a matching platform with no synonyms at all.
TEST_F(VoiceSpellTest, SynonymsAreRegisteredForThePlatformPlayedAndUnregisteredAsRegistered) {
    // Registered before the handler exists, to show that disabling the handler removes only its
    // own words. The third entry is named "Flame" but lists no synonyms, so it has no claim on
    // this word.
    SpellWord::RegisterSynonym("Tower Fireball", "flame");
    Start({WWVoiceSpell("Lightning", WildWeavePower::Lightning, {"zap", "Thunder"}, OnlyQuest2),
           WWVoiceSpell("Shield", WildWeavePower::Shield, {"boom"}, NotOnQuest),
           WWVoiceSpell("Flame", WildWeavePower::Sword, {}, OnlyQuest2)});
    std::string spell;
    ASSERT_TRUE(SpellWord::TryGetSpell("zap", spell));
    EXPECT_EQ(spell, "Lightning");
    // The entry lists "Thunder" with a capital, yet it is found in lower case.
    EXPECT_TRUE(SpellWord::IsSynonym("thunder")) << "kept in lower case, as utterances are matched";
    EXPECT_FALSE(SpellWord::IsSynonym("boom")) << "not a word on this platform";
    // A reference to the handler's own list, not a copy, so the check after disabling sees the
    // cleared marks.
    const std::vector<WWVoiceSpell>& spells = handler->Spells();
    EXPECT_TRUE(spells[0].WasSynonymRegistered());
    EXPECT_FALSE(spells[1].WasSynonymRegistered());
    EXPECT_FALSE(spells[2].WasSynonymRegistered()) << "an entry without synonyms registers nothing";

    // Runs OnDisable, which unregisters the synonyms of marked entries and clears their marks.
    handler->SetEnabled(false);
    EXPECT_FALSE(SpellWord::IsSynonym("zap"));
    EXPECT_FALSE(SpellWord::IsSynonym("thunder"));
    ASSERT_TRUE(SpellWord::TryGetSpell("flame", spell)) << "a synonym the handler never registered stays";
    EXPECT_EQ(spell, "Tower Fireball");
    EXPECT_FALSE(spells[0].WasSynonymRegistered());
}

// No spells are given, since a gather passes through GatherMagicHandler alone and needs no entry
// in the spell list.
TEST_F(VoiceSpellTest, ASpokenGatherFillsBothHandsUnlessAnImplementerTookIt) {
    Start({});
    EntityEvents::Invoke(Verrin::WildWeave::Voice::GatherMagicVoiceEvent{});
    EXPECT_EQ(forced, std::vector<WildWeavePower>{WildWeavePower::Gather});
    EXPECT_EQ(Held()->particleCount(), 40) << "the held magic gathers at both hands";

    // This implementer consumes the gather before the handler's After subscription sees it, so
    // WasImplemented holds there and no power is raised.
    EntityEvents::Implement<Verrin::WildWeave::Voice::GatherMagicVoiceEvent>(
        Engine::Delegate<void(Verrin::WildWeave::Voice::GatherMagicVoiceEvent&)>::FromLambda(
            &forced, [](Verrin::WildWeave::Voice::GatherMagicVoiceEvent& e) { EntityEvents::Consume(e); }));
    EntityEvents::Invoke(Verrin::WildWeave::Voice::GatherMagicVoiceEvent{});
    // Still the one Gather from the first event; the second added nothing.
    EXPECT_EQ(forced.size(), 1u);
    // TearDown does not clear this event type, so the test drops its own implementer, which would
    // otherwise go on taking gathers.
    EntityEvents::ClearListeners<Verrin::WildWeave::Voice::GatherMagicVoiceEvent>();
}

} // namespace

} // namespace VoiceSpellTests
