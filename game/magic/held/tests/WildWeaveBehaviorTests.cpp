// The held magic on a scripted user: when a closed, empty hand gathers, what stops it, the voice and
// flat-screen gathers, regeneration's particle counts, booster looks and the other parts' queries.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/magic/held/testing/HeldMagicScene.h"
#include "engine/base/Exceptions.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/magic/ActivateWildWeaveDesktopSpell.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/MagicBlockerComponent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeaveBehaviorTests {

using namespace HeldMagicTest;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::HandIsBeingUsedComponent;

namespace {

// ---- When a hand gathers ----

struct GatherCase {
    // The name is used both as the test's suffix and for printing the row. GoogleTest accepts only
    // letters, digits and underscores there, so it has no spaces.
    const char* name;
    bool gesture;
    bool closed;
    // Whether the hand holds an object. This is set apart from the marker for a used hand, so the
    // row for a held object tests that condition alone.
    bool holding;
    // Seconds since the hand stopped being used before the gather test; negative: never used.
    float sinceUsed;
    // Expected result: true means exactly one gather of 20 particles at the right hand, false
    // means none at all.
    bool gathers;

    friend void PrintTo(const GatherCase& c, std::ostream* os) { *os << c.name; }
};

class GatherTest : public HeldMagicScene, public ::testing::WithParamInterface<GatherCase> {};

TEST_P(GatherTest, AClosedEmptyHandGathersWhileItsGestureHolds) {
    const GatherCase& c = GetParam();
    Start();
    // The cooldown counts from the removal of the marker, so the marker is added, seen for one
    // frame, removed, and then the given time passes. With a cooldown of one second, 0.5 s still
    // blocks the gather and 1.1 s does not.
    if (c.sinceUsed >= 0.0f) {
        entities->RightHand.Add(HandIsBeingUsedComponent{});
        Frame();
        entities->RightHand.Remove<HandIsBeingUsedComponent>();
        For(c.sinceUsed);
    }
    if (c.holding) Hold(Hand::Right, true);
    Gesture(Hand::Right, c.gesture);
    Close(Hand::Right, c.closed);
    Frame();
    EXPECT_EQ(Gathers(), c.gathers ? 1 : 0);
    EXPECT_EQ(held->particleCount(), c.gathers ? 20 : 0);
    // The total and the count at the right hand's energy are both 20, so no particle was made
    // anywhere else.
    EXPECT_EQ(ParticlesAt(energyR->transform().position()), c.gathers ? 20 : 0) << "made at the right hand's energy";
    // A gather starts the cast delay, so casting is refused in the same frame; without a gather it
    // stays allowed.
    EXPECT_EQ(behavior->CanUserCast(), !c.gathers);
    // This query depends on the fist and the empty hand only. It is true in the row without the
    // gesture and in the row still in its cooldown, though neither gathers.
    EXPECT_EQ(behavior->RightHandGrabbed(), c.closed && !c.holding);
    if (c.gathers) {
        // Read only after a gather, since the list of cast targets may be empty in the other rows.
        EXPECT_EQ(castTargets.back(), entities->User);
    }
}

// The first row meets all the conditions, the next four break one each, and the last shows that an
// elapsed cooldown no longer counts. A new condition needs a row that breaks it alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatherTest,
    ::testing::Values(GatherCase{"fist_and_gesture", true, true, false, -1.0f, true},
                      GatherCase{"fist_without_gesture", false, true, false, -1.0f, false},
                      GatherCase{"gesture_with_open_hand", true, false, false, -1.0f, false},
                      GatherCase{"hand_holding_an_object", true, true, true, -1.0f, false},
                      GatherCase{"used_half_a_second_ago", true, true, false, 0.5f, false},
                      GatherCase{"used_over_a_second_ago", true, true, false, 1.1f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares its name with the namespace imported above. Inside this unnamed namespace the class is
// found first, so TEST_F refers to the fixture.
class HeldMagicTest : public HeldMagicScene {};

TEST_F(HeldMagicTest, OneGatherPerClosingOfTheHand) {
    Start();
    Gesture(Hand::Left, true);
    Close(Hand::Left, true);
    For(1.0f);
    EXPECT_EQ(Gathers(), 1) << "a fist kept closed gathers once";
    Close(Hand::Left, false);
    // The magic has to see the open hand for a frame; closing again without it would look like one
    // unbroken fist.
    Frame();
    EXPECT_EQ(Gathers(), 1);
    Close(Hand::Left, true);
    Frame();
    EXPECT_EQ(Gathers(), 2) << "opened and closed again";
    // Two gathers of 20: the second adds to the first one's particles and does not replace them.
    EXPECT_EQ(held->particleCount(), 40);
}

TEST_F(HeldMagicTest, AHandLetGoOfGathersOnceItsCooldownHasPassed) {
    Start();
    Gesture(Hand::Right, true);
    Hold(Hand::Right, true);
    entities->RightHand.Add(HandIsBeingUsedComponent{});
    // The fist closes here and stays closed to the end. The gather at the end therefore needs no
    // new closing, only an empty hand and an elapsed cooldown.
    Close(Hand::Right, true);
    For(0.5f);
    EXPECT_EQ(Gathers(), 0) << "a hand that holds something never gathers";
    Hold(Hand::Right, false);
    entities->RightHand.Remove<HandIsBeingUsedComponent>();
    For(0.9f);
    EXPECT_EQ(Gathers(), 0) << "within a second of being used";
    // 0.9 s and 0.2 s make 1.1 s since the marker was removed, just past the one-second cooldown.
    For(0.2f);
    EXPECT_EQ(Gathers(), 1);
}

TEST_F(HeldMagicTest, NothingGathersWhileTelekinesisHoldsAnythingAndTheMouthPointStays) {
    Start();
    rig.head->transform().SetPosition({0.0f, 1.6f, 0.0f});
    Frame();
    const Vector3 mouthBefore = mouthCenter->transform().position();
    // The head is not turned, so the mouth point lies 0.12 below it and 0.05 ahead along z: at a
    // height of 1.48 for a head at 1.6.
    EXPECT_NEAR(mouthBefore.y, 1.6f - 0.12f, 1e-4f);
    EXPECT_NEAR(mouthBefore.z, 0.05f, 1e-4f);

    const Entity object = Entity::CreateEmpty();
    // Held by the left hand, while the right hand makes the gesture: telekinesis in one hand stops
    // the other from gathering as well.
    object.Add(WildWeave::TelekinesisGrabbedComponent{InputSource::LeftHand});
    // The head moves while the magic is held back, so a mouth point that still followed it would
    // show up as x = 1.
    rig.head->transform().SetPosition({1.0f, 1.6f, 0.0f});
    Gesture(Hand::Right, true);
    Close(Hand::Right, true);
    For(1.0f);
    EXPECT_EQ(Gathers(), 0);
    EXPECT_EQ(mouthCenter->transform().position(), mouthBefore);

    object.Remove<WildWeave::TelekinesisGrabbedComponent>();
    int frames = 0;
    // The limit of 100 frames keeps a gather that never comes from hanging the test. The bound
    // below is tighter: 25 frames of 0.02 s make the half second, and three more are slack.
    while (Gathers() == 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Gathers(), 1);
    EXPECT_LE(frames, 28) << "back at the re-arm timer's next half-second tick";
    EXPECT_NEAR(mouthCenter->transform().position().x, 1.0f, 1e-4f);
}

// The parameter picks what stops the magic: true pauses the game's time, false puts a blocker
// component on the user's entity. Both have to give the same result.
class PausedOrBlockedTest : public HeldMagicScene, public ::testing::WithParamInterface<bool> {};

TEST_P(PausedOrBlockedTest, NothingMovesNotEvenTheSpawnPoints) {
    const bool paused = GetParam();
    Start();
    const Vector3 before = behavior->SpawnPosition();
    EXPECT_NEAR(before.y, Low - 0.1f, 1e-3f) << "0.1 m ahead of each palm, which faces down";
    if (paused)
        Verrin::Common::VerrinTime::SetPause(true);
    else
        entities->User.Add(WildWeave::MagicBlockerComponent{});
    // Both hands are raised because the spawn position lies between them; with one hand raised it
    // would not reach the height expected at the end. Only the right hand closes, so a single
    // gather follows.
    Gesture(Hand::Right, true);
    Gesture(Hand::Left, true);
    Close(Hand::Right, true);
    For(0.5f);
    // An exact comparison is right here: the position must not have been computed again at all.
    EXPECT_EQ(behavior->SpawnPosition(), before);
    EXPECT_EQ(Gathers(), 0);
    if (paused)
        Verrin::Common::VerrinTime::SetPause(false);
    else
        entities->User.Remove<WildWeave::MagicBlockerComponent>();
    // One frame is enough after the release. The fist was closed throughout, so neither the pause
    // nor the blocker uses up the gather of that closing.
    Frame();
    EXPECT_EQ(Gathers(), 1);
    EXPECT_NEAR(behavior->SpawnPosition().y, High - 0.1f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PausedOrBlockedTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Paused" : "MagicBlocked"); });

TEST_F(HeldMagicTest, TheHandsMeasuresAreReadOnTheNewestFrame) {
    // Set before Start(), so the first frame already reads them. Hands at x = -0.3 and 0.3 give a
    // distance of 0.6 and a spawn position at x = 0.
    history->frame.LocalLeft.Position = {-0.3f, 1.2f, 0.3f};
    history->frame.LocalRight.Position = {0.3f, 1.2f, 0.3f};
    Start();
    // Each spawn point lies 0.1 m along its palm's forward axis; the two hands mirror each other.
    EXPECT_NEAR(behavior->DistanceBetweenHands(), 0.6f, 1e-3f);
    EXPECT_NEAR(behavior->SpawnPosition().x, 0.0f, 1e-4f);
    const float left = behavior->LeftWildWeave()->Extendedness()->GetValue(history->frame);
    const float right = behavior->RightWildWeave()->Extendedness()->GetValue(history->frame);
    // The combined value is the mean of the two hands' own values, taken on the same history
    // frame.
    EXPECT_NEAR(behavior->Extendedness(), (left + right) * 0.5f, 1e-5f);
}

TEST_F(HeldMagicTest, TheCastDelayRunsOutHalfASecondAfterAGather) {
    Start();
    Gesture(Hand::Right, true);
    Close(Hand::Right, true);
    Frame();
    ASSERT_FALSE(behavior->CanUserCast());
    // 0.48 s after the gather's frame the half-second delay is still running; another 0.06 s makes
    // 0.54 s and ends it.
    For(0.48f);
    EXPECT_FALSE(behavior->CanUserCast());
    For(0.06f);
    EXPECT_TRUE(behavior->CanUserCast());
}

// ---- Voice and the flat screen ----

TEST_F(HeldMagicTest, ASpokenGatherMakesParticlesAtBothHandsEvenWhileAHandIsBusy) {
    Start();
    // The left hand is both holding and marked as used, either of which stops a gather by gesture.
    // A spoken gather skips these checks and counts once per hand. It also takes effect inside
    // Invoke, with no frame needed.
    Hold(Hand::Left, true);
    entities->LeftHand.Add(HandIsBeingUsedComponent{});
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::Gather});
    EXPECT_EQ(Gathers(), 2);
    EXPECT_EQ(ParticlesAt(energyL->transform().position()), 20);
    EXPECT_EQ(ParticlesAt(energyR->transform().position()), 20);
}

TEST_F(HeldMagicTest, VoiceAndFlatScreenPowers) {
    Start();
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::SonicScream});
    EXPECT_TRUE(behavior->HasEatenParticles()) << "a spoken scream plays the eating sound";
    EXPECT_EQ(Gathers(), 0);
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::Lightning});
    EntityEvents::Invoke(WildWeave::ActivateWildWeaveDesktopSpell{WildWeavePower::Lightning});
    EXPECT_EQ(held->particleCount(), 0) << "other powers are not the held magic's";

    // Unlike the spoken gather, which serves both hands, the flat screen's gather makes one batch
    // of 20.
    EntityEvents::Invoke(WildWeave::ActivateWildWeaveDesktopSpell{WildWeavePower::Gather});
    EXPECT_EQ(Gathers(), 1);
    EXPECT_EQ(ParticlesAt(energyR->transform().position()), 20) << "the flat screen gathers at the right hand";

    // A listener that carried the spoken power out in the During band takes it from the held magic.
    EntityEvents::Implement<WildWeave::WWPowerVoiceEvent>(
        Engine::Delegate<void(WildWeave::WWPowerVoiceEvent&)>::FromLambda(this, [](WildWeave::WWPowerVoiceEvent& e) {
            EntityEvents::Consume(e);
        }));
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::Gather});
    // Still the one gather from the flat screen: the consumed event added none.
    EXPECT_EQ(Gathers(), 1);
    // Listeners are registered per event type and not per test, so the consuming one would also
    // swallow spoken powers in later tests. Clearing is not limited to that listener, so it stays
    // the last step here.
    EntityEvents::ClearListeners<WildWeave::WWPowerVoiceEvent>();
}

