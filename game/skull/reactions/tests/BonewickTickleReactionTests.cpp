// The tickle reaction on a speaking skull: tickling time that a pause eats into, the giggle and the
// cooldown after it, the mood's choice among the giggles (none when no entry holds the mood) and the
// mood push that comes with every giggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "game/concepts/components/IsBeingTickledComponent.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/reactions/BonewickTickleReaction.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace BonewickTickleReactionTests {

namespace {

using WildWeave::BonewickTickleReaction;
using WildWeave::EntityEmotionComponent;
using WildWeave::IsBeingTickledComponent;

// Shared by the free handler and the tests, and emptied in SetUp because it outlives a fixture.
std::vector<WildWeave::EmotionalEffect>& Pushes() {
    static std::vector<WildWeave::EmotionalEffect> pushes;
    return pushes;
}
void OnPushed(WildWeave::EntityEmotionalEvent& e) { Pushes().push_back(e.EmotionalEffect); }
using PushHandler = Engine::Delegate<void(WildWeave::EntityEmotionalEvent&)>;

// Builds one entry of the mood table: the line may be chosen when the skull's valence lies in the
// range, the upper end included, as the case at -0.3 shows.
BonewickTickleReaction::Giggle GiggleFor(Engine::Handle<Verrin::Audio::AudioAsset> line, float valenceMin, float valenceMax) {
    BonewickTickleReaction::Giggle giggle;
    giggle.ValenceRange = Verrin::Common::OverrideProperty<Verrin::Common::Range>(Verrin::Common::Range{valenceMin, valenceMax}, true);
    giggle.Value = line;
    return giggle;
}

// The cooldown range has equal ends, so giggle times can be worked out by hand: 0.5 s of tickling,
// 1 s of rest, then 0.5 s of tickling again.
class TickleReactionTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        Pushes().clear();
        tickle = object->AddComponent<BonewickTickleReaction>();
        tickle->_cooldownRange = {1.0f, 1.0f};
        tickle->_emotionalEffect = {0.2f, 0.8f, 0.1f, 0.5f};
        // The three ranges cover -1 to 1 and meet at -0.3 and 0.6. Their order matters at a shared
        // end, where two entries hold the mood.
        tickle->_emotionalReactions = {GiggleFor(Line("sad giggle", 0.2f), -1.0f, -0.3f),
                                       GiggleFor(Line("giggle", 0.2f), -0.3f, 0.6f),
                                       GiggleFor(Line("big laugh", 0.2f), 0.6f, 1.0f)};
        object->SetActive(true);
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::EntityEmotionalEvent>(
            skullEntity, PushHandler::From(&OnPushed));
    }
    void Tickled(bool on) const {
        if (on)
            skullEntity.AddOrReplace(IsBeingTickledComponent{});
        else
            skullEntity.Remove<IsBeingTickledComponent>();
    }

    BonewickTickleReaction* tickle = nullptr;
};

TEST_F(TickleReactionTest, APauseIsTakenOffTheTicklingTime) {
    Tickled(true);
    Seconds(0.4f);
    // The tolerance is one frame of 0.01 s plus a little for rounding.
    EXPECT_NEAR(tickle->tickleTime(), 0.4f, 0.011f);
    Tickled(false);
    Seconds(0.1f);
    EXPECT_NEAR(tickle->tickleTime(), 0.3f, 0.011f);
    Tickled(true);
    // From 0.3 s the count goes to 0.45 s, short of the 0.5 s needed; the next 0.06 s make 0.51 s.
    Seconds(0.15f);
    EXPECT_TRUE(ReactionTest::Spoken().empty()) << "0.2 s more are needed after the pause";
    Seconds(0.06f);
    EXPECT_EQ(ReactionTest::Spoken(), std::vector<std::string>{"giggle"});
    EXPECT_EQ(Pushes().size(), 1u);
    EXPECT_FLOAT_EQ(tickle->tickleTime(), 0.0f);

    Tickled(false);
    // A pause takes time off at the rate at which tickling adds it, so 3 s would leave the count
    // far below 0 if it were not held there.
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(tickle->tickleTime(), 0.0f) << "never below 0";
}

TEST_F(TickleReactionTest, ContinuousTicklingGigglesEveryHalfSecondPlusTheCooldown) {
    Tickled(true);
    // The first giggle comes at about 0.5 s. The second is due at about 2 s, after 1 s of cooldown
    // in which tickling adds nothing and 0.5 s more of tickling; the later checks fall at 1.92 s
    // and 2.07 s.
    Seconds(0.52f);
    EXPECT_EQ(ReactionTest::Spoken().size(), 1u);
    Seconds(1.4f);
    EXPECT_EQ(ReactionTest::Spoken().size(), 1u) << "1 s of cooldown, then 0.5 s of tickling";
    Seconds(0.15f);
    EXPECT_EQ(ReactionTest::Spoken().size(), 2u);
    EXPECT_EQ(Pushes().size(), 2u);
    EXPECT_FLOAT_EQ(Pushes().front().Valence, 0.2f);
}

// Each case: the skull's mood (or none), and the giggle it gets.
TEST_F(TickleReactionTest, TheMoodChoosesTheFirstGiggleThatHoldsIt) {
    struct Case {
        const char* name;
        bool hasMood;
        float valence;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"no mood reads as neutral", false, 0.0f, {"giggle"}},
        {"gloomy", true, -0.8f, {"sad giggle"}},
        {"on the shared end the first entry wins", true, -0.3f, {"sad giggle"}},
        {"elated", true, 0.9f, {"big laugh"}},
    };
    tickle->_emotionalEffect = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactionTest::Spoken().clear();
        if (c.hasMood)
            skullEntity.AddOrReplace(EntityEmotionComponent{c.valence, 0.5f});
        else
            skullEntity.Remove<EntityEmotionComponent>();
        // The mood is in place before the tickling starts, and 0.52 s is just enough for one
        // giggle.
        Tickled(true);
        Seconds(0.52f);
        Tickled(false);
        EXPECT_EQ(ReactionTest::Spoken(), c.said);
        // Longer than the 1 s cooldown, so the next row starts with no cooldown left and no
        // tickling time carried over.
        Seconds(1.5f);
    }

    // No entry holds the mood: nothing is said, but the mood is pushed and the cooldown runs.
    tickle->_emotionalReactions.resize(1);
    // The one entry left covers -1 to -0.3, and 0.5 lies outside it.
    skullEntity.AddOrReplace(EntityEmotionComponent{0.5f, 0.5f});
    ReactionTest::Spoken().clear();
    Pushes().clear();
    Tickled(true);
    Seconds(0.52f);
    EXPECT_TRUE(ReactionTest::Spoken().empty());
    EXPECT_EQ(Pushes().size(), 1u);
    // The cooldown began at about 0.5 s, only a few frames ago, so nearly all of its 1 s is left.
    EXPECT_GT(tickle->cooldown(), 0.9f);
}

} // namespace

} // namespace BonewickTickleReactionTests
