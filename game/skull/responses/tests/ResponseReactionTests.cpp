// Response and small-talk reactions through real utterance events: the scene lists (no repeat within a
// scene, a refill that avoids the last answer, other scenes' entries), the single answer with its emotional
// effect, the exact intent condition, the success report, the sentiment answers and the liking question.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/testing/EngineFixture.h"
#include "game/entities/AudioClipComponents.h"
#include "game/flow/events/SceneComponent.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/responses/IntentReactions.h"
#include "game/skull/responses/SmallTalkReactions.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::SceneComponent;
using Verrin::WildWeave::ThraneScene;
using Verrin::WildWeave::ThraneSceneMask;
using Verrin::WildWeave::Voice::SuccessfulVoiceEvent;
using Verrin::WildWeave::Voice::UserUtteredIntentEvent;
namespace Character = Verrin::WildWeave::Voice::Intents::Character;

// What the speaker said (clip names in order), the success reports and the emotional pushes.
struct Heard {
    // The handlers filter by this entity at the moment of the event, so giving it a new value in
    // mid-test moves the listening to the new speaker.
    Entity speaker;
    std::vector<std::string> spoken;
    // Counts reports from anyone, since the event is heard without a target; the clips and pushes
    // are limited to the speaker.
    int successes = 0;
    int pushes = 0;
    // The most recent push, not cleared between utterances, so it says nothing about an utterance
    // that pushed nothing.
    WildWeave::EmotionalEffect lastPush;
    // The source is the one who speaks and the target is the spawned sound. Sounds of other
    // speakers, and spawns that are not speech, are dropped here.
    void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity source) {
        if (source != speaker || !target.Has<WildWeave::SpokenByComponent>()) return;
        WildWeave::AudioClipComponent clip;
        if (target.TryGet(clip) && clip.AudioClip.Get() != nullptr) spoken.push_back(clip.AudioClip.Get()->name());
    }
    void OnSuccess(SuccessfulVoiceEvent&) { ++successes; }
    void OnPush(WildWeave::EntityEmotionalEvent& e, Entity target) {
        if (target != speaker) return;
        ++pushes;
        lastPush = e.EmotionalEffect;
    }
};
using SpawnedHandler = Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>;
using SuccessHandler = Engine::Delegate<void(SuccessfulVoiceEvent&)>;
using PushHandler = Engine::Delegate<void(WildWeave::EntityEmotionalEvent&, Entity)>;

// Sends real utterance events through the dispatcher and judges a reaction by what heard collects
// and by whether the event was taken.
class ResponseReactionTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Verrin::WildWeave::Voice::Intents::RegisterCharacterIntentTypes();
        // A new scene entity for each test. It has no SceneComponent until InScene adds one, so
        // tests that never call InScene run without a current scene.
        Entity::SetScene(Entity::CreateEmpty());
        heard.speaker = Entity::CreateEmpty();
        // The delegates hold the address of heard, a member of the fixture, so they have to be
        // unsubscribed before the fixture is destroyed.
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From<&Heard::OnSpawned>(&heard), -1000);
        EntityEvents::SubscribeTo<SuccessfulVoiceEvent>(SuccessHandler::From<&Heard::OnSuccess>(&heard));
        EntityEvents::SubscribeTo<WildWeave::EntityEmotionalEvent>(PushHandler::From<&Heard::OnPush>(&heard));
    }
    void TearDown() override {
        // Covers the reaction made by Greeting alone. A test that builds another kind of reaction
        // in a local variable must disable it itself.
        if (reaction != nullptr) reaction->Disable();
        EntityEvents::UnsubscribeFrom<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From<&Heard::OnSpawned>(&heard));
        EntityEvents::UnsubscribeFrom<SuccessfulVoiceEvent>(SuccessHandler::From<&Heard::OnSuccess>(&heard));
        EntityEvents::UnsubscribeFrom<WildWeave::EntityEmotionalEvent>(PushHandler::From<&Heard::OnPush>(&heard));
        EngineFixture::TearDown();
    }

    Engine::Handle<Verrin::Audio::AudioAsset> Clip(const std::string& name) {
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, 16000, 1, 16000);
        auto* asset = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        return Engine::Handle<Verrin::Audio::AudioAsset>(asset);
    }
    void InScene(ThraneScene scene) { Entity::Scene().AddOrReplace(SceneComponent{scene}); }

    // A greeting answer, enabled, speaking for heard.speaker.
    WildWeave::UserUtteredIntentReaction& Greeting() {
        // The reaction is returned before Enable, so that the caller can fill in its answers
        // first. The fixture owns it, and the reference is good until the next call replaces it.
        reaction = std::make_shared<WildWeave::UserUtteredIntentReaction>();
        auto condition = std::make_shared<WildWeave::IntentCondition>();
        condition->_intent = Engine::TypeId::Of<Character::GreetingIntent>();
        reaction->_conditions.push_back(condition);
        reaction->_entity = heard.speaker;
        return *reaction;
    }
    // Returns whether a reaction took the utterance, which is not the same as whether something
    // was said. The text is the same for each intent, so the intent alone decides.
    bool Say(std::shared_ptr<Verrin::Intents::Intent> intent) {
        UserUtteredIntentEvent utterance{"hello", std::move(intent)};
        return EntityEvents::Invoke(utterance);
    }
    bool Greet() { return Say(std::make_shared<Character::GreetingIntent>()); }

    Heard heard;
    std::shared_ptr<WildWeave::UserUtteredIntentReaction> reaction;
};

