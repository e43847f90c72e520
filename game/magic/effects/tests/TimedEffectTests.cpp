// The lightning and madness effects on the real physics world and frame loop: bodies that twitch or
// are thrown about for the effect's duration of game time, then lose the effect and take damage from
// the user; shared random vectors, the madness curve's time, pauses and bodies that go early.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/magic/effects/LightningEffectHandler.h"
#include "game/magic/effects/MadnessEffectHandler.h"
#include "game/magic/effects/tests/EffectsScene.h"
#include "packages/common/assets/Prefab.h"

namespace EffectsTest {
namespace {

using WildWeave::EntityDamagedEvent;
using WildWeave::LightningEffectComponent;
using WildWeave::LightningEffectHandler;
using WildWeave::MadnessEffectComponent;
using WildWeave::MadnessEffectHandler;
using LightningData = LightningEffectHandler::LightningDataComponent;
using MadnessData = MadnessEffectHandler::MadnessDataComponent;

// Each test strikes crates on a floor with a cluster made from the handler's own booster. Effect
// duration and damage stay at the handler's defaults, which the tests pin as 7 s and 250, so a
// changed default shows up here.
class LightningTest : public EffectsScene {
protected:
    void SetUp() override {
        EffectsScene::SetUp();
        Floor();
        lightning = AddHandler<LightningEffectHandler>(boosterA);
        lightning->SetEmissiveParticles(Verrin::Common::Prefab(sparkles));
        lightning->SetForceStrength(20.0f);
        lightning->SetTimeRange({0.1f, 0.3f});
        bolt = Cluster(boosterA);
        // Ten steps of 0.02 s pass with nothing struck. The vector test below needs them to leave
        // RandomVector at (1, 1, 1), which shows that idle steps draw nothing.
        Run(0.2f);
    }
    LightningEffectHandler* lightning = nullptr;
    Entity bolt;
    EventRecorder<EntityDamagedEvent> damage;
};

// Follows one effect through its whole life. The checks bracket 7 s: at 0.5 + 6.4 = 6.9 s there is
// no damage yet, and 0.2 s more reaches 7.1 s, where the effect has ended.
TEST_F(LightningTest, AStruckCrateTwitchesForSevenSecondsThenTakesDamageFromTheUserAndCanBeStruckAgain) {
    const Entity barrel = Entity::CreateEmpty();
    const Entity crate = Crate("Crate");
    crate.MakeChildOf(barrel);
    Hit(crate, bolt);
    const float started = crate.Get<LightningData>().TimeWhenStarted;
    EXPECT_FLOAT_EQ(started, Engine::Time::time());
    ASSERT_NE(lightning->EffectOf(crate), nullptr);
    EXPECT_EQ(lightning->EffectOf(crate)->transform().parent(), &BodyOf(crate).transform());

    Run(0.5f);
    EXPECT_GT(BodyOf(crate).angularVelocity().magnitude(), 0.1f) << "it twitches";
    // If the second hit restarted the clock, expiry would move to 7.5 s and the damage check at
    // 7.1 s would find nothing.
    Hit(crate, bolt);
    EXPECT_FLOAT_EQ(crate.Get<LightningData>().TimeWhenStarted, started) << "a second bolt begins nothing";

    Run(6.4f);
    EXPECT_EQ(damage.Count(), 0u);
    EXPECT_TRUE(lightning->IsTwitching(crate));
    Run(0.2f);

    ASSERT_EQ(damage.Count(), 2u) << "the crate and, passed on, its parent";
    EXPECT_EQ(damage.entries[0].target, crate);
    EXPECT_EQ(damage.entries[1].target, barrel);
    for (const auto& hit : damage.entries) {
        EXPECT_EQ(hit.source, user);
        EXPECT_EQ(hit.event.InflictedDamage.Amount(), 250.0f);
        EXPECT_EQ(hit.event.InflictedDamage.Type, WildWeave::DamageType::Generic);
    }
    EXPECT_FALSE(crate.Has<LightningEffectComponent>()) << "the marker goes with the effect";
    EXPECT_FALSE(crate.Has<LightningData>());
    EXPECT_FALSE(crate.Has<WildWeave::IsAffectedByMagicComponent>());
    EXPECT_FALSE(lightning->IsTwitching(crate));
    EXPECT_EQ(lightning->EffectOf(crate), nullptr);

    // Runs on to 7.6 s, past the 7.5 s at which a timer kept from the second hit would come due.
    Run(0.5f);
    EXPECT_EQ(damage.Count(), 2u) << "damaged once";
    Hit(crate, bolt);
    EXPECT_TRUE(lightning->IsTwitching(crate)) << "a surviving crate can be struck again";
    EXPECT_FLOAT_EQ(crate.Get<LightningData>().TimeWhenStarted, Engine::Time::time());
}

TEST_F(LightningTest, AllStruckBodiesTwitchAlongOneVectorThatIsRedrawnFromTheTimeRange) {
    const Entity a = Crate("A", -2.0f), b = Crate("B", 2.0f);
    EXPECT_EQ(lightning->RandomVector(), Vector3(1, 1, 1)) << "the first kick goes along (1, 1, 1)";
    Hit(a, bolt);
    Hit(b, bolt);
    std::vector<Vector3> vectors;
    for (int i = 0; i < 50; ++i) {
        Run(Step);
        if (vectors.empty() || vectors.back() != lightning->RandomVector()) vectors.push_back(lightning->RandomVector());
    }
    // One second at a new vector every 0.1 to 0.3 s.
    EXPECT_GE(vectors.size(), 4u);
    // At the fastest pace, 1 s / 0.1 s gives 10 redraws plus the vector in force at the start, 11
    // in all. At the slowest, 1 s / 0.3 s gives 3 whole redraws plus that first one, the 4 of the
    // check above.
    EXPECT_LE(vectors.size(), 11u);
    for (const Vector3& v : vectors) {
        EXPECT_LE(std::abs(v.x), 1.0f);
        EXPECT_LE(std::abs(v.y), 1.0f);
        EXPECT_LE(std::abs(v.z), 1.0f);
    }
}

TEST_F(LightningTest, APausedGameHoldsTheExpiry) {
    const Entity crate = Crate("Crate");
    Hit(crate, bolt);
    Run(3.0f);
    Engine::Time::SetTimeScale(0.0f);
    Run(2.0f);
    Engine::Time::SetTimeScale(1.0f);
    Run(3.9f);
    EXPECT_EQ(damage.Count(), 0u) << "7 s of game time have not passed yet, 9 s of frames have";
    Run(0.2f);
    EXPECT_EQ(damage.Count(), 1u);
}

TEST_F(LightningTest, ABodyDestroyedEarlyIsPassedOverUntilItsEntityExpires) {
    Engine::LogCapture log;
    const Entity a = Crate("A", -2.0f), b = Crate("B", 2.0f);
    Hit(a, bolt);
    Hit(b, bolt);
    // Just the rigid body goes, at once, while the entity lives on. The handler then holds an
    // entry with nothing to push and must step past it without logging an error.
    Engine::Object::DestroyImmediate(Verrin::Entities::Components::GetGameObject(a)->GetComponent<Engine::RigidBody>());
    Run(1.0f);
    EXPECT_TRUE(lightning->IsTwitching(a)) << "its entry stays";
    EXPECT_GT(BodyOf(b).angularVelocity().magnitude(), 0.1f) << "the other one still twitches";
    Run(6.2f);
    EXPECT_EQ(damage.Count(), 2u);
    EXPECT_FALSE(lightning->IsTwitching(a));
    EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
}

TEST_F(LightningTest, DestroyingAStruckEntityEndsItsEffect) {
    const Entity crate = Crate("Crate");
    Hit(crate, bolt);
    crate.Destroy();
    EXPECT_FALSE(lightning->IsTwitching(crate));
    // Eight seconds outlast the 7 s duration, so an entry left behind by the destroyed entity
    // would have dealt damage by now.
    Run(8.0f);
    EXPECT_EQ(damage.Count(), 0u);
}

// The balls hang in the air, so there is no floor. The curve is a constant 1 over ten seconds,
// longer than the 7 s effect, which makes the force 4 × the random vector unless a test sets
// another curve.
class MadnessTest : public EffectsScene {
protected:
    void SetUp() override {
        EffectsScene::SetUp();
        madness = AddHandler<MadnessEffectHandler>(boosterA);
        madness->SetEmissiveParticles(Verrin::Common::Prefab(sparkles));
        madness->SetEffectAudio(sound);
        madness->SetForceStrength(4.0f);
        madness->SetForceCurve(Engine::AnimationCurve::Constant(0.0f, 10.0f, 1.0f));
        cluster = Cluster(boosterA);
    }
    // A ball floating in the air (no gravity of its own).
    Entity FloatingBall(const char* name, float x) {
        const Entity ball = Ball(name, Vector3(x, 10, 0));
        // Without gravity the effect is the one force on the ball, so its velocity can be compared
        // with an exact product.
        BodyOf(ball).SetUseGravity(false);
        return ball;
    }
    MadnessEffectHandler* madness = nullptr;
    Entity cluster;
    EventRecorder<EntityDamagedEvent> damage;
};

TEST_F(MadnessTest, BodiesMaddenedInTurnAreAllThrownAlongTheVectorOfTheLatestBegin) {
    const Entity a = FloatingBall("A", -3.0f), b = FloatingBall("B", 3.0f);
    Hit(a, cluster);
    const Vector3 first = madness->RandomVector();
    Run(0.2f);
    Hit(b, cluster);
    const Vector3 second = madness->RandomVector();
    ASSERT_NE(first, second);

    // A has already gained speed along the first vector for 0.2 s, so the comparison takes its
    // gain after B's begin. B was at rest, so its whole velocity counts.
    const Vector3 before = BodyOf(a).velocity();
    Run(0.4f);
    const Vector3 gainedA = BodyOf(a).velocity() - before;
    const Vector3 gainedB = BodyOf(b).velocity();
    // 20 steps of force 4 × the vector on 1 kg.
    const Vector3 expected = second * (4.0f * 20 * Step);
    // The factor is 4 × 20 × 0.02 = 1.6, so a vector component of 0.5 adds 0.8 to the velocity of
    // both balls.
    EXPECT_LT(Vector3::Distance(gainedA, expected), 1e-3f);
    EXPECT_LT(Vector3::Distance(gainedB, expected), 1e-3f);
    EXPECT_EQ(SoundsBy(a).size(), 1u);
    EXPECT_EQ(SoundsBy(b).size(), 1u);
}

TEST_F(MadnessTest, AtExpiryTheMarkerAndParticlesGoBeforeTheDamage) {
    const Entity ball = FloatingBall("Ball", 0.0f);
    Hit(ball, cluster);
    const Engine::Handle<SceneObject> particles = madness->EffectOf(ball);
    ASSERT_NE(particles.Get(), nullptr);

    std::vector<bool> markerAtDamage, particlesAtDamage;
    // The state is sampled inside the damage event, because after the run the marker, data and
    // particles would be gone whatever the order. The single false expected in each list also
    // proves that the callback ran once.
    const auto seeDamage = Engine::Delegate<void(EntityDamagedEvent&, Entity)>::FromLambda(this, [&](auto&, Entity e) {
        markerAtDamage.push_back(e.Has<MadnessEffectComponent>() || e.Has<MadnessData>());
        particlesAtDamage.push_back(madness->EffectOf(e) != nullptr);
    });
    EntityEvents::SubscribeToBefore<EntityDamagedEvent>(seeDamage);

    Run(6.9f);
    EXPECT_TRUE(madness->IsMad(ball));
    Run(0.2f);
    ASSERT_EQ(damage.Count(), 1u);
    EXPECT_EQ(damage.entries[0].source, user);
    EXPECT_EQ(damage.entries[0].event.InflictedDamage.Amount(), 250.0f);
    EXPECT_EQ(damage.entries[0].event.InflictedDamage.Type, WildWeave::DamageType::Generic);
    EXPECT_EQ(markerAtDamage, std::vector<bool>{false});
    EXPECT_EQ(particlesAtDamage, std::vector<bool>{false});
    EXPECT_FALSE(ball.Has<WildWeave::IsAffectedByMagicComponent>());
    // EffectOf already returns null during the damage event, but the particle object itself is
    // required to be gone only one step later.
    Run(Step);
    EXPECT_EQ(particles.Get(), nullptr) << "destroyed with the end";
    EntityEvents::UnsubscribeFromBefore<EntityDamagedEvent>(seeDamage);
}

// The curve shapes one bout of madness: a body maddened after an earlier bout has ended starts at the
// curve's beginning, not where the last bout left off.
TEST_F(MadnessTest, EachBoutOfMadnessFollowsTheForceCurveFromItsStart) {
    // With a 1 s effect and a curve falling from 1 to 0 over that second, a curve time carried
    // over from the first bout would leave the second push close to zero.
    madness->SetEffectDuration(1.0f);
    madness->SetForceCurve(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    const Entity a = FloatingBall("A", -3.0f), b = FloatingBall("B", 3.0f);

    Hit(a, cluster);
    Run(Step);
    // The two bouts have different random vectors, so the speed is divided by the vector's length
    // to leave the curve's part alone.
    const float firstPush = BodyOf(a).velocity().magnitude() / madness->RandomVector().magnitude();
    Run(1.2f);
    ASSERT_EQ(damage.Count(), 1u) << "the first bout is over";

    Hit(b, cluster);
    Run(Step);
    EXPECT_FLOAT_EQ(madness->MadnessTime(), Step);
    const float secondPush = BodyOf(b).velocity().magnitude() / madness->RandomVector().magnitude();
    EXPECT_NEAR(secondPush, firstPush, 1e-4f);
    // One step at the top of the curve gives 4 × 1 × 0.02 = 0.08, or 0.0784 at a curve value of
    // 0.98. The limit of 0.07 keeps two equally weak pushes from passing as equal.
    EXPECT_GT(secondPush, 0.07f);
}

TEST_F(EffectsScene, WithNothingStruckOrMaddenedTheStepsDoNothing) {
    auto* lightning = AddHandler<LightningEffectHandler>(boosterA);
    auto* madness = AddHandler<MadnessEffectHandler>(boosterA);
    // Left over from effects that ended while no handler listened.
    const Entity old = Ball("Old", Vector3(0, 5, 0));
    // A start time of -100 lies far more than 7 s back, so steps that searched for data
    // components, instead of following the effects they began, would expire this one and deal
    // damage.
    old.Add(LightningData{-100.0f});
    old.Add(MadnessData{-100.0f});
    EventRecorder<EntityDamagedEvent> damage;

    Run(2.0f);
    EXPECT_EQ(lightning->RandomVector(), Vector3(1, 1, 1));
    EXPECT_EQ(madness->MadnessTime(), 0.0f);
    EXPECT_EQ(damage.Count(), 0u);
    EXPECT_TRUE(old.Has<LightningData>());
}

// Tuning that cannot be meant is refused where it is set, and the handler keeps its value.
template <class THandler>
void ExpectRefused(THandler& handler) {
    const float nan = std::nanf("");
    // NaN needs its own case because ordering comparisons with it are false, so a plain test for
    // below zero would let it through.
    for (float bad : {-1.0f, nan, std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(handler.SetEffectDuration(bad), Engine::ArgumentOutOfRangeException) << bad;
        EXPECT_THROW(handler.SetDamageAmount(bad), Engine::ArgumentOutOfRangeException) << bad;
        EXPECT_THROW(handler.SetTimeRange({0.1f, bad}), Engine::ArgumentOutOfRangeException) << bad;
    }
    EXPECT_NO_THROW(handler.SetEffectDuration(0.0f));
}

TEST_F(EffectsScene, NegativeOrNonFiniteDurationsDamageAndTimeRangesAreRefused) {
    ExpectRefused(*AddHandler<LightningEffectHandler>(boosterA));
    ExpectRefused(*AddHandler<MadnessEffectHandler>(boosterA));
}

TEST_F(EffectsScene, ARefusedDurationLeavesTheEffectItsOwn) {
    auto* lightning = AddHandler<LightningEffectHandler>(boosterA);
    EXPECT_THROW(lightning->SetEffectDuration(-3.0f), Engine::ArgumentOutOfRangeException);
    Floor();
    const Entity crate = Crate("Crate");
    EventRecorder<EntityDamagedEvent> damage;
    Hit(crate, Cluster(boosterA));
    // The checks at 6.8 s and 7.2 s lie on both sides of the default. If the refused -3 had been
    // stored, the damage would have come well before the first one.
    Run(6.8f);
    EXPECT_EQ(damage.Count(), 0u) << "still seven seconds";
    Run(0.4f);
    EXPECT_EQ(damage.Count(), 1u);
}

} // namespace
} // namespace EffectsTest
