// The voice-forced spells of the booted game: the held magic's spoken spell handler with its shipped
// spells, the grammar's spell word and the platform of the scripted headset, and the spoken gather's
// handler with the held magic that answers it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/HeldMagicBoot.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/magic/MagicBlockerComponent.h"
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

using namespace HeldMagicBootTest;

namespace {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;
using Verrin::WildWeave::Voice::ActivateSpellVoiceEvent;
using Verrin::WildWeave::Voice::SpellWord;
using WildWeave::WWPowerVoiceEvent;
using WildWeave::WWSpellHandler;
using WildWeave::WWVoiceSpell;

constexpr PlatformMask OnlyQuest2{PlatformMask::IncludeExclude::Include, Platform::Quest2};
// Excluding Quest also rules out Quest 2, as the synonym case shows: an entry with this mask
// registers no word there.
constexpr PlatformMask NotOnQuest{PlatformMask::IncludeExclude::Exclude, Platform::Quest};

// A request made through Say goes to the handler first. If the handler takes it, forced records
// the power and successes goes up; if not, the request travels on and laterImplementer goes up.
// The tests read these three together to tell a taken request from one that was left to others.
class VoiceSpellTest : public HeldMagicBoot {
protected:
    void TearDown() override {
        // Listeners are kept per event type, outside the fixture, and these capture it. They must
        // go before the fixture does, or a later test's events would call into a destroyed object.
        EntityEvents::ClearListeners<WWPowerVoiceEvent>();
        EntityEvents::ClearListeners<ActivateSpellVoiceEvent>();
        EntityEvents::ClearListeners<Verrin::WildWeave::Voice::SuccessfulVoiceEvent>();
        HeldMagicBoot::TearDown();
    }

    // Boots the game on a Quest 2 and finds the held magic's spoken spell handler.
    void Start() {
        // The headset type is set before the boot so that the platform is settled when the handler
        // registers its words. The assertion below stops early if it is not the one the masks are
        // written for.
        Feed().headsetType = 9;
        BootHeadset();
        ASSERT_EQ(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform(), Platform::Quest2);
        const auto handlers = Engine::SceneManager::FindObjectsOfType<WWSpellHandler>();
        ASSERT_EQ(handlers.size(), 1u);
        handler = handlers.front();
        ASSERT_EQ(Engine::SceneManager::FindObjectsOfType<WildWeave::GatherMagicHandler>().size(), 1u);

        EntityEvents::SubscribeTo<WWPowerVoiceEvent>(Engine::Delegate<void(WWPowerVoiceEvent&)>::FromLambda(
            &forced, [this](WWPowerVoiceEvent& e) { forced.push_back(e.WildWeavePower); }));
        EntityEvents::SubscribeTo<Verrin::WildWeave::Voice::SuccessfulVoiceEvent>(
            Engine::Delegate<void()>::FromLambda(&successes, [this] { ++successes; }));
        // An implementer right after the handler (before the tower spells' voice activation, which takes
        // the tower's spells and the random requests left to it).
        EntityEvents::Implement<ActivateSpellVoiceEvent>(
            Engine::Delegate<void(ActivateSpellVoiceEvent&)>::FromLambda(&laterImplementer,
                                                                        [this](ActivateSpellVoiceEvent&) { ++laterImplementer; }),
            WWSpellHandler::ActivateSpellOrder + 1);
    }

    // The handler's spells replaced (editor data, set while disabled), for a case the shipped list lacks.
    void SetSpells(std::vector<WWVoiceSpell> spells) {
        // Disabling unregisters the words of the old list and enabling registers those of the new
        // one. Swapping the list in between keeps the two in step, so no word of a replaced entry
        // stays behind.
        handler->SetEnabled(false);
        handler->SetSpells(std::move(spells));
        handler->SetEnabled(true);
    }

    // Returns whether an implementer took the request. The fixture's own later implementer only
    // counts and never consumes, so it can't turn the result true.
    bool Say(std::optional<std::string> spell, bool random = false) {
        ActivateSpellVoiceEvent spoken(std::move(spell), random);
        return EntityEvents::Invoke(spoken);
    }