// If a round starts b, c, a, the three tower answers are used up. The fourth greeting needs a
// refill and must then give b or c, never a again and never the courtyard line.
TEST_F(ResponseReactionTest, EveryTowerAnswerOnceThenARefillThatAvoidsTheLast) {
    WildWeave::UserUtteredIntentReaction& greeting = Greeting();
    for (const char* name : {"a", "b", "c"}) greeting._dialogWithSceneMask.push_back({ThraneSceneMask::Tower, Clip(name)});
    greeting._dialogWithSceneMask.push_back({ThraneSceneMask::Courtyard, Clip("courtyard")});
    greeting.Enable();
    InScene(ThraneScene::Tower);

    // The order is left open by the checks, so one round could pass by luck; twenty make a wrong
    // repeat likely to show.
    for (int round = 0; round < 20; ++round) {
        heard.spoken.clear();
        // The fourth greeting of a round leaves its answer marked as played. Without this reset
        // the next round would start with two fresh answers instead of three, and its first three
        // could not be a, b and c once each.
        for (auto& entry : greeting._dialogWithSceneMask) entry.HasPlayed = false;
        for (int i = 0; i < 4; ++i) Greet();
        ASSERT_EQ(heard.spoken.size(), 4u);
        std::map<std::string, int> firstThree;
        // Counted by name, so any order of the three passes while a repeat or a gap does not.
        for (int i = 0; i < 3; ++i) ++firstThree[heard.spoken[i]];
        EXPECT_EQ(firstThree, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
        EXPECT_NE(heard.spoken[3], heard.spoken[2]);
        EXPECT_NE(heard.spoken[3], "courtyard");
    }
    // Twenty rounds of four greetings, with one report each.
    EXPECT_EQ(heard.successes, 80);
}

TEST_F(ResponseReactionTest, TheOnlyAnswerOfASceneIsSaidAgainAfterARefill) {
    // A retry leaves out the last answer; with one answer in the scene that retry finds nothing, so the
    // second utterance is silent and the third, after the refill, says it again.
    WildWeave::UserUtteredIntentReaction& greeting = Greeting();
    greeting._dialogWithSceneMask.push_back({ThraneSceneMask::Courtyard, Clip("courtyard")});
    // An unplayed answer for another scene, there to show that it does not fill the silent turn.
    greeting._dialogWithSceneMask.push_back({ThraneSceneMask::Tower, Clip("tower")});
    greeting._emotionalEffect = Verrin::Common::OverrideProperty<WildWeave::EmotionalEffect>({0.1f, 1.0f, 0.0f, 0.0f}, true);
    greeting.Enable();
    InScene(ThraneScene::Courtyard);

    EXPECT_TRUE(Greet());
    // The silent turn is still taken, so listeners further on do not get to answer in its place.
    EXPECT_TRUE(Greet());
    EXPECT_TRUE(Greet());
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"courtyard", "courtyard"}));
    // Two clips and two pushes for three greetings: the effect goes with a spoken answer, not with
    // the reaction merely running.
    EXPECT_EQ(heard.pushes, 2);
}

