// The skull's silence and loud sounds on a speaking skull: told to be quiet it says its line and then
// sleeps; its name (in any case, with punctuation, never inside a longer word) or a look while the player
// speaks wakes it, but not from a deep sleep; the monk's sign changes the line once. Heard noises are
// weighed by distance and direction, the loudest fitting line is said, only a louder one cuts into the
// cooldown, and the ear trumpet triples the sensitivity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "game/entities/AudioClipComponents.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/scavenger/WearableObject.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/silence/BonewickLoudSoundReaction.h"
#include "game/skull/silence/BonewickSilenceBehavior.h"
#include "game/voice/MakeBonewickSilentVoiceEvent.h"
#include "game/voice/events/IgorEvents.h"
#include "packages/ai/senses/EntityHeardSoundEvent.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/voice/IdentifierComponent.h"
#include "packages/voice/LabelsAsset.h"

namespace BonewickSilenceTests {

namespace {

using Engine::Vector3;
using ReactionTest::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::IsSleepingComponent;

// Fixture with a skull that has two names and two lines, and a player whose gaze the test directs.
// The object is activated last in SetUp, so that the behaviour wakes with its assets and the rig
// in place.
class SilenceTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        gaze = BindPlayer();
        // Turned away from the start, so that a skull woken by speech was woken by its name unless
        // the test calls LookAtSkull.
        LookAway();
        // Straight ahead of the gaze's origin at the same height: LookAtSkull is 0 degrees off and
        // LookAway 180, both far from the 20-degree limit.
        object->transform().SetPosition({0.0f, 1.6f, 2.0f});

        // The name is inherited from a parent asset, as the shipped names are.
        parent = std::make_unique<Verrin::Voice::LabelsAsset>("Skull Names");
        parent->_labels.emplace_back("bonewick", 1.0f);
        names = std::make_unique<Verrin::Voice::LabelsAsset>("Names");
        names->_labels.emplace_back("skully", 1.0f);
        // names refers to parent through a handle only, so the fixture keeps both assets alive
        // while the behaviour may read them.
        names->_labelsAssets.emplace_back(Engine::Handle<Verrin::Voice::LabelsAsset>(parent.get()), 1.0f);

        silence = object->AddComponent<WildWeave::BonewickSilenceBehavior>();
        silence->_labelAsset = names.get();
        silence->_bonewickShutUpReaction = Line("shush", 0.5f);
        silence->_igorBonewickShutUpReaction = Line("shush for igor", 0.5f);
        // Without the injected rig PlayerLooksAtSkull returns false, and a look could never wake
        // the skull.
        container->Inject(*silence);
        object->SetActive(true);
    }
    void LookAway() const { gaze->ray = Verrin::Common::RayData(Verrin::Common::Position(0, 1.6f, 0), Verrin::Common::Direction(0, 0, -1)); }
    void LookAtSkull() const { gaze->ray = Verrin::Common::RayData(Verrin::Common::Position(0, 1.6f, 0), Verrin::Common::Direction(0, 0, 1)); }
    // Sent without a target, as the behaviour listens to the event on any entity.
    static void BeQuiet() { EntityEvents::Invoke(Verrin::WildWeave::Voice::MakeBonewickSilentVoiceEvent{}); }
    static void Speak(const std::string& sentence) { EntityEvents::Invoke(Verrin::Speech::UserSpeakingEvent{sentence}); }
    bool Sleeps() const { return skullEntity.Has<IsSleepingComponent>(); }
    const std::vector<std::string>& Said() const { return ReactionTest::Spoken(); }

    std::shared_ptr<Verrin::Input::Tests::ScriptedGaze> gaze;
    std::unique_ptr<Verrin::Voice::LabelsAsset> parent;
    std::unique_ptr<Verrin::Voice::LabelsAsset> names;
    WildWeave::BonewickSilenceBehavior* silence = nullptr;
};

} // namespace

