// The whole voice road from a typed sentence through the game's classifier over its stored phrase graph
// and the invoker to the handlers of these commands, on the real scene flow: "teleport me to ..." loads
// an unlocked place and tells of a locked one, "give me this" tries its commands in order (the tower
// spells' activation first, which names no spell and passes), "cast ..." forces a tower spell.
// First: the scene transitions' header names Entities:: unqualified, which the user entity's
// namespace Verrin::WildWeave::Entities (game/user/UserEntity.h) would shadow.
#include "game/voice/teleport/tests/TeleportSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "game/flow/installers/services/IntentsInstaller.h"
#include "game/tower-spells/types/ForceSpellActivationEvent.h"
#include "game/user/UserEntity.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/GiveMeThisVoiceEvent.h"
#include "game/voice/TeleportVoiceEvent.h"
#include "game/voice/dispatch/EventMapping.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/VoiceEventInstance.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/give-me-this/GiveMeThisVoiceEventHandler.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/MagicIntents.h"
#include "game/voice/intents/RootIntents.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "game/voice/teleport/SerializedSceneEventGenerator.h"
#include "game/voice/tower-spells/VoiceActivateTowerSpellEventInvoker.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/intents/Intent.h"
#include "packages/speech/SpeechEvents.h"

namespace SpokenTravelAndSpellTests {

namespace {

using namespace TeleportTest;
using Verrin::Entities::Entity;
using namespace Verrin::WildWeave::Voice;
namespace Commands = Verrin::WildWeave::Voice::Intents;
using Include = WW::PlatformMask::IncludeExclude;
using WildWeave::TowerSpell;

// Stand-ins for the summoning and fetching commands a scene would list after the spell.
struct SummonProbe : IMagicCommandVoiceEvent, IConfigurableVoiceEvent {
    // Stays false unless Configure runs with the right intent, so the recorded text also shows
    // whether the probe was configured.
    bool FromGiveMeThis = false;
    // Compares the exact run-time type; an intent derived from GiveMeThisIntent would not count.
    void Configure(const Verrin::Intents::Intent& intent) { FromGiveMeThis = typeid(intent) == typeid(Commands::GiveMeThisIntent); }
};
// Listed after SummonProbe, so its absence from the record shows that the search stopped at the
// probe before it.
struct FetchProbe : IMagicCommandVoiceEvent {};

// Runs typed sentences through the real classifier and handlers, and records what comes out at the
// far end. SetUp prepares the graph, the user, the installers and the places; each test then calls
// Boot, types sentences with Type and reads the results. Commands that reach the probes leave a
// line in order, and forced tower spells are copied into forced.
class SpokenCommandTest : public TeleportSceneFixture {
protected:
    void SetUp() override {
        // The base goes first, so that the installers and places added below are not overwritten
        // by its own set-up.
        TeleportSceneFixture::SetUp();
        Commands::RegisterCharacterIntentTypes();
        graph = Commands::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH);
        user = Entity::CreateEmpty();
        // The lambdas capture the fixture and make a new installer on each call, so they read
        // graph and user when they run, not when they are added.
        sceneInstallers.push_back([this] {
            auto intents = std::make_shared<WW::IntentsInstaller>();
            intents->SetCompiledModel(graph);
            return intents;
        });
        sceneInstallers.push_back([this] { return std::make_shared<VoiceInstaller>(*this); });
        // Both masks have to include the platform the tests run on. Otherwise FindTeleportScene
        // would return null, and the locked place would give no subtitle. Only the Ruins entry has
        // a synonym, which lets a test ask for a place by a name other than its scene's.
        places = {
            VoiceTeleportScene("Ruins",
                               std::make_shared<SerializedSceneEventGenerator>(SceneEventBox::Of(WW::LoadRuinsSceneEvent{})),
                               SceneProgression::Ruins, {Include::Exclude, static_cast<Platform>(0)}, {"old ruins"}),
            VoiceTeleportScene("Hallway",
                               std::make_shared<SerializedSceneEventGenerator>(SceneEventBox::Of(WW::LoadHallwaySceneEvent{})),
                               SceneProgression::Hallway, {Include::Exclude, static_cast<Platform>(0)}, {}),
        };
        // Consuming the event marks the command as taken, which is what keeps the later commands
        // from being tried.
        EntityEvents::Implement<SummonProbe>(Engine::Delegate<void(SummonProbe&)>::FromLambda(this, [this](SummonProbe& e) {
            order.push_back(e.FromGiveMeThis ? "summon (configured)" : "summon");
            EntityEvents::Consume(e);
        }));
        // Records without consuming; it matters only if the search wrongly gets this far.
        EntityEvents::Implement<FetchProbe>(
            Engine::Delegate<void(FetchProbe&)>::FromLambda(this, [this](FetchProbe&) { order.push_back("fetch"); }));
        // Hears a spell command only when the tower's own handler has let it through, so an entry
        // here means that no tower spell was named.
        EntityEvents::Implement<ActivateSpellVoiceEvent>(
            Engine::Delegate<void(ActivateSpellVoiceEvent&)>::FromLambda(this, [this](ActivateSpellVoiceEvent&) { order.push_back("spell passed on"); }),
            0);
        // Keeps a copy of each event, so the tests can look at its fields after the dispatch has
        // ended.
        EntityEvents::SubscribeTo<WildWeave::ForceSpellActivationEvent>(Engine::Delegate<void(WildWeave::ForceSpellActivationEvent&)>::FromLambda(
            this, [this](WildWeave::ForceSpellActivationEvent& e) { forced.push_back(e); }));
    }
    // The listeners capture this fixture, and the test framework makes a new one for each test. A
    // listener left behind would write into a destroyed object, so they are removed by event type
    // before the base is torn down.
    void TearDown() override {
        EntityEvents::ClearListeners<SummonProbe>();
        EntityEvents::ClearListeners<FetchProbe>();
        EntityEvents::ClearListeners<ActivateSpellVoiceEvent>();
        EntityEvents::ClearListeners<WildWeave::ForceSpellActivationEvent>();
        TeleportSceneFixture::TearDown();
    }

