// Tower spells cast by voice on the real entity events and spell word: named spells in any letter case,
// random spells without repeats, the magic blocker, and the event left for later implementers when the
// spell is none of the tower's.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/magic/MagicBlockerComponent.h"
#include "game/tower-spells/types/ForceSpellActivationEvent.h"
#include "game/tower-spells/types/TowerSpellNames.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/ActivateTowerSpellVoiceEvent.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/intents/SpellWord.h"
#include "game/voice/tower-spells/VoiceActivateTowerSpellEventInvoker.h"
#include "packages/entities/core/components/DisabledComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::ActivateSpellVoiceEvent;
using Verrin::WildWeave::Voice::ActivateTowerSpellVoiceEvent;
using Verrin::WildWeave::Voice::SuccessfulVoiceEvent;
using Verrin::WildWeave::Voice::VoiceActivateTowerSpellEventInvoker;
using Verrin::WildWeave::Voice::Intents::SpellWord;
using WildWeave::ForceSpellActivationEvent;
using WildWeave::TowerSpell;

// What the listeners below have heard since the last reset. The laterImplementer count shows
// whether a command got past the tower's implementer to the one at order 0.
struct Heard {
    std::vector<TowerSpell> towerSpells;
    std::vector<ForceSpellActivationEvent> forced;
    int successes = 0;
    int laterImplementer = 0;
};
// The listeners are plain functions with no object to write to, so they share this static record.
// It outlives a test, which is why SetUp and several tests assign a fresh Heard.
Heard& Record() {
    static Heard heard;
    return heard;
}
void OnTowerSpell(ActivateTowerSpellVoiceEvent& e) { Record().towerSpells.push_back(e.Spell); }
void OnForced(ForceSpellActivationEvent& e) { Record().forced.push_back(e); }
void OnSuccess(SuccessfulVoiceEvent&) { ++Record().successes; }
// Counts the command without consuming it, so Say still returns false when this listener alone has
// run.
void OnLater(ActivateSpellVoiceEvent&) { ++Record().laterImplementer; }

// Runs the component against the real event dispatch: SetUp loads an empty scene, creates the user
// entity and adds recording listeners, Make adds the invoker, and Say speaks a command.
class VoiceTowerSpellTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Record() = Heard{};
        Engine::SceneManager::RegisterScene("Tower", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Tower"));
        user = Entity::CreateEmpty();
        EntityEvents::SubscribeTo<ActivateTowerSpellVoiceEvent>(
            Engine::Delegate<void(ActivateTowerSpellVoiceEvent&)>::From(&OnTowerSpell));
        EntityEvents::SubscribeTo<ForceSpellActivationEvent>(Engine::Delegate<void(ForceSpellActivationEvent&)>::From(&OnForced));
        EntityEvents::SubscribeTo<SuccessfulVoiceEvent>(Engine::Delegate<void(SuccessfulVoiceEvent&)>::From(&OnSuccess));
        // Another implementer of the spell command, after the tower's.
        EntityEvents::Implement<ActivateSpellVoiceEvent>(Engine::Delegate<void(ActivateSpellVoiceEvent&)>::From(&OnLater), 0);
    }
    void TearDown() override {
        // Removes the listeners that SetUp added, by event type, while the engine fixture is still
        // up. Left in place, they would be joined by a second set in the next test and each event
        // would count twice.
        EntityEvents::ClearListeners<ActivateTowerSpellVoiceEvent>();
        EntityEvents::ClearListeners<ForceSpellActivationEvent>();
        EntityEvents::ClearListeners<SuccessfulVoiceEvent>();
        EntityEvents::ClearListeners<ActivateSpellVoiceEvent>();
        EngineFixture::TearDown();
    }

    VoiceActivateTowerSpellEventInvoker& Make(std::vector<VoiceActivateTowerSpellEventInvoker::SpellSynonyms> synonyms = {}) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Tower Spell Voice");
        // The object stays inactive while it is filled. Awake reads the synonym list once, so the
        // user and the synonyms must be set before SetActive(true) wakes and enables the
        // component; set later, the synonyms would not be registered.
        object->SetActive(false);
        auto* invoker = object->AddComponent<VoiceActivateTowerSpellEventInvoker>();
        invoker->SetUserEntity(user);
        invoker->SetSpellSynonyms(std::move(synonyms));
        object->SetActive(true);
        return *invoker;
    }
    // Whether a During listener took the command.
    static bool Say(std::optional<std::string> spell, bool random = false) {
        ActivateSpellVoiceEvent spoken(std::move(spell), random);
        // True only when the command was consumed, which the invoker does after it has found a
        // spell.
        return EntityEvents::Invoke(spoken);
    }

    Entity user;
};

