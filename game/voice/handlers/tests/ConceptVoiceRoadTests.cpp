// The whole road of a spoken concept command: a finished sentence is classified over the game's stored
// phrase graph, the invoker configures the mapped multiplier event and invokes it on the object the
// player looks at, and the concept handlers change its concepts, which the real mass handler and the
// multiplier clamping carry onto the object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/clamping/ConceptMultiplierClamping.h"
#include "game/concepts/implementations/MassMultiplierHandler.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/dispatch/EventMapping.h"
#include "game/voice/dispatch/testing/VoiceRoadTesting.h"
#include "game/voice/handlers/MakeStopVoiceEvent.h"
#include "game/voice/handlers/MassConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/SizeConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/VoiceMagicSpellActiveComponent.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/RootIntents.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "packages/common/math/Range.h"
#include "packages/entities/Entities.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/physics-state/MassHandler.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/voice/LabelsComponent.h"

namespace ConceptVoiceRoadTests {

namespace {

using namespace PhysicsEffectsTest;
using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Concepts = WildWeave::AbstractEntityConcept;
namespace Words = Verrin::WildWeave::Voice::Intents;

// Each test gets its own voice road: concept components, the two concept handlers, a classifier
// with three mapped intents and a camera to look through. The tests only speak sentences and step
// frames, then read multipliers and body masses, so a failure can lie at any link between
// classifier and body.
class ConceptVoiceRoadTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        Verrin::Entities::Components::MassHandler::OnInitialize();
        WildWeave::AbstractConceptInitializer::OnInitialize();
        WildWeave::MassMultiplierHandler::OnInitialize();

        // The object stays inactive while its components are added, so the clamping list is
        // already filled when SetActive(true) switches them on.
        Engine::SceneObject* concepts = Engine::SceneObject::Create("Concepts");
        concepts->SetActive(false);
        concepts->AddComponent<WildWeave::DefaultMultiplierImplementation>();
        auto* clamping = concepts->AddComponent<WildWeave::ConceptMultiplierClamping>();
        // Size and mass each need their own clamping behavior; the lower end that the second "a
        // lot smaller" runs into comes from the size one.
        clamping->_conceptClampingBehaviors = {std::make_shared<WildWeave::ConceptMultiplierClamping::SizeConceptClampingBehavior>(),
                                               std::make_shared<WildWeave::ConceptMultiplierClamping::MassConceptClampingBehavior>()};
        concepts->SetActive(true);

        Engine::SceneObject* handlers = Engine::SceneObject::Create("Voice Handlers");
        // Only the mass handler is kept, because the test sets its pause and asks whether its
        // sequence is running.
        mass = handlers->AddComponent<MassConceptMultiplierVoiceEventHandler>();
        handlers->AddComponent<SizeConceptMultiplierVoiceEventHandler>();

        // Singular and plural are registered as separate words, since the group command says
        // "crates".
        Words::TargetWord::RegisterLabel("crate");
        Words::TargetWord::RegisterLabel("crates");
        Words::RegisterCharacterIntentTypes();
        auto classifier = std::make_shared<Verrin::Intents::IntentClassifier>(Words::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH));
        auto users = std::make_shared<Verrin::Entities::UserEntities>();
        users->User = Entity::CreateEmpty();

        // Only these three intents lead to an event here, so a test that speaks another command
        // needs its own row.
        std::vector<EventMapping> mappings = {
            EventMapping::Of<Words::MakeHeavierIntent>(MakeHeavierVoiceEvent{}),
            EventMapping::Of<Words::MakeSmallerIntent>(MakeShrinkVoiceEvent{}),
            EventMapping::Of<Words::StopIntent>(MakeStopVoiceEvent{}, false),
        };
        Verrin::WildWeave::Voice::Testing::CreateVoiceRoad(classifier, users, std::move(mappings));

        // The player's eyes, looking along +z.
        Engine::SceneObject* eye = Node("Eye", {0, 1, 0});
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>();
    }

    // A labelled crate of 2 kg.
    static Thing Crate(const std::string& name, Engine::Vector3 position) {
        // The body gets its 2 kg through the mass component and the mass handler, so Crate relies
        // on the initialization done in SetUp.
        const Thing crate = MakeThing(name, position);
        crate.Entity.Set(Verrin::Entities::Components::MassComponent{2.0f});
        Verrin::Voice::LabelsComponent labels;
        for (const char* word : {"crate", "crates"}) {
            Verrin::Common::WeightedItem<std::string> item;
            item._item = word;
            item._weight = 1;
            labels.Labels.push_back(item);
        }
        crate.Entity.Set(labels);
        return crate;
    }
    // Returns what Invoke reports for the finished sentence, which the tests read as the command
    // having been taken.
    static bool Say(const std::string& sentence) {
        return EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence, Verrin::Speech::UserSpeakType::Keyboard});
    }
    template <class TConcept>
    static float Multiplier(Entity entity) {
        return Concepts::GetMultiplierOfConcept<TConcept>(entity);
    }

    MassConceptMultiplierVoiceEventHandler* mass = nullptr;
};

