// The skull's shipped answers in the tower as the runner composes it: typed phrases of its phrase table
// and phrase collection, sentiment small talk with its push on the skull's mood, a question asked three
// times (the sequence, then its fallback), a typed spell at a thing immune to it, "what about this", a
// wearable put on it, and its cross-eye reflex: dropped by the scripted hand, it turns an eye, and
// remarks on it when picked up again.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/damage/explosions/WearablePutOnEvent.h"
#include "game/skull/BonewickCrossEyeAfterHit.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Reactor.h"
#include "game/skull/Skull.h"
#include "game/skull/responses/BonewickPhraseReactionInstaller.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/IdentifierComponent.h"

namespace SkullAnswerBootTests {

namespace {

using Verrin::Entities::Entity;

// Boots the tower for each test and records the name of each line the skull starts. The tests type
// a sentence or raise an event, let some time pass, and compare what was recorded. As each test
// has its own boot, question counts and mood do not carry over from one to the next.
class SkullAnswerBootTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Boot(false);
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use skull
        // and bonewick without checking them again.
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        bonewick = skull->entity();
        ASSERT_FALSE(bonewick.IsNull());
        // Subscribed before anything is typed, so that no answer is missed.
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        report.emplace();
        report->Poll(); // the voice ring's consent dialog, opened as the scene started
    }
    void TearDown() override {
        // The report was made after the boot, so it goes before the game it works on is torn down.
        report.reset();
        GameBoot::TearDown();
    }
    // Types the sentence and lets the skull's start delay pass; the name of the line it started, or "".
    std::string Answer(const std::string& sentence) {
        // Answer judges by how many lines were added. If there were 2 and there are now 3, the
        // third one's name is returned. No new line gives an empty string, and two or more give a
        // marker that equals none of the expected names.
        const std::size_t before = lines.size();
        report->Type(sentence);
        For(0.2f);
        return lines.size() == before + 1 ? lines.back() : std::string(lines.size() == before ? "" : "(several lines)");
    }

    // The tower's wooden crate, made immune to every kind of magic as a ward would make it.
    static Entity ImmuneCrate() {
        // Find gives null when there is no such object; the crate then stays a null entity, which
        // the caller has to check.
        Engine::SceneObject* object = Engine::SceneObject::Find("Wooden Crate");
        Entity crate;
        if (object != nullptr) Verrin::Entities::TryGetEntity(*object, crate);
        // ASSERT macros only work in functions returning void, so this one reports the failure and
        // the caller does the stopping.
        EXPECT_FALSE(crate.IsNull()) << "the tower has its wooden crate";
        if (!crate.IsNull())
            Verrin::Entities::Components::ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(
                crate, object, Verrin::Entities::Components::MagicImmunities::Everything);
        return crate;
    }
    // Removes the component that blocks voice magic from the user, so that a typed spell gets as
    // far as its target. Call it before typing the spell.
    static void GiveVoiceMagic() {
        Scene().Resolve<Verrin::Entities::UserEntities>()->User.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    }

    // Belongs to the scene, not to the fixture.
    WildWeave::Skull* skull = nullptr;
    Entity bonewick;
    // Grows through the whole test, in the order the lines started.
    std::vector<std::string> lines;
    // Optional because it can only be made once the game has booted, and has to be destroyed
    // before the base teardown.
    std::optional<WildWeave::PlayReport> report;
};

TEST_F(SkullAnswerBootTest, TypedPhrasesOfItsTableAndItsCollectionAreAnsweredOnlyWhenExact) {
    const auto* reactor = skull->sceneObject().GetComponent<WildWeave::Reactor>();
    ASSERT_NE(reactor, nullptr);
    // Counts by concrete type, since the reactor's combined list may hold reactions of other kinds
    // too.
    std::size_t phraseReactions = 0;
    for (const auto& reaction : reactor->CombinedReactions())
        if (dynamic_cast<const WildWeave::BonewickPhraseReactionInstaller::UserUtteredPhraseReaction*>(reaction.get()) != nullptr)
            ++phraseReactions;
    EXPECT_EQ(phraseReactions, 4u) << "two table rows and the collection's two phrases reach the skull's reactor";

    EXPECT_EQ(Answer("knock knock"), "Bonewick Who Is There");
    EXPECT_EQ(Answer("hocus pocus"), "Bonewick Nice Try") << "an alternate phrase";
    EXPECT_EQ(Answer("open sesame"), "Bonewick Not A Door") << "a phrase of the shipped collection";
    // The sentence contains a phrase that was answered above, so a match on part of the text would
    // show up here.
    EXPECT_EQ(Answer("knock knock knock"), "") << "only the exact sentence";
}

