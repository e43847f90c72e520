// A sentence typed into the game as the runner composes it: the console's "say" raises it as finished
// speech, the voice road classifies it over the game's phrase graph and invokes the mapped voice event,
// configured from the sentence, on the entity the player looks at or names (in the words the loaded
// scene registered), and the console says what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/VoiceRoad.h"
#include "engine/base/Delegate.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "game/voice/MenuVoiceEvent.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/TeleportVoiceEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/TeleportSceneWord.h"
#include "packages/entities/components/SingletonComponent.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/intents/Intent.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/LabelsComponent.h"

namespace VoiceRoadTests {

using namespace GameTest;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
namespace Voice = Verrin::WildWeave::Voice;
using Amount = Voice::Intents::AmountModifier;

namespace {

// One delivery as it was when it arrived. The event is held by value because a mapping uses one
// instance again for its next sentence; a pointer would show the later sentence's settings in the
// earlier entry.
struct Delivered {
    Entity target;
    Voice::MakeGrowVoiceEvent event;
};
// The list lives as long as the test program, because OnGrow is a plain function with no fixture
// to write to. It would carry deliveries from one test into the next if SetUp did not clear it.
std::vector<Delivered>& Grown() {
    static std::vector<Delivered> deliveries;
    return deliveries;
}
// Records and changes nothing, so the scene's own handler still receives the event as it was sent.
// The last argument is not used.
void OnGrow(Voice::MakeGrowVoiceEvent& e, Entity target, Entity) { Grown().push_back({target, e}); }

// Boots the flat-screen game and collects what the console prints. The tests speak by executing
// "say ..." and judge the result by the printed lines, the delivered events and the state of the
// entities. Voice magic starts out blocked, so a test that expects a command to take effect calls
// AllowVoiceMagic first.
class VoiceRoadTest : public GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Grown().clear();
        Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
        Engine::DeveloperConsole::SetEnabled(true);
        // Added after the boot, so `lines` holds only what the tests cause. The lambda writes into
        // this fixture, so the subscription must not outlive it.
        Engine::DeveloperConsole::lineWritten().Add(Engine::Delegate<void(const std::string&)>::FromLambda(
            &lines, [this](const std::string& line) { lines.push_back(line); }));
    }
    void TearDown() override {
        // The console is reset first, while the fixture and its `lines` still exist, and only then
        // is the game taken down.
        Engine::DeveloperConsole::Reset();
        GameBoot::TearDown();
    }
    // Compares whole lines, so "on entity 1" is not satisfied by a line that ends in "on entity
    // 12".
    bool Printed(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    // A crate three metres ahead of the player's eyes, as an entity the finder can pick.
    Entity CrateAhead() {
        const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
        const Verrin::Common::ITransform& head = user->Head()->Transform();
        Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
        // The head's rotation turns the forward axis into the line of sight. With the head at (0,
        // 1.6, 0) and no rotation the crate lands at (0, 1.6, 3).
        crate->transform().SetPosition(head.position() + head.rotation() * Engine::Vector3::forward() * 3.0f);
        crate->AddComponent<Engine::BoxCollider>();
        const Entity entity = crate->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        // The target finder weighs labelled entities, by where their centre of mass is.
        entity.Set(Verrin::Voice::LabelsComponent{{Verrin::Common::WeightedItem<std::string>("crate", 1.0f)}, {}});
        // The crate has a collider but no rigid body, so its position is given as the centre of
        // mass by hand. Without this component the finder would have no place to weigh it by.
        entity.Set(Verrin::Entities::Components::CenterOfMassComponent(crate->transform().position()));
        // Lets the scene take in the new object before a test speaks about it.
        Frames(2);
        return entity;
    }

    // Spoken magic stays blocked until the player has been given voice magic (the voice ring).
    void AllowVoiceMagic() {
        // The block is a component on the user's entity, and removing it is all that allowing
        // means. The user is resolved from the current scene, so this has to be called again after
        // another scene is loaded.
        Scene().Resolve<Verrin::Entities::UserEntities>()->User.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    }

    std::vector<std::string> lines;
};

TEST_F(VoiceRoadTest, ASentenceSaidAtTheConsoleReachesItsConfiguredVoiceEventOnTheEntityLookedAt) {
    const Entity crate = CrateAhead();
    // Heard before the scene's size handler, which takes the command.
    EntityEvents::SubscribeToBefore<Voice::MakeGrowVoiceEvent>(
        Engine::Delegate<void(Voice::MakeGrowVoiceEvent&, Entity, Entity)>::From(&OnGrow));
    // Ran says only that the console carried out "say". Whether the sentence had any effect is
    // told by the printed lines, so a refused command returns the same result as one that worked.
    EXPECT_EQ(Engine::DeveloperConsole::Execute("say make it bigger"), Engine::ConsoleResult::Ran);
    EXPECT_TRUE(Printed("Not done: voice magic is blocked."));
    // The block stops the sentence before the event is raised: even a subscriber placed ahead of
    // the scene's handler sees nothing.
    EXPECT_TRUE(Grown().empty());
    AllowVoiceMagic();

    EXPECT_EQ(Engine::DeveloperConsole::Execute("say make it a little bit bigger"), Engine::ConsoleResult::Ran);
    ASSERT_EQ(Grown().size(), 1u);
    EXPECT_EQ(Grown()[0].target, crate);
    // "A little bit" becomes the amount on the event, while none of the three flags is set by this
    // sentence.
    EXPECT_EQ(Grown()[0].event.AmountModifier, Amount::Little);
    EXPECT_FALSE(Grown()[0].event.IsAbsolute || Grown()[0].event.IsReset || Grown()[0].event.IsReversed);
    EXPECT_TRUE(Printed("Intent: Verrin.WildWeave.Voice.Intents.MakeBiggerIntent"));
    EXPECT_TRUE(Printed("Voice event: Verrin.WildWeave.Voice.MakeGrowVoiceEvent on entity " + std::to_string(crate.ID)));
    // The recorder did not use up the command: the size handler behind it ran too and raised the
    // crate's multiplier above 1.
    EXPECT_GT(WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<WildWeave::SizeConcept>(crate), 1.0f);

    // The same mapping's instance again: what this sentence does not say is not kept from the last.
    EXPECT_EQ(Engine::DeveloperConsole::Execute("say make it not big"), Engine::ConsoleResult::Ran);
    // The second delivery must show None where the first had Little, which proves the amount is
    // cleared between sentences. "Not big" is read as a return to normal, reset and absolute, and
    // not as the reverse of growing.
    ASSERT_EQ(Grown().size(), 2u);
    EXPECT_EQ(Grown()[1].event.AmountModifier, Amount::None);
    EXPECT_TRUE(Grown()[1].event.IsReset && Grown()[1].event.IsAbsolute);
    EXPECT_FALSE(Grown()[1].event.IsReversed);
}

TEST_F(VoiceRoadTest, EveryCommandFamilyReachesItsOwnVoiceEventWithOrWithoutATarget) {
    const Entity crate = CrateAhead();
    AllowVoiceMagic();
    // Places are named once a scene's teleport handler registers them.
    Voice::Intents::TeleportSceneWord::RegisterSynonym("Courtyard Scene", "courtyard");
    std::string location;
    // Keeps the place the event carries. The sentence says "courtyard", but the value checked at
    // the end is the scene name that the synonym was registered for.
    EntityEvents::Implement<Voice::TeleportVoiceEvent>(Engine::Delegate<void(Voice::TeleportVoiceEvent&, Entity, Entity)>::FromLambda(
        &location, [&location](Voice::TeleportVoiceEvent& e, Entity, Entity) { location = e.Location; }));
    // Collects the menu choices in the order they arrive, because two sentences of the table end
    // in the same event and differ only in the option.
    std::vector<Verrin::Menu::MenuOptionEvent::MenuOption> options;
    EntityEvents::Implement<Voice::MenuVoiceEvent>(Engine::Delegate<void(Voice::MenuVoiceEvent&, Entity, Entity)>::FromLambda(
        &options, [&options](Voice::MenuVoiceEvent& e, Entity, Entity) { options.push_back(e.Option); }));

    // `event` is the type's name without its namespace, and `targeted` decides whether the printed
    // line should name the crate or no entity.
    struct Case {
        const char* sentence;
        const char* event;
        bool targeted;
    };
    // The undoing forms go to the same event as the doing ones: "unglue it" expects
    // MakeGluedVoiceEvent and "unpin it" MakePinnedVoiceEvent. The order of the two menu sentences
    // matters to the check on `options` after the loop.
    const std::vector<Case> cases = {
        {"make it heavier", "MakeHeavierVoiceEvent", true},
        {"make it slippery", "MakeFrictionVoiceEvent", true},
        {"shrink it by a lot", "MakeShrinkVoiceEvent", true},
        {"make it sound deep", "MakeLowerPitchVoiceEvent", true},
        {"raise it", "MakeIncreaseVoiceEvent", true},
        {"unglue it", "MakeGluedVoiceEvent", true},
        {"unpin it", "MakePinnedVoiceEvent", true},
        {"levitate it", "MakeWeightlessVoiceEvent", true},
        {"blow it up", "MakeExplodeVoiceEvent", true},
        {"turn it into a frog", "MakeFrogVoiceEvent", true},
        {"restore it", "MakeNormalVoiceEvent", true},
        {"bring it over here", "MakeMoveVoiceEvent", true},
        {"give it to me", "GiveMeThisVoiceEvent", true},
        {"what is it", "WhatIsThisVoiceEvent", true},
        {"and it", "AndThisVoiceEvent", true},
        {"make it appear", "MakeThisAppearVoiceEvent", false},
        {"stop all the magic", "MakeClearMagicVoiceEvent", false},
        {"cast a random spell", "ActivateSpellVoiceEvent", false},
        {"teleport me to the courtyard", "TeleportVoiceEvent", false},
        {"open settings", "MenuVoiceEvent", false},
        {"restart the level", "MenuVoiceEvent", false},
        {"what else", "WhatElseVoiceEvent", false},
        {"what can i say", "WhatCanISayVoiceEvent", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // Cleared for each sentence, so a line printed for an earlier one cannot satisfy this
        // one's check.
        lines.clear();
        // "It" is the thing the voice exchange is about: the crate, whatever the command before did.
        Verrin::Entities::Components::SingletonComponent::SetAsSingleton(crate, Voice::VoiceContextEntityComponent{});
        EXPECT_EQ(Engine::DeveloperConsole::Execute(std::string("say ") + c.sentence), Engine::ConsoleResult::Ran);
        // With a crate whose ID is 12, "raise it" expects "Voice event:
        // Verrin.WildWeave.Voice.MakeIncreaseVoiceEvent on entity 12", and "what else" expects its
        // line to end in "on no entity".
        EXPECT_TRUE(Printed(std::string("Voice event: Verrin.WildWeave.Voice.") + c.event + " on " +
                            (c.targeted ? "entity " + std::to_string(crate.ID) : std::string("no entity"))))
            << ::testing::PrintToString(lines);
    }
    EXPECT_EQ(location, "Courtyard Scene");
    using Option = Verrin::Menu::MenuOptionEvent::MenuOption;
    // Two entries, in table order: "open settings" gives Open and "restart the level" gives
    // ResetScene. No other sentence may raise a menu event.
    EXPECT_EQ(options, (std::vector<Option>{Option::Open, Option::ResetScene}));
}

// Checks the table itself, without a sentence: a misspelt intent name would otherwise only show as
// a command that does nothing.
TEST_F(VoiceRoadTest, EveryRowOfTheRunnersTableNamesARegisteredIntentOnce) {
    // The invoker leaves a row whose intent name resolves to nothing out without a word.
    Engine::SceneObject* road = Engine::SceneObject::Find(WildWeave::VoiceRoadName);
    ASSERT_NE(road, nullptr);
    const auto* invoker = road->GetComponent<Voice::VoiceGenericEventInvoker>();
    ASSERT_NE(invoker, nullptr);
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(invoker->EventMappings().empty());
    std::set<std::string> named;
    for (const Voice::EventMapping& mapping : invoker->EventMappings()) {
        SCOPED_TRACE(mapping.IntentType);
        const Engine::TypeId type = Engine::TypeRegistry::FindId(mapping.IntentType);
        // The lookup yields an id that tests false for an unknown name, and the left side is tried
        // first, so the second check only sees a type that was found. A registered type that is
        // not an intent fails too.
        EXPECT_TRUE(type && Engine::TypeRegistry::IsAssignableTo(type, Engine::TypeId::Of<Verrin::Intents::Intent>()));
        // `insert` reports false in `second` when the name is already in the set, which marks the
        // second of two rows for one intent.
        EXPECT_TRUE(named.insert(mapping.IntentType).second) << "mapped twice";
    }
}

// The courtyard rebuilt as a room: the main scene's file with word lists that name its lantern, as the
// editor's would; the lantern stands beside the player, out of sight.
void BuildLanternRoom(Engine::Scene& scene) {
    // The scene's lists make the sentence understandable; the same two words on the lantern's
    // entity below make it findable. Both are needed for a command that names it.
    BuildMainSceneWithWords(scene, {"lantern"}, {"brass"});
    Engine::SceneObject* lantern = scene.CreateSceneObject("Lantern");
    lantern->transform().SetPosition({6.0f, 1.0f, 0.0f});
    lantern->AddComponent<Engine::BoxCollider>();
    Verrin::Voice::LabelsComponent words;
    // An empty item is added first and then filled in through back(), once for the label and once
    // for the specifier.
    words.Labels.push_back({});
    words.Labels.back()._item = "lantern";
    words.Labels.back()._weight = 1.0f;
    words.Specifiers.push_back({});
    words.Specifiers.back()._item = "brass";
    words.Specifiers.back()._weight = 1.0f;
    // Scene data names its components' types.
    Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Voice::LabelsComponent>::RegisterType();
    lantern->AddComponent<Verrin::Entities::EntityBehavior>(std::vector<Verrin::Entities::BoxedValue>{
        Verrin::Entities::BoxedValue::Of(words)});
}

TEST_F(VoiceRoadTest, TheWordsOfALoadedSceneAreUnderstoodAndFindTheThingTheyName) {
    // Voice magic is still blocked here, yet the answer is "Not understood" and not "Not done": a
    // sentence that matches no intent never gets as far as the block.
    EXPECT_EQ(Engine::DeveloperConsole::Execute("say make the brass lantern bigger"), Engine::ConsoleResult::Ran);
    EXPECT_TRUE(Printed("Not understood: no intent matches.")) << "no scene has named a lantern yet";

    // The courtyard's name now stands for the lantern room. Loading it brings in the room's words,
    // which is the only difference between the first sentence and its repetition below.
    Engine::SceneManager::RegisterScene(WildWeave::CourtyardSceneName, &BuildLanternRoom);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(2);
    Engine::SceneObject* lantern = Engine::SceneObject::Find("Lantern");
    ASSERT_NE(lantern, nullptr);
    const Entity lanternEntity = lantern->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
    // Called after the load, because the block sits on the user of the scene just loaded.
    AllowVoiceMagic();

    lines.clear();
    EXPECT_EQ(Engine::DeveloperConsole::Execute("say make the brass lantern bigger"), Engine::ConsoleResult::Ran);
    EXPECT_TRUE(Printed("Intent: Verrin.WildWeave.Voice.Intents.MakeBiggerIntent")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Printed("Voice event: Verrin.WildWeave.Voice.MakeGrowVoiceEvent on entity " +
                        std::to_string(lanternEntity.ID)))
        << "named, not looked at";
    // The concept synonyms come with the scene's words: the command names the mass concept.
    std::vector<std::string> concepts;
    // Kept in a variable because the same delegate is needed again to unsubscribe. The handler
    // skips an utterance without an intent, and one whose intent holds no concept list.
    const auto uttered = Engine::Delegate<void(Voice::UserUtteredIntentEvent&)>::FromLambda(
        &concepts, [&concepts](Voice::UserUtteredIntentEvent& e) {
            Verrin::Entities::Components::ListComponent<Voice::Intents::ConceptTypeComponent> list;
            if (e.Intent != nullptr && e.Intent->TryGetList(list))
                for (const Voice::Intents::ConceptTypeComponent& named : list) concepts.push_back(named.ToString());
        });
    EntityEvents::SubscribeToBefore<Voice::UserUtteredIntentEvent>(uttered);
    lines.clear();
    EXPECT_EQ(Engine::DeveloperConsole::Execute("say make the weight of the brass lantern higher"), Engine::ConsoleResult::Ran);
    // "Weight" names a concept of the lantern, so the event goes to the entity of its mass and not
    // to the lantern itself. The call returns that entity if there already is one, so its ID
    // equals the printed one only if the command went there.
    const Entity lanternMass =
        WildWeave::NonGenericAbstractEntityConcepts::GetOrAddConceptEntity(lanternEntity, Engine::TypeId::Of<WildWeave::MassConcept>());
    EXPECT_TRUE(Printed("Voice event: Verrin.WildWeave.Voice.MakeIncreaseVoiceEvent on entity " + std::to_string(lanternMass.ID)))
        << "the lantern's mass concept: "
        << ::testing::PrintToString(lines);
    // Removed before the ASSERT below, which can leave the test early: the handler writes into the
    // local `concepts` and must not stay subscribed once that is gone.
    EntityEvents::UnsubscribeFrom<Voice::UserUtteredIntentEvent>(uttered);
    ASSERT_EQ(concepts.size(), 1u);
    // Looks for the concept's name inside the text, so the check does not depend on how the rest
    // of it is written.
    EXPECT_NE(concepts[0].find("MassConcept"), std::string::npos) << concepts[0];
}

// Neither sentence needs AllowVoiceMagic, since neither gets as far as an event. The two outcomes
// differ in the printed lines: a greeting has an intent without a mapping, nonsense has no intent
// at all.
TEST_F(VoiceRoadTest, SmallTalkIsUnderstoodButMapsToNoEventAndNonsenseIsNotUnderstood) {
    EXPECT_EQ(Engine::DeveloperConsole::Execute("say hello there"), Engine::ConsoleResult::Ran);
    EXPECT_TRUE(Printed("Intent: Verrin.WildWeave.Voice.Intents.Character.GreetingIntent"));
    EXPECT_TRUE(Printed("No voice event is mapped to this intent."));
    lines.clear();
    EXPECT_EQ(Engine::DeveloperConsole::Execute("say flibber wobble"), Engine::ConsoleResult::Ran);
    // The whole list is compared, not just one line, so any further output fails the test. That is
    // why `lines` is cleared after the greeting.
    EXPECT_EQ(lines, (std::vector<std::string>{"Heard \"flibber wobble\"", "Not understood: no intent matches."}));
}

} // namespace

} // namespace VoiceRoadTests