// Three stages build on one another: a single target, the clamping, then a group that is stopped
// midway. The crate ahead keeps its multipliers from stage to stage, which the later counting has
// to allow for.
TEST_F(ConceptVoiceRoadTest, SpokenConceptCommandsReachTheObjectLookedAtAndAStopCutsAGroupShort) {
    // The eye is at (0, 1, 0) and looks along +z, so a crate at (0, 1, 5) is exactly on its line
    // of sight.
    const Thing ahead = Crate("Crate Ahead", {0, 1, 5});
    // The starting mass is asserted first, because the later 2.8 kg means something only if the
    // component's 2 kg has reached the body.
    ASSERT_NEAR(ahead.Body().mass(), 2.0f, 1e-5f);

    EXPECT_TRUE(Say("make this heavier"));
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(ahead.Entity), 1.4f, 1e-5f);
    // 2 kg x 1.4 = 2.8 kg: the multiplier reaches the physics body and not just the concept.
    EXPECT_NEAR(ahead.Body().mass(), 2.8f, 1e-4f);

    // A lot smaller: x0.2, then x0.2 again, held at the size range's lower end.
    EXPECT_TRUE(Say("make it a lot smaller"));
    EXPECT_NEAR(Multiplier<WildWeave::SizeConcept>(ahead.Entity), 0.2f, 1e-5f);
    EXPECT_TRUE(Say("make it a lot smaller"));
    // Unclamped, the second command would give 0.2 x 0.2 = 0.04; the size range lifts that to 0.1.
    EXPECT_NEAR(Multiplier<WildWeave::SizeConcept>(ahead.Entity), 0.1f, 1e-5f);

    // All the crates, one after another; the stop comes before the last ones' turn.
    std::vector<Thing> others;
    // These crates are at x 3 to 6 and z 0, beside the eye and off its line of sight, so they are
    // reached by their label and not by looking.
    for (int i = 0; i < 4; ++i) others.push_back(Crate("Crate " + std::to_string(i), {3.0f + static_cast<float>(i), 0, 0}));
    // Equal ends take the randomness out of the pause: it is 0.2 s, so one step of 0.25 s covers
    // one pause but not two (0.4 s).
    mass->SetTimeBetweenMultipleObjects(Verrin::Common::Range{0.2f, 0.2f});
    EXPECT_TRUE(Say("make all the crates heavier"));
    EXPECT_TRUE(mass->IsSequenceRunning());
    EXPECT_TRUE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    // The target, drawn at random among the five, goes first; the others follow one by one.
    auto changedCrates = [&] {
        // The crate ahead already holds 1.4 from the first command, so a limit of 1.0 would count
        // it before its turn. 1.5 lies between that and 1.4 x 1.4 = 1.96.
        int changed = Multiplier<WildWeave::MassConcept>(ahead.Entity) > 1.5f ? 1 : 0;
        for (const Thing& other : others) changed += Multiplier<WildWeave::MassConcept>(other.Entity) > 1.0f ? 1 : 0;
        return changed;
    };
    // No frame has run since the command, so the first crate is changed within the call itself.
    EXPECT_EQ(changedCrates(), 1);
    Engine::FrameLoop::Step(0.25f);
    EXPECT_EQ(changedCrates(), 2);

    // The stop takes the same road as the other sentences, through classifier and mapping, instead
    // of being invoked directly.
    EXPECT_TRUE(Say("make everything stop"));
    EXPECT_FALSE(mass->IsSequenceRunning());
    EXPECT_FALSE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    // These steps add up to 2.5 s, while the three crates left would need only 0.6 s, so a
    // sequence that survived the stop would show.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.25f);
    for (const Thing& other : others) {
        // Which crates were changed depends on the random draw, so the expected mass follows from
        // each crate's own multiplier: 2.8 kg if raised, otherwise the original 2 kg.
        const bool heavier = Multiplier<WildWeave::MassConcept>(other.Entity) > 1.0f;
        EXPECT_NEAR(other.Body().mass(), heavier ? 2.8f : 2.0f, 1e-4f) << other.Object->name();
    }
    const int changedAfter = changedCrates();
    EXPECT_EQ(changedAfter, 2) << "the stopped sequence changes no more crates";
}

} // namespace

} // namespace ConceptVoiceRoadTests