TEST_F(SkullAnswerBootTest, SentimentSmallTalkPicksItsAnswerAndMovesTheSkullsMood) {
    // A copy of the number, taken before the first sentence, so the later reading is compared with
    // the mood as it was.
    const float valence = bonewick.Get<WildWeave::EntityEmotionComponent>().Valence;
    EXPECT_EQ(Answer("are you amazing"), "Bonewick I Am Splendid");
    // Checks the direction of the push and not its size.
    EXPECT_GT(bonewick.Get<WildWeave::EntityEmotionComponent>().Valence, valence);
    EXPECT_EQ(Answer("you are stupid"), "Bonewick How Rude");
    EXPECT_EQ(Answer("do you like cheese"), "Bonewick I Like Most Things");
}

// The same sentence has to give three different answers, so the calls depend on their order and on
// starting from a fresh boot.
TEST_F(SkullAnswerBootTest, AskedItsAgeThreeTimesItSaysItsTwoLinesThenItsFallback) {
    EXPECT_EQ(Answer("how old are you"), "Bonewick Older Than The Tower");
    EXPECT_EQ(Answer("how old are you"), "Bonewick Stopped Counting");
    EXPECT_EQ(Answer("how old are you"), "Bonewick Still Old");
}

// The spell is typed twice because there are two resist lines, and both have to be heard before
// either is repeated.
TEST_F(SkullAnswerBootTest, ASpellTypedAtAnImmuneThingIsAnsweredWithEachResistLineOnceAndSoursTheSkull) {
    const Entity crate = ImmuneCrate();
    ASSERT_FALSE(crate.IsNull());
    GiveVoiceMagic();
    const float valence = bonewick.Get<WildWeave::EntityEmotionComponent>().Valence;
    const std::string first = Answer("make the crate bigger");
    const std::string second = Answer("make the crate bigger");
    // A multiplier of 1 is the unchanged size: the spell was answered but did nothing to the
    // crate.
    EXPECT_EQ(WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<WildWeave::SizeConcept>(crate), 1.0f) << "immune";
    // Listed in alphabetical order, because the answers may come either way round and are sorted
    // with min and max before comparing. The same line given twice would fill both places and
    // fail.
    const std::vector<std::string> resist{"Bonewick Magic Will Not Take", "Bonewick That One Resists"};
    EXPECT_EQ((std::vector<std::string>{std::min(first, second), std::max(first, second)}), resist)
        << "each of the two answers once: " << first << ", " << second;
    // The pushes add up to -0.10, and asking for more than 0.09 leaves a little room. From 0.50
    // the mood falls to 0.40, below 0.41; a single push would stop at 0.45 and fail.
    EXPECT_LT(bonewick.Get<WildWeave::EntityEmotionComponent>().Valence, valence - 0.09f) << "two pushes of -0.05";
    EXPECT_TRUE(bonewick.Has<Verrin::Speech::IsSpeakingComponent>());
}

// Either of two lines will do, so the answer is kept and then compared with the clip the skull is
// still playing.
TEST_F(SkullAnswerBootTest, WhatAboutThisWithNoQuestionBeforeItIsAnsweredByTheSkull) {
    const std::string answer = Answer("what about this");
    EXPECT_TRUE(answer == "Bonewick Nothing Special" || answer == "Bonewick Seen It In The Tower") << answer;
    ASSERT_NE(skull->CurrentClip(), nullptr);
    EXPECT_EQ(skull->CurrentClip()->name(), answer);
}