    // The tower with its places, the voice road and the handlers of these commands.
    void BuildTower(Engine::Scene& scene) override {
        TeleportSceneFixture::BuildTower(scene);
        Engine::SceneObject* road = scene.CreateSceneObject("Voice Road");
        road->AddComponent<UserUtteranceToIntent>();
        road->AddComponent<VoiceTargetObjectFinder>();
        // Registered before the mappings that name catalogue intents are built and used.
        Commands::RegisterCatalogueTypes();
        // Each mapping links an intent found in the sentence to the event that stands for it. A
        // command without an entry here would never reach its handler in these tests.
        std::vector<EventMapping> mappings = {
            EventMapping::Of<Commands::TeleportIntent>(TeleportVoiceEvent{}, false),
            EventMapping::Of<Commands::GiveMeThisIntent>(GiveMeThisVoiceEvent{}),
            EventMapping::Of<Commands::ActivateSpellIntent>(ActivateSpellVoiceEvent{}, false),
        };
        // Has to run before the next line, which moves the vector away and leaves nothing
        // dependable to loop over.
        for (const EventMapping& mapping : mappings) mapping.Event->EnterForRunTimeDispatch();
        road->AddComponent<VoiceGenericEventInvoker>()->SetEventMappings(std::move(mappings));

        auto* giveMeThis = scene.CreateSceneObject("Give Me This")->AddComponent<GiveMeThisVoiceEventHandler>();
        // The order of this list is the order in which the commands are tried, and the
        // give-me-this test depends on it: spell, summon, fetch.
        giveMeThis->SetMagicCommands({VoiceEventInstance::Of(ActivateSpellVoiceEvent{}), VoiceEventInstance::Of(SummonProbe{}),
                                      VoiceEventInstance::Of(FetchProbe{})});
        auto* spells = scene.CreateSceneObject("Tower Spell Voice")->AddComponent<VoiceActivateTowerSpellEventInvoker>();
        // Fireball has two spellings, and the casting test types the one with the space.
        spells->SetSpellSynonyms({{TowerSpell::Fireball, {"fireball", "fire ball"}}, {TowerSpell::AirDrawing, {"air drawing"}}});
    }

