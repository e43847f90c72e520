// The voice road's middle on the real entity events: a finished sentence becomes an intent event, the
// intent becomes its mapped voice event on the target the finder chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/voice/dispatch/UnsuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserGesturedIntentEvent.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceMagicBlockedEvent.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/entities/core/components/DisabledComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/testing/TestPhrases.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"
#include "packages/voice/PrevTargetLabelComponent.h"

namespace VoiceDispatchTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::DisabledComponent;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Intents::IntentClassifier;
using Verrin::Intents::UtteranceTemplate;
using Verrin::Intents::Testing::ListCollection;
using Verrin::Speech::UserFinishedSpeakingEvent;
using Verrin::Speech::UserSpeakType;
namespace Words = Verrin::WildWeave::Voice::Intents;
namespace T = Verrin::Intents::Testing;
using C = Verrin::Intents::BaseUtteranceCollection;

// Carries no data of its own. SetUp registers it under the name that the "push" row of
// DefaultMappings spells out, so the two strings must stay equal or the row finds no intent.
struct PushIntent final : Verrin::Intents::Intent {};
// The classifier understands its sentence, but no row of DefaultMappings names it, which separates
// "understood but not mapped" from "not understood".
struct UnmappedIntent final : Verrin::Intents::Intent {};

// A magic command that counts its configurations, so a test sees the one instance reused.
struct CountingMagicEvent : IMagicCommandVoiceEvent, IConfigurableVoiceEvent {
    // Counts on the instance, not per type, so the number tells how many commands went through one
    // particular event object.
    int Configured = 0;
    std::string LastLabel;
    // Runs before the event is delivered: OnMagic already sees the raised count, as the sequence
    // 1, 2, 3 in the instance test shows.
    void Configure(const Verrin::Intents::Intent& intent) {
        ++Configured;
        Words::TargetLabelComponent label;
        // A command without a label writes an empty string, so the label of the command before it
        // does not linger on the reused instance.
        LastLabel = intent.TryGet(label) ? label.Label : "";
    }
};
struct PlainEvent : IVoiceEvent {};
// Mapped, never listened to: the event system cannot deliver it by run-time type.
struct UnheardEvent : IVoiceEvent {};

// What the listeners below saw, in order of arrival. The listeners are free functions with no
// access to the fixture, so the record has to live outside it.
struct Heard {
    std::vector<Entity> magicTargets;
    std::vector<int> magicConfigured;
    std::vector<Entity> plainTargets;
    std::vector<std::string> uttered;
    // Gets an entry per VoiceEventInvokedEvent, including Entity::Null when the voice event went
    // to no entity. An empty list therefore means that no invocation was announced.
    std::vector<Entity> invokedTargets;
    int blocked = 0;
    int unsuccessful = 0;
    std::vector<std::string> log;
};
// The static outlives a single test, which is why SetUp assigns a fresh Heard before anything is
// registered.
Heard& Record() {
    static Heard heard;
    return heard;
}
void OnMagic(CountingMagicEvent& e, Entity target, Entity) {
    Record().magicTargets.push_back(target);
    // Stores the count as it stands at delivery. Reading it from the shared instance afterwards
    // would give just the final number.
    Record().magicConfigured.push_back(e.Configured);
}
void OnPlain(PlainEvent&, Entity target, Entity) { Record().plainTargets.push_back(target); }
void OnUttered(UserUtteredIntentEvent& e) { Record().uttered.push_back(e.Text); }
void OnInvoked(VoiceEventInvokedEvent&, Entity target, Entity) { Record().invokedTargets.push_back(target); }
void OnBlocked(VoiceMagicBlockedEvent&) { ++Record().blocked; }
void OnUnsuccessful(UnsuccessfulVoiceEvent&) { ++Record().unsuccessful; }
void OnLog(const Engine::LogEntry& entry) { Record().log.push_back(entry.message); }

