// The follow-ups on the real voice road: sentences classified over the game's stored phrase graph, the
// dispatch's finder and invoker, and the conversation handlers. The size command's own handler and the
// skull's tips are stand-ins that record what reached them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/camera/Camera.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/conversation/AndThisVoiceEventHandler.h"
#include "game/voice/conversation/ThisOtherVoiceEventHandler.h"
#include "game/voice/conversation/WhatAboutThisVoiceEventHandler.h"
#include "game/voice/conversation/WhatCanUserWrapper.h"
#include "game/voice/conversation/WhatElseVoiceEventHandler.h"
#include "game/voice/dispatch/EventMapping.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "packages/common/text/WordCollection.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/voice/LabelsComponent.h"

namespace FollowUpRoadTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::BoxedValue;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Speech::UserFinishedSpeakingEvent;
using Verrin::Speech::UserSpeakType;
namespace Catalogue = Verrin::WildWeave::Voice::Intents;
namespace Character = Verrin::WildWeave::Voice::Intents::Character;

// Tells the recorded answers apart; each value matches one of the three Tip listeners.
enum class Question { WhatIsThis, WhatCanThisDo, WhatCanIDo };

struct Answer {
    Question question;
    Entity target;
    // Equality lets a test compare a whole list of answers, order included, in a single
    // expectation.
    friend bool operator==(const Answer&, const Answer&) = default;
};
// One size command as it arrived. The amount is copied at that moment, because the event may be
// configured anew by a later sentence.
struct Grown {
    Entity target;
    Catalogue::AmountModifier amount;
    friend bool operator==(const Grown&, const Grown&) = default;
};

struct RoadHeard {
    std::vector<Grown> grown;
    std::vector<Answer> answers;
    // What-about-this questions that the handler left to the skull's own reactions.
    std::vector<Entity> whatAboutLeft;
    // And-this commands nobody took.
    int andThisLeft = 0;
    // Tip stores the last answered question here, and the what-else handler reads it from the same
    // entity.
    Entity skull;
    Entity user;
};
// Shared by the free listener functions; SetUp replaces it before each test.
RoadHeard& RoadRecord() {
    static RoadHeard heard;
    return heard;
}

void OnGrow(MakeGrowVoiceEvent& e, Entity target) {
    RoadRecord().grown.push_back({target, e.AmountModifier});
    EntityEvents::ConsumeEvent();
}

// The skull's tips: each answer is kept on the skull's entity for "what else". It has no tip about
// the player's own body.
template <class TQuestion>
void Tip(Question question, TQuestion& e, Entity target) {
    // Returning without consuming leaves a question about the body to WhatCanUserWrapper, whose
    // new question comes back here with a null target. The IsNull check matters for that one: with
    // no user set, a null target would equal the null user and be refused as well.
    if (!RoadRecord().user.IsNull() && target == RoadRecord().user) return;
    RoadRecord().answers.push_back({question, target});
    // Stored on every answer, a repeated one included, so "what else" always counts its time from
    // the latest answer.
    RoadRecord().skull.Set(WhatElseVoiceEvent::LastEvent(BoxedValue::Of(e), target));
    EntityEvents::ConsumeEvent();
}
// One plain function for each event type, since a delegate needs a concrete signature; each fixes
// the Question value to record.
void TipWhatIsThis(WhatIsThisVoiceEvent& e, Entity target) { Tip(Question::WhatIsThis, e, target); }
void TipWhatCanThisDo(WhatCanThisDoVoiceEvent& e, Entity target) { Tip(Question::WhatCanThisDo, e, target); }
void TipWhatCanIDo(WhatCanIDoVoiceEvent& e, Entity target) { Tip(Question::WhatCanIDo, e, target); }

// This listener and the next are registered at order 100, behind the conversation handlers, so
// they hear only what those did not take.
void OnWhatAboutLeft(WhatAboutThisVoiceEvent&, Entity target) { RoadRecord().whatAboutLeft.push_back(target); }
void OnAndThisLeft(AndThisVoiceEvent&) { ++RoadRecord().andThisLeft; }

