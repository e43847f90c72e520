/*
 * Drives the rigid-body simulation through its public calls and compares the results with values
 * worked out by hand. A test builds a small scene with the fixture's helpers, sets velocities or
 * queues forces, advances the world with Steps, then reads the state back from the body, its
 * transform, its colliders or the captured log. Forces and MovePosition take effect only in the
 * next step, so the order of call, step and check matters throughout. Gravity and the
 * auto-simulation switch belong to the whole physics world, not to one body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/testing/PhysicsFixture.h"

namespace SimulationTests {

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Adds nothing to the fixture and only gives the tests their suite name. GoogleTest builds a new
// instance for each test, so members of the base are not carried from one test to the next.
class Simulation : public PhysicsFixture {};

// Semi-implicit Euler updates the velocity first and moves the body with the new value, so the
// first step already moves it: y = 10 - 9.81 * 0.0004 = 9.99608. Explicit Euler would leave it at
// 10 after that step. After 25 steps the sum 1 + ... + 25 = 325 gives y = 8.7247.
TEST_F(Simulation, FallingBodyFollowsSemiImplicitEulerSteps) {
    RigidBody* body = Ball("ball", {0, 10, 0}, 0.5f);
    // Drag would shrink the velocity in each step and the closed form below would no longer hold.
    body->SetDrag(0.0f);
    const float dt = Time::fixedDeltaTime();
    const float g = 9.81f;
    for (int n = 1; n <= 25; ++n) {
        Steps(1);
        // v_n = -g dt n, y_n = y0 - g dt^2 n (n + 1) / 2
        const float expectedY = 10.0f - g * dt * dt * static_cast<float>(n * (n + 1)) / 2.0f;
        // An assertion, not an expectation: an error in one step carries into the later ones, so
        // the test stops at the first wrong step.
        ASSERT_NEAR(body->transform().position().y, expectedY, 1e-4f) << "step " << n;
        ASSERT_NEAR(body->velocity().y, -g * dt * static_cast<float>(n), 1e-4f) << "step " << n;
    }
    EXPECT_NEAR(body->position().x, 0.0f, 1e-6f);
}

TEST_F(Simulation, GravityIsReadAtEveryStep) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    Physics::SetGravity({2.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 2.0f * Time::fixedDeltaTime(), 1e-5f);
    // World gravity still points along X here, so an exact zero after three more steps shows that
    // the body's own flag keeps it out.
    body->SetUseGravity(false);
    body->SetVelocity(Vector3::zero());
    Steps(3);
    EXPECT_EQ(body->velocity(), Vector3::zero());
}

TEST_F(Simulation, BodyComesToRestOnAStaticBox) {
    Box("ground", {0, 0, 0}, {10, 1, 10});
    RigidBody* body = Ball("ball", {0, 2, 0}, 0.5f);
    Steps(150);
    // The box is 1 high and centred on 0, so its top is at 0.5; the ball's radius of 0.5 puts its
    // centre at 1.0. The tolerance leaves room for a small contact overlap.
    EXPECT_NEAR(body->transform().position().y, 1.0f, 0.02f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
}

TEST_F(Simulation, ForceModesChangeVelocityAsComputedByHand) {
    // Mass 2, no gravity, one step of 0.02 s.
    struct Case {
        ForceMode mode;
        float expected;
    };
    // For a push of 10 on mass 2: Force gives 10 / 2 * 0.02 = 0.1 m/s, Impulse 5, VelocityChange
    // 10 and Acceleration 0.2. Only the first two divide by the mass, and only Force and
    // Acceleration scale with the step time.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f},
                          {ForceMode::Acceleration, 10.0f * 0.02f}};
    for (const Case& c : cases) {
        RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f, 2.0f);
        body->SetUseGravity(false);
        body->AddForce({10, 0, 0}, c.mode);
        // Nothing moves before the step.
        EXPECT_EQ(body->velocity(), Vector3::zero());
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // The step moves the body with the velocity it has just computed, so from rest the
        // distance is the full v * dt, not half of it.
        EXPECT_NEAR(body->transform().position().x, c.expected * 0.02f, 1e-5f) << static_cast<int>(c.mode);
        // Every mode acts once: the next step keeps the velocity.
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // Two calls before one step add up; a relative force turns with the body.
        body->SetVelocity(Vector3::zero());
        // A quarter turn about Y takes the body's own Z axis to world X. The relative 6 then adds
        // to the world 4 to make 10 again, which is why the expected value is reused and Z must
        // stay at zero.
        body->SetRotation(Quaternion::Euler(0, 90, 0));
        body->AddForce({4, 0, 0}, c.mode);
        body->AddRelativeForce({0, 0, 6}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f) << static_cast<int>(c.mode);
        // The next case puts its ball at the same spot, where a leftover one would collide with
        // it.
        Object::DestroyImmediate(&body->sceneObject());
    }
}

// Distance and push point come from the point of the ball nearest to the explosion, not from its
// centre. For an explosion at (-2, 0, 0) that point is (-0.5, 0, 0), 1.5 m away.
TEST_F(Simulation, ExplosionPushesFromTheNearestPointWithFalloffAndUpwardsModifier) {
    // A 1 kg ball of radius 0.5 at the origin; impulses of 10, so the velocity is the impulse.
    struct Case {
        const char* name;
        Vector3 at;
        float radius;
        float upwards;
        Vector3 velocity;
        bool spins;
    };
    // Lowering the origin by 1.5 puts it at (-2, -1.5, 0). From there to the nearest point (-0.5,
    // 0, 0) is (1.5, 1.5, 0), a 45 degree push, so the impulse of 10 splits into two equal parts
    // of about 7.07.
    const float diagonal = 10.0f * std::sqrt(0.5f);
    // Falloff is linear, 1 - distance / radius: with radius 3 it is 1 - 1.5 / 3 = 0.5, so 5 m/s.
    // Radius 1 does not reach the 1.5 m and gives nothing, while radius 0 means full strength at
    // this distance. An explosion inside the ball has no direction of its own, so the push goes
    // straight up, at full strength because the distance is zero.
    const Case cases[] = {
        {"no radius: no falloff", {-2, 0, 0}, 0.0f, 0.0f, {10, 0, 0}, false},
        {"half way to the radius", {-2, 0, 0}, 3.0f, 0.0f, {5, 0, 0}, false},
        {"beyond the radius", {-2, 0, 0}, 1.0f, 0.0f, {0, 0, 0}, false},
        {"origin moved down lifts", {-2, 0, 0}, 0.0f, 1.5f, {diagonal, diagonal, 0}, true},
        {"inside the body pushes up", {0, 0, 0}, 5.0f, 0.0f, {0, 10, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f, 1.0f);
        body->SetUseGravity(false);
        body->AddExplosionForce(10.0f, c.at, c.radius, c.upwards, ForceMode::Impulse);
        Steps(1);
        EXPECT_NEAR((body->velocity() - c.velocity).magnitude(), 0.0f, 1e-3f) << body->velocity().ToString();
        // The push acts at the nearest point. In the lowered case its line misses the centre and
        // turns the ball; in the others it passes through the centre and must not.
        EXPECT_EQ(body->angularVelocity().magnitude() > 1e-3f, c.spins) << body->angularVelocity().ToString();
        Object::DestroyImmediate(&body->sceneObject());
    }
}

// A cap of 0 is a valid setting that stops all turning, not a sign for "no cap".
TEST_F(Simulation, AngularVelocityCapHoldsUnderEveryTorqueMode) {
    struct Case {
        const char* name;
        ForceMode mode;
        float cap;
    };
    const Case cases[] = {
        {"continuous torque, held still", ForceMode::Force, 0.0f},
        {"continuous torque, capped", ForceMode::Force, 1.0f},
        {"acceleration, capped", ForceMode::Acceleration, 1.0f},
        {"impulses, held still", ForceMode::Impulse, 0.0f},
        {"velocity changes, capped", ForceMode::VelocityChange, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
        body->SetUseGravity(false);
        // With drag the spin would settle below the cap, and the closing check that it reaches the
        // cap would fail.
        body->SetAngularDrag(0.0f);
        body->SetMaxAngularVelocity(c.cap);
        // Kept to measure the total turn. At a cap of 1 rad/s, 30 steps of 0.02 s allow 0.6 rad,
        // about 34.4 degrees.
        const Quaternion start = body->rotation();
        for (int i = 0; i < 30; ++i) {
            // The torque is added anew before each step. Acceleration adds 20 * 0.02 = 0.4 rad/s a
            // step, so it meets the cap of 1 in the third; a velocity change of 20 exceeds it at
            // once.
            body->AddTorque({0, 20, 0}, c.mode);
            Steps(1);
            // Checked after each step, so a brief overshoot that a later step would clamp is
            // caught too.
            ASSERT_LE(body->angularVelocity().magnitude(), c.cap + 1e-4f) << "step " << i;
        }
        if (c.cap == 0.0f) {
            // Reading zero spin is not enough: a step could turn the body first and clamp the
            // speed afterwards, so the rotation itself is compared.
            EXPECT_LT(Quaternion::Angle(start, body->rotation()), 0.01f);
        } else {
            EXPECT_NEAR(body->angularVelocity().magnitude(), c.cap, 1e-3f);
            // 30 steps at the cap turn it by cap * time, not more.
            EXPECT_LE(Quaternion::Angle(start, body->rotation()), c.cap * 30 * Time::fixedDeltaTime() * 57.3f + 0.1f);
        }
        Object::DestroyImmediate(&body->sceneObject());
    }
}

TEST_F(Simulation, TorqueModesUseTheSphereInertia) {
    // A solid sphere of mass 2 and radius 0.5 has I = 2/5 m r^2 = 0.2.
    struct Case {
        ForceMode mode;
        float expected;
    };
    // For a torque of 1: Force gives 1 / 0.2 * 0.02 = 0.1 rad/s and Impulse 5. VelocityChange and
    // Acceleration leave the inertia out and give 1 and 0.02.
    const Case cases[] = {{ForceMode::Force, 1.0f / 0.2f * 0.02f},
                          {ForceMode::Impulse, 1.0f / 0.2f},
                          {ForceMode::VelocityChange, 1.0f},
                          {ForceMode::Acceleration, 0.02f}};
    for (const Case& c : cases) {
        RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f, 2.0f);
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        // High enough that the cap cannot cut the 5 rad/s expected from the impulse.
        body->SetMaxAngularVelocity(100.0f);
        EXPECT_NEAR(body->inertiaTensor().x, 0.2f, 1e-4f);
        body->AddTorque({0, 1, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->angularVelocity().y, c.expected, 1e-3f) << static_cast<int>(c.mode);
        Object::DestroyImmediate(&body->sceneObject());
    }
}

TEST_F(Simulation, ForceAtAnOffsetPointAlsoTurnsTheBody) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f, 2.0f);
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 0.5f, 1e-4f);
    // Torque = r x F = (1,0,0) x (0,0,1) = (0,-1,0); omega = -1 / 0.2.
    EXPECT_NEAR(body->angularVelocity().y, -5.0f, 1e-3f);
    // Point velocity is v + omega x r. With omega (0, -5, 0) and r (0, 0, 1) the turning part is
    // (-5, 0, 0), and the linear 0.5 lies along Z, so X shows the turning alone. The centre is
    // read afresh because the step has moved it.
    const Vector3 pv = body->GetPointVelocity(body->worldCenterOfMass() + Vector3(0, 0, 1));
    EXPECT_NEAR(pv.x, -5.0f, 1e-3f);
}

// Numbers that name no mode must throw at the call itself, not at the next step.
TEST_F(Simulation, UnknownForceModeIsRejected) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    EXPECT_THROW(body->AddForce({1, 0, 0}, static_cast<ForceMode>(3)), ArgumentOutOfRangeException);
    EXPECT_THROW(body->AddTorque({1, 0, 0}, static_cast<ForceMode>(7)), ArgumentOutOfRangeException);
}

TEST_F(Simulation, NonFiniteForcesAreRefusedWithAnErrorAndAddNothing) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    body->SetUseGravity(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. Each one puts the bad
        // value into a single argument and keeps the others finite; for AddForceAtPosition the
        // force is good and only the position is bad, yet the whole call must be dropped.
        void (*apply)(RigidBody&, float bad);
    };
    const Case cases[] = {
        {"AddForce", [](RigidBody& b, float v) { b.AddForce({v, 0, 0}, ForceMode::Impulse); }},
        {"AddRelativeForce", [](RigidBody& b, float v) { b.AddRelativeForce({0, v, 0}, ForceMode::VelocityChange); }},
        {"AddTorque", [](RigidBody& b, float v) { b.AddTorque({0, 0, v}, ForceMode::Impulse); }},
        {"AddRelativeTorque", [](RigidBody& b, float v) { b.AddRelativeTorque({v, 0, 0}); }},
        {"AddForceAtPosition", [](RigidBody& b, float v) { b.AddForceAtPosition({1, 0, 0}, {0, v, 0}, ForceMode::Impulse); }},
        {"AddExplosionForce", [](RigidBody& b, float v) { b.AddExplosionForce(v, {1, 0, 0}, 5.0f); }},
    };
    for (const Case& c : cases) {
        for (float bad : {nan, inf, -inf}) {
            // A new capture for each value, so the count of one belongs to this call only.
            LogCapture log;
            c.apply(*body, bad);
            EXPECT_EQ(log.Count(LogType::Error), 1u) << c.name << " " << bad;
            EXPECT_TRUE(log.Contains(LogType::Error, c.name)) << c.name;
            Steps(1);
            // Exact zero, because nothing may be queued. The same body serves all 18 combinations,
            // so one NaN let through would spoil the ones after it as well.
            EXPECT_EQ(body->velocity(), Vector3::zero()) << c.name << " " << bad;
            EXPECT_EQ(body->angularVelocity(), Vector3::zero()) << c.name << " " << bad;
        }
    }
}

TEST_F(Simulation, DampingFollowsTheReciprocalRule) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    body->SetUseGravity(false);
    body->SetDrag(5.0f);
    body->SetVelocity({1, 0, 0});
    Steps(1);
    // v / (1 + drag * dt) = 1 / 1.1 = 0.90909. The tolerance tells this apart from the linear
    // rule, 0.9, and from exponential decay, 0.90484.
    EXPECT_NEAR(body->velocity().x, 1.0f / (1.0f + 5.0f * 0.02f), 1e-5f);
}

TEST_F(Simulation, KinematicBodyMovedByMovePositionPushesADynamicOne) {
    struct Pusher : SceneComponent {
        RigidBody* body = nullptr;
        // Asks for 0.04 m more in each fixed step, counted from where the body is now. The target
        // is consumed by the step that follows, so 50 steps add up to 2 m.
        void FixedUpdate() override { body->MovePosition(body->position() + Vector3(2.0f * Time::fixedDeltaTime(), 0, 0)); }
    };
    SceneObject* wall = Box("pusher", {0, 0, 0}, {1, 1, 1});
    RigidBody* kinematic = wall->AddComponent<RigidBody>();
    kinematic->SetIsKinematic(true);
    // Must be set before the first step, since FixedUpdate uses the pointer without a check.
    wall->AddComponent<Pusher>()->body = kinematic;
    // The facing sides are at 0.5 and 0.7, so the pusher closes a gap of 0.2 m before it touches
    // the crate.
    SceneObject* crate = Box("crate", {1.2f, 0, 0}, {1, 1, 1});
    RigidBody* dynamic = crate->AddComponent<RigidBody>();
    dynamic->SetUseGravity(false);
    Steps(50);
    // The pusher moved 2 m; the crate was shoved ahead of it.
    EXPECT_NEAR(kinematic->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(wall->transform().position().x, 2.0f, 1e-3f);
    // The pusher's front ends at 2.5, so a crate clear of it has its centre at 3.0 or beyond; 2.9
    // allows for a little overlap.
    EXPECT_GT(crate->transform().position().x, 2.9f);
    EXPECT_GT(dynamic->velocity().x, 0.5f);
}

TEST_F(Simulation, MovePositionAppliesAtTheNextStep) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    body->SetIsKinematic(true);
    body->MovePosition({1, 2, 3});
    // The call only stores a target; until the step runs, the body still reports its old position.
    EXPECT_EQ(body->position(), Vector3::zero());
    Steps(1);
    EXPECT_EQ(body->position(), Vector3(1, 2, 3));
    EXPECT_EQ(body->transform().position(), Vector3(1, 2, 3));
}

TEST_F(Simulation, SettingTheTransformTeleportsADynamicBody) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Steps(1);
    // Writing the transform moves the body at once but leaves its velocity alone, so the next step
    // starts from x = 5 and adds 1 * 0.02.
    body->transform().SetPosition({5, 5, 5});
    Steps(1);
    EXPECT_NEAR(body->position().x, 5.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(body->position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}

TEST_F(Simulation, StaticColliderFollowsItsTransform) {
    SceneObject* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    RigidBody* body = Ball("ball", {0, 1.0f, 0}, 0.5f);
    Steps(20);
    EXPECT_NEAR(body->position().y, 1.0f, 0.02f);
    // Moving the static ground away lets the ball fall.
    ground->transform().SetPosition({0, -100, 0});
    // In 20 steps free fall covers 9.81 * 0.0004 * 210 = 0.82 m, which takes the ball from 1.0 to
    // well below 0.5. A ball at rest has to notice that its support is gone.
    Steps(20);
    EXPECT_LT(body->position().y, 0.5f);
}

TEST_F(Simulation, CollidersUnderOneBodyFormACompound) {
    SceneObject* root = SceneObject::Create("root");
    RigidBody* body = root->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    SceneObject* left = SceneObject::Create("left", &root->transform());
    left->transform().SetLocalPosition({-1, 0, 0});
    // The collider sits on a child and finds its body by looking up to the parent.
    auto* a = left->AddComponent<BoxCollider>();
    SceneObject* right = SceneObject::Create("right", &root->transform());
    right->transform().SetLocalPosition({3, 0, 0});
    auto* b = right->AddComponent<BoxCollider>();
    // The left box keeps its default size; the halfway centre below relies on both having the same
    // volume. (-1 + 3) / 2 = 1.
    b->SetSize({1, 1, 1});
    EXPECT_EQ(a->attachedRigidbody(), body);
    EXPECT_EQ(b->attachedRigidbody(), body);
    // Two equal boxes: the centre of mass lies halfway.
    EXPECT_NEAR(body->centerOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->worldCenterOfMass().x, 1.0f, 1e-4f);
    // Setting the centre by hand switches the automatic one off until ResetCenterOfMass. It moves
    // only the mass point: position() remains the object's origin.
    body->SetCenterOfMass({3, 0, 0});
    EXPECT_FALSE(body->automaticCenterOfMass());
    EXPECT_NEAR(body->worldCenterOfMass().x, 3.0f, 1e-4f);
    EXPECT_EQ(body->position(), Vector3::zero());
    body->ResetCenterOfMass();
    EXPECT_NEAR(body->centerOfMass().x, 1.0f, 1e-4f);
    // Moving the body moves both colliders.
    body->SetVelocity({0, 1, 0});
    // 10 steps of 0.02 s at 1 m/s make 0.2 m, which must show in the child's transform and in the
    // collider's bounds alike.
    Steps(10);
    EXPECT_NEAR(left->transform().position().y, 0.2f, 1e-4f);
    EXPECT_NEAR(a->bounds().center().y, 0.2f, 1e-4f);
    EXPECT_NEAR(b->bounds().center().x, 3.0f, 1e-4f);
}

TEST_F(Simulation, BodyAddedAboveExistingCollidersTakesThemOver) {
    SceneObject* ball = Sphere("ball", {0, 5, 0}, 0.5f);
    auto* collider = ball->GetComponent<SphereCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    RigidBody* body = ball->AddComponent<RigidBody>();
    EXPECT_EQ(collider->attachedRigidbody(), body);
    Steps(5);
    EXPECT_LT(ball->transform().position().y, 5.0f);
    // Destroys the component only. The object and its collider live on, and the collider goes back
    // to having no body.
    Object::DestroyImmediate(body);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    const float y = ball->transform().position().y;
    Steps(5);
    // Exact equality, since without a body no step writes this transform any more.
    EXPECT_EQ(ball->transform().position().y, y);
}

TEST_F(Simulation, RadiusChangedAtRunTimeResizesTheContact) {
    Box("ground", {0, 0, 0}, {10, 1, 10});
    RigidBody* body = Ball("ball", {0, 1.0f, 0}, 0.5f);
    Steps(30);
    EXPECT_NEAR(body->position().y, 1.0f, 0.02f);
    // The larger ball starts 0.5 m deep in the ground, and the contact has to push it up until its
    // centre is at 0.5 + 1.0 = 1.5.
    body->sceneObject().GetComponent<SphereCollider>()->SetRadius(1.0f);
    Steps(60);
    EXPECT_NEAR(body->position().y, 1.5f, 0.03f);
}

TEST_F(Simulation, CapsuleStandsOnItsEnd) {
    Box("ground", {0, 0, 0}, {10, 1, 10});
    SceneObject* o = SceneObject::Create("capsule");
    o->transform().SetPosition({0, 2, 0});
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(2.0f);
    RigidBody* body = o->AddComponent<RigidBody>();
    // Balanced on a round end, the capsule could tip over; with its rotation frozen, the height
    // depends on its shape alone.
    body->SetFreezeRotation(true);
    Steps(100);
    // The height of 2 includes both round ends, so the centre stands 1 above the ground's top: 0.5
    // + 1 = 1.5. If the ends came on top of it, the result would be 1.75.
    EXPECT_NEAR(body->position().y, 1.5f, 0.03f);
    EXPECT_THROW(capsule->SetDirection(3), ArgumentOutOfRangeException);
}

TEST_F(Simulation, ReparentedColliderJoinsTheNewBody) {
    SceneObject* root = SceneObject::Create("root");
    RigidBody* body = root->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    SceneObject* loose = Sphere("loose", {2, 0, 0}, 0.5f);
    auto* collider = loose->GetComponent<SphereCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    loose->transform().SetParent(&root->transform());
    // The step gives the world the chance to take up the new parent before the attachment is read.
    Steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), body);
    EXPECT_NEAR(body->centerOfMass().x, 2.0f, 1e-4f);
    loose->transform().SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // With its only collider gone, the body's centre of mass falls back to its own origin.
    EXPECT_EQ(body->centerOfMass(), Vector3::zero());
}

TEST_F(Simulation, ResettingThePhysicsDetachesLiveObjectsSafely) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    Steps(2);
    Physics::Reset();
    // Existing only looks and does not create a world, so it can show that the reset removed it.
    EXPECT_EQ(PhysicsWorld::Existing(), nullptr);
    // The body has outlived its world, so its destruction must cope with there being none. The
    // ball made next needs a new world, and its fall shows that one is running.
    Object::DestroyImmediate(&body->sceneObject());
    RigidBody* again = Ball("again", {0, 0, 0}, 0.5f);
    Steps(2);
    EXPECT_LT(again->position().y, 0.0f);
}

TEST_F(Simulation, SleepAndWake) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    body->SetUseGravity(false);
    EXPECT_FALSE(body->IsSleeping());
    // No step runs in this test: Sleep and WakeUp must change the state at once.
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_FLOAT_EQ(body->sleepThreshold(), Physics::sleepThreshold());
}

TEST_F(Simulation, FrozenAxesDoNotMove) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    // Gravity stays on, so the frozen Y axis must withstand both the pull and the upward push,
    // while X stays free and covers 5 * 0.02 * 1 = 0.1 m.
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->AddForce({1, 1, 0}, ForceMode::VelocityChange);
    body->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_NEAR(body->position().y, 0.0f, 1e-6f);
    EXPECT_GT(body->position().x, 0.05f);
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());
}

TEST_F(Simulation, AutoSimulationOffStopsSteppingUntilSimulateIsCalled) {
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    Physics::SetAutoSimulation(false);
    EXPECT_FALSE(FrameLoop::simulationEnabled());
    // The frames still run, but none of them advances the world.
    Steps(5);
    EXPECT_EQ(body->position(), Vector3::zero());
    Physics::Simulate(0.1f);
    // One manual call covers the whole 0.1 s: 9.81 * 0.1 = 0.981. A length of zero is refused with
    // an exception.
    EXPECT_NEAR(body->velocity().y, -0.981f, 1e-4f);
    EXPECT_THROW(Physics::Simulate(0.0f), ArgumentOutOfRangeException);
}

TEST_F(Simulation, InvalidMassIsRefusedWithAnError) {
    LogCapture log;
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f, 3.0f);
    body->SetMass(-1.0f);
    body->SetMass(std::nanf(""));
    // Both bad values leave the earlier mass in place, and each logs one error of its own.
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(Simulation, WorldStepIsRegisteredWithTheFrameLoop) {
    int before = 0;
    Ball("ball", {0, 0, 0}, 0.5f);
    PhysicsWorld::Instance().beforeSimulate().Add(
        Delegate<void(float)>::FromLambda(&before, [&before](float dt) {
            EXPECT_FLOAT_EQ(dt, Time::fixedDeltaTime());
            ++before;
        }));
    // The callback must run exactly once per fixed step and be handed that step's length.
    Steps(3);
    EXPECT_EQ(before, 3);
}

TEST_F(Simulation, ForceAtAPositionInEveryModeMovesAndTurnsTheBody) {
    // Mass 2, inertia 0.2 (a sphere of radius 0.5), no gravity: (0, 0, 1) at 1 m along X from the centre.
    const float dt = Time::fixedDeltaTime();
    struct Case {
        ForceMode mode;
        float velocity; // dv along Z
        float spin;     // d omega about Y, from r x F = (0, -1, 0)
    };
    // VelocityChange and Acceleration ignore the mass for the push but not for the turn: a change
    // of 1 m/s stands for an impulse of 2 * 1 = 2 at an arm of 1 m, so the spin is 2 / 0.2 = 10.
    // Impulse applies 1 directly: 1 / 2 = 0.5 m/s and 1 / 0.2 = 5 rad/s. AddTorque differs, as its
    // VelocityChange leaves the inertia out altogether.
    for (const Case& c : {Case{ForceMode::Impulse, 0.5f, -5.0f}, Case{ForceMode::VelocityChange, 1.0f, -10.0f},
                          Case{ForceMode::Force, 0.5f * dt, -5.0f * dt},
                          Case{ForceMode::Acceleration, 1.0f * dt, -10.0f * dt}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RigidBody* body = Ball("ball", {0, 5, 0}, 0.5f, 2.0f);
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        body->SetMaxAngularVelocity(100.0f);
        // The point is in world space: with the ball at height 5, (1, 5, 0) lies level with its
        // centre.
        body->AddForceAtPosition({0, 0, 1}, {1, 5, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().z, c.velocity, 1e-4f);
        EXPECT_NEAR(body->angularVelocity().y, c.spin, 1e-3f);
        EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-5f);
        // At the centre of mass it only pushes.
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        // The first push has moved the ball, so the centre is read again; the old point would give
        // an arm and some spin.
        body->AddForceAtPosition({0, 0, 1}, body->worldCenterOfMass(), c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().z, c.velocity, 1e-4f);
        EXPECT_NEAR(body->angularVelocity().magnitude(), 0.0f, 1e-5f);
        EXPECT_THROW(body->AddForceAtPosition({0, 0, 1}, {1, 5, 0}, static_cast<ForceMode>(4)),
                     ArgumentOutOfRangeException);
        Object::DestroyImmediate(&body->sceneObject());
    }
}

TEST_F(Simulation, WorldGravityIsReadAndSetAndNonFiniteGravityIsRefused) {
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
    RigidBody* body = Ball("ball", {0, 0, 0}, 0.5f);
    body->SetDrag(0.0f);
    Physics::SetGravity({0.0f, 0.5f * -9.81f, 0.0f});
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, 0.5f * -9.81f, 0.0f));
    Steps(1);
    EXPECT_NEAR(body->velocity().y, 0.5f * -9.81f * Time::fixedDeltaTime(), 1e-5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each vector has one bad component on a different axis, so a check that looked at one axis
    // only would miss some.
    for (Vector3 bad : {Vector3(nan, 0.0f, 0.0f), Vector3(0.0f, -inf, 0.0f), Vector3(0.0f, 0.0f, inf)}) {
        LogCapture log;
        Physics::SetGravity(bad);
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_EQ(Physics::gravity(), Vector3(0.0f, 0.5f * -9.81f, 0.0f));
    }
    // The step after the refusals must still use the last good gravity, giving -4.905 * 0.02 =
    // -0.0981 m/s again.
    body->SetVelocity(Vector3::zero());
    Steps(1);
    EXPECT_NEAR(body->velocity().y, 0.5f * -9.81f * Time::fixedDeltaTime(), 1e-5f);
    // Upward gravity lifts it.
    Physics::SetGravity({0.0f, 9.81f, 0.0f});
    // The ball enters this step at -0.0981 m/s and gains 0.1962, so it ends at about +0.0981.
    Steps(1);
    EXPECT_GT(body->velocity().y, 0.0f);
}

TEST_F(Simulation, InterpolationModesAreKeptCopiedAndCheckedAndChangeNoSimulatedValue) {
    RigidBody* plain = Ball("plain", {0, 5, 0}, 0.5f);
    RigidBody* smooth = Ball("smooth", {3, 5, 0}, 0.5f);
    EXPECT_EQ(plain->interpolation(), RigidbodyInterpolation::None);
    // Interpolate comes last on purpose of the checks below: it differs from the default None, so
    // a refused value or a copy that fell back to the default would show.
    for (RigidbodyInterpolation mode : {RigidbodyInterpolation::Extrapolate, RigidbodyInterpolation::None,
                                        RigidbodyInterpolation::Interpolate}) {
        smooth->SetInterpolation(mode);
        EXPECT_EQ(smooth->interpolation(), mode);
    }
    EXPECT_THROW(smooth->SetInterpolation(static_cast<RigidbodyInterpolation>(3)), ArgumentOutOfRangeException);
    EXPECT_THROW(smooth->SetInterpolation(static_cast<RigidbodyInterpolation>(-1)), ArgumentOutOfRangeException);
    EXPECT_EQ(smooth->interpolation(), RigidbodyInterpolation::Interpolate);
    // The copy stands 3 m from the nearest ball, as the first two do from each other, so no
    // contact disturbs the fall being compared.
    SceneObject* copy = Instantiate(smooth->sceneObject(), Vector3(6, 5, 0), Quaternion::identity());
    EXPECT_EQ(copy->GetComponent<RigidBody>()->interpolation(), RigidbodyInterpolation::Interpolate);
    Steps(7);
    // Compared exactly: both balls run through the same arithmetic from the same height, and
    // interpolation may not alter the simulated state, even in the last bit.
    EXPECT_EQ(smooth->velocity(), plain->velocity());
    EXPECT_EQ(smooth->transform().position().y, plain->transform().position().y);
}

} // namespace

} // namespace SimulationTests
