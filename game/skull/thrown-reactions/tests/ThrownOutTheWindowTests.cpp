// The skull thrown out of a window: the forced line chosen by Igor's sign and the count (none while the
// reservation is refused, the rest happening all the same), the muted pause kept from respawning on the
// timeline trigger -> cleanup -> respawn delay -> respawn -> come-back line, and the used-entities
// service that keeps the block up for the delay after the skull stops being used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/concepts/MultiplierEvents.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/concepts/events/WasRespawnedEvent.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/concepts/physics-effects/PhysicallyPinnedComponent.h"
#include "game/concepts/physics-effects/PreventRespawnComponent.h"
#include "game/concepts/physics-effects/PreventRespawnOnUsedEntities.h"
#include "game/concepts/physics-effects/RespawnDelayDurationComponent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/services/AchievementUnlockedEvent.h"
#include "game/skull/reactions/ReactionReservation.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "game/skull/thrown-reactions/BonewickThrownOutEvent.h"
#include "game/skull/thrown-reactions/BonewickThrownOutTheWindowReaction.h"
#include "game/tower-spells/types/TowerMagicEffectEvents.h"
#include "game/voice/events/IgorEvents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace ThrownOutTheWindowTests {

namespace {

using Managers::Achievements::AchievementUnlockedEvent;
using Managers::Achievements::Achievements;
using ReactionTest::Spoken;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::BonewickThrownOutTheWindowReaction;

// Shared log of what the handlers below heard, in order of arrival. It is a static because the
// handlers are free functions with no access to the fixture, so it must be cleared before a check
// that relies on its exact contents.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}
void OnAchievement(AchievementUnlockedEvent& e) {
    if (e.Achievement == Achievements::THROW_BONEWICK_OUT_WINDOW) Heard().push_back("achievement");
}
void OnThrownOut(WildWeave::BonewickThrownOutEvent&) { Heard().push_back("thrown out"); }
void OnRevert(WildWeave::RevertAllConceptMultipliersEvent&, Entity, Entity) { Heard().push_back("revert"); }

// A skull with collider, body and the window reaction, plus a service node, one window and one
// door. The service has to exist before a skull is thrown, since it turns the in-use mark into the
// respawn block the tests look for.
class ThrownOutTheWindowTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        Heard().clear();
        EntityEvents::SubscribeTo<AchievementUnlockedEvent>(Engine::Delegate<void(AchievementUnlockedEvent&)>::From(&OnAchievement));
        EntityEvents::SubscribeTo<WildWeave::BonewickThrownOutEvent>(
            Engine::Delegate<void(WildWeave::BonewickThrownOutEvent&)>::From(&OnThrownOut));
        EntityEvents::SubscribeTo<WildWeave::RevertAllConceptMultipliersEvent>(
            Engine::Delegate<void(WildWeave::RevertAllConceptMultipliersEvent&, Entity, Entity)>::From(&OnRevert));
        service = Node("Services")->AddComponent<WildWeave::PreventRespawnOnUsedEntities>();

        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        object->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        reaction = object->AddComponent<BonewickThrownOutTheWindowReaction>();
        reaction->_firstTimeThrownOutTheWindowReactionAudio = Line("Not The Window");
        reaction->_repeatedThrownOutWindowReactionAudio = Line("Again The Window");
        reaction->_igorSignThrownOutWindowReactionAudio = Line("For Igor");
        reaction->_respawnedAfterThrownOutWindowReactionAudio = Line("I Am Back");
        reaction->_reservationRequest = Request();
        // Window and door are built alike except for name and position, each 5 units from the
        // origin where EnterWindow puts the skull back, so that it touches neither until a test
        // moves it.
        window = Node("Window", Engine::Vector3(0.0f, 0.0f, 5.0f))->AddComponent<Engine::BoxCollider>();
        window->SetIsTrigger(true);
        other = Node("Door", Engine::Vector3(0.0f, 0.0f, -5.0f))->AddComponent<Engine::BoxCollider>();
        other->SetIsTrigger(true);
        // Activated last, after the reaction's audio and reservation request are filled in, and
        // then given a moment to start up.
        object->SetActive(true);
        Seconds(0.05f);
    }
    // Rebuilds the same delegates from the same functions to take the subscriptions back. They are
    // not tied to the fixture's life, so one left in place would go on writing to the log in the
    // next test.
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<AchievementUnlockedEvent>(Engine::Delegate<void(AchievementUnlockedEvent&)>::From(&OnAchievement));
        EntityEvents::UnsubscribeFrom<WildWeave::BonewickThrownOutEvent>(
            Engine::Delegate<void(WildWeave::BonewickThrownOutEvent&)>::From(&OnThrownOut));
        EntityEvents::UnsubscribeFrom<WildWeave::RevertAllConceptMultipliersEvent>(
            Engine::Delegate<void(WildWeave::RevertAllConceptMultipliersEvent&, Entity, Entity)>::From(&OnRevert));
        SkullFixture::TearDown();
    }
    // Asks for the speech feature alone. The reaction and the rival holder in the refused case use
    // this same request, which is what makes them compete.
    WildWeave::SerializedFeatureReservationRequest Request() const {
        WildWeave::SerializedFeatureReservationRequest request;
        request.ReservedFeatures = std::vector<Engine::Handle<WildWeave::FeatureType>>{Engine::Handle<WildWeave::FeatureType>(speech)};
        return request;
    }
    // Through the window trigger and out of it again.
    void EnterWindow() {
        // Moves the skull by teleporting it, then steps so that physics can notice the overlap,
        // and steps once more after the return so that the exit is noticed too. The whole visit
        // takes 0.03 s, which the timeline test's margins absorb.
        object->transform().SetPosition(window->transform().position());
        Engine::FrameLoop::Step(0.01f);
        Engine::FrameLoop::Step(0.01f);
        object->transform().SetPosition(Engine::Vector3::zero());
        Engine::FrameLoop::Step(0.01f);
    }
    // Out of the window and back: cleanup, the respawn delay, the respawn and the come-back line.
    void OutAndBack() {
        EnterWindow();
        // The wait covers cleanup and respawn block together with 0.2 s to spare: with 5 s and 7.5
        // s it is 12.7 s. The respawn itself is raised by hand, and the last wait lets the
        // come-back line start before Silence ends it.
        Seconds(BonewickThrownOutTheWindowReaction::CleanupDelay + BonewickThrownOutTheWindowReaction::WindowRespawnDelay + 0.2f);
        skullEntity.Event(WildWeave::WasRespawnedEvent{}).Invoke();
        Seconds(BonewickThrownOutTheWindowReaction::ComebackDelay + 0.1f);
        Silence();
    }
    template <class T>
    bool Carries() const {
        return skullEntity.Has<T>() && skullEntity.IsComponentEnabled<T>();
    }

    WildWeave::PreventRespawnOnUsedEntities* service = nullptr;
    BonewickThrownOutTheWindowReaction* reaction = nullptr;
    Engine::BoxCollider* window = nullptr;
    Engine::BoxCollider* other = nullptr;
};

} // namespace