TEST_F(SilenceTest, ToldToBeQuietTheSkullSaysItsLineAndThenSleeps) {
    BeQuiet();
    EXPECT_EQ(Said(), std::vector<std::string>{"shush"});
    // The line lasts 0.5 s, so the skull must be awake at 0.45 s and asleep at 0.55 s.
    Seconds(0.45f);
    EXPECT_FALSE(Sleeps()) << "not before the line's length";
    Seconds(0.1f);
    ASSERT_TRUE(Sleeps());
    // FallAsleep adds a default component, which is the light sleep that speech can end.
    EXPECT_FALSE(skullEntity.Get<IsSleepingComponent>().DeepSleep);
}

// Each case: what the player says to the sleeping skull, and whether it wakes.
TEST_F(SilenceTest, TheSkullsNameInAnyCaseWithPunctuationWakesIt_InsideAnotherWordItDoesNot) {
    struct Case {
        const char* sentence;
        bool wakes;
    };
    // Whole words are compared: "bonewicks" and "mybonewick" differ from the label in length, and
    // "bone wick" becomes two words. "skully" comes from the behaviour's own asset, "bonewick"
    // from the parent's, so both levels are covered.
    const std::vector<Case> cases = {
        {"bonewick", true},          {"Hey, BONEWICK!", true}, {"wake up skully.", true},
        {"bonewicks", false},        {"mybonewick", false},    {"bone wick", false},
        {"hello there", false},      {"", false},              {"  bonewick  ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // Each case needs a sleeping skull, and the one before may have woken it.
        skullEntity.AddOrReplace(IsSleepingComponent{});
        Speak(c.sentence);
        EXPECT_EQ(!Sleeps(), c.wakes);
    }
}

TEST_F(SilenceTest, SpeakingWhileLookingAtTheSkullWakesIt_ADeepSleepNeverEndsBySpeech) {
    skullEntity.AddOrReplace(IsSleepingComponent{});
    Speak("hello there");
    EXPECT_TRUE(Sleeps());
    LookAtSkull();
    // The same nameless sentence as before, so only the gaze can have woken the skull.
    Speak("hello there");
    EXPECT_FALSE(Sleeps());

    // The gaze still rests on the skull, so the name and the look are both tried against the deep
    // sleep.
    skullEntity.AddOrReplace(IsSleepingComponent{true});
    Speak("bonewick");
    EXPECT_TRUE(Sleeps()) << "looked at and named, a deep sleeper sleeps on";
}

TEST_F(SilenceTest, TheMonksSignChangesTheLineOnce_ASleepingSkullDoesNotUseItUp) {
    EntityEvents::Invoke(WildWeave::IgorEnteredWithSignEvent{
        Engine::TypeId::Of<Verrin::WildWeave::Voice::MakeBonewickSilentVoiceEvent>()});
    skullEntity.AddOrReplace(IsSleepingComponent{});
    // The handler returns for a sleeping skull before it reads the override, so the sign still
    // waits for the next command.
    BeQuiet();
    EXPECT_TRUE(Said().empty()) << "a sleeping skull hears no command";
    skullEntity.Remove<IsSleepingComponent>();

    BeQuiet();
    EXPECT_EQ(Said().back(), "shush for igor");
    // Longer than the 0.5 s line, so the pending sleep has arrived and can be removed; removing it
    // earlier would let the skull fall asleep afterwards.
    Seconds(0.6f);
    skullEntity.Remove<IsSleepingComponent>();
    Silence();
    BeQuiet();
    // The command before cleared the override, so the skull is back to its own line.
    EXPECT_EQ(Said().back(), "shush");

    // Another sign clears it.
    Seconds(0.6f);
    skullEntity.Remove<IsSleepingComponent>();
    EntityEvents::Invoke(WildWeave::IgorEnteredWithSignEvent{
        Engine::TypeId::Of<Verrin::WildWeave::Voice::MakeBonewickSilentVoiceEvent>()});
    // Each sign overwrites the flag, so this one sets it to false before a command could use it.
    EntityEvents::Invoke(WildWeave::IgorEnteredWithSignEvent{Engine::TypeId::Of<WildWeave::IgorCalledOutEvent>()});
    Silence();
    BeQuiet();
    EXPECT_EQ(Said().back(), "shush");
}

namespace {

// The valences of the mood events, in order. They are static because OnEmotion is a free function,
// and SetUp empties them so that nothing carries over from another test.
std::vector<float>& Pushes() {
    static std::vector<float> pushes;
    return pushes;
}
// The valence is enough to tell the reactions apart, as the three use -0.1, -0.3 and -0.6.
void OnEmotion(WildWeave::EntityEmotionalEvent& pushed, Entity, Entity) { Pushes().push_back(pushed.EmotionalEffect.Valence); }
using EmotionHandler = Engine::Delegate<void(WildWeave::EntityEmotionalEvent&, Entity, Entity)>;

// Fixture with reactions at thresholds 10, 30 and 60 and an ear slot under the skull. The
// component is filled in before the object is activated, since it subscribes on being enabled.
class LoudSoundTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        slot = Node("Ear Slot", {0.0f, 0.0f, 0.0f}, object);
        slotEntity = EntityOf(slot);
        loud = object->AddComponent<WildWeave::BonewickLoudSoundReaction>();
        loud->_loudnessReactions = {
            {10.0f, Line("huh", 0.3f), WildWeave::EmotionalEffect{-0.1f, 1.0f, 0.1f, 1.0f}},
            {30.0f, Line("ouch", 0.3f), WildWeave::EmotionalEffect{-0.3f, 1.0f, 0.3f, 1.0f}},
            {60.0f, Line("my ears", 0.3f), WildWeave::EmotionalEffect{-0.6f, 1.0f, 0.6f, 1.0f}},
        };
        // Equal ends fix the draw at 1 s, so a test knows when the cooldown is over.
        loud->_cooldownRange = {1.0f, 1.0f};
        loud->_earWearableSlot = &slot->transform();
        loud->_earTrumpetIdentifier = "ear-trumpet";
        noise = EntityOf(Node("Drum"));
        Pushes().clear();
        EntityEvents::SubscribeTo<WildWeave::EntityEmotionalEvent>(EmotionHandler::From(&OnEmotion));
        object->SetActive(true);
    }
    void TearDown() override {
        // The handler is a free function that would outlast the fixture and go on recording; an
        // equal delegate built from the same function takes it off.
        EntityEvents::UnsubscribeFrom<WildWeave::EntityEmotionalEvent>(EmotionHandler::From(&OnEmotion));
        SkullFixture::TearDown();
    }
    // A sound of `loudness`, heard `distance` metres away, not directional.
    void Hear(float loudness, float distance = 1.0f, Entity from = Entity::Null) const {
        // Directionality 0 makes the direction factor 1, and at 1 m the distance term is 0, so by
        // default the loudness given is the loudness perceived.
        EntityEvents::Invoke(Verrin::AI::EntityHeardSoundEvent(distance, loudness, 20.0f, Vector3(0, 0, 1), Vector3(0, 0, 1), 0.0f),
                             skullEntity, from.IsNull() ? noise : from);
    }
    const std::vector<std::string>& Said() const { return ReactionTest::Spoken(); }

    Engine::SceneObject* slot = nullptr;
    Entity slotEntity;
    Entity noise;
    WildWeave::BonewickLoudSoundReaction* loud = nullptr;
};

} // namespace