// Builds the classifier, the user entity and the listeners, but not the road itself: a test calls
// MakeRoad first, and can hand it its own mappings. Sentences then enter through Say, and the
// results are read back from Record.
class VoiceDispatchTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Comes before the log listener is added, so the log holds messages of this test alone.
        Record() = Heard{};
        // TearDown builds the delegate from the same function to take this listener off again; the
        // two must name the same function.
        Engine::Log::AddListener(Engine::LogListener::From(&OnLog));
        T::RegisterTestIntents();
        // The registered names are how an EventMapping row given as text reaches its intent type,
        // so both registrations precede MakeRoad.
        Verrin::Intents::RegisterIntentType<PushIntent>("Verrin.WildWeave.Voice.Tests.PushIntent");
        Verrin::Intents::RegisterIntentType<UnmappedIntent>("Verrin.WildWeave.Voice.Tests.UnmappedIntent");

        classifier = std::make_shared<IntentClassifier>();
        T::AddAll(*classifier, T::TestCollections());
        // The slot {0} takes one of four alternatives, and the chosen one puts its component on
        // the intent. "push the ball" yields the label "ball", while "push every ball" yields just
        // the specificity All and no label.
        ListCollection<PushIntent>({
            {"push {0}", C::either({C::comp("it", Words::DemonstrativeComponent{Words::Demonstrative::It}),
                                    C::comp("the ball", Words::TargetLabelComponent{"ball"}),
                                    C::comp("any ball", Words::TargetSpecificityComponent{Words::TargetSpecificity::Random}),
                                    C::comp("every ball", Words::TargetSpecificityComponent{Words::TargetSpecificity::All})})},
        }).AddUtterances(*classifier);
        ListCollection<UnmappedIntent>({"hello skull"}).AddUtterances(*classifier);

        userEntity = Entity::CreateEmpty();
        users = std::make_shared<Verrin::Entities::UserEntities>();
        // The sentence listener and the invoker share this object, so a component set on
        // userEntity, such as a mute or a magic blocker, is seen by the next command without
        // further wiring.
        users->User = userEntity;

        // The two events that a mapping can deliver get a handler here. UnheardEvent gets none,
        // and that is what makes the "give apples" row fail on delivery.
        EntityEvents::Implement<CountingMagicEvent>(Engine::Delegate<void(CountingMagicEvent&, Entity, Entity)>::From(&OnMagic));
        EntityEvents::Implement<PlainEvent>(Engine::Delegate<void(PlainEvent&, Entity, Entity)>::From(&OnPlain));
        // From here on the subscriptions observe the road's own events: the intent event at its
        // start, then the invoked, blocked or unsuccessful event that tells how the command ended.
        EntityEvents::SubscribeTo<UserUtteredIntentEvent>(Engine::Delegate<void(UserUtteredIntentEvent&)>::From(&OnUttered));
        EntityEvents::SubscribeTo<VoiceEventInvokedEvent>(
            Engine::Delegate<void(VoiceEventInvokedEvent&, Entity, Entity)>::From(&OnInvoked));
        EntityEvents::SubscribeTo<VoiceMagicBlockedEvent>(Engine::Delegate<void(VoiceMagicBlockedEvent&)>::From(&OnBlocked));
        EntityEvents::SubscribeTo<UnsuccessfulVoiceEvent>(Engine::Delegate<void(UnsuccessfulVoiceEvent&)>::From(&OnUnsuccessful));
    }
    void TearDown() override {
        // Taken off before the base class tears the scene down, so messages logged during that
        // teardown are not recorded.
        Engine::Log::RemoveListener(Engine::LogListener::From(&OnLog));
        SceneEntityFixture::TearDown();
    }

    // The road on one object; mappings: make bigger -> magic (targets), stop -> plain (no target),
    // push -> magic (targets), give apples -> an event nobody listens to.
    void MakeRoad(std::vector<EventMapping> mappings = {}) {
        // An empty list stands for the defaults, so this helper cannot build a road with no
        // mappings at all. When a test passes its own rows, the field magic stays null.
        if (mappings.empty()) mappings = DefaultMappings();
        road = Node("Voice Road", {0, 0, 0});
        // The object stays inactive until its components have their services and mappings, and is
        // activated as the last step. Activating it earlier would start components that are still
        // half set up.
        road->SetActive(false);
        toIntent = road->AddComponent<UserUtteranceToIntent>();
        toIntent->SetServices(classifier, users);
        // The finder sits on the invoker's object and gets no SetServices call here, unlike its
        // two neighbours.
        road->AddComponent<VoiceTargetObjectFinder>();
        invoker = road->AddComponent<VoiceGenericEventInvoker>();
        invoker->SetServices(users);
        invoker->SetEventMappings(std::move(mappings));
        road->SetActive(true);
    }
    std::vector<EventMapping> DefaultMappings() {
        // The "make bigger" and "push" rows hold this same pointer, so commands of both intents
        // configure one event. The rows made with EventMapping::Of wrap an event of their own.
        magic = VoiceEventInstance::Of(CountingMagicEvent{});
        return {
            EventMapping{"Verrin.Intents.Testing.MakeBiggerIntent", true, magic},
            EventMapping::Of<T::StopIntent>(PlainEvent{}, false),
            EventMapping{"Verrin.WildWeave.Voice.Tests.PushIntent", true, magic},
            EventMapping::Of<T::GiveApplesIntent>(UnheardEvent{}),
        };
    }
    // A box in front of the main camera, with its entity.
    Entity LookedAt(const std::string& name, std::vector<std::string> labels = {}) {
        // The eye is made on the first call and reused after that. It stands at height 1, and the
        // box is placed at the same height 5 units ahead, so the view's centre line meets the box.
        if (camera == nullptr) {
            Engine::SceneObject* eye = Node("Eye", {0, 1, 0});
            eye->SetTag("MainCamera");
            camera = eye->AddComponent<Engine::Camera>();
        }
        Engine::SceneObject* box = Node(name, {0, 1, 5});
        box->AddComponent<Engine::BoxCollider>();
        const Entity entity = EntityOf(box);
        // Without labels the entity gets no LabelsComponent here, so it can be looked at but not
        // named.
        if (!labels.empty()) entity.Set(LabelsOf(labels));
        // Lets one frame pass, so the new camera and box have been through the engine before a
        // sentence is spoken.
        Steps(1);
        return entity;
    }
    // Gives each label the weight 1, so no label counts for more than another when the finder
    // scores a match.
    static Verrin::Voice::LabelsComponent LabelsOf(const std::vector<std::string>& labels) {
        Verrin::Voice::LabelsComponent component;
        for (const std::string& label : labels) {
            Verrin::Common::WeightedItem<std::string> item;
            item._item = label;
            item._weight = 1;
            component.Labels.push_back(item);
        }
        return component;
    }
    // The result tells whether the sentence was taken, that is, whether an intent was found in it.
    // It does not tell whether the command succeeded: "make it bigger" answers true even while the
    // magic is blocked.
    static bool Say(const std::string& sentence, UserSpeakType type = UserSpeakType::Voice) {
        return EntityEvents::Invoke(UserFinishedSpeakingEvent{sentence, type});
    }

    std::shared_ptr<IntentClassifier> classifier;
    std::shared_ptr<Verrin::Entities::UserEntities> users;
    // Kept so that a test can look inside the event the mappings hold. Set by DefaultMappings
    // only.
    std::shared_ptr<VoiceEventInstance> magic;
    Entity userEntity;
    // This pointer and the ones below stay null until MakeRoad or LookedAt fills them. The fixture
    // neither creates them with new nor deletes them.
    Engine::SceneObject* road = nullptr;
    Engine::Camera* camera = nullptr;
    UserUtteranceToIntent* toIntent = nullptr;
    VoiceGenericEventInvoker* invoker = nullptr;
};

