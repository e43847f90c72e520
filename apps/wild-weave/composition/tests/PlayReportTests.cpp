// What the player reads of the game: a typed sentence through the typed-voice road with what it was
// understood as, what it acted on and what it changed, or why nothing happened; and what the game does
// shows or says meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/skull/Skull.h"
#include "game/voice/suggestions/EntityVoiceSuggestionComponent.h"
#include "packages/entities/components/CounterComponentExtensions.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/ui/ISubtitles.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/SummonedObjectComponent.h"

namespace PlayReportTests {

using namespace GameTest;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Lines = std::vector<std::string>;

namespace {

std::vector<Verrin::Speech::UserSpeakType>& Sources() {
    static std::vector<Verrin::Speech::UserSpeakType> sources;
    return sources;
}
void OnFinished(Verrin::Speech::UserFinishedSpeakingEvent& e) { Sources().push_back(e.Type); }

class PlayReportTest : public GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Sources().clear();
    }

    // A red crate three metres ahead of the player's eyes, named by its labels.
    Entity CrateAhead() {
        const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
        const Verrin::Common::ITransform& head = user->Head()->Transform();
        Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
        crate->transform().SetPosition(head.position() + head.rotation() * Engine::Vector3::forward() * 3.0f);
        crate->AddComponent<Engine::BoxCollider>();
        Verrin::Voice::LabelsComponent words;
        words.Labels.push_back({});
        words.Labels.back()._item = "crate";
        words.Specifiers.push_back({});
        words.Specifiers.back()._item = "red";
        Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Voice::LabelsComponent>::RegisterType();
        const Entity entity = crate->AddComponent<Verrin::Entities::EntityBehavior>(
                                       std::vector<Verrin::Entities::BoxedValue>{Verrin::Entities::BoxedValue::Of(words)})
                                  ->Entity();
        Frames(2);
        return entity;
    }
    static Entity User() { return Scene().Resolve<Verrin::Entities::UserEntities>()->User; }
    static bool Has(const Lines& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PlayReportTest, ATypedSentenceIsTheKeyboardsTextAndTellsWhatItDidToTheThingNamedByItsLabels) {
    Boot(false);
    const Entity crate = CrateAhead();
    WildWeave::PlayReport report;
    report.Poll(); // the voice ring's consent dialog, opened as the scene started
    const auto finished = Engine::Delegate<void(Verrin::Speech::UserFinishedSpeakingEvent&)>::From(&OnFinished);
    EntityEvents::SubscribeToBefore<Verrin::Speech::UserFinishedSpeakingEvent>(finished);

    // A new player has no voice magic yet.
    Lines lines = report.Type("  Make It BIGGER ");
    EXPECT_EQ(lines, (Lines{"you typed \"make it bigger\"", "understood: make bigger",
                            "nothing happened: voice magic is blocked (you have not been given it yet)"}));
    User().Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    lines = report.Type("make it bigger");
    ASSERT_GE(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2], "the game does \"make grow\" to \"Crate\" (crate, red)");
    const float size = WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<WildWeave::SizeConcept>(crate);
    ASSERT_GT(size, 1.0f);
    char after[32];
    std::snprintf(after, sizeof after, "%g", static_cast<double>(size));
    EXPECT_TRUE(Has(lines, std::string("size of \"Crate\" (crate, red): 1 -> ") + after)) << ::testing::PrintToString(lines);
    // Told once: the next poll has nothing more of it.
    EXPECT_FALSE(Has(report.Poll(), "size of"));

    // A command that takes its target away still names it.
    lines = report.Type("blow it up");
    EXPECT_TRUE(Has(lines, "the game does \"make explode\" to \"Crate\" (crate, red)")) << ::testing::PrintToString(lines);

    // A command with no target is told as done, not as done to nothing.
    lines = report.Type("teleport me to the courtyard");
    ASSERT_GE(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2], "the game does \"teleport\"");

    EXPECT_EQ(report.Type("flibber wobble"),
              (Lines{"you typed \"flibber wobble\"", "not understood: no command of the game matches it"}));
    EntityEvents::UnsubscribeFromBefore<Verrin::Speech::UserFinishedSpeakingEvent>(finished);
    EXPECT_EQ(Sources(), std::vector<Verrin::Speech::UserSpeakType>(5, Verrin::Speech::UserSpeakType::Keyboard));
    User().Set(Verrin::Speech::MuteUserComponent{});
    EXPECT_EQ(report.Type("make it bigger"),
              (Lines{"you typed \"make it bigger\"", "nothing happened: you are muted, so the game does not take commands now"}));
}