TEST_F(VoiceTowerSpellTest, TheSynonymsAreSpellNamesOfTheSpellWordFromCreationOnAndStayAfterTheComponentGoes) {
    std::string spell;
    // Shows that the synonym is unknown beforehand, so the lookups below can only succeed through
    // Make.
    EXPECT_FALSE(SpellWord::TryGetSpell("fire ball", spell));
    VoiceActivateTowerSpellEventInvoker& invoker = Make({
        {TowerSpell::Fireball, {"fire ball", "flame"}},
        {TowerSpell::AirDrawing, {"air drawing"}},
        // A later registration of a synonym replaces the earlier one.
        {TowerSpell::Electricity, {"flame"}},
    });
    // "FIRE BALL" was registered in lower case, so its row checks that the lookup ignores letter
    // case. "flame" was given to Fireball first and Electricity last, and must answer Electricity.
    for (const auto& [synonym, name] : std::vector<std::pair<std::string, std::string>>{
             {"fire ball", "Fireball"}, {"FIRE BALL", "Fireball"}, {"air drawing", "AirDrawing"}, {"flame", "Electricity"}}) {
        // Without the clear, a failed lookup could pass on the name left by the row before.
        spell.clear();
        EXPECT_TRUE(SpellWord::TryGetSpell(synonym, spell)) << synonym;
        EXPECT_EQ(spell, name) << synonym;
    }
    // Destroys the object with its component; neither OnDisable nor the destructor touches the
    // spell word, so the synonym must still resolve.
    Engine::Object::DestroyImmediate(&invoker.sceneObject());
    EXPECT_TRUE(SpellWord::TryGetSpell("fire ball", spell));
}

TEST_F(VoiceTowerSpellTest, ANamedSpellInAnyLetterCaseIsForcedOnAsVoiceActivatedAndTheCommandTaken) {
    Make();
    struct Case {
        const char* spoken;
        TowerSpell spell;
    };
    const Case cases[] = {
        {"Fireball", TowerSpell::Fireball},   {"FIREBALL", TowerSpell::Fireball},   {"fireball", TowerSpell::Fireball},
        {"aIrDrAwInG", TowerSpell::AirDrawing}, {"magnetize", TowerSpell::Magnetize}, {"ELECTRICITY", TowerSpell::Electricity},
    };
    for (const Case& c : cases) {
        // A fresh record for each row, so the counts of 1 below belong to this command alone.
        Record() = Heard{};
        EXPECT_TRUE(Say(c.spoken)) << c.spoken;
        ASSERT_EQ(Record().towerSpells, std::vector<TowerSpell>{c.spell}) << c.spoken;
        // An assertion that stops the test, because the next lines index the first element.
        ASSERT_EQ(Record().forced.size(), 1u) << c.spoken;
        EXPECT_EQ(Record().forced[0].Spell, c.spell);
        EXPECT_TRUE(Record().forced[0].WasVoiceActivated);
        EXPECT_EQ(Record().successes, 1) << c.spoken;
        EXPECT_EQ(Record().laterImplementer, 0) << c.spoken;
    }
}

// Each row fails to name a spell in its own way. "Unknown" is a name of the enumeration but
// refused, "3" must not be read as a numeric value, and "fire ball" is a synonym, which the
// invoker doesn't translate: it matches enumeration names only. The missing name returns before
// any parsing.
TEST_F(VoiceTowerSpellTest, ANameThatIsNoTowerSpellLeavesTheCommandToTheNextImplementer) {
    Make();
    for (const std::optional<std::string>& spoken :
         std::vector<std::optional<std::string>>{"lightning", "Unknown", "fire ball", "3", "", std::nullopt}) {
        Record() = Heard{};
        EXPECT_FALSE(Say(spoken)) << spoken.value_or("(none)");
        EXPECT_EQ(Record().laterImplementer, 1) << spoken.value_or("(none)");
        EXPECT_TRUE(Record().towerSpells.empty());
        EXPECT_TRUE(Record().forced.empty());
        EXPECT_EQ(Record().successes, 0);
    }
}

