// The golem's body on real articulation bodies and physics: when it decides to flee, its attack gate,
// rolling to a destination with the slow-down near it, the pause, arrival and stuck checks, and the gaze
// torque.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/GolemGaze.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/sever/SeverableArticulation.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/ai/steering/ContextSteering.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace GolemTests {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Golem::GolemBehavior;
using Verrin::WildWeave::Agents::Golem::GolemGaze;
using Verrin::WildWeave::Agents::Golem::GolemMover;
using Verrin::WildWeave::Agents::Sever::SeverableArticulation;

namespace {

// Shared base for the golem tests below: it adds time stepping in seconds and clears the pause on
// top of the scene and entity fixture.
class GolemTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The pause is set through a static call and outlives the fixture, so a test that ends while
    // paused would freeze the ones after it. Clearing it here also covers a test that stops early
    // on a failed ASSERT.
    void TearDown() override {
        Verrin::Common::VerrinTime::SetPause(false);
        SceneEntityFixture::TearDown();
    }
    // Adding 0.5 before the cast rounds to the nearest whole step. With a fixed step of 0.02 s,
    // 0.3 s is 15 steps even when the division yields 14.9999, which a bare cast would cut to 14.
    void Seconds(float s) { Steps(static_cast<int>(s / Engine::Time::fixedDeltaTime() + 0.5f)); }
};

// ---- Flight ----

struct FleeCase {
    const char* name;
    int hands;          // severable hands on the golem
    int severed;        // of them, cut off
    // These follow the severed ones in the hand list, so severed + destroyed must not exceed
    // hands.
    int destroyed;      // of them, destroyed (after the severed ones)
    // Becomes a _cowardice of 1 or 0, and is also the expected answer of IsACoward().
    bool coward;
    float health;       // < 0: no health component
    bool flees;
};

class GolemFleeTest : public GolemTest, public ::testing::WithParamInterface<FleeCase> {};

// Builds one golem per table row, damages it before its first step, then lets it run two steps and
// reads the decision.
TEST_P(GolemFleeTest, DecidesInItsFirstFrames) {
    const FleeCase& c = GetParam();
    Engine::SceneObject* golem = Node("Golem", {0, 1, 0});
    const Entity entity = EntityOf(golem);
    // Zero still adds the component: a dead golem (health 0) is a different case from one without
    // health (negative).
    if (c.health >= 0.0f) entity.Set(::WildWeave::HealthComponent(c.health));
    // The golem stays inactive while its fields, hands and injected entity are put in place, so
    // that the behaviour does not start on half-built data.
    golem->SetActive(false);
    auto* behaviour = golem->AddComponent<GolemBehavior>();
    behaviour->_cowardice = c.coward ? 1.0f : 0.0f;
    std::vector<Engine::SceneObject*> hands;
    for (int i = 0; i < c.hands; ++i) {
        Engine::SceneObject* hand = Node("Hand", {0.5f, 1, 0}, golem);
        hand->AddComponent<Engine::BoxCollider>();
        hand->AddComponent<Engine::ArticulationBody>()->SetUseGravity(false);
        const Entity handEntity = EntityOf(hand);
        // The hand is a child twice over: Node made it one in the scene, this makes it one among
        // the entities.
        handEntity.MakeChildOf(entity);
        handEntity.Set(::WildWeave::HealthComponent(1.0f));
        behaviour->_severableHands.emplace_back(hand->AddComponent<SeverableArticulation>());
        hands.push_back(hand);
    }
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Entity>().FromInstance(entity);
    // Injection has to come before the activation on the next line, since the behaviour receives
    // its entity here.
    container->Inject(*behaviour);
    golem->SetActive(true);
    // Severed hands take the first indices and destroyed ones the next. With severed 1 and
    // destroyed 1, hand 0 is cut off and hand 1 destroyed.
    for (int i = 0; i < c.severed; ++i) behaviour->_severableHands[i].Get()->Sever();
    // Destroyed at once, before the first step, while the behaviour's list keeps its entry. The
    // golem therefore still counts as built with two hands and meets a dead reference for one of
    // them.
    for (int i = c.severed; i < c.severed + c.destroyed; ++i) Engine::Object::DestroyImmediate(hands[i]);
    Steps(2);
    EXPECT_EQ(behaviour->IsACoward(), c.coward);
    EXPECT_EQ(behaviour->IsFleeing(), c.flees);
}