TEST_F(PlayReportTest, ConceptOperationsTellTheValueBeforeTheFirstAndAfterTheLast) {
    Boot(false);
    const Entity crate = CrateAhead();
    WildWeave::PlayReport report;
    report.Poll();
    WildWeave::AbstractEntityConcept::SetMultiplierOfConcept<WildWeave::MassConcept>(crate, 2.0f);
    WildWeave::AbstractEntityConcept::ModifyMultiplierOfConcept<WildWeave::MassConcept>(crate, 1.5f);
    WildWeave::AbstractEntityConcept::SetMultiplierOfConcept<WildWeave::SizeConcept>(crate, 1.0f);
    // What no typed sentence did and changed nothing is not worth a line.
    EXPECT_EQ(report.Poll(), (Lines{"mass of \"Crate\" (crate, red): 1 -> 3"}));
    WildWeave::AbstractEntityConcept::RevertMultiplierOfConcept<WildWeave::MassConcept>(crate);
    EXPECT_EQ(report.Poll(), (Lines{"mass of \"Crate\" (crate, red): 3 -> 1"}));

    // A write without an operation (a concept following another) tells the value when it is new.
    Entity mass = WildWeave::NonGenericAbstractEntityConcepts::GetOrAddConceptEntity(
        crate, Engine::TypeId::Of<WildWeave::MassConcept>());
    mass.Set(WildWeave::MultiplierComponent{2.0f});
    EXPECT_EQ(report.Poll(), (Lines{"mass of \"Crate\" (crate, red) is now 2"}));
    mass.Set(WildWeave::MultiplierComponent{2.0f});
    EXPECT_TRUE(report.Poll().empty());
    mass.Set(WildWeave::MultiplierComponent{1.0f});
    EXPECT_EQ(report.Poll(), (Lines{"mass of \"Crate\" (crate, red) is now 1"}));

    // A command that leaves a value as it was says so.
    User().Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    const Lines lines = report.Type("make it normal");
    EXPECT_TRUE(Has(lines, "size of \"Crate\" (crate, red) stays 1")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "mass of \"Crate\" (crate, red) stays 1")) << ::testing::PrintToString(lines);
}