TEST_F(LoudSoundTest, LoudnessFallsByTwentyPerTenfoldDistanceFromATenthOfAMetre_AndByDirection) {
    using R = WildWeave::BonewickLoudSoundReaction;
    const auto heard = [](float distance, Vector3 soundDirection, float directionality) {
        return Verrin::AI::EntityHeardSoundEvent(distance, 50.0f, 20.0f, Vector3(0, 0, 1), soundDirection, directionality);
    };
    // The distance term is 20 log10(distance): 0 at 1 m, 20 at 10 m, and -20 for 0.01 m, which is
    // first raised to 0.1 m. From 50 that leaves 50, 30 and 70.
    EXPECT_FLOAT_EQ(R::PerceivedLoudness(heard(1.0f, Vector3(0, 0, 1), 0.0f), 0.1f), 50.0f);
    EXPECT_FLOAT_EQ(R::PerceivedLoudness(heard(10.0f, Vector3(0, 0, 1), 0.0f), 0.1f), 30.0f);
    EXPECT_FLOAT_EQ(R::PerceivedLoudness(heard(0.01f, Vector3(0, 0, 1), 0.0f), 0.1f), 70.0f) << "as at 0.1 m";
    // Opposite directions give a dot product of -1, so the factor is 1 + 1 * (0 - 1) = 0. Without
    // the clamp a directionality of 3 would give a factor of -2 and a loudness of -100.
    EXPECT_FLOAT_EQ(R::PerceivedLoudness(heard(1.0f, Vector3(0, 0, -1), 1.0f), 0.1f), 0.0f) << "aimed away";
    EXPECT_FLOAT_EQ(R::PerceivedLoudness(heard(1.0f, Vector3(0, 0, 1), 1.0f), 0.1f), 50.0f) << "aimed at it";
    EXPECT_FLOAT_EQ(R::PerceivedLoudness(heard(1.0f, Vector3(0, 0, -1), 3.0f), 0.1f), 0.0f) << "directionality clamped";
}