// One throw out of the window after a number of earlier complete ones. The counter is the value
// expected after this throw, so it includes the earlier throws, and it stays at 0 when the
// reservation is refused.
struct LineCase {
    const char* name;
    int earlierThrows;
    bool igorSign;
    bool otherSign;
    bool refused;
    const char* line; // null: nothing said
    int counter;
};

class ThrownOutTheWindowLineTest : public ThrownOutTheWindowTest, public ::testing::WithParamInterface<LineCase> {};

// The line by Igor's sign and the count; a refused reservation says nothing and counts nothing, while
// the mute, the respawn block, the achievement, the event and the cleanup still happen.
TEST_P(ThrownOutTheWindowLineTest, TheLineFollowsTheCountAndIgorsSignAndARefusedReservationOnlySilencesIt) {
    const LineCase& c = GetParam();
    // Each earlier throw runs the full cycle including the respawn, because the reaction ignores a
    // window while the skull is still out. Their lines and events are then wiped so that the
    // checks see just the throw under test.
    for (int i = 0; i < c.earlierThrows; ++i) OutAndBack();
    Spoken().clear();
    Heard().clear();
    if (c.igorSign || c.otherSign) {
        WildWeave::IgorEnteredWithSignEvent sign;
        // The sign carries the type of the event it stands for. Naming the throw-out event arms
        // Igor's line, while naming the respawn event must leave it unarmed.
        sign.ActiveSignEvent = c.igorSign ? Engine::TypeId::Of<WildWeave::BonewickThrownOutEvent>()
                                          : Engine::TypeId::Of<WildWeave::WasRespawnedEvent>();
        EntityEvents::Invoke(sign);
        EXPECT_EQ(reaction->igorReactionActive(), c.igorSign);
    }
    WildWeave::ReactionReservation others;
    // A rival takes the speech feature first and keeps it through the throw, so the reaction's own
    // attempt is turned down.
    if (c.refused) {
        ASSERT_TRUE(others.TryTake(skullEntity, Request()));
    }

    reaction->OnOtherTriggerEnter(*object, *other);
    EXPECT_FALSE(reaction->thrownOutWindow()) << "only a window counts";
    EnterWindow();
    EXPECT_TRUE(reaction->thrownOutWindow());
    EXPECT_EQ(reaction->thrownOutTheWindowCounter(), c.counter);
    EXPECT_FALSE(reaction->igorReactionActive()) << "Igor's line is used once";
    if (c.line != nullptr) {
        EXPECT_EQ(Spoken(), std::vector<std::string>{c.line});
        Seconds(0.05f);
        EXPECT_TRUE(Speaking()) << "forced through the mute";
    } else {
        EXPECT_TRUE(Spoken().empty());
    }
    EXPECT_TRUE(Carries<WildWeave::PreventRespawnComponent>());
    EXPECT_TRUE(Carries<WildWeave::MuteSpeechComponent>());
    EXPECT_TRUE(Carries<WildWeave::IsBeingUsedComponent>());
    EXPECT_TRUE(Carries<Verrin::Entities::Components::DontPlayConceptEffectsComponent>());
    // The reaction puts its own delay on the skull, and the service goes by it for how long to
    // hold the block after use ends.
    WildWeave::RespawnDelayDurationComponent delay;
    ASSERT_TRUE(skullEntity.TryGet(delay));
    EXPECT_EQ(delay.DelayDuration, BonewickThrownOutTheWindowReaction::WindowRespawnDelay);

    EnterWindow();
    EXPECT_EQ(reaction->thrownOutTheWindowCounter(), c.counter) << "ignored while out";
    // Counted from the first trigger this passes 5 s, so the achievement at 2 s and the cleanup
    // have both happened.
    Seconds(5.1f);
    ASSERT_GE(Heard().size(), 3u);
    EXPECT_EQ(std::vector<std::string>(Heard().begin(), Heard().begin() + 3),
              (std::vector<std::string>{"thrown out", "achievement", "revert"}));
    EXPECT_FALSE(Carries<WildWeave::IsBeingUsedComponent>());
    EXPECT_FALSE(reaction->featureReservation().IsHeld());
    others.Dispose();
}

