// The skull dunked: the drowning mark comes and goes as the skull enters and leaves the water, and the
// reaction answers with its dip, drowning, out-cold and come-to steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entities/EntitySpeechEvents.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/reactions/ReactionReservation.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "game/skull/touch-reactions/BonewickPotDrowningReaction.h"
#include "game/voice/events/IgorEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace PotDrowningTests {

namespace {

using ReactionTest::Spoken;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::BonewickPotDrowningReaction;

int& Triggered() {
    static int count = 0;
    return count;
}
void OnTriggered(WildWeave::SkullDrowningReactionTriggeredEvent&, Entity, Entity) { ++Triggered(); }
using TriggeredHandler = Engine::Delegate<void(WildWeave::SkullDrowningReactionTriggeredEvent&, Entity, Entity)>;

class PotDrowningTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        Triggered() = 0;
        EntityEvents::SubscribeTo<WildWeave::SkullDrowningReactionTriggeredEvent>(TriggeredHandler::From(&OnTriggered));
        reaction = object->AddComponent<BonewickPotDrowningReaction>();
        reaction->_afterQuickDipReaction = Line("Quick Dip");
        reaction->_drowningReaction = Line("Gurgle", 1.0f);
        reaction->_afterDrowningReaction = Line("Pulled Out");
        reaction->_afterUnconsciousDrowningReaction = Line("Came To");
        reaction->_igorDrowningReaction = Line("For Igor");
        reaction->_durationToStayUnconscious = {3.0f, 3.0f};
        reaction->_reservationRequest = Request();
        object->SetActive(true);
        Seconds(0.05f);
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<WildWeave::SkullDrowningReactionTriggeredEvent>(TriggeredHandler::From(&OnTriggered));
        SkullFixture::TearDown();
    }
    WildWeave::SerializedFeatureReservationRequest Request() const {
        WildWeave::SerializedFeatureReservationRequest request;
        request.ReservedFeatures = std::vector<Engine::Handle<WildWeave::FeatureType>>{Engine::Handle<WildWeave::FeatureType>(speech)};
        return request;
    }
    // The skull's own drowning test: the mark while the drown point is in the water.
    void Under() { skullEntity.Add(WildWeave::IsDrowningComponent{}); }
    void Out() { skullEntity.Remove<WildWeave::IsDrowningComponent>(); }
    bool Sleeping() const { return skullEntity.Has<WildWeave::IsSleepingComponent>(); }
    // Under until the skull has said its gurgle and passed out.
    void DrownUntilOutCold() {
        Under();
        for (int i = 0; i < 500 && !Sleeping(); ++i) Seconds(0.01f);
        ASSERT_TRUE(Sleeping());
    }

    BonewickPotDrowningReaction* reaction = nullptr;
};

} // namespace

// 1 s under is a dip: its line and nothing else. 1.5 s or more raises the drowning event and gurgles.
TEST_F(PotDrowningTest, ADipShorterThanTheDrowningTimeDrawsTheQuickDipLineAndALongerOneDrowns) {
    Under();
    Seconds(1.0f);
    Out();
    Seconds(0.05f);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Quick Dip"});
    EXPECT_EQ(Triggered(), 0);
    EXPECT_FALSE(reaction->isRunning());
    EXPECT_FALSE(reaction->featureReservation().IsHeld());
    Silence();

    Spoken().clear();
    Under();
    Seconds(1.45f);
    EXPECT_EQ(Triggered(), 0);
    Seconds(0.1f);
    EXPECT_EQ(Triggered(), 1);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Gurgle"});
}

// Held under: the gurgle, then asleep once it ends; pulled out it stays out cold for the drawn 3 s,
// then comes to with its forced line and wakes 0.1 s later.
TEST_F(PotDrowningTest, HeldUnderItPassesOutAndPulledOutItComesToAfterItsDelay) {
    DrownUntilOutCold();
    Out();
    Seconds(2.9f);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Gurgle"});
    EXPECT_TRUE(Sleeping());
    Seconds(0.2f);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Gurgle", "Came To"}));
    Seconds(0.15f);
    EXPECT_FALSE(Sleeping());
    EXPECT_TRUE(Speaking()) << "the forced line is said though the skull slept";
}

// Dunked again during the out-cold wait, the wait runs from when it last left the water.
TEST_F(PotDrowningTest, ADunkDuringTheOutColdWaitRestartsItFromTheLastTimeUnderWater) {
    DrownUntilOutCold();
    Out();
    Seconds(2.0f);
    Under();
    Seconds(1.0f);
    Out();
    Seconds(2.9f);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Gurgle"});
    Seconds(0.2f);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Gurgle", "Came To"}));
}

// Pulled out while still gurgling: the speech is cut off and the pulled-out line follows at once.
TEST_F(PotDrowningTest, PulledOutBeforePassingOutItSaysTheAfterDrowningLineAtOnce) {
    Under();
    Seconds(1.7f);
    ASSERT_EQ(Spoken(), std::vector<std::string>{"Gurgle"});
    Out();
    Seconds(0.05f);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Gurgle", "Pulled Out"}));
    EXPECT_FALSE(Sleeping());
}

// Igor's sign naming the drowning swaps the come-to line for his, once.
TEST_F(PotDrowningTest, IgorsSignSwapsTheAfterLineOnce) {
    WildWeave::IgorEnteredWithSignEvent sign;
    sign.ActiveSignEvent = Engine::TypeId::Of<WildWeave::SkullDrowningReactionTriggeredEvent>();
    EntityEvents::Invoke(sign);
    ASSERT_TRUE(reaction->igorOverrideActive());
    DrownUntilOutCold();
    Out();
    Seconds(3.2f);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Gurgle", "For Igor"}));
    EXPECT_FALSE(reaction->igorOverrideActive());
}

// A dunk during the after-line changes nothing; one in the last 2 s starts a fresh sequence.
TEST_F(PotDrowningTest, ADunkDuringTheAfterLineIsIgnoredAndOneInTheLastTwoSecondsStartsAfresh) {
    Under();
    Seconds(1.7f);
    Out();
    Seconds(0.05f);
    ASSERT_EQ(Spoken(), (std::vector<std::string>{"Gurgle", "Pulled Out"}));
    Under();
    Seconds(0.02f);
    Out();
    Seconds(0.5f);
    EXPECT_EQ(Spoken().size(), 2u) << "the running sequence goes on";
    Silence();
    Spoken().clear();
    Under();
    Seconds(0.5f);
    Out();
    Seconds(0.05f);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Quick Dip"});
}

// With the skull's speech reserved by someone else the dunk starts nothing.
TEST_F(PotDrowningTest, ARefusedReservationStartsNoSequence) {
    WildWeave::ReactionReservation others;
    ASSERT_TRUE(others.TryTake(skullEntity, Request()));
    Under();
    Seconds(2.0f);
    Out();
    Seconds(0.5f);
    EXPECT_FALSE(reaction->isRunning());
    EXPECT_TRUE(Spoken().empty());
    EXPECT_EQ(Triggered(), 0);
    others.Dispose();
}

} // namespace PotDrowningTests