// Voice, simulated speech and keyboard input take the same path. A change that treats one source
// differently shows up as fewer than three entries.
TEST_F(VoiceDispatchTest, ASentenceFromAnySourceBecomesItsIntentEventAndIsTaken) {
    MakeRoad();
    for (const UserSpeakType type : {UserSpeakType::Voice, UserSpeakType::Simulated, UserSpeakType::Keyboard})
        EXPECT_TRUE(Say("Make it BIGGER!", type));
    // The event carries the sentence as it was said, with its capitals and exclamation mark,
    // although the classifier matched it against a plain phrase.
    EXPECT_EQ(Record().uttered, (std::vector<std::string>(3, "Make it BIGGER!")));
    EXPECT_EQ(Record().magicTargets.size(), 3u);
    // Nothing understood: the sentence goes on untaken and nothing is raised.
    EXPECT_FALSE(Say("what a lovely day"));
    // Still the three from before: a sentence without an intent raises no intent event, not even
    // an empty one.
    EXPECT_EQ(Record().uttered.size(), 3u);
}

// Being muted stops the sentence before classification has any visible effect: Say answers false
// and no intent event appears.
TEST_F(VoiceDispatchTest, AMutedUserIsNotHeardUnlessTheMuteIsDisabled) {
    MakeRoad();
    userEntity.Set(Verrin::Speech::MuteUserComponent{});
    EXPECT_FALSE(Say("make it bigger"));
    EXPECT_TRUE(Record().uttered.empty());
    // The mute component itself stays on the entity. Its disabled marker beside it is enough to
    // let the user be heard again, so a check for the mute has to look at both.
    userEntity.Set(DisabledComponent<Verrin::Speech::MuteUserComponent>{});
    EXPECT_TRUE(Say("make it bigger"));
    EXPECT_EQ(Record().uttered.size(), 1u);
}