TEST_F(HeldMagicTest, ClearingTheMagicRemovesEveryHeldParticle) {
    Start();
    behavior->RegenerateParticles({0, 1, 0}, 30);
    ASSERT_EQ(held->particleCount(), 30);
    EntityEvents::Invoke(WildWeave::ClearMagicEvent{true});
    EXPECT_EQ(held->particleCount(), 0);
}

// ---- Regeneration ----

TEST_F(HeldMagicTest, RegenerationAddsToTheHeldParticlesUpToTheCap) {
    // Each row gives the particles alive before the call, the rate, the total expected after it
    // and how many remain at the old place. At most `rate` particles are copied out and put back.
    // With 30 alive and a rate of 20, the total is 50, but only 20 stay at the old place and the
    // other 30 appear at the new one.
    const struct {
        int alive;
        int rate;
        int expected;
        int keptAtOldPlace;
    } cases[] = {
        {0, 20, 20, 0},
        {30, 20, 50, 20},
        {5, 20, 25, 5},   // only what was copied out goes back
        {90, 20, 110, 20},  // below the cap: all of the rate, past the cap
        {100, 20, 100, 20}, // at the cap: exactly the cap
        {120, 20, 100, 20},
    };
    Start();
    const Vector3 oldPlace{3, 1, 0};
    const Vector3 newPlace{-3, 1, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE("alive " + std::to_string(c.alive) + ", rate " + std::to_string(c.rate));
        behavior->ClearSimulatedParticles();
        // Zero alive needs no call after the clearing. For the others the system is empty, so the
        // cap of 100 is not yet reached and even 120 are made in one call.
        if (c.alive > 0) behavior->RegenerateParticles(oldPlace, c.alive);
        ASSERT_EQ(held->particleCount(), c.alive);
        behavior->RegenerateParticles(newPlace, c.rate);
        // The alive count is the number found when the last regeneration began, not the number it
        // left: 30 in the second row, while the system then holds 50.
        EXPECT_EQ(behavior->GetParticlesAliveCount(), c.alive);
        EXPECT_EQ(held->particleCount(), c.expected);
        EXPECT_EQ(ParticlesAt(oldPlace), c.keptAtOldPlace);
        EXPECT_EQ(ParticlesAt(newPlace), c.expected - c.keptAtOldPlace);
        EXPECT_EQ(held->sceneObject().transform().position(), newPlace) << "the system moves to the new place";
    }
    EXPECT_THROW(behavior->RegenerateParticles(newPlace, -1), Engine::ArgumentOutOfRangeException);
}