// Builds the whole road for each test: a camera, the user, the skull, three balls, the dispatch
// components and the follow-up handlers. Tests speak with Say and choose the object in view with
// LookAt.
class FollowUpRoadTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Frames of a quarter second keep the scene's clock exact, so "twenty seconds later" is exactly that.
        Engine::Time::SetFixedDeltaTime(0.25f);
        // Has to come before the user and skull entities are stored in the record below, or it
        // would wipe them.
        RoadRecord() = RoadHeard{};
        Catalogue::RegisterCharacterIntentTypes();
        const auto graph = Catalogue::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH);
        const auto container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Common::WordCollection>().FromInstance(
            std::make_shared<Verrin::Common::WordCollection>(Verrin::Common::WordCollection::FromDictionary({})));
        classifier = std::make_shared<Verrin::Intents::IntentClassifier>(graph, container.get());
        // "dragon" is a word the road knows although no object carries it, which gives a test a
        // command that names something absent.
        for (const char* label : {"ball", "body", "dragon"}) Catalogue::TargetWord::RegisterLabel(label);
        Catalogue::TargetWord::RegisterSpecifier("other");

        Engine::SceneObject* eye = Node("Eye", {0, 1, 0});
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>();

        users = std::make_shared<Verrin::Entities::UserEntities>();
        userObject = Node("User", {0, 0, -10});
        // The same entity goes to the injected UserEntities and to the record, so the wrapper and
        // Tip agree on who the player is.
        users->User = RoadRecord().user = EntityOf(userObject);
        users->User.Set(LabelsOf({"body"}));
        skullObject = Node("Skull", {0, 0, -20});
        RoadRecord().skull = EntityOf(skullObject);

        // They start off to the side of the eye at x = 10, 13 and 16, so none stands straight
        // ahead until LookAt moves one there.
        for (int i = 0; i < 3; ++i) balls.push_back(BallAt("Ball " + std::to_string(i), {10.0f + 3.0f * i, 1, 5}));
        // Only the middle ball also carries the other-word, which "this other ball" depends on.
        balls[1].entity.Set(LabelsOf({"ball"}, {"other"}));

        MakeRoad();
        MakeHandlers();

        EntityEvents::Implement<MakeGrowVoiceEvent>(Engine::Delegate<void(MakeGrowVoiceEvent&, Entity)>::From(&OnGrow));
        EntityEvents::Implement<WhatIsThisVoiceEvent>(Engine::Delegate<void(WhatIsThisVoiceEvent&, Entity)>::From(&TipWhatIsThis));
        EntityEvents::Implement<WhatCanThisDoVoiceEvent>(
            Engine::Delegate<void(WhatCanThisDoVoiceEvent&, Entity)>::From(&TipWhatCanThisDo));
        EntityEvents::Implement<WhatCanIDoVoiceEvent>(Engine::Delegate<void(WhatCanIDoVoiceEvent&, Entity)>::From(&TipWhatCanIDo));
        EntityEvents::Implement<WhatAboutThisVoiceEvent>(
            Engine::Delegate<void(WhatAboutThisVoiceEvent&, Entity)>::From(&OnWhatAboutLeft), 100);
        EntityEvents::Implement<AndThisVoiceEvent>(Engine::Delegate<void(AndThisVoiceEvent&)>::From(&OnAndThisLeft), 100);
        Steps(1);
    }

    struct Ball {
        Engine::SceneObject* object;
        Entity entity;
    };
    // The position is given twice, to the scene object and to the centre of mass component; the
    // two must agree.
    Ball BallAt(const std::string& name, Engine::Vector3 position) {
        Engine::SceneObject* box = Node(name, position);
        box->AddComponent<Engine::BoxCollider>();
        const Entity entity = EntityOf(box);
        entity.Set(LabelsOf({"ball"}));
        entity.Set(Verrin::Entities::Components::CenterOfMassComponent(position));
        return {box, entity};
    }
    static Verrin::Voice::LabelsComponent LabelsOf(const std::vector<std::string>& labels,
                                                   const std::vector<std::string>& specifiers = {}) {
        Verrin::Voice::LabelsComponent component;
        // Generic so that it can fill both the label list and the specifier list; each word gets
        // the same weight of 1.
        auto add = [](auto& list, const std::string& word) {
            Verrin::Common::WeightedItem<std::string> item;
            item._item = word;
            item._weight = 1;
            list.push_back(item);
        };
        for (const std::string& label : labels) add(component.Labels, label);
        for (const std::string& specifier : specifiers) add(component.Specifiers, specifier);
        return component;
    }

    // Assembles the dispatch on one object: sentence to intent, intent to target, target to event.
    // The mappings say which event each intent raises.
    void MakeRoad() {
        Catalogue::RegisterCatalogueTypes();
        std::vector<EventMapping> mappings = {
            EventMapping::Of<Catalogue::MakeBiggerIntent>(MakeGrowVoiceEvent{}),
            EventMapping::Of<Character::AndThisIntent>(AndThisVoiceEvent{}),
            EventMapping::Of<Character::ThisIntent>(ThisVoiceEvent{}),
            EventMapping::Of<Character::WhatAboutThisIntent>(WhatAboutThisVoiceEvent{}),
            EventMapping::Of<Character::WhatIsThisIntent>(WhatIsThisVoiceEvent{}),
            EventMapping::Of<Character::WhatCanThisDoIntent>(WhatCanThisDoVoiceEvent{}),
            EventMapping::Of<Character::WhatCanIDoIntent>(WhatCanIDoVoiceEvent{}, false),
            EventMapping::Of<Character::WhatElseIntent>(WhatElseVoiceEvent{}, false),
        };
        // These events are raised by run-time type, so each is entered for that first. The loop
        // must run before mappings is moved into the invoker below.
        for (const EventMapping& mapping : mappings) mapping.Event->EnterForRunTimeDispatch();
        Engine::SceneObject* road = Node("Voice Road");
        // Held inactive until services, scores and mappings are in place, so no component is
        // enabled half configured.
        road->SetActive(false);
        road->AddComponent<UserUtteranceToIntent>()->SetServices(classifier, users);
        // As the runner's scenes author it: every candidate is weighed, and an unknown label finds nothing.
        auto* finder = road->AddComponent<VoiceTargetObjectFinder>();
        finder->_minScoreToAutoChoose = 5;
        finder->_minValidScore = 1.01f;
        auto* invoker = road->AddComponent<VoiceGenericEventInvoker>();
        invoker->SetServices(users);
        invoker->SetEventMappings(std::move(mappings));
        road->SetActive(true);
    }
    void MakeHandlers() {
        Engine::SceneObject* handlers = Node("Voice Handlers");
        // The wrapper picks its entity when enabled, so it needs its services before the object is
        // activated.
        handlers->SetActive(false);
        andThis = handlers->AddComponent<AndThisVoiceEventHandler>();
        handlers->AddComponent<ThisOtherVoiceEventHandler>();
        whatAbout = handlers->AddComponent<WhatAboutThisVoiceEventHandler>();
        handlers->AddComponent<WhatCanUserWrapper>()->SetServices(users);
        handlers->SetActive(true);
        // This handler reads LastEvent from the entity of its own scene object, so it belongs on
        // the skull, where Tip writes it, and not with the other handlers.
        skullObject->AddComponent<WhatElseVoiceEventHandler>();
    }

    // Only that ball stands in front of the eye (the finder reads where an entity is from its centre of mass).
    void LookAt(std::size_t index) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            // For index 1, ball 1 goes to (0, 1, 5), level with the eye, while balls 0 and 2
            // return to x = 10 and 16.
            const Engine::Vector3 at = i == index ? Engine::Vector3{0, 1, 5} : Engine::Vector3{10.0f + 3.0f * i, 1, 5};
            balls[i].object->transform().SetPosition(at);
            balls[i].entity.Set(Verrin::Entities::Components::CenterOfMassComponent(at));
        }
        // Lets one frame pass after the move, which also advances the scene's clock by a quarter
        // second.
        Steps(1);
    }
    // Enters the road where finished speech does. The tests read the record straight after this
    // call, without a frame between, so everything a sentence causes has to happen inside it.
    static void Say(const std::string& sentence) { EntityEvents::Invoke(UserFinishedSpeakingEvent{sentence, UserSpeakType::Voice}); }

    std::shared_ptr<Verrin::Intents::IntentClassifier> classifier;
    std::shared_ptr<Verrin::Entities::UserEntities> users;
    Engine::SceneObject* userObject = nullptr;
    Engine::SceneObject* skullObject = nullptr;
    std::vector<Ball> balls;
    AndThisVoiceEventHandler* andThis = nullptr;
    WhatAboutThisVoiceEventHandler* whatAbout = nullptr;
};