// The health rows pin the threshold from both sides: a coward stays at 0.25 and flees at 0.2. The
// dead row combines lost hands with cowardice, so only the health of 0 can explain why it does not
// flee.
INSTANTIATE_TEST_SUITE_P(
    Cases, GolemFleeTest,
    ::testing::Values(
        // No severable hands is a golem built without them, not one that lost them all.
        FleeCase{"NoHandsDoesNotFlee", 0, 0, 0, false, -1.0f, false},
        FleeCase{"OneOfTwoHandsLeftDoesNotFlee", 2, 1, 0, false, 1.0f, false},
        FleeCase{"AllHandsSeveredFleesEvenIfBrave", 2, 2, 0, false, 1.0f, true},
        FleeCase{"ADestroyedHandCountsAsSevered", 2, 1, 1, false, -1.0f, true},
        FleeCase{"CowardAtTheThresholdStays", 0, 0, 0, true, 0.25f, false},
        FleeCase{"CowardBelowTheThresholdFlees", 0, 0, 0, true, 0.2f, true},
        FleeCase{"BraveBelowTheThresholdStays", 0, 0, 0, false, 0.2f, false},
        FleeCase{"DeadDecidesNothing", 2, 2, 0, true, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Attack gate ----

TEST_F(GolemTest, AttackTimerStaysWithinOneFreshCooldownAndNeverBelowZero) {
    Engine::SceneObject* golem = Node("Golem");
    auto* behaviour = golem->AddComponent<GolemBehavior>();
    behaviour->_attackCooldown = {1.0f, 3.0f};
    Steps(1);
    // Moves the clock well past zero, so that a timer of 0 later in the test clearly lies in the
    // past.
    Seconds(2.0f);
    // No steps run after this, so the time stays fixed and the bounds below can be measured from
    // it. The 1e-4 margins absorb float rounding.
    const float now = Engine::Time::time();
    behaviour->ResetAttackTimer();
    EXPECT_GE(behaviour->TimeOfNextAllowedAttack(), now + 1.0f - 1e-4f);
    EXPECT_LE(behaviour->TimeOfNextAllowedAttack(), now + 3.0f + 1e-4f);
    EXPECT_FALSE(behaviour->CanAttack());

    // Both increments are far out of range on purpose: the first must stop at the longest cooldown
    // of 3 s from now, the second at 0 rather than at a negative time.
    behaviour->IncrementNextAttackTime(1000.0f);
    EXPECT_LE(behaviour->TimeOfNextAllowedAttack(), now + 3.0f + 1e-4f);
    behaviour->IncrementNextAttackTime(-1000.0f);
    EXPECT_EQ(behaviour->TimeOfNextAllowedAttack(), 0.0f);
    EXPECT_TRUE(behaviour->CanAttack());

    // By half: never earlier than it already is, at least half a cooldown from now.
    behaviour->ResetAttackTimerByHalf();
    // Half of the 1 to 3 s cooldown is 0.5 to 1.5 s. The timer was at 0 before, so the new value
    // can only come from the halved cooldown.
    EXPECT_GE(behaviour->TimeOfNextAllowedAttack(), now + 0.5f - 1e-4f);
    EXPECT_LE(behaviour->TimeOfNextAllowedAttack(), now + 1.5f + 1e-4f);
    // Adding 2.9 s to a timer 0.5 to 1.5 s ahead would give 3.4 to 4.4 s, beyond the 3 s limit, so
    // this pushes the timer late.
    behaviour->IncrementNextAttackTime(2.9f);
    const float later = behaviour->TimeOfNextAllowedAttack();
    // The cooldown is drawn from a range, so a single reset could land late by luck. Twenty of
    // them make a reset that moves the timer earlier very likely to show.
    for (int i = 0; i < 20; ++i) behaviour->ResetAttackTimerByHalf();
    EXPECT_GE(behaviour->TimeOfNextAllowedAttack(), later);
}

// ---- Mover ----

class GolemMoverTest : public GolemTest {
protected:
    // Puts a ball-shaped golem at rest on flat ground, with the target 6 units away along x.
    void SetUp() override {
        GolemTest::SetUp();
        Verrin::Common::CustomPhysicsUpdate::OnInitialize();
        // One unit thick and centred at -0.5, so its top lies at y = 0 and a ball of radius 0.5
        // centred at 0.5 just touches it.
        Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
        golem = Node("Golem", {0, 0.5f, 0});
        golem->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        wheel = golem->AddComponent<Engine::ArticulationBody>();
        wheel->SetMass(10.0f);
        // The body above the wheel brakes a real golem; a bare ball would coast on for ever.
        wheel->SetAngularDamping(3.0f);
        wheel->SetLinearDamping(1.0f);
        steering = golem->AddComponent<Verrin::AI::SensorySystem::Steering::ContextSteering>();
        // An empty mask matches no layer, so obstacles cannot bend the steering away from the
        // straight line.
        steering->_LayerMask = Engine::LayerMask(0);
        mover = golem->AddComponent<GolemMover>();
        mover->_wheel = wheel;
        mover->_contextSteering = steering;
        target = Node("Target", {6, 0.5f, 0});
        // Lets the components start with their references set before a test calls the mover.
        Steps(1);
    }
    Engine::SceneObject* golem = nullptr;
    Engine::ArticulationBody* wheel = nullptr;
    Verrin::AI::SensorySystem::Steering::ContextSteering* steering = nullptr;
    GolemMover* mover = nullptr;
    Engine::SceneObject* target = nullptr;
};

TEST_F(GolemMoverTest, RollsToTheDestinationAndStaysArrivedWhenPushedAway) {
    // The wheel may not spin until the mover has a destination and has run a step.
    EXPECT_EQ(wheel->maxAngularVelocity(), 0.0f);
    ASSERT_TRUE(mover->MoveToDestination(&target->transform(), Engine::Vector3(0, 0, 5)));
    EXPECT_FALSE(mover->HasReachedDestination());
    EXPECT_FALSE(mover->IsPathPending());
    Seconds(1.0f);
    EXPECT_GT(mover->CurrentPosition().x, 0.1f);
    EXPECT_GT(mover->CurrentTrajectory().x, 0.0f);
    // Waits at most 500 steps and stops at arrival, so a golem that never arrives fails the next
    // assertion instead of hanging the test.
    for (int i = 0; i < 500 && !mover->HasReachedDestination(); ++i) Steps(1);
    // The offset is not used: it arrives at the transform itself.
    ASSERT_TRUE(mover->HasReachedDestination());
    EXPECT_LT(Engine::Vector3::Distance(mover->CurrentPosition(), target->transform().position()), 0.5f);
    // Back at the start it is 6 units from the target again, yet arrival must hold until a new
    // destination is given.
    wheel->TeleportRoot({0, 0.5f, 0}, Engine::Quaternion::identity());
    Steps(2);
    EXPECT_TRUE(mover->HasReachedDestination());
    mover->MoveToDestination(Engine::Vector3(-4, 0.5f, 0));
    EXPECT_FALSE(mover->HasReachedDestination());
    // A new destination also drops the spin cap to 0 at once, since no step has run in between.
    EXPECT_EQ(wheel->maxAngularVelocity(), 0.0f);
}

TEST_F(GolemMoverTest, NearTheDestinationTheSpeedCapScalesDownToZero) {
    // The destination is 2 units away, inside the slow-down distance of 4, so the cap is scaled
    // for the whole trip. At the full 2 units it is 7 * 2 / 4 = 3.5.
    mover->SetSlowDownDistance(4.0f);
    const Engine::Vector3 destination(2, 0.5f, 0);
    mover->MoveToDestination(destination);
    for (int i = 0; i < 10; ++i) {
        Seconds(0.3f);
        // The smaller of the smoothed direction's length and the distance, over the slow-down distance.
        const float near = std::min(mover->DistanceToDestination(), Engine::Vector3::Distance(mover->CurrentPosition(), destination));
        EXPECT_NEAR(wheel->maxAngularVelocity(), 7.0f * near / 4.0f, 0.35f) << i;
    }
    Seconds(6.0f);
    // 7 * 0.6 / 4 is 1.05, the cap at 0.6 units, so by now the golem must be closer than that by
    // one of the two measures.
    EXPECT_LT(wheel->maxAngularVelocity(), 7.0f * 0.6f / 4.0f);
}

TEST_F(GolemMoverTest, PausingStopsTheSmoothingButNotPhysics) {
    mover->MoveToDestination(&target->transform());
    Seconds(0.3f);
    const Engine::Vector3 smoothed = mover->LerpedTargetDirection();
    const float cap = wheel->maxAngularVelocity();
    // With a zero direction the equality check after the pause would pass without proving
    // anything.
    ASSERT_GT(smoothed.magnitude(), 0.0f);
    Verrin::Common::VerrinTime::SetPause(true);
    const float x = mover->CurrentPosition().x;
    Seconds(0.5f);
    // Compared exactly: while paused the smoothing must not run, not merely run slowly.
    EXPECT_EQ(mover->LerpedTargetDirection(), smoothed);
    EXPECT_FLOAT_EQ(wheel->maxAngularVelocity(), cap);
    // The body keeps rolling on its momentum, because the pause does not stop the physics steps.
    EXPECT_NE(mover->CurrentPosition().x, x);
}

TEST_F(GolemMoverTest, WithoutADestinationNoTorqueAndNoStuck) {
    mover->MoveToDestination(&target->transform());
    Seconds(0.5f);
    mover->StopMoving();
    // Checked before the next step, so StopMoving itself has to clear the smoothed direction.
    EXPECT_EQ(mover->LerpedTargetDirection(), Engine::Vector3::zero());
    Seconds(4.0f);
    EXPECT_LT(mover->CurrentSpeed(), 0.5f);
    // The golem has been slow for seconds here, but standing still without a destination is not
    // being stuck.
    EXPECT_FALSE(mover->IsStuck());
}

TEST_F(GolemMoverTest, AHeldGolemIsStuckOnlyWhileSlow) {
    // Holds the body in place while the mover still has somewhere to go, which is what being stuck
    // means.
    wheel->SetImmovable(true);
    mover->MoveToDestination(&target->transform());
    Seconds(7.0f);
    EXPECT_TRUE(mover->IsStuck());
    wheel->SetImmovable(false);
    // No step follows, so IsStuck() has to look at the present speed and not only at the time
    // spent slow.
    wheel->SetVelocity({3, 0, 0});
    EXPECT_FALSE(mover->IsStuck());
}

// ---- Gaze ----

class GolemGazeTest : public GolemTest {
protected:
    // A floating body with gravity off, so that the gaze torque is what turns it. The gaze gets
    // its body and frequency before the first step.
    void SetUp() override {
        GolemTest::SetUp();
        Engine::SceneObject* golem = Node("Body", {0, 1, 0});
        golem->AddComponent<Engine::BoxCollider>();
        body = golem->AddComponent<Engine::ArticulationBody>();
        body->SetUseGravity(false);
        gaze = golem->AddComponent<GolemGaze>();
        gaze->_articulationBody = body;
        gaze->_frequency = 2.0f;
        Steps(1);
    }
    Engine::ArticulationBody* body = nullptr;
    GolemGaze* gaze = nullptr;
};

TEST_F(GolemGazeTest, TurnsTheBodyToFaceTheTarget) {
    // At the body's own height and 90 degrees to the right of its starting forward, so a pure turn
    // about the vertical is enough.
    Engine::SceneObject* side = Node("Side", {5, 1, 0});
    gaze->SetGazeTarget(&side->transform());
    Seconds(3.0f);
    // A dot product above 0.9 means within about 26 degrees of the target direction.
    EXPECT_GT(Engine::Vector3::Dot(body->transform().forward(), Engine::Vector3::right()), 0.9f);
    EXPECT_TRUE(gaze->IsEnabled());
}

TEST_F(GolemGazeTest, ATargetStraightAboveOrNoneGivesNoTorque) {
    // Both cases use the same body in turn, so the first must leave it unturned for the second to
    // start from the same pose.
    for (const bool reset : {false, true}) {
        if (reset)
            gaze->ResetGazeTarget();
        else
            gaze->SetGazeTarget(Engine::Vector3(0, 5, 0));
        Seconds(1.0f);
        EXPECT_LT(body->angularVelocity().magnitude(), 1e-4f) << reset;
        // Above 0.999 allows a drift of less than 3 degrees from the starting direction.
        EXPECT_GT(Engine::Vector3::Dot(body->transform().forward(), Engine::Vector3::forward()), 0.999f) << reset;
    }
}

} // namespace

} // namespace GolemTests