    // Enters the voice road where a finished sentence arrives, marked as keyboard input, so no
    // speech recognition is involved.
    static void Type(const std::string& sentence) {
        EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence, Verrin::Speech::UserSpeakType::Keyboard});
    }

    std::shared_ptr<Verrin::Intents::CompiledUtterances> graph;
    // Must be set before the installers run, since VoiceInstaller binds whatever entity it holds
    // at that time.
    Entity user;
    // Lines are appended as the listeners run, so the sequence itself can be compared as well as
    // the content.
    std::vector<std::string> order;
    std::vector<WildWeave::ForceSpellActivationEvent> forced;

private:
    // The user, as the rig's installers bind it.
    class VoiceInstaller final : public Engine::DI::Installer {
    public:
        // Holds a reference, so the fixture has to outlive the installer.
        explicit VoiceInstaller(SpokenCommandTest& fixture) : _fixture(fixture) {}
        void InstallBindings() override {
            // Both bindings wrap the same entity, so code asking for either type is given one and
            // the same user.
            auto users = std::make_shared<Verrin::Entities::UserEntities>();
            users->User = _fixture.user;
            Container().Bind<Verrin::Entities::UserEntities>().FromInstance(users);
            Container().Bind<WW::Entities::UserEntity>().FromInstance(WW::Entities::UserEntity(_fixture.user));
        }

    private:
        SpokenCommandTest& _fixture;
    };
};

// Covers the locked and the unlocked branch of the teleport handler in one run. It relies on the
// fixture's record having Ruins unlocked and Hallway locked.
TEST_F(SpokenCommandTest, TeleportMeToAPlaceLoadsItWhenUnlockedAndSaysSoWhenLocked) {
    Boot();
    // The place is typed in lower case while the handler compares scene names exactly. The
    // subtitle therefore also shows that the grammar delivered the location as "Hallway".
    Type("take me to the hallway");
    ASSERT_EQ(Subtitles().size(), 1u);
    EXPECT_EQ(Subtitles()[0].text, "You haven\u2019t unlocked that area yet");
    // The locked branch returns before the scene event is generated, so nothing is raised and no
    // success is counted.
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(successes, 0);

    // Uses the synonym; the raised type below shows that it was resolved to the scene "Ruins".
    Type("teleport me to the old ruins");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].type, "Ruins");
    // The place was built with a default event, so this value comes from the handler setting the
    // effect before raising it.
    EXPECT_EQ(raised[0].effect, WW::TeleportEffectType::InAndOut);
    // One in total, as the refused request before it added none.
    EXPECT_EQ(successes, 1);
    // The event is raised at once, but the transition needs time before the new scene becomes the
    // active one.
    Seconds(6.0f);
    EXPECT_EQ(Active(), "Ruins");
}

// Checks both the order of the attempts and the point at which they end.
TEST_F(SpokenCommandTest, GiveMeThisTriesItsCommandsInOrderUntilOneIsTaken) {
    Boot();
    Type("give me this");
    // The tower spells' activation names no spell and leaves the spell command to the next implementer;
    // the summoning takes it, so the fetching is never tried.
    EXPECT_EQ(order, (std::vector<std::string>{"spell passed on", "summon (configured)"}));
    // With no spell named in the sentence, passing through the tower's handler must not force one
    // on.
    EXPECT_TRUE(forced.empty());
}

// The results pile up over the three commands, so the sizes go 1, 2, 3 and each command is read at
// its own index. The size is asserted first because a failed ASSERT ends the test before an index
// out of range is read.
TEST_F(SpokenCommandTest, CastingANamedOrARandomTowerSpellForcesItOnByVoice) {
    Boot();
    Type("cast fire ball");
    ASSERT_EQ(forced.size(), 1u);
    EXPECT_EQ(forced[0].Spell, TowerSpell::Fireball);
    EXPECT_TRUE(forced[0].WasVoiceActivated);
    Type("activate air drawing");
    ASSERT_EQ(forced.size(), 2u);
    EXPECT_EQ(forced[1].Spell, TowerSpell::AirDrawing);
    Type("cast a random spell");
    ASSERT_EQ(forced.size(), 3u);
    // Which spell is drawn is left open, so the test asks only for a real one.
    EXPECT_NE(forced[2].Spell, TowerSpell::Unknown);
    // One success for each of the three commands.
    EXPECT_EQ(successes, 3);
    EXPECT_TRUE(order.empty()) << "every spell command was taken by the tower's activation";
}

} // namespace

} // namespace SpokenTravelAndSpellTests