// Igor's sign outranks the count: after one earlier throw the line is still For Igor, though the
// counter goes to 2. A sign for another event falls back to the choice by count, which gives the
// first-time line at 1.
INSTANTIATE_TEST_SUITE_P(
    Throws, ThrownOutTheWindowLineTest,
    ::testing::Values(LineCase{"FirstThrow", 0, false, false, false, "Not The Window", 1},
                      LineCase{"SecondThrow", 1, false, false, false, "Again The Window", 2},
                      LineCase{"IgorsSignNamesIt", 0, true, false, false, "For Igor", 1},
                      LineCase{"IgorsSignAfterAThrow", 1, true, false, false, "For Igor", 2},
                      LineCase{"IgorsSignNamesAnotherEvent", 0, false, true, false, "Not The Window", 1},
                      LineCase{"ReservationRefused", 0, false, false, true, nullptr, 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// trigger -> 5 s -> in-use and no-respawn requests withdrawn -> 7.5 s of the service's block -> respawn
// -> 2 s -> unmuted, the override gone, the come-back line. Weightlessness, pinning and magic go with
// every owner's request at the cleanup.
TEST_F(ThrownOutTheWindowTest, ThePauseOutOfTheWindowFollowsItsTimeline) {
    skullEntity.WantToAdd<WildWeave::WeightlessEffectComponent>("spell");
    skullEntity.WantToAdd<WildWeave::PhysicallyPinnedComponent>("pin");
    skullEntity.WantToAdd<WildWeave::IsAffectedByMagicComponent>("spell");
    EnterWindow();
    // Waits add up from the trigger, give or take the steps of EnterWindow: 1.9 s is short of the
    // 2 s achievement, 2.1 s is past it, 4.9 s is short of the 5 s cleanup and 5.1 s is past it.
    Seconds(1.9f);
    EXPECT_TRUE(Heard() == std::vector<std::string>{"thrown out"}) << "the achievement comes after 2 s";
    Seconds(0.2f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"thrown out", "achievement"}));
    Seconds(2.8f);
    EXPECT_TRUE(Carries<WildWeave::IsBeingUsedComponent>()) << "4.9 s";
    EXPECT_TRUE(Carries<WildWeave::WeightlessEffectComponent>());
    Seconds(0.2f);
    EXPECT_FALSE(Carries<WildWeave::IsBeingUsedComponent>()) << "5.1 s";
    EXPECT_FALSE(skullEntity.Has<WildWeave::WeightlessEffectComponent>());
    EXPECT_FALSE(skullEntity.Has<WildWeave::PhysicallyPinnedComponent>());
    EXPECT_FALSE(skullEntity.Has<WildWeave::IsAffectedByMagicComponent>());
    skullEntity.WantToRemove<WildWeave::WeightlessEffectComponent>("spell");
    EXPECT_FALSE(skullEntity.Has<WildWeave::WeightlessEffectComponent>()) << "no request was left behind";
    EXPECT_TRUE(Carries<WildWeave::PreventRespawnComponent>()) << "the service holds it for the delay";
    EXPECT_TRUE(service->IsPreventing(skullEntity));
    // The block should end at 5 + 7.5 = 12.5 s. This wait brings the clock to about 12.4 s and the
    // next one to 12.7 s, one check on either side.
    Seconds(7.3f);
    EXPECT_TRUE(Carries<WildWeave::PreventRespawnComponent>()) << "12.4 s";
    Seconds(0.3f);
    EXPECT_FALSE(skullEntity.Has<WildWeave::PreventRespawnComponent>()) << "12.7 s";
    EXPECT_TRUE(Carries<WildWeave::MuteSpeechComponent>()) << "still muted until it is back";

    Spoken().clear();
    // The come-back delay counts from this event and not from the trigger, so the 1.9 s and 2.1 s
    // checks start over here. Being out ends at once, whereas the mute lasts until the line.
    skullEntity.Event(WildWeave::WasRespawnedEvent{}).Invoke();
    EXPECT_FALSE(reaction->thrownOutWindow());
    Seconds(1.9f);
    EXPECT_TRUE(Carries<WildWeave::MuteSpeechComponent>());
    EXPECT_TRUE(Spoken().empty());
    Seconds(0.2f);
    EXPECT_FALSE(skullEntity.Has<WildWeave::MuteSpeechComponent>());
    EXPECT_FALSE(skullEntity.Has<Verrin::Entities::Components::DontPlayConceptEffectsComponent>());
    EXPECT_FALSE(skullEntity.Has<WildWeave::RespawnDelayDurationComponent>()) << "the override went with its component";
    EXPECT_EQ(Spoken(), std::vector<std::string>{"I Am Back"});

    // A respawn while the skull is not out says nothing.
    Silence();
    Spoken().clear();
    skullEntity.Event(WildWeave::WasRespawnedEvent{}).Invoke();
    Seconds(2.5f);
    EXPECT_TRUE(Spoken().empty());
}

// Used again within the delay, the block stays; a delay component of the entity's own sets the delay.
TEST_F(ThrownOutTheWindowTest, TheServiceKeepsAnEntityUsedAgainWithinTheDelay) {
    const Entity crate = EntityOf(Node("Crate"));
    crate.Add(WildWeave::RespawnDelayDurationComponent{1.0f});
    crate.WantToAdd<WildWeave::IsBeingUsedComponent>("hand");
    EXPECT_TRUE(crate.Has<WildWeave::PreventRespawnComponent>());
    crate.WantToRemove<WildWeave::IsBeingUsedComponent>("hand");
    Seconds(0.8f);
    crate.WantToAdd<WildWeave::IsBeingUsedComponent>("hand");
    // Now 1.3 s after the first release, past the 1 s delay, so the block would be gone had the
    // second use not cancelled its removal.
    Seconds(0.5f);
    EXPECT_TRUE(crate.Has<WildWeave::PreventRespawnComponent>()) << "used again: the withdrawal was cancelled";
    crate.WantToRemove<WildWeave::IsBeingUsedComponent>("hand");
    // The delay starts afresh at the second release: 0.9 s is inside it, 1.1 s is beyond.
    Seconds(0.9f);
    EXPECT_TRUE(crate.Has<WildWeave::PreventRespawnComponent>());
    Seconds(0.2f);
    EXPECT_FALSE(crate.Has<WildWeave::PreventRespawnComponent>());
    EXPECT_FALSE(service->IsPreventing(crate));
}

} // namespace ThrownOutTheWindowTests