// ---- Booster looks ----

TEST_F(HeldMagicTest, BoostersReplaceEachOtherAndRevertingReturnsToTheInitialLook) {
    Start();
    WildWeaveSettings* fire = MakeSettings("Fire", {{"_particleDefaultColor", {{"r", 1.0f}, {"g", 0.0f}, {"b", 0.0f}, {"a", 1.0f}}}});
    WildWeaveSettings* ice = MakeSettings("Ice", {{"_particleDefaultColor", {{"r", 0.0f}, {"g", 1.0f}, {"b", 1.0f}, {"a", 1.0f}}}});
    EXPECT_TRUE(behavior->IsUsingDefaultForcePushSettings());

    // False asks for no extra trail: the booster's emission rate is still set to 2, but its object
    // stays inactive.
    behavior->SetBoosterForcePushSettings(fire, false);
    EXPECT_EQ(behavior->GetSettings(), fire);
    EXPECT_FALSE(behavior->IsUsingDefaultForcePushSettings());
    // The default cast's look remains the initial one while a booster is active; only the current
    // settings change.
    EXPECT_EQ(behavior->GetDefaultCastSettings(), defaults);
    EXPECT_EQ(booster->emission().rateOverTime.constant(), 2.0f);
    EXPECT_FALSE(booster->sceneObject().activeSelf()) << "no extra trail asked for";
    EXPECT_EQ(held->main().startColor.colorMax, fire->ParticleDefaultColor());

    behavior->SetBoosterForcePushSettings(ice, true);
    EXPECT_EQ(behavior->GetSettings(), ice);
    EXPECT_TRUE(booster->sceneObject().activeSelf());
    EXPECT_EQ(booster->main().startColor.colorMax, ice->ParticleDefaultColor());
    EXPECT_EQ(held->main().startColor.colorMax, ice->ParticleDefaultColor());

    // The 7 is a mark left by the test. Applying the look afresh would set the rate back to 2, so
    // finding 7 afterwards shows that the repeated call did nothing.
    booster->emission().rateOverTime = Engine::MinMaxCurve(7.0f);
    behavior->SetBoosterForcePushSettings(ice, true);
    EXPECT_EQ(booster->emission().rateOverTime.constant(), 7.0f) << "the active look again changes nothing";

    behavior->RevertToDefaultForcePushSettings();
    EXPECT_EQ(behavior->GetSettings(), defaults);
    EXPECT_TRUE(behavior->IsUsingDefaultForcePushSettings());
    EXPECT_EQ(booster->emission().rateOverTime.constant(), 0.0f);
    EXPECT_FALSE(booster->sceneObject().activeSelf());
    EXPECT_EQ(held->main().startColor.colorMax, defaults->ParticleDefaultColor());
    EXPECT_EQ(booster->main().startColor.colorMax, defaults->ParticleDefaultColor());

    EXPECT_THROW(behavior->SetBoosterForcePushSettings(nullptr, true), Engine::ArgumentNullException);
    // Destroyed only after the revert, when the initial look is the active one again and the held
    // magic no longer uses either booster.
    Engine::Object::DestroyImmediate(fire);
    Engine::Object::DestroyImmediate(ice);
}