using Amount = Catalogue::AmountModifier;

// Starts with nothing to repeat, then gives one command to ball 0 and passes it on to balls 1 and
// 2 with two different wordings.
TEST_F(FollowUpRoadTest, AndThisGivesTheLastCommandAgainToEachNewObjectWithItsAmount) {
    LookAt(0);
    Say("and this");
    EXPECT_TRUE(RoadRecord().grown.empty());
    EXPECT_EQ(RoadRecord().andThisLeft, 1) << "with nothing to repeat the and-this is left to others";

    Say("make it a lot bigger");
    LookAt(1);
    Say("and this");
    LookAt(2);
    Say("also this");
    // "a lot" is said only once; Much on the other two balls comes from the remembered event.
    EXPECT_EQ(RoadRecord().grown, (std::vector<Grown>{{balls[0].entity, Amount::Much},
                                                  {balls[1].entity, Amount::Much},
                                                  {balls[2].entity, Amount::Much}}));
    EXPECT_EQ(RoadRecord().andThisLeft, 1);
    EXPECT_TRUE(andThis->PrevTargetedVoiceEvent().Is<MakeGrowVoiceEvent>()) << "a replay is not announced, so it stays";
}

// The dragon command has no target, so it does not replace the remembered one. It does configure
// the event that the remembered command shares, which changes the amount to be repeated from Much
// to Little.
TEST_F(FollowUpRoadTest, AndThisCarriesTheSettingsOfTheLatestCommandOfItsKindEvenOneThatReachedNothing) {
    LookAt(0);
    Say("make it a lot bigger");
    // No dragon here: the command reaches no entity, yet the dispatch configured its event.
    Say("make the dragon a little bit bigger");
    LookAt(1);
    Say("and this");
    // The middle entry is the dragon command itself: it is still raised, with a null target.
    EXPECT_EQ(RoadRecord().grown, (std::vector<Grown>{{balls[0].entity, Amount::Much}, {Entity::Null, Amount::Little},
                                                  {balls[1].entity, Amount::Little}}));
}