    WWSpellHandler* handler = nullptr;
    std::vector<WildWeavePower> forced;
    int successes = 0;
    int laterImplementer = 0;
};

TEST_F(VoiceSpellTest, ANamedSpellForcesTheFirstEntryOfExactlyThatNameAndIsTaken) {
    Start();
    // The shipped spells, and a second entry of the first one's name behind them.
    std::vector<WWVoiceSpell> spells = handler->Spells();
    ASSERT_FALSE(spells.empty());
    // The duplicate appended next proves the first match wins only if the original Lightning entry
    // stands ahead of it. A result of Tornado would mean that the later entry was used.
    ASSERT_EQ(spells.front().SpellToActivate(), "Lightning");
    spells.emplace_back("Lightning", WildWeavePower::Tornado);
    SetSpells(spells);
    // A case without a power expects the handler to leave the request alone. The lower and upper
    // case spellings belong here because spell names are matched exactly, unlike synonyms, which
    // are kept in lower case.
    struct Case {
        std::optional<std::string> spell;
        std::optional<WildWeavePower> power;
    };
    const std::vector<Case> cases{
        {"Lightning", WildWeavePower::Lightning},
        {"Shield", WildWeavePower::Shield},
        {"lightning", std::nullopt},
        {"LIGHTNING", std::nullopt},
        {"Sword", WildWeavePower::Sword},
        {"SpectralOrb", WildWeavePower::SpectralOrb},
        {"Sneeze", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell.value_or("(no spell)"));
        forced.clear();
        // The counters add up over the whole test, so they start from zero in each case.
        successes = laterImplementer = 0;
        const bool taken = Say(c.spell);
        EXPECT_EQ(taken, c.power.has_value());
        EXPECT_EQ(successes, c.power ? 1 : 0);
        EXPECT_EQ(laterImplementer, c.power ? 0 : 1) << "a taken spell reaches no later implementer";
        EXPECT_EQ(forced, c.power ? std::vector<WildWeavePower>{*c.power} : std::vector<WildWeavePower>{});
    }
}

TEST_F(VoiceSpellTest, BlockedMagicLeavesTheSpokenSpellToOthers) {
    Start();
    entities->User.Add(WildWeave::MagicBlockerComponent{});
    EXPECT_FALSE(Say("Lightning"));
    EXPECT_TRUE(forced.empty());
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(laterImplementer, 1);

    // A disabled blocker blocks nothing.
    entities->User.Add(Verrin::Entities::Components::DisabledComponent<WildWeave::MagicBlockerComponent>{});
    // The blocker is still on the user; only its disabled marker was added. The handler must
    // therefore look for an enabled blocker, not merely for the component.
    EXPECT_TRUE(Say("Lightning"));
    EXPECT_EQ(forced, std::vector<WildWeavePower>{WildWeavePower::Lightning});
}

TEST_F(VoiceSpellTest, ARandomSpellIsTakenAboutHalfTheTimeAndPicksWithoutQuickRepeats) {
    Start();
    // With a single spell, a pick that differs from the one before would be impossible.
    ASSERT_GT(handler->Spells().size(), 1u);
    // A fixed seed makes the 200 draws repeat from run to run. About 100 are expected to be taken,
    // and the bounds of 60 and 140 leave a wide margin around that.
    Engine::Random::InitState(1234);
    for (int i = 0; i < 200; ++i) Say(std::nullopt, true);
    const int taken = static_cast<int>(forced.size());
    EXPECT_GT(taken, 60);
    EXPECT_LT(taken, 140);
    // Each request is either forced here or passed on, so the two counts must add up to 200.
    EXPECT_EQ(laterImplementer, 200 - taken) << "a request left here goes on";
    // Only taken requests are compared, whatever was passed on between them. No frame runs between
    // the requests, so all the picks count as quick repeats of one another.
    for (std::size_t i = 1; i < forced.size(); ++i) EXPECT_NE(forced[i], forced[i - 1]) << "pick " << i;
}

TEST_F(VoiceSpellTest, SynonymsAreRegisteredForThePlatformPlayedAndUnregisteredAsRegistered) {
    // Registered before the boot and not by the handler, this word shows that the handler takes
    // back only what it registered itself.
    SpellWord::RegisterSynonym("Tower Fireball", "flame");
    Start();
    // The shipped spells: every platform's.
    std::string spell;
    ASSERT_TRUE(SpellWord::TryGetSpell("thunder", spell));
    EXPECT_EQ(spell, "Lightning");
    ASSERT_TRUE(SpellWord::TryGetSpell("neutron orb", spell));
    EXPECT_EQ(spell, "NeutronOrb");
    for (const WWVoiceSpell& entry : handler->Spells())
        EXPECT_EQ(entry.WasSynonymRegistered(), !entry.Synonyms().empty()) << entry.SpellToActivate();
    // Disabling must remove the shipped words from the shared table, since the words outlive the
    // handler's list otherwise.
    handler->SetEnabled(false);
    EXPECT_FALSE(SpellWord::IsSynonym("thunder"));
    EXPECT_FALSE(SpellWord::IsSynonym("neutron orb"));
    ASSERT_TRUE(SpellWord::TryGetSpell("flame", spell)) << "a synonym the handler never registered stays";
    EXPECT_EQ(spell, "Tower Fireball");

    // Entries for some platforms only (the shipped ones are for all).
    SetSpells({WWVoiceSpell("Lightning", WildWeavePower::Lightning, {"zap", "Thunder"}, OnlyQuest2),
               WWVoiceSpell("Shield", WildWeavePower::Shield, {"boom"}, NotOnQuest),
               WWVoiceSpell("Flame", WildWeavePower::Sword, {}, OnlyQuest2)});
    ASSERT_TRUE(SpellWord::TryGetSpell("zap", spell));
    EXPECT_EQ(spell, "Lightning");
    EXPECT_TRUE(SpellWord::IsSynonym("thunder")) << "kept in lower case, as utterances are matched";
    EXPECT_FALSE(SpellWord::IsSynonym("boom")) << "not a word on this platform";
    // This refers to the handler's own list, so the last check sees the flag cleared by disabling;
    // a copy would still show it set. Replacing the spells would make the reference unusable.
    const std::vector<WWVoiceSpell>& spells = handler->Spells();
    EXPECT_TRUE(spells[0].WasSynonymRegistered());
    EXPECT_FALSE(spells[1].WasSynonymRegistered());
    EXPECT_FALSE(spells[2].WasSynonymRegistered()) << "an entry without synonyms registers nothing";

    handler->SetEnabled(false);
    EXPECT_FALSE(SpellWord::IsSynonym("zap"));
    EXPECT_FALSE(SpellWord::IsSynonym("thunder"));
    ASSERT_TRUE(SpellWord::TryGetSpell("flame", spell));
    EXPECT_EQ(spell, "Tower Fireball");
    EXPECT_FALSE(spells[0].WasSynonymRegistered());
}

TEST_F(VoiceSpellTest, ASpokenGatherFillsBothHandsUnlessAnImplementerTookIt) {
    Start();
    // Nobody has taken the event yet, so the gather handler answers it by forcing Gather, and the
    // held magic fills each hand with one gather's count.
    EntityEvents::Invoke(Verrin::WildWeave::Voice::GatherMagicVoiceEvent{});
    EXPECT_EQ(forced, std::vector<WildWeavePower>{WildWeavePower::Gather});
    EXPECT_EQ(Held()->particleCount(), 2 * GatherCount()) << "the held magic gathers at both hands";

    // This implementer consumes the event, which must keep the gather handler from forcing the
    // power a second time. The size of forced therefore stays at 1.
    EntityEvents::Implement<Verrin::WildWeave::Voice::GatherMagicVoiceEvent>(
        Engine::Delegate<void(Verrin::WildWeave::Voice::GatherMagicVoiceEvent&)>::FromLambda(
            &forced, [](Verrin::WildWeave::Voice::GatherMagicVoiceEvent& e) { EntityEvents::Consume(e); }));
    EntityEvents::Invoke(Verrin::WildWeave::Voice::GatherMagicVoiceEvent{});
    EXPECT_EQ(forced.size(), 1u);
    // TearDown does not clear this event type, so the test removes its consuming implementer
    // itself; left in place, it would swallow the gathers of later tests.
    EntityEvents::ClearListeners<Verrin::WildWeave::Voice::GatherMagicVoiceEvent>();
}

} // namespace

} // namespace VoiceSpellTests
