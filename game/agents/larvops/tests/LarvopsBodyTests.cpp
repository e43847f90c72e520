// The Larvops's body on real rigid bodies and physics: its attack gate and hover height, the lift shared
// between the hover points, flight to a destination, and the yaw-only gaze.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/LookAtAnimator.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/agents/larvops/LarvopsBehavior.h"
#include "game/agents/larvops/LarvopsGaze.h"
#include "game/agents/larvops/LarvopsHover.h"
#include "game/agents/larvops/LarvopsMover.h"
#include "packages/ai/steering/ContextSteering.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace LarvopsBodyTests {

using Verrin::WildWeave::Agents::Larvops::ConstanceForceHover;
using Verrin::WildWeave::Agents::Larvops::LarvopsBehavior;
using Verrin::WildWeave::Agents::Larvops::LarvopsGaze;
using Verrin::WildWeave::Agents::Larvops::LarvopsHover;
using Verrin::WildWeave::Agents::Larvops::LarvopsMover;

namespace {

class LarvopsTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CustomPhysicsUpdate::OnInitialize();
    }
    void TearDown() override {
        // The pause is static state that would outlive this fixture, so it is cleared for
        // whichever test runs next.
        Verrin::Common::VerrinTime::SetPause(false);
        SceneEntityFixture::TearDown();
    }
    void Seconds(float s) { Steps(static_cast<int>(s / Engine::Time::fixedDeltaTime() + 0.5f)); }
};

// ---- Attack gate and hover height ----

TEST_F(LarvopsTest, HoverHeightIsDrawnOnceInItsRange) {
    Engine::SceneObject* larvops = Node("Larvops");
    // The component is added while its object is inactive, so the range is in place before
    // activation draws the height; added to an active object, it could draw from the default
    // range.
    larvops->SetActive(false);
    auto* behaviour = larvops->AddComponent<LarvopsBehavior>();
    behaviour->_hoverHeightFromFloorRange = {3.0f, 5.0f};
    larvops->SetActive(true);
    const float height = behaviour->TargetHoverHeight();
    EXPECT_GE(height, 3.0f);
    EXPECT_LE(height, 5.0f);
    Seconds(1.0f);
    EXPECT_EQ(behaviour->TargetHoverHeight(), height);
    EXPECT_FALSE(behaviour->CanAttack());
}

TEST_F(LarvopsTest, CanAttackOnlyStrictlyAfterTheNextAllowedTime) {
    auto* behaviour = Node("Larvops")->AddComponent<LarvopsBehavior>();
    Steps(1);
    Seconds(1.0f);
    // The call adds to the stored time, so adding now minus next lands on now. With next at 5 and
    // now at 1 it adds -4.
    behaviour->IncrementNextAttackTime(Engine::Time::time() - behaviour->TimeOfNextAllowedAttack());
    ASSERT_EQ(behaviour->TimeOfNextAllowedAttack(), Engine::Time::time());
    EXPECT_FALSE(behaviour->CanAttack());
    behaviour->IncrementNextAttackTime(-0.01f);
    EXPECT_TRUE(behaviour->CanAttack());
}

struct HalfCase {
    const char* name;
    float lead; // next allowed attack, seconds from now, before the half reset
    float expectedLead;
};

class LarvopsHalfResetTest : public LarvopsTest, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(LarvopsHalfResetTest, NeverBringsTheNextAttackCloser) {
    const HalfCase& c = GetParam();
    auto* behaviour = Node("Larvops")->AddComponent<LarvopsBehavior>();
    // Equal ends fix each draw at 2 s, so half a draw is 1 s and the expected leads can be exact.
    behaviour->_attackCooldown = {2.0f, 2.0f};
    Steps(1);
    behaviour->ResetAttackTimer();
    const float now = Engine::Time::time();
    // Moves the next attack to lead seconds from now, whatever the full reset left: adding now +
    // lead - next cancels the old value. A negative lead means the attack is already due.
    behaviour->IncrementNextAttackTime(now + c.lead - behaviour->TimeOfNextAllowedAttack());
    behaviour->ResetAttackTimerByHalf();
    EXPECT_NEAR(behaviour->TimeOfNextAllowedAttack() - now, c.expectedLead, 1e-4f);
}