TEST_F(VoiceDispatchTest, OnlyTheFirst256CharactersAreClassifiedButTheWholeSentenceIsPassedOn) {
    MakeRoad();
    // 36 polite openings and "stop" fill exactly 256 characters; what follows is not heard.
    std::string heard;
    // "please " has 7 characters: 36 x 7 = 252, and the 4 of "stop" bring it to 256.
    for (int i = 0; i < 36; ++i) heard += "please ";
    heard += "stop";
    // Guards the premise of the test. If the phrase were one character longer, the cut would fall
    // inside "stop" and the later checks would fail for the wrong reason.
    ASSERT_EQ(heard.size(), 256u);
    // The tail brings the sentence to 274 characters, and the resize fills it with x up to 300,
    // well past the limit.
    std::string sentence = heard + " sideways and more";
    sentence.resize(300, 'x');
    EXPECT_TRUE(Say(sentence));
    ASSERT_EQ(Record().uttered.size(), 1u);
    // The cut applies to what the classifier reads, so listeners of the intent event still get all
    // 300 characters.
    EXPECT_EQ(Record().uttered[0], sentence);
    EXPECT_EQ(Record().plainTargets.size(), 1u);
    // The same words inside the first 256 characters make it no command.
    EXPECT_FALSE(Say("please stop sideways"));
}

// An intent's entity is not destroyed at once when the intent is let go. It waits in a static
// queue, which the next frame empties.
TEST_F(VoiceDispatchTest, ReleasedIntentEntitiesAreDestroyedOnTheNextFrame) {
    MakeRoad();
    Say("make it bigger");
    // Read directly after Say, with no frame in between; a Steps call above this line would empty
    // the queue first.
    EXPECT_GT(Verrin::Intents::Intent::DestroyEntityQueue().Count(), 0u);
    Steps(1);
    EXPECT_EQ(Verrin::Intents::Intent::DestroyEntityQueue().Count(), 0u);
}

// Two kinds of bad row are mixed with good ones: a name that no intent is registered under, and a
// second row for an intent that already has one. Neither may stop the reading of the rows that
// follow.
TEST_F(VoiceDispatchTest, ADuplicateMappingIsLoggedAndSkippedAndTheRowsAfterItStillCount) {
    // Two separate instances of different event types, so both the pointer comparison and the
    // recorded targets tell which of the duplicate rows won.
    auto first = VoiceEventInstance::Of(CountingMagicEvent{});
    auto second = VoiceEventInstance::Of(PlainEvent{});
    MakeRoad({
        EventMapping{"No.Such.Intent", true, second},
        EventMapping{"Verrin.Intents.Testing.MakeBiggerIntent", true, first},
        EventMapping{"Verrin.Intents.Testing.MakeBiggerIntent", false, second},
        EventMapping::Of<T::StopIntent>(PlainEvent{}, false),
    });
    // Asserted, not just expected, because the next check dereferences the result.
    ASSERT_NE(invoker->FindMapping(Engine::TypeId::Of<T::MakeBiggerIntent>()), nullptr);
    EXPECT_EQ(invoker->FindMapping(Engine::TypeId::Of<T::MakeBiggerIntent>())->Event, first);
    EXPECT_NE(invoker->FindMapping(Engine::TypeId::Of<T::StopIntent>()), nullptr);
    const auto& log = Record().log;
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& m) { return m.find("MakeBiggerIntent is mapped twice") != std::string::npos; }),
              1);

    EXPECT_TRUE(Say("make it bigger"));
    EXPECT_TRUE(Say("stop"));
    // The first row won. Had the duplicate replaced it, "make it bigger" would have delivered a
    // PlainEvent, giving no magic target and two plain ones.
    EXPECT_EQ(Record().magicTargets.size(), 1u);
    EXPECT_EQ(Record().plainTargets.size(), 1u);
}

