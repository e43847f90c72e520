/*
 * Builds small articulations (a hinged bar on a root box, a lone crate, chains of several joint
 * types), steps the simulation and checks poses, joint coordinates and velocities against figures
 * worked out by hand. The scene hierarchy decides the structure: a body under another body becomes
 * its link, and one without such a parent is a root, so tests join and cut chains by changing
 * parents. Joint writes, teleports and enabling are checked before the next step; forces show
 * their effect after it. Tests that loop over cases destroy what they built before the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/testing/PhysicsFixture.h"

namespace ArticulationTests {

using namespace Engine;

namespace {

// Turning joints take drive targets and limits in degrees but report positions in radians, so
// expected angles are multiplied by kPi / 180.
constexpr float kPi = 3.14159265358979f;

class Articulation : public PhysicsTest::PhysicsFixture {
protected:
    // An immovable root box at the origin with a 1 m bar hinged at the origin about world Z; the bar lies
    // along +X (its centre at x = 0.5).
    struct Lever {
        ArticulationBody* root;
        ArticulationBody* bar;
    };
    // Pass false for a root that can fall. The bar has no drive and no limits yet, so it swings
    // freely until a test adds them.
    static Lever MakeLever(bool immovable = true) {
        SceneObject* base = Box("Base", Vector3::zero(), Vector3(0.2f, 0.2f, 0.2f));
        auto* root = base->AddComponent<ArticulationBody>();
        root->SetImmovable(immovable);
        SceneObject* barObject = SceneObject::Create("Bar", &base->transform());
        barObject->transform().SetLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
        barObject->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.1f, 0.1f));
        auto* bar = barObject->AddComponent<ArticulationBody>();
        bar->SetJointType(ArticulationJointType::Revolute);
        // The bar's centre is at x = 0.5, so its local x = -0.5 lies on the origin, the root's
        // centre.
        bar->SetAnchorPosition(Vector3(-0.5f, 0.0f, 0.0f));
        // A revolute joint turns about its anchor's X. Mapping that onto world Z makes the bar
        // swing in the XY plane, where gravity acts on it.
        bar->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
        return {root, bar};
    }

    // Stiff enough that the bar's own weight shifts it by less than the 0.01 tolerance the tests
    // use. The target is in degrees for turning joints and in metres for sliding ones.
    static ArticulationDrive StiffDrive(float targetDegrees) {
        ArticulationDrive d;
        d.stiffness = 10000.0f;
        d.damping = 500.0f;
        d.target = targetDegrees;
        return d;
    }
};

TEST_F(Articulation, StiffDriveSettlesNearItsTargetAngle) {
    Lever lever = MakeLever();
    lever.bar->SetXDrive(StiffDrive(30.0f));
    // At 0.02 s a step this is 3 s, long enough for the swing to die out.
    Steps(150);
    EXPECT_EQ(lever.bar->dofCount(), 1);
    EXPECT_NEAR(lever.bar->jointPosition()[0], 30.0f * kPi / 180.0f, 0.01f);
    // A positive twist about the anchor's X (world Z) raises the bar's free end.
    const Vector3 centre = lever.bar->transform().position();
    // The centre is 0.5 m from the hinge, so at 30 degrees it lies at about (0.433, 0.25).
    EXPECT_NEAR(centre.x, 0.5f * std::cos(kPi / 6.0f), 0.01f);
    EXPECT_NEAR(centre.y, 0.5f * std::sin(kPi / 6.0f), 0.01f);
    EXPECT_NEAR(std::fabs(lever.bar->jointVelocity()[0]), 0.0f, 0.01f);
}

TEST_F(Articulation, ImmovableRootStaysPutWhileItsLinkSwingsDown) {
    Lever lever = MakeLever();
    Steps(25);
    // Exact equality: an immovable root may not drift at all, even with the swinging bar pulling
    // on it.
    EXPECT_TRUE(lever.root->transform().position() == Vector3::zero());
    EXPECT_TRUE(lever.root->transform().rotation() == Quaternion::identity());
    // With no drive set, gravity alone turns the bar downwards.
    EXPECT_LT(lever.bar->transform().position().y, -0.1f);
    // The hinge holds: the bar's inner end stays at the origin.
    EXPECT_LT(lever.bar->transform().TransformPoint(Vector3(-0.5f, 0.0f, 0.0f)).magnitude(), 0.01f);
}

TEST_F(Articulation, MovableRootFallsWithItsChain) {
    Lever lever = MakeLever(false);
    Steps(10);
    // Ten steps are 0.2 s of falling, about 0.2 m without damping; 0.05 m is a loose lower bound.
    EXPECT_LT(lever.root->transform().position().y, -0.05f);
    // The hinge is at the root's centre, so both points should be about equally far from the
    // origin however far the chain has fallen.
    EXPECT_LT(lever.bar->transform().TransformPoint(Vector3(-0.5f, 0.0f, 0.0f)).magnitude() -
                  lever.root->transform().position().magnitude(),
              0.01f);
}

// Checks the poses right after the teleport and again after some steps, since the simulation must
// have taken the new pose as well as the transforms.
TEST_F(Articulation, RootTeleportMovesTheWholeChainAtOnce) {
    Lever lever = MakeLever();
    // Holds the bar level, so that its offset from the root stays the same through the steps and
    // can be compared later.
    lever.bar->SetXDrive(StiffDrive(0.0f));
    Steps(5);
    const Vector3 offset = lever.bar->transform().position() - lever.root->transform().position();
    const Quaternion turn = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // Called on the bar, yet it moves the articulation by its root. The turn takes local +X to
    // world -Z, so an offset of (0.5, 0, 0) should become (0, 0, -0.5).
    lever.bar->TeleportRoot(Vector3(5.0f, 1.0f, 0.0f), turn);
    EXPECT_TRUE(lever.root->transform().position() == Vector3(5.0f, 1.0f, 0.0f));
    EXPECT_TRUE(lever.root->transform().rotation() == turn);
    const Vector3 moved = lever.bar->transform().position() - lever.root->transform().position();
    EXPECT_LT((moved - turn * offset).magnitude(), 1e-3f);
    Steps(5);
    EXPECT_LT((lever.root->transform().position() - Vector3(5.0f, 1.0f, 0.0f)).magnitude(), 1e-4f);
    EXPECT_LT((lever.bar->transform().position() - lever.root->transform().position() - turn * offset).magnitude(),
              0.01f);
}

TEST_F(Articulation, MovingTheRootTransformTeleportsTheArticulation) {
    Lever lever = MakeLever();
    Steps(2);
    // Writes the transform directly, without TeleportRoot; the simulation has to pick up the new
    // place at the next step.
    lever.root->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(lever.root->transform().position().y, 3.0f, 1e-4f);
    // The bar was not moved by itself, so its hinge end at y = 3 shows that the links came along.
    EXPECT_NEAR(lever.bar->transform().TransformPoint(Vector3(-0.5f, 0.0f, 0.0f)).y, 3.0f, 0.01f);
}

TEST_F(Articulation, JointForcesCoverEveryDegreeOfFreedomOfTheArticulation) {
    Lever lever = MakeLever();
    lever.bar->SetXDrive(StiffDrive(0.0f));
    // A spherical link (three free axes), a prismatic one and a fixed one below the bar.
    SceneObject* ball = Sphere("Ball", Vector3(1.2f, 0.0f, 0.0f), 0.1f);
    // Each object is parented to the one before it, which makes a single chain: base, bar, ball,
    // slider, tip.
    ball->transform().SetParent(&lever.bar->transform());
    auto* ballLink = ball->AddComponent<ArticulationBody>();
    ballLink->SetJointType(ArticulationJointType::Spherical);
    SceneObject* slider = Box("Slider", Vector3(1.5f, 0.0f, 0.0f), Vector3(0.1f, 0.1f, 0.1f));
    slider->transform().SetParent(&ball->transform());
    auto* sliderLink = slider->AddComponent<ArticulationBody>();
    sliderLink->SetJointType(ArticulationJointType::Prismatic);
    SceneObject* tip = Box("Tip", Vector3(1.8f, 0.0f, 0.0f), Vector3(0.1f, 0.1f, 0.1f));
    tip->transform().SetParent(&slider->transform());
    // No joint type is set here: the default is the fixed joint, which adds no degree of freedom.
    tip->AddComponent<ArticulationBody>();
    Steps(1);

    // Indices run from the root outwards along the chain.
    EXPECT_EQ(lever.root->index(), 0);
    EXPECT_EQ(lever.bar->index(), 1);
    EXPECT_EQ(ballLink->index(), 2);
    EXPECT_EQ(sliderLink->index(), 3);
    EXPECT_EQ(ballLink->dofCount(), 3);
    EXPECT_EQ(sliderLink->dofCount(), 1);
    const int32_t total = lever.root->dofCount() + lever.bar->dofCount() + ballLink->dofCount() +
                          sliderLink->dofCount() + tip->GetComponent<ArticulationBody>()->dofCount();
    // Starts with a stray element to show that the call replaces the contents and sets the size,
    // and does not append.
    std::vector<float> forces{42.0f};
    EXPECT_EQ(lever.root->GetJointForces(forces), total);
    EXPECT_EQ(static_cast<int32_t>(forces.size()), total);
    // Root 0, bar 1, ball 3, slider 1, tip 0.
    EXPECT_EQ(total, 5);

    // Locking two of the spherical axes leaves one degree of freedom.
    ballLink->SetSwingYLock(ArticulationDofLock::LockedMotion);
    ballLink->SetSwingZLock(ArticulationDofLock::LockedMotion);
    // The changed locks alter the number of coordinates; the step lets the articulation take them
    // in before the counts are read.
    Steps(1);
    EXPECT_EQ(ballLink->dofCount(), 1);
    // Bar, ball and slider now have one each. Asking the bar gives the same whole-articulation
    // answer as asking the root.
    EXPECT_EQ(lever.bar->GetJointForces(forces), 3);
}

TEST_F(Articulation, DriveForceHoldsTheBarAgainstGravity) {
    Lever lever = MakeLever();
    lever.bar->SetXDrive(StiffDrive(0.0f));
    // Once the bar is at rest the drive's force only balances gravity; earlier it would include
    // the force that slows the bar.
    Steps(100);
    std::vector<float> forces;
    // Asserted because forces[0] is read next.
    ASSERT_EQ(lever.root->GetJointForces(forces), 1);
    // Mass 1 at 0.5 m: the drive carries m g r.
    EXPECT_NEAR(std::fabs(forces[0]), 9.81f * 0.5f, 0.2f);
}

TEST_F(Articulation, LimitsStopTheJoint) {
    Lever lever = MakeLever();
    ArticulationDrive limits;
    limits.lowerLimit = -20.0f;
    limits.upperLimit = 20.0f;
    // The limits in the drive count only while the twist is LimitedMotion; the stiff drives in
    // other tests leave it free.
    lever.bar->SetTwistLock(ArticulationDofLock::LimitedMotion);
    // This drive has a range but no stiffness, so nothing holds the bar up. Gravity turns it the
    // negative way until it rests on the lower limit.
    lever.bar->SetXDrive(limits);
    Steps(100);
    EXPECT_NEAR(lever.bar->jointPosition()[0], -20.0f * kPi / 180.0f, 0.02f);
}

TEST_F(Articulation, JointVelocityWriteTakesEffect) {
    Lever lever = MakeLever();
    // Gravity and damping are off so that the speed written below has no reason to change during
    // the step.
    lever.bar->SetUseGravity(false);
    lever.bar->SetAngularDamping(0.0f);
    lever.bar->SetLinearDamping(0.0f);
    Steps(1);
    lever.bar->SetJointVelocity(ArticulationReducedSpace(2.0f));
    EXPECT_NEAR(lever.bar->jointVelocity()[0], 2.0f, 1e-5f);
    // The joint's axis is world Z, so its rate and the link's spin about Z are the same number,
    // readable before any step.
    EXPECT_NEAR(lever.bar->angularVelocity().z, 2.0f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(lever.bar->jointVelocity()[0], 2.0f, 1e-3f);
    // 2 rad/s over a step of 0.02 s is 0.04 rad.
    EXPECT_NEAR(lever.bar->jointPosition()[0], 2.0f * Time::fixedDeltaTime(), 1e-3f);

    // A value of the wrong size is refused.
    LogCapture capture;
    // Two values for a joint with one degree of freedom: the call logs something and leaves the
    // old rate in place.
    lever.bar->SetJointVelocity(ArticulationReducedSpace(1.0f, 1.0f));
    EXPECT_NEAR(lever.bar->jointVelocity()[0], 2.0f, 1e-3f);
    EXPECT_FALSE(capture.Entries().empty());
}

TEST_F(Articulation, ModelessForceChangesVelocityByForceTimesStepOverMass) {
    const float dt = Time::fixedDeltaTime();
    // A lone floating root.
    SceneObject* crate = Box("Crate", Vector3(0.0f, 5.0f, 0.0f), Vector3::one());
    auto* body = crate->AddComponent<ArticulationBody>();
    body->SetMass(2.0f);
    body->SetUseGravity(false);
    body->SetLinearDamping(0.0f);
    body->AddForce(Vector3(10.0f, 0.0f, 0.0f));
    Steps(1);
    // 10 N for 0.02 s on 2 kg gives 0.1 m/s.
    EXPECT_NEAR(body->velocity().x, 10.0f * dt / 2.0f, 1e-5f);
    Steps(1);
    // No force was added for the second step. An unchanged speed shows that the force was used up
    // in the first and, with damping off, that nothing slows the crate.
    EXPECT_NEAR(body->velocity().x, 10.0f * dt / 2.0f, 1e-5f);

    // A link sliding along X below an immovable root.
    SceneObject* rail = Box("Rail", Vector3(10.0f, 5.0f, 0.0f), Vector3(0.2f, 0.2f, 0.2f));
    rail->AddComponent<ArticulationBody>()->SetImmovable(true);
    SceneObject* carriage = Box("Carriage", Vector3(11.0f, 5.0f, 0.0f), Vector3(0.2f, 0.2f, 0.2f));
    carriage->transform().SetParent(&rail->transform());
    auto* link = carriage->AddComponent<ArticulationBody>();
    // Without an anchor rotation the sliding axis is the link's own X, here world X.
    link->SetJointType(ArticulationJointType::Prismatic);
    link->SetMass(4.0f);
    link->SetUseGravity(false);
    link->SetLinearDamping(0.0f);
    Steps(1);
    // Only the part along the rail can move the carriage, 8 * 0.02 / 4 = 0.04 m/s; the joint takes
    // up the 3 N along Y.
    link->AddForce(Vector3(8.0f, 3.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(link->velocity().x, 8.0f * dt / 4.0f, 1e-5f);
    EXPECT_NEAR(link->velocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(link->jointVelocity()[0], 8.0f * dt / 4.0f, 1e-5f);

    // Non-finite forces are refused with an error and add nothing.
    const Vector3 before = link->velocity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    link->AddForce(Vector3(nan, 0.0f, 0.0f));
    link->AddTorque(Vector3(0.0f, std::numeric_limits<float>::infinity(), 0.0f));
    // The force is finite and only the point is not, yet the whole call must be refused, its plain
    // push included.
    link->AddForceAtPosition(Vector3(1.0f, 0.0f, 0.0f), Vector3(nan, 0.0f, 0.0f));
    // One error for each of the three calls above.
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    Steps(1);
    EXPECT_NEAR((link->velocity() - before).magnitude(), 0.0f, 1e-6f);
}

TEST_F(Articulation, ForceAtAPositionAlsoTurnsAFloatingRoot) {
    const float dt = Time::fixedDeltaTime();
    SceneObject* crate = Box("Crate", Vector3(0.0f, 5.0f, 0.0f), Vector3::one());
    auto* body = crate->AddComponent<ArticulationBody>();
    body->SetMass(2.0f);
    body->SetUseGravity(false);
    body->SetLinearDamping(0.0f);
    body->SetAngularDamping(0.0f);
    // One step without load, so that the forces below act on a body already in the simulation.
    Steps(1);
    const float inertiaY = body->inertiaTensor().y; // 2 * (1 + 1) / 12 for the unit cube
    ASSERT_NEAR(inertiaY, 1.0f / 3.0f, 1e-3f);
    // (0, 0, 10) at 1 m along X: torque (1, 0, 0) x (0, 0, 10) = (0, -10, 0).
    body->AddForceAtPosition(Vector3(0.0f, 0.0f, 10.0f), body->worldCenterOfMass() + Vector3(1.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 10.0f * dt / 2.0f, 1e-4f);
    // -10 * 0.02 / (1/3) = -0.6 rad/s. The linear part above is the same as for a force through
    // the centre, 0.1 m/s.
    EXPECT_NEAR(body->angularVelocity().y, -10.0f * dt / inertiaY, 1e-3f);
}

// Adds the same load before each of five steps and compares the sums. World and relative calls get
// different vectors that mean the same world direction, so mixing up the frames would send the
// crate the wrong way.
TEST_F(Articulation, ForcesAddedEveryStepAccumulateInWorldAndLinkFrames) {
    // A 2 kg unit cube turned 90 degrees about Y, so local +Z is world +X; 5 steps of each.
    const float dt = Time::fixedDeltaTime();
    // Unit cube of 2 kg: 2 * (1 + 1) / 12.
    const float inertia = 1.0f / 3.0f;
    struct Case {
        const char* name;
        void (ArticulationBody::*add)(Vector3);
        Vector3 value;
        Vector3 velocity;
        Vector3 spin;
    };
    // Expected results: 4 N for 5 steps on 2 kg gives 4 * 5 * 0.02 / 2 = 0.2 m/s, and 1 N m gives
    // 5 * 0.02 / (1/3) = 0.3 rad/s, both along world X.
    const Case cases[] = {
        {"world force", &ArticulationBody::AddForce, {4, 0, 0}, {4 * 5 * dt / 2, 0, 0}, {}},
        {"relative force", &ArticulationBody::AddRelativeForce, {0, 0, 4}, {4 * 5 * dt / 2, 0, 0}, {}},
        {"world torque", &ArticulationBody::AddTorque, {1, 0, 0}, {}, {5 * dt / inertia, 0, 0}},
        {"relative torque", &ArticulationBody::AddRelativeTorque, {0, 0, 1}, {}, {5 * dt / inertia, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* crate = Box("Crate", Vector3(0.0f, 5.0f, 0.0f), Vector3::one());
        // Turned before the body is added. The torque cases spin the crate about the torque's own
        // axis, so the local and world directions keep matching during the five steps.
        crate->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        auto* body = crate->AddComponent<ArticulationBody>();
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        body->SetLinearDamping(0.0f);
        body->SetAngularDamping(0.0f);
        Steps(1);
        for (int i = 0; i < 5; ++i) {
            (body->*c.add)(c.value);
            Steps(1);
        }
        EXPECT_NEAR((body->velocity() - c.velocity).magnitude(), 0.0f, 1e-3f) << body->velocity().ToString();
        EXPECT_NEAR((body->angularVelocity() - c.spin).magnitude(), 0.0f, 2e-3f) << body->angularVelocity().ToString();
        // Each case puts its crate at the same spot, so this one must be gone first.
        Object::DestroyImmediate(crate);
    }
}

TEST_F(Articulation, GravitySwitchAndDampingApplyPerLink) {
    SceneObject* crate = Box("Crate", Vector3(0.0f, 5.0f, 0.0f), Vector3::one());
    auto* body = crate->AddComponent<ArticulationBody>();
    body->SetUseGravity(false);
    body->SetLinearDamping(0.0f);
    Steps(10);
    EXPECT_NEAR(crate->transform().position().y, 5.0f, 1e-5f);
    body->SetUseGravity(true);
    Steps(1);
    // One step of gravity from rest: 9.81 * 0.02, about 0.196 m/s downwards.
    EXPECT_NEAR(body->velocity().y, -9.81f * Time::fixedDeltaTime(), 1e-4f);

    body->SetUseGravity(false);
    // Replaces the falling speed left from the step above, which switching gravity off does not
    // remove.
    body->SetVelocity(Vector3(4.0f, 0.0f, 0.0f));
    body->SetLinearDamping(2.0f);
    Steps(1);
    // Damping divides by 1 + damping * step: 4 / 1.04 is about 3.846. Multiplying by 1 - 0.04
    // would give 3.84, which the tolerance of 0.001 tells apart.
    EXPECT_NEAR(body->velocity().x, 4.0f / (1.0f + 2.0f * Time::fixedDeltaTime()), 1e-3f);
}

TEST_F(Articulation, LinkReparentedOutOfTheTreeBecomesItsOwnRoot) {
    Lever lever = MakeLever();
    Steps(1);
    ASSERT_FALSE(lever.bar->isRoot());
    // With no body above it any more, the bar has to leave the articulation and start its own.
    lever.bar->transform().SetParent(nullptr);
    Steps(1);
    EXPECT_TRUE(lever.bar->isRoot());
    EXPECT_EQ(lever.bar->index(), 0);
    // A root has no joint to a parent, so the hinge's one degree of freedom is gone from the bar,
    // and the old root below has none left to report.
    EXPECT_EQ(lever.bar->dofCount(), 0);
    std::vector<float> forces;
    EXPECT_EQ(lever.root->GetJointForces(forces), 0);
    // Free of the hinge, the bar falls as a whole.
    const float before = lever.bar->transform().position().y;
    Steps(10);
    EXPECT_LT(lever.bar->transform().position().y, before - 0.05f);
}

// Cutting the link must carry its motion into the new articulation: the speed and spin right after
// the cut are compared with those before it, then the path with a straight line.
TEST_F(Articulation, SwingingLinkCutFromTheChainFliesOnWithItsVelocity) {
    Lever lever = MakeLever();
    // Clear of the base, which it would hit once free.
    auto* barCollider = lever.bar->sceneObject().GetComponent<BoxCollider>();
    // With the size below, the collider covers world x from 0.2 to 1.0, clear of the base, which
    // ends at 0.1. The centre of mass moves out to x = 0.6.
    barCollider->SetCenter(Vector3(0.1f, 0.0f, 0.0f));
    barCollider->SetSize(Vector3(0.8f, 0.1f, 0.1f));
    lever.bar->SetUseGravity(false);
    lever.bar->SetAngularDamping(0.0f);
    lever.bar->SetLinearDamping(0.0f);
    Steps(1);
    lever.bar->SetJointVelocity(ArticulationReducedSpace(3.0f));
    Steps(1);
    const Vector3 velocity = lever.bar->velocity();
    const Vector3 spin = lever.bar->angularVelocity();
    // 3 rad/s at 0.6 m from the hinge is about 1.8 m/s. A slow bar would make the comparisons
    // below prove little.
    ASSERT_GT(velocity.magnitude(), 1.0f);
    lever.bar->transform().SetParent(nullptr);
    Steps(1);
    ASSERT_TRUE(lever.bar->isRoot());
    EXPECT_NEAR((lever.bar->velocity() - velocity).magnitude(), 0.0f, 0.05f) << lever.bar->velocity().ToString();
    EXPECT_NEAR((lever.bar->angularVelocity() - spin).magnitude(), 0.0f, 0.05f);
    // Free now: no hinge pulls it round, so it keeps going straight.
    const Vector3 before = lever.bar->worldCenterOfMass();
    Steps(10);
    // Uses the centre of mass because the bar goes on spinning and its other points do not move in
    // straight lines. Ten steps at 1.8 m/s cover about 0.36 m.
    EXPECT_NEAR((lever.bar->worldCenterOfMass() - (before + velocity * 10.0f * Time::fixedDeltaTime())).magnitude(),
                0.0f, 0.02f);
}

// Fires a ball at a plate that is a link and looks at which side it ends up on. Ignoring the pair
// must let it through, and undoing that must make the plate solid again.
TEST_F(Articulation, IgnoredPairsWithLinkCollidersTouchNothing) {
    struct Case {
        const char* name;
        bool ignore;
        bool thenRestore;
        bool passes;
    };
    const Case cases[] = {
        {"colliding", false, false, false},
        {"ignored", true, false, true},
        {"ignored, then not", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* base = Box("Base", Vector3(0.0f, 0.0f, 0.0f), Vector3(0.2f, 0.2f, 0.2f));
        base->AddComponent<ArticulationBody>()->SetImmovable(true);
        // The plate surrounds the base, so a ball that passes through the plate meets the base's
        // collider too.
        SceneObject* plate = Box("Plate", Vector3(0.0f, 0.0f, 0.0f), Vector3(0.2f, 2.0f, 2.0f));
        plate->transform().SetParent(&base->transform());
        plate->AddComponent<ArticulationBody>();
        RigidBody* shot = Ball("Shot", Vector3(-2.0f, 0.0f, 0.0f), 0.1f);
        shot->SetUseGravity(false);
        shot->SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
        auto* shotCollider = shot->sceneObject().GetComponent<SphereCollider>();
        auto* plateCollider = plate->GetComponent<BoxCollider>();
        auto* baseCollider = base->GetComponent<BoxCollider>();
        if (c.ignore) {
            Physics::IgnoreCollision(shotCollider, plateCollider);
            // Both pairs have to be ignored. The arguments are in the other order here, which must
            // make no difference.
            Physics::IgnoreCollision(baseCollider, shotCollider);
        }
        if (c.thenRestore) {
            Physics::IgnoreCollision(shotCollider, plateCollider, false);
            Physics::IgnoreCollision(baseCollider, shotCollider, false);
        }
        // Asks with the colliders swapped against the call above.
        EXPECT_EQ(Physics::GetIgnoreCollision(plateCollider, shotCollider), c.ignore && !c.thenRestore);
        Steps(30);
        // At 10 m/s for 0.6 s an unhindered ball goes from x = -2 to about 4; one that hits the
        // plate stays on the near side.
        EXPECT_EQ(shot->position().x > 1.0f, c.passes) << shot->position().ToString();
        Object::DestroyImmediate(&shot->sceneObject());
        Object::DestroyImmediate(base);
        // Lets the simulation run once without the destroyed bodies before the next case uses the
        // same places.
        Steps(1);
    }
}

TEST_F(Articulation, LinkAddedLaterJoinsAndKeepsTheExistingJointState) {
    Lever lever = MakeLever();
    lever.bar->SetXDrive(StiffDrive(45.0f));
    Steps(100);
    const float angle = lever.bar->jointPosition()[0];
    // 0.6 m along the bar is 0.1 m past its end, so the new box does not overlap it.
    SceneObject* tip =
        Box("Tip", lever.bar->transform().TransformPoint(Vector3(0.6f, 0.0f, 0.0f)), Vector3(0.1f, 0.1f, 0.1f));
    tip->transform().SetParent(&lever.bar->transform());
    tip->AddComponent<ArticulationBody>();
    // No step in between: adding the component is enough to join the articulation.
    EXPECT_EQ(tip->GetComponent<ArticulationBody>()->index(), 2);
    // Joining changes the articulation's structure, and the bar must come through at its angle
    // instead of starting again from 0.
    EXPECT_NEAR(lever.bar->jointPosition()[0], angle, 1e-3f);
    Steps(1);
    EXPECT_NEAR(lever.bar->jointPosition()[0], angle, 0.01f);
}

TEST_F(Articulation, DisabledLinkLeavesAndRejoins) {
    Lever lever = MakeLever();
    Steps(1);
    lever.bar->SetEnabled(false);
    std::vector<float> forces;
    // Leaving takes effect at once; the root is alone and has no joint forces.
    EXPECT_EQ(lever.root->GetJointForces(forces), 0);
    const Vector3 parked = lever.bar->transform().position();
    Steps(5);
    // Exact equality: a disabled link is not simulated, so neither gravity nor the old hinge moves
    // it.
    EXPECT_TRUE(lever.bar->transform().position() == parked);
    lever.bar->SetEnabled(true);
    // Enabled again, it takes its former index without a step.
    EXPECT_EQ(lever.bar->index(), 1);
    EXPECT_EQ(lever.root->GetJointForces(forces), 1);
}

TEST_F(Articulation, SleepAndWake) {
    SceneObject* crate = Box("Crate", Vector3(0.0f, 5.0f, 0.0f), Vector3::one());
    auto* body = crate->AddComponent<ArticulationBody>();
    Steps(1);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    Steps(5);
    // The crate hangs in mid-air with gravity on, so only sleep can keep it from falling.
    EXPECT_TRUE(body->IsSleeping());
    const float y = crate->transform().position().y;
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    Steps(5);
    EXPECT_LT(crate->transform().position().y, y);
}

TEST_F(Articulation, LinkCollidersCollideWithTheWorld) {
    Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    SceneObject* crate = Box("Crate", Vector3(0.0f, 1.0f, 0.0f), Vector3::one());
    // Records contact events as strings, which the loop below searches. The crate has an
    // ArticulationBody, so this also shows that links raise collision events.
    auto* log = crate->AddComponent<PhysicsTest::ContactLog>();
    crate->AddComponent<ArticulationBody>();
    Steps(100);
    // The floor's top is at y = 0 and the crate is 1 m high, so it rests with its centre at 0.5.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    bool entered = false;
    for (const std::string& e : log->events) entered = entered || e == "CollisionEnter:Floor";
    EXPECT_TRUE(entered);
}

TEST_F(Articulation, MassPropertiesFollowTheColliders) {
    SceneObject* crate = Box("Crate", Vector3::zero(), Vector3(2.0f, 1.0f, 1.0f));
    crate->GetComponent<BoxCollider>()->SetCenter(Vector3(0.5f, 0.0f, 0.0f));
    auto* body = crate->AddComponent<ArticulationBody>();
    body->SetMass(3.0f);
    // No step has run: the mass properties are already up to date when read.
    EXPECT_TRUE(body->centerOfMass() == Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(body->worldCenterOfMass() == Vector3(0.5f, 0.0f, 0.0f));
    // Box inertia: m (b^2 + c^2) / 12 about each axis.
    EXPECT_NEAR(body->inertiaTensor().x, 3.0f * (1.0f + 1.0f) / 12.0f, 1e-3f);
    // 3 * 5 / 12 = 1.25. The inertia is taken about the centre of mass; about the object's origin
    // the 0.5 m offset would add 3 * 0.25 = 0.75.
    EXPECT_NEAR(body->inertiaTensor().y, 3.0f * (4.0f + 1.0f) / 12.0f, 1e-3f);
    body->SetCenterOfMass(Vector3::zero());
    // Setting a centre by hand turns the automatic one off; the reset below returns to the
    // collider's centre.
    EXPECT_FALSE(body->automaticCenterOfMass());
    body->ResetCenterOfMass();
    EXPECT_TRUE(body->centerOfMass() == Vector3(0.5f, 0.0f, 0.0f));

    LogCapture capture;
    body->SetMass(-1.0f);
    // The refused mass leaves the earlier 3 kg in place.
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_FALSE(capture.Entries().empty());
}

TEST_F(Articulation, SettingAngularVelocityOnALinkDrivesItsJoint) {
    Lever lever = MakeLever();
    lever.bar->SetUseGravity(false);
    Steps(1);
    // The spin is along the hinge's axis, so all of it becomes joint rate.
    lever.bar->SetAngularVelocity(Vector3(0.0f, 0.0f, 1.5f));
    EXPECT_NEAR(lever.bar->jointVelocity()[0], 1.5f, 1e-4f);
    // The hinge cannot spin about Y: that part is dropped.
    lever.bar->SetAngularVelocity(Vector3(0.0f, 3.0f, 0.0f));
    // The call replaces the earlier 1.5 rad/s, and as none of the new spin fits the hinge, the
    // rate becomes 0. The bar's far end below therefore stands still as well.
    EXPECT_NEAR(lever.bar->jointVelocity()[0], 0.0f, 1e-4f);
    EXPECT_NEAR(lever.bar->GetPointVelocity(Vector3(1.0f, 0.0f, 0.0f)).magnitude(), 0.0f, 1e-4f);
}

// Applies a torque for 50 steps to a hinged link or a floating root, and checks the cap after each
// step and again after a direct velocity write.
TEST_F(Articulation, AngularVelocityCapHoldsTorquedRootsAndJoints) {
    struct Case {
        const char* name;
        bool onRoot;
        float cap;
    };
    const Case cases[] = {
        {"joint held still", false, 0.0f},
        {"joint capped", false, 2.0f},
        {"joint free", false, 50.0f},
        {"floating root held still", true, 0.0f},
        {"floating root capped", true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArticulationBody* body = nullptr;
        SceneObject* made = nullptr;
        if (c.onRoot) {
            made = Box("Crate", Vector3(0.0f, 5.0f, 0.0f), Vector3::one());
            body = made->AddComponent<ArticulationBody>();
            body->SetUseGravity(false);
        } else {
            Lever lever = MakeLever();
            lever.bar->SetUseGravity(false);
            body = lever.bar;
            // Destroying the root's object at the end of the case removes the lever, so this is
            // kept and not the bar's own.
            made = &lever.root->sceneObject();
        }
        body->SetAngularDamping(0.0f);
        body->SetMaxAngularVelocity(c.cap);
        Steps(1);
        const Quaternion start = body->transform().rotation();
        for (int i = 0; i < 50; ++i) {
            // The bar's inertia about its hinge is about 1/3, so this adds roughly 1.2 rad/s a
            // step and reaches the cap of 2 within two steps.
            body->AddTorque(Vector3(0.0f, 0.0f, 20.0f));
            Steps(1);
            // Checked after every step, as a brief overshoot would not show at the end.
            ASSERT_LE(body->angularVelocity().magnitude(), c.cap + 1e-3f) << "step " << i;
        }
        if (c.cap == 0.0f) {
            // With a cap of 0 a small speed within the tolerance could still add up to a turn, so
            // the orientation is compared too.
            EXPECT_LT(Quaternion::Angle(start, body->transform().rotation()), 0.01f);
        } else if (c.cap < 10.0f) {
            EXPECT_NEAR(body->angularVelocity().magnitude(), c.cap, 1e-2f);
        } else {
            // Passing 2 rad/s shows that the joint in the case before was held back by its cap and
            // not by something else.
            EXPECT_GT(body->angularVelocity().magnitude(), 2.0f);
        }
        // Setting a faster spin than the cap gives the cap.
        body->SetAngularVelocity(Vector3(0.0f, 0.0f, c.cap + 5.0f));
        EXPECT_LE(body->angularVelocity().magnitude(), c.cap + 1e-3f);
        Object::DestroyImmediate(made);
        Steps(1);
    }
}

// A capped root must not hand the spin it loses to its free children: a wheel under a ball-jointed
// body stays a wheel, the body above keeps still.
TEST_F(Articulation, CappingTheRootLeavesItsFreeChildrensSpin) {
    Physics::SetGravity(Vector3::zero());
    struct Case {
        const char* name;
        ArticulationJointType joint;
        // The turned case shows that the result does not depend on the root being lined up with
        // the world axes.
        Quaternion rootTurn;
    };
    const Case cases[] = {
        {"ball joint", ArticulationJointType::Spherical, Quaternion::identity()},
        {"ball joint under a turned root", ArticulationJointType::Spherical, Quaternion::Euler(30.0f, 70.0f, 10.0f)},
        {"hinge about the spin", ArticulationJointType::Revolute, Quaternion::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* wheel = Box("Wheel", Vector3(0.0f, 5.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f));
        wheel->transform().SetRotation(c.rootTurn);
        auto* root = wheel->AddComponent<ArticulationBody>();
        root->SetAngularDamping(0.0f);
        root->SetMaxAngularVelocity(1.0f);
        SceneObject* top = Box("Top", Vector3::zero(), Vector3(0.4f, 0.8f, 0.4f));
        top->transform().SetParent(&wheel->transform());
        // Set after parenting, so the top stands on the wheel's own Y even when the wheel is
        // turned. It leaves 0.1 m between the two boxes.
        top->transform().SetLocalPosition(Vector3(0.0f, 0.75f, 0.0f));
        top->transform().SetLocalRotation(Quaternion::identity());
        auto* body = top->AddComponent<ArticulationBody>();
        body->SetJointType(c.joint);
        // 0.75 m below the top's centre is the wheel's centre. With the joint there, the wheel can
        // spin without carrying the top round.
        body->SetAnchorPosition(Vector3(0.0f, -0.75f, 0.0f));
        // The hinge turns about the root's own Z, the axis the root is spun about.
        body->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
        body->SetAngularDamping(0.0f);
        Steps(1);
        const Vector3 spinAxis = c.rootTurn * Vector3::forward();
        for (int i = 0; i < 30; ++i) {
            // The wheel's inertia is about 0.042, so each step would add some 24 rad/s, nearly all
            // of which the cap removes. If even a little of that went to the child, it would
            // exceed the 0.05 allowed below.
            root->AddTorque(spinAxis * 50.0f);
            Steps(1);
        }
        EXPECT_NEAR(root->angularVelocity().magnitude(), 1.0f, 1e-2f);
        EXPECT_LT(body->angularVelocity().magnitude(), 0.05f) << "the child kept still while the root was capped";
        Object::DestroyImmediate(wheel);
        Steps(1);
    }
}

TEST_F(Articulation, SphericalAndPrismaticDrivesReachTheirTargets) {
    // Without gravity the joints settle exactly where drives and limits put them.
    Physics::SetGravity(Vector3::zero());
    SceneObject* base = Box("Base", Vector3::zero(), Vector3(0.2f, 0.2f, 0.2f));
    base->AddComponent<ArticulationBody>()->SetImmovable(true);
    // A ball joint at the origin, its link along +X.
    SceneObject* arm = Box("Arm", Vector3(0.5f, 0.0f, 0.0f), Vector3(0.8f, 0.1f, 0.1f));
    arm->transform().SetParent(&base->transform());
    auto* ball = arm->AddComponent<ArticulationBody>();
    ball->SetJointType(ArticulationJointType::Spherical);
    ball->SetAnchorPosition(Vector3(-0.5f, 0.0f, 0.0f));
    // Only Y and Z are driven; X has no drive and is expected to stay at 0.
    ball->SetYDrive(StiffDrive(30.0f));
    ball->SetZDrive(StiffDrive(-20.0f));
    // A slider along the arm, limited to 0.1 m and driven beyond it.
    SceneObject* slide = Box("Slide", Vector3(1.0f, 0.0f, 0.0f), Vector3(0.1f, 0.1f, 0.1f));
    slide->transform().SetParent(&arm->transform());
    auto* slider = slide->AddComponent<ArticulationBody>();
    slider->SetJointType(ArticulationJointType::Prismatic);
    slider->SetLinearLockX(ArticulationDofLock::LimitedMotion);
    // On a sliding joint the target is in metres: 0.5 m, five times the upper limit, so the stop
    // and not the target decides where the slider ends.
    ArticulationDrive push = StiffDrive(0.5f);
    push.lowerLimit = -0.1f;
    push.upperLimit = 0.1f;
    slider->SetXDrive(push);
    Steps(100);
    const ArticulationReducedSpace q = ball->jointPosition();
    // The three coordinates are X, Y and Z in that order; asserted before they are indexed.
    ASSERT_EQ(q.dofCount, 3);
    EXPECT_NEAR(q[0], 0.0f, 0.01f);
    EXPECT_NEAR(q[1], 30.0f * kPi / 180.0f, 0.01f);
    EXPECT_NEAR(q[2], -20.0f * kPi / 180.0f, 0.01f);
    EXPECT_NEAR(slider->jointPosition()[0], 0.1f, 0.005f);
    // The arm turned by the rotation vector (0, 30, -20) degrees.
    const Vector3 axis = Vector3(0.0f, 30.0f, -20.0f).normalized();
    // The coordinates form one rotation vector, not three turns made one after another: its
    // length, sqrt(30^2 + 20^2), about 36.06 degrees, is the angle and its direction the axis.
    const Quaternion turn = Quaternion::AngleAxis(Vector3(0.0f, 30.0f, -20.0f).magnitude(), axis);
    EXPECT_LT(Quaternion::Angle(arm->transform().rotation(), turn), 1.0f);
}

TEST_F(Articulation, InstantiatedArticulationCopiesItsSettings) {
    Lever lever = MakeLever();
    lever.bar->SetXDrive(StiffDrive(-25.0f));
    lever.bar->SetLinearDamping(0.3f);
    // Placed 4 m away along Z so that the copy does not touch the original.
    SceneObject* copy = Instantiate(lever.root->sceneObject(), Vector3(0.0f, 0.0f, 4.0f), Quaternion::identity());
    auto* copyRoot = copy->GetComponent<ArticulationBody>();
    auto* copyBar = copy->GetChild(0).GetComponent<ArticulationBody>();
    ASSERT_NE(copyRoot, nullptr);
    ASSERT_NE(copyBar, nullptr);
    EXPECT_TRUE(copyRoot->immovable());
    EXPECT_EQ(copyBar->jointType(), ArticulationJointType::Revolute);
    EXPECT_FLOAT_EQ(copyBar->xDrive().target, -25.0f);
    EXPECT_FLOAT_EQ(copyBar->linearDamping(), 0.3f);
    Steps(100);
    // The copied bar is a link of the copied root, with its own joint state, and its drive works
    // without being set again.
    EXPECT_EQ(copyBar->index(), 1);
    EXPECT_NEAR(copyBar->jointPosition()[0], -25.0f * kPi / 180.0f, 0.01f);
    EXPECT_NEAR(copy->transform().position().z, 4.0f, 1e-5f);
}

TEST_F(Articulation, ResettingThePhysicsLeavesLiveArticulationsSafe) {
    Lever lever = MakeLever();
    Steps(2);
    Physics::Reset();
    // Stepping right after the reset, while both bodies still exist, has to work.
    Steps(2);
    // Bodies left over from the old world rejoin a new one when enabled again.
    lever.root->SetEnabled(false);
    lever.root->SetEnabled(true);
    // The root was enabled again first, so the bar finds its parent body in the new world when it
    // rejoins.
    lever.bar->SetEnabled(false);
    lever.bar->SetEnabled(true);
    EXPECT_EQ(lever.bar->index(), 1);
    Steps(10);
    // The bar swings down once more and its inner end stays at the origin, so the hinge was
    // rebuilt and not just the bodies.
    EXPECT_LT(lever.bar->transform().position().y, -0.02f);
    EXPECT_LT(lever.bar->transform().TransformPoint(Vector3(-0.5f, 0.0f, 0.0f)).magnitude(), 0.01f);
    Object::DestroyImmediate(&lever.root->sceneObject());
    // One more step after the root is destroyed, to show that the simulation runs on without the
    // articulation.
    Steps(1);
}

} // namespace

} // namespace ArticulationTests