TEST_F(ResponseReactionTest, NoAllowedAnswerSaysNothingAndPushesNothing) {
    WildWeave::UserUtteredIntentReaction& greeting = Greeting();
    // The list is not empty, but none of it fits the tower. That is enough to shut out the single
    // answer set next.
    greeting._dialogWithSceneMask.push_back({ThraneSceneMask::Courtyard, Clip("courtyard")});
    greeting._dialog = Clip("single"); // the list wins over the single answer
    greeting._emotionalEffect = Verrin::Common::OverrideProperty<WildWeave::EmotionalEffect>({0.1f, 1.0f, 0.0f, 0.0f}, true);
    greeting.Enable();
    InScene(ThraneScene::Tower);

    EXPECT_TRUE(Greet()); // still taken: the reaction ran
    EXPECT_TRUE(heard.spoken.empty());
    EXPECT_EQ(heard.pushes, 0);
    // The report follows from the reaction having run, so it comes even though nothing was said or
    // pushed.
    EXPECT_EQ(heard.successes, 1);
}

TEST_F(ResponseReactionTest, TheSingleAnswerIsSaidEveryTimeWithItsEffect) {
    WildWeave::UserUtteredIntentReaction& greeting = Greeting();
    greeting._dialog = Clip("single");
    // The four numbers are valence, its cap, arousal and its cap, in that order; the checks at the
    // end read the first and the last.
    greeting._emotionalEffect = Verrin::Common::OverrideProperty<WildWeave::EmotionalEffect>({0.25f, 0.5f, 0.1f, 0.3f}, true);
    greeting.Enable();
    // Without a scene list the scene has no say in the answer.
    InScene(ThraneScene::Ruins);

    for (int i = 0; i < 3; ++i) Greet();
    EXPECT_EQ(heard.spoken, (std::vector<std::string>(3, "single")));
    EXPECT_EQ(heard.pushes, 3);
    EXPECT_FLOAT_EQ(heard.lastPush.Valence, 0.25f);
    EXPECT_FLOAT_EQ(heard.lastPush.MaxArousal, 0.3f);
}

// The condition compares type ids, while the small-talk reactions use a dynamic cast and so also
// accept derived intents.
TEST_F(ResponseReactionTest, TheConditionWantsExactlyItsIntentType) {
    WildWeave::UserUtteredIntentReaction& greeting = Greeting();
    greeting._dialog = Clip("single");
    greeting.Enable();

    EXPECT_FALSE(Say(std::make_shared<Character::AskNameIntent>()));
    EXPECT_FALSE(Say(nullptr));
    EXPECT_TRUE(heard.spoken.empty());
    EXPECT_EQ(heard.successes, 0);
    // The same reaction does answer a greeting, so the refusals above came from the condition and
    // not from a reaction that was not listening.
    EXPECT_TRUE(Greet());
    EXPECT_EQ(heard.spoken.size(), 1u);
}

// Two lines and a fallback: the third and later greetings say the fallback without a report; the count
// is shared with the greeting's response reaction.
TEST_F(ResponseReactionTest, ASequenceSaysItsLinesInOrderThenTheFallbackWithoutReporting) {
    auto sequence = std::make_shared<WildWeave::IntentSequenceResponseReaction>();
    auto condition = std::make_shared<WildWeave::IntentCondition>();
    condition->_intent = Engine::TypeId::Of<Character::GreetingIntent>();
    sequence->_conditions.push_back(condition);
    sequence->_entity = heard.speaker;
    sequence->_audioSequence = {Clip("first"), Clip("second")};
    sequence->_fallbackAudio = Clip("enough");
    sequence->Enable();

    // The first two greetings use up the two lines, and the third and fourth get the fallback. All
    // four are taken, though just the first two are reported.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Greet());
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"first", "second", "enough", "enough"}));
    EXPECT_EQ(heard.successes, 2);

    // A greeting counted by the response reaction moves the sequence on.
    sequence->Disable();
    heard.spoken.clear();
    heard.successes = 0;
    // A new speaker has none of the four greetings counted so far; for the old one the sequence
    // would already be at its fallback. Both heard and the sequence must be given the new entity,
    // or the clips would be filtered out.
    heard.speaker = Entity::CreateEmpty();
    sequence->_entity = heard.speaker;
    WildWeave::UserUtteredIntentReaction& greeting = Greeting();
    greeting._dialog = Clip("hi");
    // Both reactions fit the same intent and are enabled together; the higher importance lets this
    // one take the first greeting.
    greeting._importance = 1;
    greeting.Enable();
    sequence->Enable();
    EXPECT_TRUE(Greet());
    greeting.Disable();
    // With the response reaction gone, the sequence gets the second greeting. It says "second" and
    // not "first", because "hi" has already been counted.
    EXPECT_TRUE(Greet());
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"hi", "second"}));
    sequence->Disable();
}