// The block depends on three things together: the event is magic, the intent came by voice, and
// the blocker on the user is not disabled. The steps change one of these at a time.
TEST_F(VoiceDispatchTest, SpokenMagicIsBlockedByAnEnabledBlockerGesturedMagicAndOtherCommandsAreNot) {
    MakeRoad();
    userEntity.Set(Verrin::Speech::VoiceMagicBlockerComponent{});
    std::shared_ptr<Verrin::Intents::Intent> intent;
    // The intent is fetched straight from the classifier so that intent events can be raised by
    // hand. Invoke then returns the invoker's own answer, which Say would hide.
    ASSERT_TRUE(classifier->TryGetIntent("make it bigger", intent));

    // Blocked: nothing invoked, so the intent event is left to its other listeners.
    EXPECT_FALSE(EntityEvents::Invoke(UserUtteredIntentEvent("make it bigger", intent)));
    // Each blocked command raises one VoiceMagicBlockedEvent, so the count grows with every
    // attempt and not just with the first.
    EXPECT_EQ(Record().blocked, 1);
    EXPECT_TRUE(Record().magicTargets.empty());
    EXPECT_TRUE(Record().invokedTargets.empty());
    // Through the road the blocked intent event stays untaken for its other listeners.
    EXPECT_TRUE(Say("make it bigger")); // the sentence was taken: it had an intent
    EXPECT_EQ(Record().blocked, 2);
    // Not magic: not blocked.
    EXPECT_TRUE(Say("stop"));
    EXPECT_EQ(Record().plainTargets.size(), 1u);

    // Replayed by a gesture: not blocked.
    EXPECT_TRUE(EntityEvents::Invoke(UserGesturedIntentEvent(intent)));
    EXPECT_EQ(Record().magicTargets.size(), 1u);

    // A disabled blocker blocks nothing, and the invoked intent event is taken.
    userEntity.Set(DisabledComponent<Verrin::Speech::VoiceMagicBlockerComponent>{});
    EXPECT_TRUE(EntityEvents::Invoke(UserUtteredIntentEvent("make it bigger", intent)));
    // One from the gesture and one from this command, while the blocked count stays at 2.
    EXPECT_EQ(Record().magicTargets.size(), 2u);
    EXPECT_EQ(Record().blocked, 2);
}

// Both intents answer false, but for different reasons: one has no mapping and ends silently, the
// other has a mapping whose event nobody handles, which raises UnsuccessfulVoiceEvent and writes a
// log line.
TEST_F(VoiceDispatchTest, UnmappedAndUndeliverableIntentsAnswerFalseAndOnlyTheUndeliverableIsReported) {
    MakeRoad();
    std::shared_ptr<Verrin::Intents::Intent> intent;
    ASSERT_TRUE(classifier->TryGetIntent("hello skull", intent));
    EXPECT_FALSE(EntityEvents::Invoke(UserUtteredIntentEvent("hello skull", intent)));
    EXPECT_EQ(Record().unsuccessful, 0);

    ASSERT_TRUE(classifier->TryGetIntent("give me 3 apples", intent));
    EXPECT_FALSE(EntityEvents::Invoke(UserUtteredIntentEvent("give me 3 apples", intent)));
    EXPECT_EQ(Record().unsuccessful, 1);
    // The invoked event follows a successful delivery, so a failed one must leave this list empty.
    EXPECT_TRUE(Record().invokedTargets.empty());
    const auto& log = Record().log;
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& m) {
                               // rfind with position 0 tests whether the message starts with the
                               // text. The start, the event type and the intent name have to occur
                               // in one and the same message.
                               return m.rfind("Tried to invoke Entity Event ", 0) == 0 && m.find("UnheardEvent") != std::string::npos &&
                                      m.find("for intent 'Verrin.Intents.Testing.GiveApplesIntent', but failed.") != std::string::npos;
                           }),
              log.end());
}

TEST_F(VoiceDispatchTest, TheTargetIsWhatTheUserLooksAtUnlessTheMappingTargetsNothing) {
    MakeRoad();
    const Entity box = LookedAt("Box", {"box"});
    // "push it" names no label, so the box is found by the gaze and not by its label "box".
    EXPECT_TRUE(Say("push it"));
    EXPECT_EQ(Record().magicTargets, std::vector<Entity>{box});
    EXPECT_EQ(Record().invokedTargets, std::vector<Entity>{box});
    const auto& log = Record().log;
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& m) {
                               return m.rfind("Invoked ", 0) == 0 && m.find("CountingMagicEvent for intent Verrin.WildWeave.Voice.Tests.PushIntent") != std::string::npos;
                           }),
              log.end());

    // "stop" targets no entity, whatever is looked at.
    EXPECT_TRUE(Say("stop"));
    EXPECT_EQ(Record().plainTargets, std::vector<Entity>{Entity::Null});
    // The announcement carries the same null target as the event itself. The box from the earlier
    // command is still in the list, hence back().
    EXPECT_EQ(Record().invokedTargets.back(), Entity::Null);
}