// ---- Queries ----

TEST_F(HeldMagicTest, ParticleCountsPerHandComeFromTheDefaultCastsCounters) {
    Start();
    // Without counters the query answers zero instead of failing.
    EXPECT_EQ(behavior->GetParticleCount(Hand::Left), 0) << "no counters yet";
    auto* left = held->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
    auto* right = held->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
    left->SetCenterOfRadius(&energyL->transform());
    right->SetCenterOfRadius(&energyR->transform());
    left->SetRadius(0.1f);
    right->SetRadius(0.1f);
    // The right counter is the first argument and the left the second. Swapped, the 12 particles
    // at the left hand would be reported for the right one.
    cast->SetParticleCounters(right, left);
    behavior->RegenerateParticles(energyL->transform().position(), 12);
    Frame(2);
    EXPECT_EQ(behavior->GetParticleCount(Hand::Left), 12);
    EXPECT_EQ(behavior->GetParticleCount(Hand::Right), 0);
    EXPECT_EQ(behavior->ParticleCountBoth(), 12);
    EXPECT_EQ(behavior->GetParticlesCount(), 12);
    try {
        // The value 2 is neither hand, so the query must refuse it instead of answering for one of
        // them. The catch also checks that the error names the parameter.
        behavior->GetParticleCount(static_cast<Hand>(2));
        ADD_FAILURE() << "no error";
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "hand");
    }
}