TEST_F(LoudSoundTest, TheLoudestFittingLineIsSaid_OnlyALouderOneCutsIntoTheCooldown) {
    Hear(5.0f);
    EXPECT_TRUE(Said().empty()) << "below every threshold";
    // 40 is above the thresholds 10 and 30 but not 60, so the entry at index 1 is chosen.
    Hear(40.0f);
    ASSERT_EQ(Said(), std::vector<std::string>{"ouch"});
    EXPECT_EQ(Pushes(), std::vector<float>{-0.3f}) << "its mood effect";
    EXPECT_EQ(loud->lastReactionIndex(), 1);
    Silence();
    // 40 gives index 1 again and 20 gives index 0; neither comes after the last reaction, so
    // neither may cut in.
    Hear(40.0f);
    Hear(20.0f);
    EXPECT_EQ(Said().size(), 1u) << "the same or a weaker noise waits for the cooldown";
    // 70 reaches index 2, which comes after 1, so it is said during the cooldown.
    Hear(70.0f);
    EXPECT_EQ(Said().back(), "my ears");
    Seconds(1.05f);
    Silence();
    // Index 0 comes before the last reaction, but that order matters only while the cooldown runs.
    Hear(20.0f);
    EXPECT_EQ(Said().back(), "huh") << "after the cooldown any fitting noise";
}

TEST_F(LoudSoundTest, PlayingSoundsAndTheSkullsOwnNoisesAreIgnored) {
    Entity sound = EntityOf(Node("Sound"));
    sound.Add(WildWeave::AudioClipComponent{});
    // 90 is above every threshold, so silence here can only come from who made the noise.
    Hear(90.0f, 1.0f, sound);
    Hear(90.0f, 1.0f, skullEntity);
    EXPECT_TRUE(Said().empty());
}

TEST_F(LoudSoundTest, WithTheEarTrumpetWornANoiseAThirdAsLoudGivesTheSameLine) {
    Entity trumpet = EntityOf(Node("Trumpet"));
    trumpet.Add(Verrin::Voice::IdentifierComponent{"ear-trumpet"});
    Entity hat = EntityOf(Node("Hat"));
    hat.Add(Verrin::Voice::IdentifierComponent{"hat"});
    // Removing must use the key given on adding; the type it is made from does not matter here.
    const Verrin::Entities::ObjectKey kind(Engine::TypeId::Of<int>());

    // The hat fills the slot, but its identifier is not the trumpet's, so the state must stay
    // false.
    slotEntity.AddOrReplace<Scavenger_Update::WearableObject::IsOccupied>(kind, Scavenger_Update::WearableObject::IsOccupied(hat));
    EXPECT_FALSE(loud->wearingEarTrumpet());
    slotEntity.Remove<Scavenger_Update::WearableObject::IsOccupied>(kind);
    slotEntity.AddOrReplace<Scavenger_Update::WearableObject::IsOccupied>(kind, Scavenger_Update::WearableObject::IsOccupied(trumpet));
    ASSERT_TRUE(loud->wearingEarTrumpet());
    // About 13.4, which a bare ear would answer with "huh"; times the default multiplier of 3 it
    // is 40.3, between 30 and 60, and so "ouch".
    Hear(40.0f / 3.0f + 0.1f);
    EXPECT_EQ(Said(), std::vector<std::string>{"ouch"});

    slotEntity.Remove<Scavenger_Update::WearableObject::IsOccupied>(kind);
    EXPECT_FALSE(loud->wearingEarTrumpet());
}

} // namespace BonewickSilenceTests