// The finder picks the object by label and specifier, and the this-command becomes an and-this
// because that object was named with the other-word.
TEST_F(FollowUpRoadTest, ThisOtherOneRepeatsTheLastCommandOnTheOtherNamedObject) {
    LookAt(0);
    Say("make it bigger");
    LookAt(1);
    Say("this other ball");
    // A plain "bigger" carries the amount None, and the repeat keeps it.
    EXPECT_EQ(RoadRecord().grown, (std::vector<Grown>{{balls[0].entity, Amount::None}, {balls[1].entity, Amount::None}}));

    // Named without the other-word, the this-command does nothing more.
    balls[2].entity.Set(LabelsOf({"ball"}, {}));
    // Ball 1 still stands in front of the eye. Without its labels "this ball" can no longer settle
    // on the one object that has the other-word.
    balls[1].entity.Remove<Verrin::Voice::LabelsComponent>();
    Say("this ball");
    EXPECT_EQ(RoadRecord().grown.size(), 2u);
}

// Each round asks about ball 0, repeats the question for ball 1, and then tries ball 2. The repeat
// uses up the remembered question, so the third sentence finds none.
TEST_F(FollowUpRoadTest, WhatAboutThisAsksTheQuestionBeforeItOnceAndThenLeavesItToTheSkull) {
    for (const auto& [first, asked] : {std::pair{"what is this", Question::WhatIsThis},
                                       std::pair{"what can this do", Question::WhatCanThisDo}}) {
        SCOPED_TRACE(first);
        // Only the two lists are cleared. Replacing the whole record would also lose the skull and
        // user entities that Tip needs.
        RoadRecord().answers.clear();
        RoadRecord().whatAboutLeft.clear();
        LookAt(0);
        Say(first);
        LookAt(1);
        Say("what about this");
        LookAt(2);
        Say("what about that");
        EXPECT_EQ(RoadRecord().answers, (std::vector<Answer>{{asked, balls[0].entity}, {asked, balls[1].entity}}));
        EXPECT_EQ(RoadRecord().whatAboutLeft, (std::vector<Entity>{balls[2].entity}));
        // Nothing is left over, so the second round cannot pass on the question of the first.
        EXPECT_EQ(whatAbout->LastEventType(), WhatAboutThisVoiceEventHandler::EventType::None);
    }
}

// Takes a question about the body through the finder, Tip's refusal and the wrapper, then measures
// how long "what else" still repeats the last answer.
TEST_F(FollowUpRoadTest, WhatCanMyBodyDoBecomesWhatCanIDoAndWhatElseRepeatsItsAnswerForTwentySeconds) {
    // "body" is the label of the user's entity. Tip refuses that target, the wrapper takes the
    // question over, and the answer arrives with a null target.
    Say("what can my body do");
    EXPECT_EQ(RoadRecord().answers, (std::vector<Answer>{{Question::WhatCanIDo, Entity::Null}}));

    Say("what can i do");
    ASSERT_EQ(RoadRecord().answers.size(), 2u);
    // 80 frames of 0.25 s make exactly 20 s, the handler's default limit, which still counts.
    for (int i = 0; i < 80; ++i) Steps(1);
    Say("what else");
    EXPECT_EQ(RoadRecord().answers.size(), 3u) << "answered at exactly twenty seconds";
    EXPECT_EQ(RoadRecord().answers.back(), (Answer{Question::WhatCanIDo, Entity::Null}));

    // 84 frames make 21 s. They run from the repeated answer above, which stored a new LastEvent,
    // and not from the original question.
    for (int i = 0; i < 84; ++i) Steps(1);
    Say("what else");
    EXPECT_EQ(RoadRecord().answers.size(), 3u) << "twenty-one seconds after the last answer it is ignored";
}

} // namespace

} // namespace FollowUpRoadTests