// The sentiment of a question whether the skull is happy picks the answer and the push.
TEST_F(ResponseReactionTest, TheSentimentSumPicksTheAnswerAndPushesTheRemappedValence) {
    auto sentiment = std::make_shared<WildWeave::AreYouSentimentReaction>();
    sentiment->_entity = heard.speaker;
    sentiment->_positiveDialog = Clip("glad");
    sentiment->_negativeDialog = Clip("grim");
    sentiment->_neutralDialog = Clip("meh");
    // Maps sums from -2 to 2 onto valences from -1 to 1, which halves the sum: 2 gives 1.0, 1
    // gives 0.5 and -1 gives -0.5.
    sentiment->_sentimentScoreToValenceRemap = {{-2.0f, 2.0f}, {-1.0f, 1.0f}};
    sentiment->Enable();
    struct Case {
        uint8_t positive, negative;
        const char* answer;
        float valence;
    };
    // The last two cases reach the neutral answer by different ways: 1-1 carries a component whose
    // sum is 0, while 0-0 carries no component, so the sum falls back to 0.
    for (const Case& c : {Case{2, 0, "glad", 1.0f}, Case{1, 0, "glad", 0.5f}, Case{0, 1, "grim", -0.5f}, Case{1, 1, "meh", 0.0f},
                          Case{0, 0, "meh", 0.0f}}) {
        heard.spoken.clear();
        auto intent = std::make_shared<Character::AreYouSentimentIntent>();
        if (c.positive != 0 || c.negative != 0)
            intent->TryAdd(Verrin::WildWeave::Voice::Intents::SentimentComponent{c.positive, c.negative});
        EXPECT_TRUE(Say(intent));
        // The counts are cast because a uint8_t would be printed as a character.
        EXPECT_EQ(heard.spoken, std::vector<std::string>{c.answer}) << int(c.positive) << "-" << int(c.negative);
        EXPECT_FLOAT_EQ(heard.lastPush.Valence, c.valence);
        EXPECT_FLOAT_EQ(heard.lastPush.MaxValence, 1.0f);
        EXPECT_FLOAT_EQ(heard.lastPush.Arousal, 0.2f);
        EXPECT_FLOAT_EQ(heard.lastPush.MaxArousal, 0.5f);
    }
    // One report for each of the five cases, the neutral ones included.
    EXPECT_EQ(heard.successes, 5);
    EXPECT_FALSE(Say(std::make_shared<Character::YouAreSentimentIntent>())) << "another small-talk class";
    // A null intent fails the cast in IsValid, so Execute, which uses the intent unchecked, is not
    // reached.
    EXPECT_FALSE(Say(nullptr));
    // Held in a local variable, so TearDown does not know of it.
    sentiment->Disable();
}

TEST_F(ResponseReactionTest, DoYouLikeAnswersOnlyItsQuestion) {
    auto like = std::make_shared<WildWeave::DoYouLikeReaction>();
    like->_entity = heard.speaker;
    like->_dialog = Clip("i love it");
    like->Enable();
    // An utterance of another intent class is left for others and, as the count below shows, is
    // not reported.
    EXPECT_FALSE(Greet());
    EXPECT_TRUE(Say(std::make_shared<Character::DoYouLikeIntent>()));
    EXPECT_EQ(heard.spoken, std::vector<std::string>{"i love it"});
    EXPECT_EQ(heard.successes, 1);
    like->Disable();
}

} // namespace