// No camera is created here, so there is nothing to look at. The row wants a target and gets none,
// yet the command counts as invoked and is announced with Entity::Null.
TEST_F(VoiceDispatchTest, WithNothingToTargetTheEventStillGoesToTheNullEntity) {
    MakeRoad();
    EXPECT_TRUE(Say("make it bigger"));
    EXPECT_EQ(Record().magicTargets, std::vector<Entity>{Entity::Null});
    EXPECT_EQ(Record().invokedTargets, std::vector<Entity>{Entity::Null});
}

TEST_F(VoiceDispatchTest, OneEventInstanceServesEveryCommandOfItsMappingAndKeepsWhatConfigureSet) {
    MakeRoad();
    Say("make it bigger");
    Say("push it");
    // The commands alternate between two rows. With one instance per row the counts would read 1,
    // 1, 2.
    Say("make it bigger");
    // Two mappings share the instance: every configuration counts on it.
    EXPECT_EQ(Record().magicConfigured, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(magic->TryGet<CountingMagicEvent>()->Configured, 3);
    // No entity carries this label here. The event is configured from the intent all the same, so
    // the label arrives whether or not a target was found.
    Say("push the ball");
    EXPECT_EQ(magic->TryGet<CountingMagicEvent>()->LastLabel, "ball");
}

TEST_F(VoiceDispatchTest, ANamedLabelFindsItsEntityAndALastTargetStandsInForThis) {
    MakeRoad();
    // An unlabelled box straight ahead competes with the named ball: the spoken label has to win
    // over the gaze.
    const Entity looked = LookedAt("Looked");
    // This entity has no scene object and no position, so its label is all that the finder can go
    // by.
    const Entity ball = Entity::CreateEmpty();
    ball.Set(LabelsOf({"Ball"}));
    EXPECT_TRUE(Say("push the ball"));
    ASSERT_EQ(Record().magicTargets.size(), 1u);
    EXPECT_EQ(Record().magicTargets[0], ball);
    Verrin::Voice::PrevTargetLabelComponent previous;
    ASSERT_TRUE(ball.TryGet(previous));
    // The record keeps the label as spoken, "ball", and not the entity's own spelling "Ball". The
    // match between the two ignores case.
    EXPECT_EQ(previous.Label, "ball");

    // Looking at nothing, "it" means the last target.
    camera->sceneObject().SetActive(false);
    EXPECT_TRUE(Say("push it"));
    EXPECT_EQ(Record().magicTargets.back(), ball);
    (void)looked;
}

TEST_F(VoiceDispatchTest, EveryMatchingEntityOfAnAllCommandRidesOnTheTarget) {
    MakeRoad();
    // "every ball" in the test grammar names no label: label the entities the way the finder reads them.
    const Entity looked = LookedAt("Ball A", {"ball"});
    const Entity other = Entity::CreateEmpty();
    other.Set(LabelsOf({"ball"}));
    std::shared_ptr<Verrin::Intents::Intent> intent;
    ASSERT_TRUE(classifier->TryGetIntent("push every ball", intent));
    // Added by hand, since the phrase gave the intent its specificity All but no label to match
    // entities against.
    intent->Set(Words::TargetLabelComponent{"ball"});
    VoiceEventTargetQueryData query;
    // Calls the finder without the invoker, so the test can read the query data that FindEntity
    // fills in along with the target.
    const Entity target = road->GetComponent<VoiceTargetObjectFinder>()->FindEntity(*intent, query);
    // One of them, drawn at random, is the target; the other rides on it. "ball" is no plural.
    ASSERT_TRUE(target == looked || target == other);
    EXPECT_FALSE(query.Plural);
    EXPECT_EQ(query.TargetSpecificity, Words::TargetSpecificity::All);
    EXPECT_EQ(query.TargetingType, TargetingType::None);
    Verrin::Voice::NearbyMatchingEntities nearby;
    // The target carries the list of its fellow matches and is not on that list itself, so a
    // handler that wants every match must take the target plus the list.
    ASSERT_TRUE(target.TryGet(nearby));
    EXPECT_EQ(nearby.Entities, std::vector<Entity>{target == looked ? other : looked});
}

} // namespace

} // namespace VoiceDispatchTests
