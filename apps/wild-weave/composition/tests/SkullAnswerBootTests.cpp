// The skull's shipped answers in the tower as the runner composes it: typed phrases of its phrase table
// and phrase collection, sentiment small talk with its push on the skull's mood, a question asked three
// times (the sequence, then its fallback), a wearable put on it, and its cross-eye reflex wired to its
// two eyes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/damage/explosions/WearablePutOnEvent.h"
#include "game/skull/BonewickCrossEyeAfterHit.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Reactor.h"
#include "game/skull/Skull.h"
#include "game/skull/responses/BonewickPhraseReactionInstaller.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/voice/IdentifierComponent.h"

namespace SkullAnswerBootTests {

namespace {

using Verrin::Entities::Entity;

class SkullAnswerBootTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Boot(false);
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        bonewick = skull->entity();
        ASSERT_FALSE(bonewick.IsNull());
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        report.emplace();
        report->Poll(); // the voice ring's consent dialog, opened as the scene started
    }
    void TearDown() override {
        report.reset();
        GameBoot::TearDown();
    }
    // Types the sentence and lets the skull's start delay pass; the name of the line it started, or "".
    std::string Answer(const std::string& sentence) {
        const std::size_t before = lines.size();
        report->Type(sentence);
        For(0.2f);
        return lines.size() == before + 1 ? lines.back() : std::string(lines.size() == before ? "" : "(several lines)");
    }

    WildWeave::Skull* skull = nullptr;
    Entity bonewick;
    std::vector<std::string> lines;
    std::optional<WildWeave::PlayReport> report;
};

TEST_F(SkullAnswerBootTest, TypedPhrasesOfItsTableAndItsCollectionAreAnsweredOnlyWhenExact) {
    const auto* reactor = skull->sceneObject().GetComponent<WildWeave::Reactor>();
    ASSERT_NE(reactor, nullptr);
    std::size_t phraseReactions = 0;
    for (const auto& reaction : reactor->CombinedReactions())
        if (dynamic_cast<const WildWeave::BonewickPhraseReactionInstaller::UserUtteredPhraseReaction*>(reaction.get()) != nullptr)
            ++phraseReactions;
    EXPECT_EQ(phraseReactions, 4u) << "two table rows and the collection's two phrases reach the skull's reactor";

    EXPECT_EQ(Answer("knock knock"), "Bonewick Who Is There");
    EXPECT_EQ(Answer("hocus pocus"), "Bonewick Nice Try") << "an alternate phrase";
    EXPECT_EQ(Answer("open sesame"), "Bonewick Not A Door") << "a phrase of the shipped collection";
    EXPECT_EQ(Answer("knock knock knock"), "") << "only the exact sentence";
}

TEST_F(SkullAnswerBootTest, SentimentSmallTalkPicksItsAnswerAndMovesTheSkullsMood) {
    const float valence = bonewick.Get<WildWeave::EntityEmotionComponent>().Valence;
    EXPECT_EQ(Answer("are you amazing"), "Bonewick I Am Splendid");
    EXPECT_GT(bonewick.Get<WildWeave::EntityEmotionComponent>().Valence, valence);
    EXPECT_EQ(Answer("you are stupid"), "Bonewick How Rude");
    EXPECT_EQ(Answer("do you like cheese"), "Bonewick I Like Most Things");
}

TEST_F(SkullAnswerBootTest, AskedItsAgeThreeTimesItSaysItsTwoLinesThenItsFallback) {
    EXPECT_EQ(Answer("how old are you"), "Bonewick Older Than The Tower");
    EXPECT_EQ(Answer("how old are you"), "Bonewick Stopped Counting");
    EXPECT_EQ(Answer("how old are you"), "Bonewick Still Old");
}

TEST_F(SkullAnswerBootTest, AWearablePutOnTheSkullIsAnsweredByItsIdentifier_OnAnotherEntityItIsNot) {
    using Verrin::Entities::Events::EntityEvents;
    const Entity hat = Entity::CreateEmpty();
    hat.Add(Verrin::Voice::IdentifierComponent{"wizard-hat"});
    EntityEvents::Invoke(WildWeave::WearablePutOnEvent{}, Entity::CreateEmpty(), hat);
    For(0.2f);
    EXPECT_TRUE(lines.empty()) << "put on something else";
    EntityEvents::Invoke(WildWeave::WearablePutOnEvent{}, bonewick, hat);
    For(0.2f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Bonewick Hat Fits");
}

TEST_F(SkullAnswerBootTest, TheCrossEyeReflexHasBothEyesAndItsRemarks) {
    const auto* crossEye = skull->sceneObject().GetComponent<WildWeave::BonewickCrossEyeAfterHit>();
    ASSERT_NE(crossEye, nullptr);
    ASSERT_NE(crossEye->_leftEye.Get(), nullptr);
    ASSERT_NE(crossEye->_rightEye.Get(), nullptr);
    EXPECT_EQ(crossEye->_leftEye.Get()->sceneObject().name(), "Left Eye");
    EXPECT_EQ(crossEye->_rightEye.Get()->parent(), &skull->transform()) << "the instance's own eyes";
    for (const auto* remark : {crossEye->_initialReaction.Get(), crossEye->_againReaction.Get(), crossEye->_fixedReaction.Get()})
        EXPECT_NE(remark, nullptr);
    EXPECT_FALSE(crossEye->isActive());
}

} // namespace

} // namespace SkullAnswerBootTests