TEST_F(SkullAnswerBootTest, AWearablePutOnTheSkullIsAnsweredByItsIdentifier_OnAnotherEntityItIsNot) {
    using Verrin::Entities::Events::EntityEvents;
    // The identifier is the one thing given to this hat; it needs no scene object for the skull to
    // answer it.
    const Entity hat = Entity::CreateEmpty();
    hat.Add(Verrin::Voice::IdentifierComponent{"wizard-hat"});
    // The other entity comes first, while no line has been recorded, so an answer to the wrong
    // wearer cannot be mistaken for the right one.
    EntityEvents::Invoke(WildWeave::WearablePutOnEvent{}, Entity::CreateEmpty(), hat);
    // The same wait as after the second event, so silence here means there was no answer and not
    // that it was late.
    For(0.2f);
    EXPECT_TRUE(lines.empty()) << "put on something else";
    EntityEvents::Invoke(WildWeave::WearablePutOnEvent{}, bonewick, hat);
    For(0.2f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Bonewick Hat Fits");
}

// Checks the references the reflex depends on without setting it off; the drop test below plays it
// through.
TEST_F(SkullAnswerBootTest, TheCrossEyeReflexHasBothEyesOfTheInstanceAndItsRemarks) {
    const auto* crossEye = skull->sceneObject().GetComponent<WildWeave::BonewickCrossEyeAfterHit>();
    ASSERT_NE(crossEye, nullptr);
    ASSERT_NE(crossEye->_leftEye.Get(), nullptr);
    ASSERT_NE(crossEye->_rightEye.Get(), nullptr);
    EXPECT_EQ(crossEye->_leftEye.Get()->sceneObject().name(), "Left Eye");
    EXPECT_TRUE(crossEye->_rightEye.Get()->IsChildOf(skull->transform())) << "the instance's own eyes";
    for (const auto* remark : {crossEye->_initialReaction.Get(), crossEye->_againReaction.Get(), crossEye->_fixedReaction.Get()})
        EXPECT_NE(remark, nullptr);
    // At rest until a knock turns an eye.
    EXPECT_FALSE(crossEye->isActive());
}

// On the headset: the player's right hand picks the skull up, lifts it and lets go over the floor until
// a fall turns an eye; picked up again, the skull says its first remark after its short delay.
class SkullKnockBootTest : public GameTest::GameBoot {};

TEST_F(SkullKnockBootTest, DroppedByThePlayerItTurnsAnEyeAndRemarksOnItWhenPickedUpAgain) {
    using Verrin::Input::InputSource;
    Boot(true);
    Frames(10);
    // Seeded after the boot, so that the random draws from here on start from a known state,
    // however many the boot used.
    Engine::Random::InitState(11);
    const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
    ASSERT_EQ(skulls.size(), 1u);
    WildWeave::Skull* skull = skulls.front();
    const Entity bonewick = skull->entity();
    auto* crossEye = skull->sceneObject().GetComponent<WildWeave::BonewickCrossEyeAfterHit>();
    ASSERT_NE(crossEye, nullptr);
    // Both starts are kept, because it is not known beforehand which eye will turn.
    const Engine::Quaternion leftStart = crossEye->_leftEye.Get()->localRotation();
    const Engine::Quaternion rightStart = crossEye->_rightEye.Get()->localRotation();
    std::vector<std::string> lines;
    skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
        this, [&lines](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));

    const auto grip = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    // The last position sent to the right hand. The pick-up and the lift both add to it, so it has
    // to stay in step with each Move.
    Engine::Vector3 hand(0.2f, 1.2f, 0.3f);
    // Moves the hand by the gap between skull and grip, which keeps the grip's own offset from the
    // hand. With the hand at 0.2, the grip at 0.3 and the skull at 1.0 along one axis, the hand
    // goes to 0.9 and the grip lands on the skull.
    const auto pickUp = [&] {
        // Opened first, so that closing below is a new grab and not a hand that was already shut.
        Close(InputSource::RightHand, false);
        hand += skull->transform().position() - grip->Transform().position();
        Move(InputSource::RightHand, hand);
        // Lets the move reach the grip before the hand closes.
        Frames(3);
        Close(InputSource::RightHand, true);
        Frames(3);
    };
    int drops = 0;
    // Not every fall turns an eye, so it is dropped up to 12 times, stopping as soon as the reflex
    // is active.
    for (; drops < 12 && !crossEye->isActive(); ++drops) {
        pickUp();
        // Without a grab the lift would move an empty hand and the drop would test nothing.
        ASSERT_TRUE(bonewick.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) << "drop " << drops;
        hand += Engine::Vector3(0.0f, 1.3f, 0.0f);
        Move(InputSource::RightHand, hand);
        Frames(3);
        Close(InputSource::RightHand, false);
        For(1.5f); // the fall, and the cooldown after its knock
    }
    ASSERT_TRUE(crossEye->isActive()) << "no turn in " << drops << " drops";
    ASSERT_NE(crossEye->eye(), nullptr);
    // The turned eye has to be measured against its own start, so first find out which one it is.
    const bool leftTurned = crossEye->eye() == crossEye->_leftEye.Get();
    EXPECT_GT(Engine::Quaternion::Angle(crossEye->eye()->localRotation(), leftTurned ? leftStart : rightStart), 10.0f)
        << "the turned eye has moved off its start";
    EXPECT_EQ(crossEye->queuedReaction(), crossEye->_initialReaction.Get()) << "lying on the floor, the skull waits to be held";
    // Marks where the recording stands, so that lines spoken during the drops do not count as the
    // remark.
    const std::size_t before = lines.size();

    pickUp();
    // Long enough for the short delay between being held and speaking.
    For(0.4f);
    const std::vector<std::string> since(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
    // Searches the new lines instead of expecting just one, as being picked up may bring out
    // others.
    EXPECT_NE(std::find(since.begin(), since.end(), "Bonewick Seeing Double"), since.end()) << ::testing::PrintToString(since);
    EXPECT_TRUE(crossEye->hasPlayedInitialReaction());
    // The remark has left the queue as well as being marked as played, so it is not waiting to be
    // said again.
    EXPECT_FALSE(crossEye->hasQueuedReaction());
    Close(InputSource::RightHand, false);
}

} // namespace

} // namespace SkullAnswerBootTests