// The result is the later of the stored time and now plus half a draw. A lead of 2 beats 1 and
// stays; 0.5 and -3 both lose to 1.
INSTANTIATE_TEST_SUITE_P(Cases, LarvopsHalfResetTest,
                         ::testing::Values(HalfCase{"RightAfterAFullResetUnchanged", 2.0f, 2.0f},
                                           HalfCase{"HalfADrawBeyondMovesIt", 0.5f, 1.0f},
                                           HalfCase{"AlreadyDueMovesIt", -3.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Hover ----

class LarvopsHoverTest : public LarvopsTest {
protected:
    void SetUp() override {
        LarvopsTest::SetUp();
        larvops = Node("Larvops", {0, 5, 0});
        larvops->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        body = larvops->AddComponent<Engine::RigidBody>();
        // At 1 kg the weight is 9.8 N, just what the two points lift together with 4.9 N each.
        body->SetMass(1.0f);
        hover = larvops->AddComponent<LarvopsHover>();
        hover->_forwardMultiplier = {0.0f, 2.0f};
        hover->_forwardCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // A dot product from -1 to 1 maps onto a weight from 0.5 to 1.5, so a point at right
        // angles to the flight (dot 0) gets 1.
        hover->_dotRange = {-1.0f, 1.0f};
        hover->_weightRange = {0.5f, 1.5f};
        front = AddPoint("Front", {0, 0, 0.5f}, {0, 4.9f, 0});
        back = AddPoint("Back", {0, 0, -0.5f}, {2, 4.9f, 0});
    }
    Engine::ConstantForce* AddPoint(const char* name, Engine::Vector3 local, Engine::Vector3 force) {
        Engine::SceneObject* point = Node(name, larvops->transform().position() + local, larvops);
        auto* constant = point->AddComponent<Engine::ConstantForce>();
        constant->SetForce(force);
        // Order matters: the shift cases read index 0 as the front point and index 1 as the back
        // one.
        hover->_constanceForceHovers.push_back(ConstanceForceHover{Engine::Handle<Engine::ConstantForce>(constant), 1.0f});
        return constant;
    }
    Engine::SceneObject* larvops = nullptr;
    Engine::RigidBody* body = nullptr;
    LarvopsHover* hover = nullptr;
    Engine::ConstantForce* front = nullptr;
    Engine::ConstantForce* back = nullptr;
};

TEST_F(LarvopsHoverTest, KeepsTheTotalLiftAndDropsHorizontalForce) {
    // No step has run in SetUp, so the hover's first one finds both points in its list and sums
    // 4.9 + 4.9.
    Steps(1);
    EXPECT_FLOAT_EQ(hover->TotalForce(), 9.8f);
    EXPECT_EQ(back->force().x, 0.0f);
    Seconds(2.0f);
    EXPECT_NEAR(front->force().y + back->force().y, 9.8f, 1e-3f);
    // The lift holds a 1 kg body against gravity.
    EXPECT_NEAR(body->transform().position().y, 5.0f, 0.1f);
}

TEST_F(LarvopsHoverTest, FlyingAheadShiftsTheLiftForwards) {
    // Held level, so the points keep their levers while the shares settle.
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    Steps(1);
    for (int i = 0; i < 100; ++i) {
        // The shares approach their weights by degrees, so the direction is given for 100 steps
        // before the forces are compared.
        hover->SetMoveDirection({0, 0, 1});
        Steps(1);
    }
    // A point's share is the total times its weight over the sum of weights: 9.8 * 1.5 / 2 = 7.35
    // in front and 9.8 * 0.5 / 2 = 2.45 behind, again 9.8 together.
    EXPECT_NEAR(front->force().y, 9.8f * 1.5f / 2.0f, 0.05f);
    EXPECT_NEAR(back->force().y, 9.8f * 0.5f / 2.0f, 0.05f);
    EXPECT_NEAR(front->force().y + back->force().y, 9.8f, 1e-3f);
}

struct ShiftCase {
    const char* name;
    Engine::Vector3 direction;
    float frontWeight;
    float backWeight;
};

class LarvopsShiftTest : public LarvopsHoverTest, public ::testing::WithParamInterface<ShiftCase> {};

// Up and ahead, (0, 5, 1), loses its 5 and leaves (0, 0, 1), so it gives the same weights as
// flying ahead. Sideways is at right angles to both points, hence 1 each.
TEST_P(LarvopsShiftTest, WeightsFollowTheHorizontalFlightDirection) {
    const ShiftCase& c = GetParam();
    hover->SetMoveDirection(c.direction);
    // No step runs in between: the weights change within the call, while the forces follow in
    // later steps.
    EXPECT_NEAR(hover->_constanceForceHovers[0]._Weight, c.frontWeight, 1e-4f);
    EXPECT_NEAR(hover->_constanceForceHovers[1]._Weight, c.backWeight, 1e-4f);
}

// The forward curve maps a to itself, so m = 2a: backwards gives m = 0 and even weights.
INSTANTIATE_TEST_SUITE_P(Cases, LarvopsShiftTest,
                         ::testing::Values(ShiftCase{"Ahead", {0, 0, 1}, 1.5f, 0.5f},
                                           ShiftCase{"Backwards", {0, 0, -1}, 1.0f, 1.0f},
                                           ShiftCase{"StraightUp", {0, 1, 0}, 1.0f, 1.0f},
                                           ShiftCase{"UpAndAheadIgnoresTheVertical", {0, 5, 1}, 1.5f, 0.5f},
                                           ShiftCase{"Sideways", {1, 0, 0}, 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Mover ----

class LarvopsMoverTest : public LarvopsTest {
protected:
    void SetUp() override {
        LarvopsTest::SetUp();
        larvops = Node("Larvops", {0, 3, 0});
        larvops->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
        body = larvops->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetDrag(2.0f);
        steering = larvops->AddComponent<Verrin::AI::SensorySystem::Steering::ContextSteering>();
        steering->_LayerMask = Engine::LayerMask(0);
        mover = larvops->AddComponent<LarvopsMover>();
        mover->_contextSteering = steering;
        mover->SetKpBase(10.0f);
        target = Node("Target", {4, 3, 0});
        Steps(1);
    }
    Engine::SceneObject* larvops = nullptr;
    Engine::RigidBody* body = nullptr;
    Verrin::AI::SensorySystem::Steering::ContextSteering* steering = nullptr;
    LarvopsMover* mover = nullptr;
    Engine::SceneObject* target = nullptr;
};

TEST_F(LarvopsMoverTest, FliesToThePointAndArrivalSurvivesAResetOfTargets) {
    ASSERT_EQ(mover->Body(), body);
    EXPECT_TRUE(mover->MoveToDestination(Engine::Vector3(4, 3, 0)));
    // Stops at arrival, so the distance is measured there; the cap of 1000 steps keeps a body that
    // never arrives from looping forever.
    for (int i = 0; i < 1000 && !mover->HasReachedDestination(); ++i) Steps(1);
    ASSERT_TRUE(mover->HasReachedDestination());
    EXPECT_LT(Engine::Vector3::Distance(mover->CurrentPosition(), {4, 3, 0}), 0.25f + 0.1f);
    mover->ResetTargets();
    EXPECT_TRUE(mover->HasReachedDestination());
    EXPECT_EQ(mover->LerpedTargetDirection(), Engine::Vector3::zero());
    // The body is already close to this target, which also stands at (4, 3, 0), yet arrival is
    // false at once: a new destination clears the old arrival before anything is measured.
    mover->MoveToDestination(&target->transform());
    EXPECT_FALSE(mover->HasReachedDestination());
}

TEST_F(LarvopsMoverTest, FollowsATransformWithItsOffset) {
    mover->MoveToDestination(&target->transform(), Engine::Vector3(0, 2, 0));
    Seconds(1.5f);
    EXPECT_GT(mover->CurrentPosition().x, 0.2f);
    // With gravity off and the target level with the body at 3, it takes the offset, which puts
    // the goal at (4, 5, 0), to make it climb.
    EXPECT_GT(mover->CurrentPosition().y, 3.05f);
}

TEST_F(LarvopsMoverTest, StopMovingHaltsAndNoLongerPushes) {
    mover->MoveToDestination(&target->transform());
    Seconds(0.5f);
    ASSERT_GT(mover->CurrentSpeed(), 0.0f);
    mover->StopMoving();
    EXPECT_EQ(mover->CurrentTrajectory(), Engine::Vector3::zero());
    Seconds(0.5f);
    // Drag only shrinks a speed by a factor and would leave a remainder, so exactly 0 means that
    // StopMoving cleared the velocity and no push followed.
    EXPECT_EQ(mover->CurrentSpeed(), 0.0f);
}

TEST_F(LarvopsMoverTest, ADestroyedDestinationEndsThePushing) {
    mover->MoveToDestination(&target->transform());
    Seconds(0.5f);
    Engine::Object::DestroyImmediate(target);
    // Takes away the speed gained so far; with gravity off, any speed half a second later would
    // come from the mover still pushing.
    body->SetVelocity(Engine::Vector3::zero());
    Seconds(0.5f);
    EXPECT_EQ(mover->CurrentSpeed(), 0.0f);
}

// ---- Gaze ----

class LarvopsGazeTest : public LarvopsTest {
protected:
    void SetUp() override {
        LarvopsTest::SetUp();
        larvops = Node("Larvops", {0, 3, 0});
        larvops->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
        body = larvops->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        eyes = larvops->AddComponent<Engine::LookAtAnimator>();
        gaze = larvops->AddComponent<LarvopsGaze>();
        gaze->_rigidbody = body;
        gaze->_eyes = eyes;
        eyeDefault = Node("EyeDefault", {0, 3, 1}, larvops);
        gaze->_defaultEyeTarget = Engine::Handle<Engine::Transform>(&eyeDefault->transform());
        Steps(1);
    }
    Engine::SceneObject* larvops = nullptr;
    Engine::RigidBody* body = nullptr;
    Engine::LookAtAnimator* eyes = nullptr;
    LarvopsGaze* gaze = nullptr;
    Engine::SceneObject* eyeDefault = nullptr;
};

TEST_F(LarvopsGazeTest, YawsTowardsTheTargetOnly) {
    // 5 m to the side and 5 m up, so a torque along the full line of sight would also tip the body
    // about x or z.
    Engine::SceneObject* target = Node("Target", {5, 8, 0});
    gaze->SetGazeTarget(&target->transform());
    // The eyes get the target itself, height included, before any step runs; only the body is held
    // to yaw.
    EXPECT_EQ(eyes->eyesTarget(), &target->transform());
    Seconds(0.3f);
    const Engine::Vector3 spin = body->angularVelocity();
    EXPECT_GT(spin.y, 0.0f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-5f);
    gaze->ResetGazeTarget();
    EXPECT_EQ(eyes->eyesTarget(), &eyeDefault->transform());
}

TEST_F(LarvopsGazeTest, APointLeavesTheEyesAndOneStraightAboveGivesNoTorque) {
    Engine::SceneObject* target = Node("Target", {5, 3, 0});
    gaze->SetGazeTarget(&target->transform());
    // No step runs between the two calls, so the first target never turns the body. Straight above
    // (0, 3, 0) the horizontal direction has length 0, so there is no yaw to aim for.
    gaze->SetGazeTarget(Engine::Vector3(0, 10, 0));
    EXPECT_EQ(eyes->eyesTarget(), &target->transform());
    Seconds(0.3f);
    EXPECT_EQ(body->angularVelocity(), Engine::Vector3::zero());
}

} // namespace

} // namespace LarvopsBodyTests