class MouthPointTest : public HeldMagicScene, public ::testing::WithParamInterface<bool> {};

TEST_P(MouthPointTest, SitsBelowTheHeadAndScalesWithTheUserInTheHeadset) {
    const bool headset = GetParam();
    if (headset) {
        Engine::XRManager::AddLoader("Oculus Loader");
        ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    }
    // The user's scale is 2 in both cases but counts only with a headset. The mouth then lies 0.24
    // below the head, at 1.46, against 0.12 and 1.58 on the flat screen.
    const float scale = headset ? 2.0f : 1.0f;
    user->SetScale(2.0f);
    rig.head->transform().SetPositionAndRotation({1.0f, 1.7f, 2.0f}, Engine::Quaternion::Euler(0, 90, 0));
    Start();
    const Vector3 mouthAt = mouthCenter->transform().position();
    // Turned a quarter to the right, the head's forward is +x.
    EXPECT_NEAR(mouthAt.x, 1.0f + 0.05f * scale, 1e-4f);
    EXPECT_NEAR(mouthAt.y, 1.7f - 0.12f * scale, 1e-4f);
    // After the quarter turn the forward offset goes entirely into x, so z stays at the head's own
    // value.
    EXPECT_NEAR(mouthAt.z, 2.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouthPointTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Headset" : "FlatScreen"); });

TEST_F(HeldMagicTest, WhileDisabledItHearsNothingAndItsGesturesEndWithIt) {
    Start();
    using Monitor = WildWeave::EntityComponentRemoveMonitor<HandIsBeingUsedComponent>;
    // The monitor's listener count is shared by its type, so it shows from outside whether the
    // held magic is subscribed: once while enabled, not at all while disabled or destroyed.
    EXPECT_EQ(Monitor::Listeners(), 1);
    behavior->SetEnabled(false);
    EXPECT_EQ(Monitor::Listeners(), 0);
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::Gather});
    EXPECT_EQ(held->particleCount(), 0);
    behavior->SetEnabled(true);
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::Gather});
    // One spoken gather gives 20 particles at each hand. A listener subscribed twice on enabling
    // would have doubled this.
    EXPECT_EQ(held->particleCount(), 40);

    // Kept as a handle because the asset is about to be destroyed: the handle then reads as null,
    // where a plain pointer would dangle.
    const Engine::Handle<Verrin::Gestures::BehaviorGraphAsset> clone(behavior->RightWildWeave()->behaviorGraphInstance()->GraphAsset());
    ASSERT_NE(clone.Get(), nullptr);
    Engine::Object::DestroyImmediate(behavior);
    Frame();
    EXPECT_EQ(clone.Get(), nullptr) << "the graph instances go with the held magic";
    EXPECT_EQ(Monitor::Listeners(), 0);
}

TEST_F(HeldMagicTest, WithoutSettingsOrGraphItSaysSoAndGathersNothingByGesture) {
    // Both are removed before Start(), and the capture begins before it too, so the two errors
    // expected are those reported at startup, one for each missing asset.
    behavior->SetSettings(nullptr);
    behavior->SetGatherMagicBehaviorGraph(nullptr);
    Engine::LogCapture log;
    Start();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2);
    Gesture(Hand::Right, true);
    Close(Hand::Right, true);
    // The frames go on with a closed fist and the gesture held, which shows that the magic keeps
    // running without its settings and graph and simply makes nothing.
    For(0.2f);
    EXPECT_EQ(Gathers(), 0);
}

} // namespace

} // namespace WildWeaveBehaviorTests