TEST_F(PlayReportTest, ScenesSubtitlesDeathsSummonsAndMagicAreToldAsTheyHappen) {
    Boot(false);
    WildWeave::PlayReport report;
    EXPECT_THROW(WildWeave::PlayReport second, Engine::InvalidOperationException);

    Scene().Resolve<Verrin::UI::ISubtitles>()->Add("The skull yawns.", 2.0f);
    Verrin::Entities::Entity user = User();
    user.Event(WildWeave::EntityKilledEvent{}).Invoke();
    WildWeave::HealthComponentExtensions::Revive(user);
    for (int i = 0; i < 2; ++i) user.Event(WildWeave::WildWeaveCastEvent{WildWeave::WildWeavePower::Gather}).Invoke();
    Lines lines = report.Poll();
    EXPECT_TRUE(Has(lines, "subtitle: The skull yawns. (2.0s)")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "you died"));
    EXPECT_TRUE(Has(lines, "you are alive again"));
    EXPECT_TRUE(Has(lines, "magic: gathering magic"));
    // A power used poll after poll is told once, and again after a poll without it.
    user.Event(WildWeave::WildWeaveCastEvent{WildWeave::WildWeavePower::Gather}).Invoke();
    EXPECT_FALSE(Has(report.Poll(), "magic:"));
    EXPECT_FALSE(Has(report.Poll(), "magic:"));
    user.Event(WildWeave::WildWeaveCastEvent{WildWeave::WildWeavePower::Gather}).Invoke();
    EXPECT_TRUE(Has(report.Poll(), "magic: gathering magic"));

    // What magic particles hit: once per thing in a poll, named as it was when hit (it may be gone by
    // the poll), once while hit poll after poll, and again after a poll without a hit.
    const Entity crate = CrateAhead();
    report.Poll();
    crate.AddOrReplace(Verrin::Voice::SummonedObjectComponent{0.0f, true});
    EXPECT_EQ(report.Poll(), (Lines{"summoned \"Crate\" (crate, red) (free)"}));
    for (int i = 0; i < 3; ++i) crate.Event(WildWeave::MagicParticleHitEntityEvent{}).Invoke();
    user.Event(WildWeave::MagicParticleHitEntityEvent{}).Invoke();
    Engine::Object::DestroyImmediate(Verrin::Entities::Components::GetGameObject(crate));
    EXPECT_EQ(report.Poll(), (Lines{"magic hits \"Crate\" (crate, red)", "magic hits you"}));
    user.Event(WildWeave::MagicParticleHitEntityEvent{}).Invoke();
    EXPECT_TRUE(report.Poll().empty());
    EXPECT_TRUE(report.Poll().empty());
    user.Event(WildWeave::MagicParticleHitEntityEvent{}).Invoke();
    EXPECT_EQ(report.Poll(), (Lines{"magic hits you"}));

    // The scene's skull: each line it starts, with who asked for it, and each line it stops.
    const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
    ASSERT_EQ(skulls.size(), 1u);
    Engine::AudioClip* joke = Engine::AudioClip::Create("Bonewick Joke 3", 4410, 1, 44100); // 0.1 s
    ASSERT_TRUE(skulls.front()->PlayDialog(joke));
    EXPECT_TRUE(report.Poll().empty()) << "waiting for its start";
    For(0.15f);
    EXPECT_EQ(report.Poll(), (Lines{"the skull starts \"Bonewick Joke 3\", asked for by a direct call"}));
    For(0.2f);
    EXPECT_EQ(report.Poll(), (Lines{"the skull stops \"Bonewick Joke 3\""}));
    EXPECT_TRUE(report.Poll().empty()) << "told once";

    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(3);
    lines = report.Poll();
    EXPECT_TRUE(Has(lines, "scene: Courtyard")) << ::testing::PrintToString(lines);
    // The new scene's display starts with nothing told from it yet.
    Scene().Resolve<Verrin::UI::ISubtitles>()->Add("Welcome to the courtyard.", 2.0f);
    lines = report.Poll();
    EXPECT_EQ(lines, (Lines{"subtitle: Welcome to the courtyard. (2.0s)"}));
}

TEST_F(PlayReportTest, EachSuggestionShownIsToldWithTheEntityItIsAbout) {
    Boot(false);
    const Entity crate = CrateAhead();
    WildWeave::PlayReport report;
    report.Poll();
    namespace Voice = Verrin::WildWeave::Voice;
    struct Case {
        const char* what;
        Entity entity;
        std::string prefix;
        std::string word; // a word the sentence holds for that entity
    };
    // The crate (no body: only the size suggestions apply) before the player, who shares them.
    const Case cases[] = {
        {"the world", Entity::World, "suggestion for the world: \"", ""},
        {"a thing", crate, "suggestion for \"Crate\" (crate, red): \"", ""},
        {"the player", User(), "suggestion for you: \"", " me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.entity.Increment<Voice::EntityVoiceSuggestionComponent>();
        const Lines lines = report.Poll();
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind(c.prefix, 0), 0u) << lines[0];
        EXPECT_EQ(lines[0].back(), '"') << lines[0];
        EXPECT_GT(lines[0].size(), c.prefix.size() + 1) << "a sentence, not an empty one";
        EXPECT_NE(lines[0].find(c.word), std::string::npos) << lines[0];
    }
    // A second one on the same entity is a line of its own; one taken away is not told.
    Entity::World.Increment<Voice::EntityVoiceSuggestionComponent>();
    EXPECT_EQ(report.Poll().size(), 1u);
    Entity::World.Decrement<Voice::EntityVoiceSuggestionComponent>();
    EXPECT_TRUE(report.Poll().empty());
}

} // namespace

} // namespace PlayReportTests
