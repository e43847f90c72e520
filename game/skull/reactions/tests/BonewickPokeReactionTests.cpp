// The poke reaction on a speaking skull: the half-life count of pokes and its minimum, the cooldown
// during which pokes still count, the speaking gate that keeps the count, a refused line that still
// starts the cooldown, and exactly one subscription however often it is switched off and on.
#include <gtest/gtest.h>

#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "game/concepts/events/EntityPokedEvent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/reactions/BonewickPokeReaction.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace BonewickPokeReactionTests {

namespace {

using WildWeave::BonewickPokeReaction;

// Pokes are sent as events straight to the skull entity, so no player or hand is needed. Pokes
// sent without a step between them add up with no decay, which gives the tests whole counts to
// work with.
class PokeReactionTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        poke = object->AddComponent<BonewickPokeReaction>();
        poke->_reaction = Line("ouch", 0.5f);
        object->SetActive(true);
    }
    void Poke() const { skullEntity.Event(WildWeave::EntityPokedEvent{}).Invoke(); }
    std::size_t Said() const { return ReactionTest::Spoken().size(); }

    BonewickPokeReaction* poke = nullptr;
};

TEST_F(PokeReactionTest, IsWiredToTheSkullEntityAtCreation) { EXPECT_EQ(poke->entity(), skullEntity); }

TEST_F(PokeReactionTest, WithoutAnEntityProxyTheWiringFailsWithAnErrorAndTheReactionStaysIdle) {
    Engine::LogCapture log;
    // EntityOf is not called for this node until the pokes below, so no proxy exists when the
    // reaction is created. The node is active, so the reaction also wakes at once, before a line
    // can be set.
    Engine::SceneObject* bare = Node("Bare");
    auto* orphan = bare->AddComponent<BonewickPokeReaction>();
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "No EntityProxy in reach")) << "logged when it is made";
    EXPECT_TRUE(orphan->entity().IsNull());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "has no line")) << "it woke without one";
    // With a line set and three pokes, more than the 2 needed, the silence comes from the missing
    // entity and not from a missing line.
    orphan->_reaction = Line("orphan", 0.5f);
    Seconds(0.1f);
    for (int i = 0; i < 3; ++i) EntityOf(bare).Event(WildWeave::EntityPokedEvent{}).Invoke();
    EXPECT_EQ(orphan->pokes(), 0.0f);
    EXPECT_TRUE(ReactionTest::Spoken().empty());
}

TEST_F(PokeReactionTest, PokesHalfASecondApartComplainOnTheThirdAndThenWaitOutTheCooldown) {
    poke->_cooldownRange = {2.0f, 2.0f};
    Poke();
    Seconds(0.5f);
    Poke();
    // With a half-life of 1.5 s a poke is worth 2^(-1/3), about 0.794, after half a second, so the
    // second brings the count to 1.794. Half a second later that is 1.424, and the third poke
    // makes 2.424.
    EXPECT_NEAR(poke->pokes(), 1.794f, 0.01f);
    EXPECT_EQ(Said(), 0u) << "the count is below 2";
    Seconds(0.5f);
    Poke();
    EXPECT_EQ(Said(), 1u) << "about 2.42 pokes";
    EXPECT_TRUE(Speaking());
    EXPECT_FLOAT_EQ(poke->pokes(), 0.0f);
    Silence();

    // Within the 2 s cooldown pokes count but say nothing.
    Poke();
    Poke();
    Poke();
    EXPECT_EQ(Said(), 1u);
    EXPECT_GT(poke->pokes(), 2.5f);
    // The cooldown is over after this, and the three pokes have decayed to about 1.19. One more
    // makes 2.19, which is enough; without them it would stand at 1.
    Seconds(2.0f);
    Poke();
    EXPECT_EQ(Said(), 2u) << "the count kept the pokes of the cooldown";
}

TEST_F(PokeReactionTest, WhileTheSkullSpeaksThePokesCountButSayNothing) {
    auto other = Line("something else", 3.0f);
    WildWeave::ReactionLine::Say(skullEntity, other.Get());
    ASSERT_TRUE(Speaking());
    Poke();
    Poke();
    Poke();
    EXPECT_EQ(ReactionTest::Spoken(), std::vector<std::string>{"something else"});
    EXPECT_GT(poke->pokes(), 2.9f) << "the speaking gate keeps the count";
    EXPECT_FLOAT_EQ(poke->cooldownTime(), 0.0f);
    Silence();
    // Three pokes shrink to about 0.75 over the 3 s line, which is two half-lives. One more gives
    // 1.75, still below 2, and the second gives 2.75.
    Poke();
    Poke();
    EXPECT_EQ(Said(), 2u) << "what is left of the count and two more";
}

TEST_F(PokeReactionTest, ALineTheSleepingSkullRefusesStillStartsTheCooldown) {
    poke->_cooldownRange = {2.0f, 3.0f};
    skullEntity.Add(WildWeave::IsSleepingComponent{false});
    const float now = Engine::Time::unscaledTime();
    // No frame runs between the two pokes, so the count is exactly 2: the minimum itself is
    // enough.
    Poke();
    Poke();
    EXPECT_EQ(Said(), 1u) << "handed to the skull";
    EXPECT_FALSE(Speaking()) << "and refused: it sleeps";
    EXPECT_FLOAT_EQ(poke->pokes(), 0.0f);
    EXPECT_GE(poke->cooldownTime(), now + 2.0f);
    EXPECT_LE(poke->cooldownTime(), now + 3.0f);
}

TEST_F(PokeReactionTest, AnIdleCountDecaysToExactlyZero) {
    Poke();
    Seconds(1.5f);
    EXPECT_NEAR(poke->pokes(), 0.5f, 0.01f);
    // Ten more half-lives take 0.5 to about 0.0005, below HalfLifeFloor, so the value becomes a
    // true 0 and is compared without a tolerance.
    Seconds(15.0f);
    EXPECT_EQ(poke->pokes(), 0.0f);
}

TEST_F(PokeReactionTest, SwitchedOffItCountsNothingAndSwitchedOnAgainItCountsEachPokeOnce) {
    poke->SetEnabled(false);
    Poke();
    EXPECT_EQ(poke->pokes(), 0.0f);
    poke->SetEnabled(true);
    // An extra round of off and on: if switching on added a subscription that switching off did
    // not remove, the single poke below would count more than once.
    poke->SetEnabled(false);
    poke->SetEnabled(true);
    Poke();
    EXPECT_FLOAT_EQ(poke->pokes(), 1.0f);
}

} // namespace

} // namespace BonewickPokeReactionTests