TEST_F(VoiceTowerSpellTest, ARandomSpellIsNeverUnknownAndRepeatsNoneUntilAllThirteenWereCast) {
    VoiceActivateTowerSpellEventInvoker& invoker = Make();
    // Size, first and last entry together pin the draw list: all spells in declaration order, with
    // Unknown left out.
    ASSERT_EQ(invoker.TowerSpells().size(), 13u);
    EXPECT_EQ(invoker.TowerSpells().front(), TowerSpell::Magnetize);
    EXPECT_EQ(invoker.TowerSpells().back(), TowerSpell::Electricity);
    // Four full rounds of thirteen.
    for (int i = 0; i < 52; ++i) EXPECT_TRUE(Say(std::nullopt, true));
    const std::vector<TowerSpell>& cast = Record().towerSpells;
    // Guards the slices below, which reach up to index 51.
    ASSERT_EQ(cast.size(), 52u);
    for (std::size_t round = 0; round < 4; ++round) {
        // Round 1 covers the casts 13 to 25, for example. Thirteen distinct spells among thirteen
        // casts means that none came twice in the round.
        const std::set<TowerSpell> distinct(cast.begin() + round * 13, cast.begin() + (round + 1) * 13);
        EXPECT_EQ(distinct.size(), 13u) << "round " << round;
        EXPECT_EQ(distinct.count(TowerSpell::Unknown), 0u);
        if (round > 0) {
            // At the seam between rounds, such as cast 13 against cast 12, the sets above can't
            // see a repeat, so it is compared directly.
            EXPECT_NE(cast[round * 13], cast[round * 13 - 1]) << "the first of a round repeats the last";
        }
    }
    EXPECT_EQ(Record().forced.size(), 52u);
    EXPECT_EQ(Record().successes, 52);
    EXPECT_EQ(Record().laterImplementer, 0);
}

// The blocker is tested before the spell is chosen, so a named and a random command are both
// stopped, and both reach the later implementer.
TEST_F(VoiceTowerSpellTest, AnEnabledMagicBlockerCastsNothingAndADisabledOneDoesNotBlock) {
    Make();
    user.Add(WildWeave::MagicBlockerComponent{});
    EXPECT_FALSE(Say("Fireball"));
    EXPECT_FALSE(Say(std::nullopt, true));
    EXPECT_TRUE(Record().forced.empty());
    EXPECT_EQ(Record().successes, 0);
    EXPECT_EQ(Record().laterImplementer, 2) << "the blocked command goes on to the next implementer";

    // The blocker itself stays on the entity; the added marker disables it, and the invoker's Has
    // check then no longer finds it.
    user.Add(Verrin::Entities::Components::DisabledComponent<WildWeave::MagicBlockerComponent>{});
    EXPECT_TRUE(Say("Fireball"));
    // The record was not reset, yet the count is 1, because the two blocked commands forced
    // nothing.
    EXPECT_EQ(Record().forced.size(), 1u);
    EXPECT_EQ(Record().successes, 1);
}

TEST_F(VoiceTowerSpellTest, ATowerSpellNamedByOthersIsForcedTooAndNothingIsHeardOnceDisabled) {
    VoiceActivateTowerSpellEventInvoker& invoker = Make();
    // Invokes the tower spell event directly, with no spoken command before it, so only the
    // invoker's second handler is at work.
    EntityEvents::Invoke(ActivateTowerSpellVoiceEvent(TowerSpell::Symphony));
    ASSERT_EQ(Record().forced.size(), 1u);
    EXPECT_EQ(Record().forced[0].Spell, TowerSpell::Symphony);
    EXPECT_TRUE(Record().forced[0].WasVoiceActivated);

    invoker.sceneObject().SetActive(false);
    // Reset after the deactivation, so that the Symphony forced above doesn't hide what is heard
    // from here on.
    Record() = Heard{};
    EntityEvents::Invoke(ActivateTowerSpellVoiceEvent(TowerSpell::Symphony));
    EXPECT_FALSE(Say("Fireball"));
    EXPECT_TRUE(Record().forced.empty());
    // With the invoker disabled, the command goes straight to the implementer at order 0.
    EXPECT_EQ(Record().laterImplementer, 1);
}

TEST(TowerSpellNames, EveryValueHasItsDeclaredName) {
    EXPECT_EQ(WildWeave::NameOf(TowerSpell::Unknown), "Unknown");
    EXPECT_EQ(WildWeave::NameOf(TowerSpell::AirDrawing), "AirDrawing");
    EXPECT_EQ(WildWeave::NameOf(TowerSpell::Electricity), "Electricity");
    // A value outside the enumeration gets an empty name. These checks need no scene, hence no
    // fixture.
    EXPECT_EQ(WildWeave::NameOf(static_cast<TowerSpell>(99)), "");
}

} // namespace
