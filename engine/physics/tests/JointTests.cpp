/*
 * Builds small scenes of joined bodies, runs a fixed number of steps and compares poses, speeds
 * and logged errors with values from simple mechanics. The first group joins rigid bodies to each
 * other or to the world, the second joins them to a hinged articulation link, and the third runs
 * the same glue joint against both kinds. A step is 0.02 s, so 50 steps make one second. Loops
 * over several cases reset the application and the physics at the start of each pass, and those
 * that need no gravity turn it off again afterwards, before creating bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/testing/PhysicsFixture.h"

namespace JointTests {

using namespace Engine;

namespace {

class Joints : public PhysicsTest::PhysicsFixture {
protected:
    // The scene owns the result. The default is a cube with 1 m sides, which matters for spacing:
    // two such crates touch when their centres are 1 m apart.
    static RigidBody* Crate(const std::string& name, Vector3 position, float mass = 1.0f,
                            Vector3 size = Vector3::one()) {
        SceneObject* o = Box(name, position, size);
        auto* body = o->AddComponent<RigidBody>();
        body->SetMass(mass);
        return body;
    }

    static bool Touched(const PhysicsTest::ContactLog& log, const std::string& other) {
        // A body that overlaps from the start may be logged as entering or staying, so either
        // counts. The log is read in place and keeps its events.
        for (const std::string& e : log.events)
            if (e == "CollisionEnter:" + other || e == "CollisionStay:" + other) return true;
        return false;
    }

    static float AngleAboutX(Quaternion q) {
        float angle;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        // The same turn can be given as 40 degrees about -x or as -40 about +x. Looking at the
        // axis restores the sign. The result is meaningful for turns about x; for others it is the
        // whole angle.
        return axis.x < 0.0f ? -angle : angle;
    }
};

TEST_F(Joints, FixedJointHoldsABodyUnderAKinematicOne) {
    RigidBody* hook = Crate("Hook", Vector3(0.0f, 5.0f, 0.0f));
    hook->SetIsKinematic(true);
    // The hook's underside is at 4.5 and the load's top at 3.75, so they do not touch and the
    // joint alone carries the load. In these 100 steps a free body would fall nearly 20 m.
    RigidBody* load = Crate("Load", Vector3(0.0f, 3.5f, 0.0f), 2.0f, Vector3(0.5f, 0.5f, 0.5f));
    load->sceneObject().AddComponent<FixedJoint>()->SetConnectedBody(hook);
    Steps(100);
    EXPECT_LT((load->transform().position() - Vector3(0.0f, 3.5f, 0.0f)).magnitude(), 0.02f);
    EXPECT_TRUE(load->transform().rotation() == Quaternion::identity());
}

TEST_F(Joints, FixedJointKeepsTwoFallingBodiesTogether) {
    RigidBody* a = Crate("A", Vector3(0.0f, 5.0f, 0.0f));
    RigidBody* b = Crate("B", Vector3(1.5f, 5.0f, 0.0f), 3.0f);
    a->sceneObject().AddComponent<FixedJoint>()->SetConnectedBody(b);
    // Pushed at one end only, the pair turns and falls as one piece.
    b->AddForce(Vector3(0.0f, 200.0f, 0.0f), ForceMode::Force);
    // The force lasts one step: 200 N * 0.02 s gives the 4 kg pair about 1 m/s upward, and gravity
    // wins well within 0.8 s.
    Steps(40);
    EXPECT_LT(a->transform().position().y, 4.0f);
    // An unchanged distance alone would allow the bodies to turn against each other, so the angle
    // between them is checked too.
    EXPECT_NEAR((a->transform().position() - b->transform().position()).magnitude(), 1.5f, 0.02f);
    EXPECT_LT(Quaternion::Angle(a->transform().rotation(), b->transform().rotation()), 1.0f);
}

TEST_F(Joints, JointWithoutConnectedBodyPinsToTheWorld) {
    RigidBody* load = Crate("Load", Vector3(2.0f, 3.0f, 0.0f));
    // With no connected body set, the joint holds the load at the world pose it has when the joint
    // takes effect.
    load->sceneObject().AddComponent<FixedJoint>();
    Steps(50);
    EXPECT_LT((load->transform().position() - Vector3(2.0f, 3.0f, 0.0f)).magnitude(), 0.02f);
}

TEST_F(Joints, ConfigurableJointDrivesPullTowardTheTarget) {
    Physics::SetGravity(Vector3::zero());
    struct Case {
        const char* name;
        bool linear; // a linear drive along X, or an angular slerp drive
    };
    for (const Case& c : {Case{"linear", true}, Case{"angular", false}}) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        Physics::Reset();
        // Gravity is set again after the resets, so the pass does not depend on whether they keep
        // it.
        Physics::SetGravity(Vector3::zero());
        RigidBody* anchor = Crate("Anchor", Vector3::zero());
        anchor->SetIsKinematic(true);
        RigidBody* body = Crate("Body", Vector3(0.0f, 2.0f, 0.0f));
        auto* joint = body->sceneObject().AddComponent<ConfigurableJoint>();
        joint->SetConnectedBody(anchor);
        JointDrive drive;
        drive.positionSpring = 200.0f;
        drive.positionDamper = 20.0f;
        if (c.linear) {
            // The locked axes leave x as the one way to move, so a sideways drift or a turn shows
            // up as an error of the joint.
            joint->SetYMotion(ConfigurableJointMotion::Locked);
            joint->SetZMotion(ConfigurableJointMotion::Locked);
            joint->SetAngularXMotion(ConfigurableJointMotion::Locked);
            joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
            joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
            joint->SetXDrive(drive);
            // A positive target moves the joint's own body along +x away from the anchor, as the
            // checks below expect.
            joint->SetTargetPosition(Vector3(0.5f, 0.0f, 0.0f));
        } else {
            // Here the position is locked and the rotation is left to the drive, the reverse of
            // the linear case.
            joint->SetXMotion(ConfigurableJointMotion::Locked);
            joint->SetYMotion(ConfigurableJointMotion::Locked);
            joint->SetZMotion(ConfigurableJointMotion::Locked);
            joint->SetRotationDriveMode(RotationDriveMode::Slerp);
            joint->SetSlerpDrive(drive);
            joint->SetTargetRotation(Quaternion::AngleAxis(40.0f, Vector3::right()));
        }
        // After 0.1 s the body must already be moving the right way. The long run afterwards
        // checks where it settles, which a drive that snaps straight to its target would also
        // pass.
        Steps(5);
        if (c.linear)
            EXPECT_GT(body->transform().position().x, 0.05f);
        else
            EXPECT_GT(AngleAboutX(body->transform().rotation()), 3.0f);
        Steps(150);
        if (c.linear) {
            EXPECT_NEAR(body->transform().position().x, 0.5f, 0.02f);
            EXPECT_NEAR(body->transform().position().y, 2.0f, 0.02f);
            EXPECT_LT(Quaternion::Angle(body->transform().rotation(), Quaternion::identity()), 0.5f);
        } else {
            EXPECT_NEAR(AngleAboutX(body->transform().rotation()), 40.0f, 1.0f);
            EXPECT_LT((body->transform().position() - Vector3(0.0f, 2.0f, 0.0f)).magnitude(), 0.02f);
        }
    }
}

TEST_F(Joints, MaximumForceCapsTheDrive) {
    Physics::SetGravity(Vector3::zero());
    RigidBody* body = Crate("Body", Vector3::zero(), 2.0f);
    body->SetDrag(0.0f);
    auto* joint = body->sceneObject().AddComponent<ConfigurableJoint>();
    JointDrive drive;
    drive.positionSpring = 1e6f;
    drive.maximumForce = 4.0f;
    joint->SetXDrive(drive);
    joint->SetTargetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Steps(1);
    // The spring asks for 1e6 * 10 = 1e7 N and gets 4 N. On 2 kg that is 2 m/s2, or 0.04 m/s after
    // one step. Drag is off so that nothing else changes the speed.
    EXPECT_NEAR(body->velocity().x, 4.0f / 2.0f * Time::fixedDeltaTime(), 1e-4f);
}

TEST_F(Joints, LinearLimitKeepsTheBodyWithinReach) {
    RigidBody* hook = Crate("Hook", Vector3(0.0f, 5.0f, 0.0f));
    hook->SetIsKinematic(true);
    // The load starts inside the hook. This works because joined bodies do not collide unless the
    // joint enables it; otherwise contact would push the load out and spoil the reach.
    RigidBody* load = Crate("Load", Vector3(0.0f, 5.0f, 0.0f), 1.0f, Vector3(0.2f, 0.2f, 0.2f));
    auto* joint = load->sceneObject().AddComponent<ConfigurableJoint>();
    joint->SetConnectedBody(hook);
    joint->SetXMotion(ConfigurableJointMotion::Limited);
    joint->SetYMotion(ConfigurableJointMotion::Limited);
    joint->SetZMotion(ConfigurableJointMotion::Limited);
    SoftJointLimit limit;
    limit.limit = 0.3f;
    joint->SetLinearLimit(limit);
    Steps(100);
    // The load hangs at the end of its reach: 5 - 0.3 = 4.7.
    EXPECT_NEAR(load->transform().position().y, 4.7f, 0.02f);
}

TEST_F(Joints, EnableCollisionDecidesWhetherTheJoinedBodiesTouch) {
    Physics::SetGravity(Vector3::zero());
    for (bool collide : {false, true}) {
        SCOPED_TRACE(collide ? "collide" : "no collision");
        Application::Reset();
        Physics::Reset();
        Physics::SetGravity(Vector3::zero());
        RigidBody* a = Crate("A", Vector3::zero());
        // The crates overlap by half a metre and the joint leaves every axis free, so contact is
        // the one thing that can move them. Without it the gap stays at 0.5.
        RigidBody* b = Crate("B", Vector3(0.5f, 0.0f, 0.0f));
        auto* log = a->sceneObject().AddComponent<PhysicsTest::ContactLog>();
        auto* joint = a->sceneObject().AddComponent<ConfigurableJoint>();
        joint->SetConnectedBody(b);
        joint->SetEnableCollision(collide);
        Steps(10);
        EXPECT_EQ(Touched(*log, "B"), collide);
        const float gap = (b->transform().position() - a->transform().position()).magnitude();
        if (collide)
            EXPECT_GT(gap, 0.55f);
        else
            EXPECT_NEAR(gap, 0.5f, 1e-3f);
    }
}

TEST_F(Joints, WeakJointBreaksAndReadsAsDestroyed) {
    RigidBody* hook = Crate("Hook", Vector3(0.0f, 5.0f, 0.0f));
    hook->SetIsKinematic(true);
    RigidBody* load = Crate("Load", Vector3(0.0f, 3.5f, 0.0f));
    auto* fixed = load->sceneObject().AddComponent<FixedJoint>();
    fixed->SetConnectedBody(hook);
    // The load weighs about 9.8 N, far above 2 N, so the first step already breaks the joint.
    fixed->SetBreakForce(2.0f);
    // A broken joint is destroyed, so the raw pointer must not be used after the step; the handle
    // tells whether it still exists.
    Handle<FixedJoint> handle(fixed);
    Steps(1);
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(load->sceneObject().GetComponent<Joint>(), nullptr);
    Steps(10);
    // Ten steps of free fall drop the load by about 0.2 m from 3.5, which shows that the broken
    // joint no longer pulls.
    EXPECT_LT(load->transform().position().y, 3.3f);

    // A strong one holds.
    RigidBody* other = Crate("Other", Vector3(5.0f, 3.5f, 0.0f));
    auto* strong = other->sceneObject().AddComponent<FixedJoint>();
    strong->SetConnectedBody(hook);
    // The same weight of 9.8 N is well below 100, so this joint must survive. Its hook is the one
    // the broken joint was connected to.
    strong->SetBreakForce(100.0f);
    strong->SetBreakTorque(100.0f);
    Handle<FixedJoint> kept(strong);
    Steps(10);
    EXPECT_FALSE(kept.IsNull());
}

TEST_F(Joints, MassScalesScaleTheInverseMassesTheJointSees) {
    struct Case {
        float massScale;
        float connectedMassScale;
    };
    // B, moving at 1 m/s, shares its speed with A at rest as if each mass were divided by its scale:
    // the common speed is massScale / (massScale + connectedMassScale) for equal masses.
    for (const Case& c : {Case{1.0f, 1.0f}, Case{100.0f, 1.0f}, Case{1.0f, 100.0f}, Case{0.00001f, 1.0f},
                          Case{100000.0f, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.massScale) + " " + std::to_string(c.connectedMassScale));
        Application::Reset();
        Physics::Reset();
        Physics::SetGravity(Vector3::zero());
        RigidBody* a = Crate("A", Vector3::zero());
        // B lies straight along z, the direction it will move in, so the pull passes through both
        // centres and does not turn the pair.
        RigidBody* b = Crate("B", Vector3(0.0f, 0.0f, 2.0f));
        a->SetDrag(0.0f);
        b->SetDrag(0.0f);
        auto* joint = a->sceneObject().AddComponent<FixedJoint>();
        joint->SetConnectedBody(b);
        joint->SetMassScale(c.massScale);
        joint->SetConnectedMassScale(c.connectedMassScale);
        // The pair rests for one step before B gets its speed, so the next step is the one in
        // which the joint shares it.
        Steps(1);
        b->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));
        Steps(1);
        // For scales 100 and 1 this is 100 / 101 = 0.99, so A takes on nearly all of B's speed.
        // With the scales swapped it is about 0.01 and B is stopped.
        const float shared = c.massScale / (c.massScale + c.connectedMassScale);
        EXPECT_NEAR(a->velocity().z, shared, 0.03f);
        EXPECT_NEAR(b->velocity().z, shared, 0.03f);
    }
}

TEST_F(Joints, ABouncyLimitReflectsTheBodyOnlyWhenItReachesTheLimit) {
    Physics::SetGravity(Vector3::zero());
    RigidBody* body = Crate("Body", Vector3::zero(), 1.0f, Vector3(0.2f, 0.2f, 0.2f));
    body->SetDrag(0.0f);
    auto* joint = body->sceneObject().AddComponent<ConfigurableJoint>();
    joint->SetXMotion(ConfigurableJointMotion::Limited);
    joint->SetYMotion(ConfigurableJointMotion::Locked);
    joint->SetZMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularXMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
    // The limit acts from anywhere (contact distance 10) but bounces only at 0.5.
    joint->SetLinearLimit(SoftJointLimit{0.5f, 1.0f, 10.0f});
    Steps(1);
    body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    // Ten steps at 1 m/s bring the body to 0.2, short of the limit at 0.5. Its speed must be
    // untouched although it is well inside the contact distance.
    Steps(10);
    EXPECT_NEAR(body->velocity().x, 1.0f, 0.01f);
    EXPECT_NEAR(body->position().x, 0.2f, 0.03f);
    // The limit is reached after about 15 of these steps, which leaves some 25 for the way back,
    // about 0.5 m. That ends near 0, before the limit on the other side could turn the body again.
    Steps(40);
    EXPECT_LT(body->velocity().x, -0.9f);
    EXPECT_LT(body->position().x, 0.45f);
    EXPECT_GT(body->position().x, -0.5f);
}

TEST_F(Joints, BadLimitsAndDrivesAreRefusedWithAnErrorAndTheSettingKept) {
    RigidBody* body = Crate("Body", Vector3::zero());
    auto* joint = body->sceneObject().AddComponent<ConfigurableJoint>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The fields are limit, bounciness and contact distance. The values differ from one another,
    // so a setter that mixes up two fields fails the checks below.
    const SoftJointLimit limit{0.3f, 0.5f, 0.1f};
    const SoftJointLimitSpring spring{50.0f, 2.0f};
    const JointDrive drive{100.0f, 5.0f, 20.0f};
    joint->SetLinearLimit(limit);
    joint->SetAngularYLimit(limit);
    joint->SetLowAngularXLimit(limit);
    joint->SetLinearLimitSpring(spring);
    joint->SetXDrive(drive);
    joint->SetSlerpDrive(drive);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each one places the bad value in a single field and keeps the others valid.
        void (*apply)(ConfigurableJoint&, float bad);
        float bad;
    };
    const Case cases[] = {
        {"SetLinearLimit", [](ConfigurableJoint& j, float v) { j.SetLinearLimit({v, 0.0f, 0.0f}); }, -0.1f},
        {"SetLinearLimit", [](ConfigurableJoint& j, float v) { j.SetLinearLimit({0.1f, 0.0f, v}); }, nan},
        {"SetLinearLimit", [](ConfigurableJoint& j, float v) { j.SetLinearLimit({0.1f, v, 0.0f}); }, -1.0f},
        {"SetAngularYLimit", [](ConfigurableJoint& j, float v) { j.SetAngularYLimit({v, 0.0f, 0.0f}); }, -30.0f},
        {"SetLowAngularXLimit", [](ConfigurableJoint& j, float v) { j.SetLowAngularXLimit({v, 0.0f, 0.0f}); }, inf},
        {"SetLinearLimitSpring", [](ConfigurableJoint& j, float v) { j.SetLinearLimitSpring({v, 0.0f}); }, -5.0f},
        {"SetLinearLimitSpring", [](ConfigurableJoint& j, float v) { j.SetLinearLimitSpring({0.0f, v}); }, inf},
        {"SetXDrive", [](ConfigurableJoint& j, float v) { j.SetXDrive({v, 0.0f, 1.0f}); }, -100.0f},
        {"SetXDrive", [](ConfigurableJoint& j, float v) { j.SetXDrive({0.0f, v, 1.0f}); }, inf},
        {"SetSlerpDrive", [](ConfigurableJoint& j, float v) { j.SetSlerpDrive({1.0f, 1.0f, v}); }, nan},
        {"SetSlerpDrive", [](ConfigurableJoint& j, float v) { j.SetSlerpDrive({1.0f, 1.0f, v}); }, -1.0f},
    };
    // All cases act on the same joint and check the good values again each time, so a refused call
    // that changed another setting, or part of its own, is noticed.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bad));
        // A fresh capture for each case makes the count of one belong to this call alone.
        LogCapture log;
        c.apply(*joint, c.bad);
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(LogType::Error, c.name));
        EXPECT_FLOAT_EQ(joint->linearLimit().limit, 0.3f);
        EXPECT_FLOAT_EQ(joint->linearLimit().contactDistance, 0.1f);
        EXPECT_FLOAT_EQ(joint->linearLimit().bounciness, 0.5f);
        EXPECT_FLOAT_EQ(joint->angularYLimit().limit, 0.3f);
        EXPECT_FLOAT_EQ(joint->lowAngularXLimit().limit, 0.3f);
        EXPECT_FLOAT_EQ(joint->linearLimitSpring().spring, 50.0f);
        EXPECT_FLOAT_EQ(joint->linearLimitSpring().damper, 2.0f);
        EXPECT_FLOAT_EQ(joint->xDrive().positionSpring, 100.0f);
        EXPECT_FLOAT_EQ(joint->xDrive().positionDamper, 5.0f);
        EXPECT_FLOAT_EQ(joint->slerpDrive().maximumForce, 20.0f);
    }
    // What is not bad: a negative low twist limit, bounciness above 1 (taken as 1), no force cap.
    LogCapture log;
    // The low twist limit lies on the negative side of the range, so -45 is valid here, while a
    // negative y limit was refused above.
    joint->SetLowAngularXLimit({-45.0f, 0.0f, 0.0f});
    joint->SetLinearLimit({0.1f, 2.0f, 0.0f});
    joint->SetXDrive({10.0f, 1.0f, inf});
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_FLOAT_EQ(joint->lowAngularXLimit().limit, -45.0f);
    EXPECT_FLOAT_EQ(joint->linearLimit().bounciness, 1.0f);
    EXPECT_EQ(joint->xDrive().maximumForce, inf);

    for (float bad : {0.0f, -1.0f, nan, inf}) {
        LogCapture scaleLog;
        joint->SetMassScale(bad);
        joint->SetConnectedMassScale(bad);
        // Both setters must refuse, one error each. A scale has to be finite and above zero
        // because the masses are divided by it.
        EXPECT_EQ(scaleLog.Count(LogType::Error), 2u) << bad;
    }
    EXPECT_FLOAT_EQ(joint->massScale(), 1.0f);
    EXPECT_FLOAT_EQ(joint->connectedMassScale(), 1.0f);
}

TEST_F(Joints, ASlerpDriveTurnsTheBodyToItsTargetAboutAnyAxis) {
    struct Case {
        const char* name;
        Vector3 axis;
        float degrees;
    };
    // The cases turn both ways and about a tilted axis, so a drive that handles only the joint's
    // own axes, or loses the sign, does not pass.
    for (const Case& c : {Case{"X", Vector3::right(), 50.0f}, Case{"Y", Vector3::up(), -35.0f},
                          Case{"Z", Vector3::forward(), 70.0f}, Case{"tilted", Vector3(1.0f, 1.0f, -0.5f), 60.0f}}) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        Physics::Reset();
        Physics::SetGravity(Vector3::zero());
        RigidBody* base = Crate("Base", Vector3::zero());
        base->SetIsKinematic(true);
        RigidBody* body = Crate("Body", Vector3(0.0f, 2.0f, 0.0f), 1.0f, Vector3(0.4f, 0.4f, 0.4f));
        auto* joint = body->sceneObject().AddComponent<ConfigurableJoint>();
        joint->SetConnectedBody(base);
        joint->SetXMotion(ConfigurableJointMotion::Locked);
        joint->SetYMotion(ConfigurableJointMotion::Locked);
        joint->SetZMotion(ConfigurableJointMotion::Locked);
        joint->SetRotationDriveMode(RotationDriveMode::Slerp);
        joint->SetSlerpDrive(JointDrive{300.0f, 30.0f, std::numeric_limits<float>::max()});
        // The per-axis drives are not used in slerp mode.
        joint->SetAngularXDrive(JointDrive{1e5f, 0.0f, std::numeric_limits<float>::max()});
        // The tilted axis is not of unit length, so it is normalised before the rotation is built
        // from it.
        const Quaternion target = Quaternion::AngleAxis(c.degrees, c.axis.normalized());
        joint->SetTargetRotation(target);
        Steps(200);
        EXPECT_LT(Quaternion::Angle(body->transform().rotation(), target), 1.0f);
        // A body swinging through the target would also pass the angle check at one moment; the
        // low speed shows that it has come to rest there.
        EXPECT_LT(body->angularVelocity().magnitude(), 0.01f);
        EXPECT_LT((body->transform().position() - Vector3(0.0f, 2.0f, 0.0f)).magnitude(), 0.01f);
    }
}

TEST_F(Joints, ABouncyAngularLimitSendsTheTwistBack) {
    struct Case {
        float bounciness;
    };
    for (const Case& c : {Case{0.0f}, Case{1.0f}}) {
        SCOPED_TRACE(c.bounciness);
        Application::Reset();
        Physics::Reset();
        Physics::SetGravity(Vector3::zero());
        RigidBody* body = Crate("Body", Vector3::zero(), 1.0f, Vector3(0.4f, 0.4f, 0.4f));
        // With angular drag the body would come back slower, and the rebound speed could not be
        // compared with the 2 rad/s it started with.
        body->SetAngularDrag(0.0f);
        auto* joint = body->sceneObject().AddComponent<ConfigurableJoint>();
        joint->SetXMotion(ConfigurableJointMotion::Locked);
        joint->SetYMotion(ConfigurableJointMotion::Locked);
        joint->SetZMotion(ConfigurableJointMotion::Locked);
        joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
        joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
        joint->SetAngularXMotion(ConfigurableJointMotion::Limited);
        // Acting from 5 degrees before the limit, so that it stops the twist at the limit, not beyond.
        joint->SetLowAngularXLimit(SoftJointLimit{-20.0f, c.bounciness, 5.0f});
        joint->SetHighAngularXLimit(SoftJointLimit{20.0f, c.bounciness, 5.0f});
        Steps(1);
        // At 2 rad/s a step turns the body by 2.3 degrees, so the limit at 20 is met after about 9
        // steps. A bouncing body then turns back about 25 degrees and is still short of the low
        // limit at -20.
        body->SetAngularVelocity(Vector3(2.0f, 0.0f, 0.0f));
        float highest = 0.0f;
        for (int i = 0; i < 20; ++i) {
            Steps(1);
            // The peak lies somewhere in the middle of the run, so the angle has to be sampled
            // after each step; the last one would miss it.
            highest = std::max(highest, AngleAboutX(body->transform().rotation()));
        }
        // It turns back at the limit, or within the one step's turn (2.3 degrees) before it.
        EXPECT_LT(highest, 20.5f);
        EXPECT_GT(highest, 17.5f);
        if (c.bounciness > 0.0f) {
            EXPECT_LT(body->angularVelocity().x, -1.8f) << "bounced back at its speed";
        } else {
            // Without bounce the body gets a few more steps to settle before its speed and angle
            // are checked.
            Steps(10);
            EXPECT_NEAR(body->angularVelocity().x, 0.0f, 0.01f) << "stopped at the limit";
            EXPECT_NEAR(AngleAboutX(body->transform().rotation()), 20.0f, 1.0f);
        }
    }
}

TEST_F(Joints, AJointBreaksAboveItsTorqueWhateverItsForce) {
    struct Case {
        float breakTorque;
        bool breaks;
    };
    // A 1 kg crate held out 1 m beside its kinematic hook: about 9.8 N m on the joint.
    for (const Case& c : {Case{5.0f, true}, Case{20.0f, false}}) {
        SCOPED_TRACE(c.breakTorque);
        Application::Reset();
        Physics::Reset();
        // The crates are 0.2 m wide here, so at 1 m apart they stay clear of each other and the
        // load is held by its joint alone.
        RigidBody* hook = Crate("Hook", Vector3(0.0f, 5.0f, 0.0f), 1.0f, Vector3(0.2f, 0.2f, 0.2f));
        hook->SetIsKinematic(true);
        RigidBody* load = Crate("Load", Vector3(1.0f, 5.0f, 0.0f), 1.0f, Vector3(0.2f, 0.2f, 0.2f));
        auto* joint = load->sceneObject().AddComponent<FixedJoint>();
        // The anchor is in the load's own space: from x = 1, one metre back gives x = 0. The
        // weight then acts at a 1 m arm around it.
        joint->SetAnchor(Vector3(-1.0f, 0.0f, 0.0f)); // at the hook
        joint->SetConnectedBody(hook);
        // Far above the 9.8 N weight, so the force cannot break the joint and the torque decides.
        joint->SetBreakForce(1000.0f);
        joint->SetBreakTorque(c.breakTorque);
        Handle<FixedJoint> handle(joint);
        // In 0.6 s a loose crate falls about 1.8 m, clearly past the 4 m mark checked below.
        Steps(30);
        EXPECT_EQ(handle.IsNull(), c.breaks);
        if (c.breaks)
            EXPECT_LT(load->position().y, 4.0f);
        else
            EXPECT_NEAR(load->position().y, 5.0f, 0.08f);
    }
}

TEST_F(Joints, AJointCannotBeConnectedToItsOwnBody) {
    RigidBody* body = Crate("Body", Vector3(0.0f, 3.0f, 0.0f));
    RigidBody* other = Crate("Other", Vector3(2.0f, 3.0f, 0.0f));
    other->SetIsKinematic(true);
    auto* joint = body->sceneObject().AddComponent<FixedJoint>();
    joint->SetConnectedBody(other);
    LogCapture log;
    // The refused call must leave the earlier connection in place. The steps below confirm that
    // the joint still works and not just that the getter returns the old body.
    joint->SetConnectedBody(body);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "own body"));
    EXPECT_EQ(joint->connectedBody(), other);
    Steps(30);
    EXPECT_NEAR(body->position().y, 3.0f, 0.02f);
}

// Joints against articulated links.
class LinkJoints : public Joints {
protected:
    // A 1 m bar hinged at the origin about world Z below an immovable root; the bar lies along +X.
    static ArticulationBody* Bar() {
        SceneObject* base = Box("Base", Vector3::zero(), Vector3(0.2f, 0.2f, 0.2f));
        base->AddComponent<ArticulationBody>()->SetImmovable(true);
        // Made as a child of the base, so that its articulation body becomes a link below the
        // immovable root.
        SceneObject* barObject = SceneObject::Create("Bar", &base->transform());
        barObject->transform().SetLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
        barObject->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.1f, 0.1f));
        auto* bar = barObject->AddComponent<ArticulationBody>();
        bar->SetJointType(ArticulationJointType::Revolute);
        // The bar's centre is at x = 0.5, so half a metre back puts the hinge at the origin.
        bar->SetAnchorPosition(Vector3(-0.5f, 0.0f, 0.0f));
        // A revolute link turns about the x axis of its anchor. This rotation lays that axis along
        // world z, so the bar swings in the xy plane and gravity pulls it down.
        bar->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
        return bar;
    }
};

TEST_F(LinkJoints, KinematicFixedJointPinsALink) {
    ArticulationBody* bar = Bar();
    SceneObject* pin = SceneObject::Create("Joint");
    // This is the bar's free tip, where the pin has the longest arm against the bar's weight. The
    // pin has no collider and acts through the joint alone.
    pin->transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    pin->AddComponent<RigidBody>()->SetIsKinematic(true);
    pin->AddComponent<FixedJoint>()->SetConnectedArticulationBody(bar);
    Steps(50);
    // The joint position is in radians. Without the pin the bar would swing far down within this
    // second.
    EXPECT_NEAR(bar->jointPosition()[0], 0.0f, 0.01f);
    EXPECT_NEAR(bar->transform().position().y, 0.0f, 0.005f);
}

TEST_F(LinkJoints, SpringJointDragsALinkAfterAMovingHand) {
    ArticulationBody* bar = Bar();
    SceneObject* hand = SceneObject::Create("Hand");
    hand->transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    auto* handBody = hand->AddComponent<RigidBody>();
    handBody->SetIsKinematic(true);
    handBody->SetMass(1000.0f);
    auto* joint = hand->AddComponent<ConfigurableJoint>();
    JointDrive linear;
    linear.positionSpring = 2000.0f;
    linear.positionDamper = 50.0f;
    linear.maximumForce = 1000.0f;
    joint->SetXDrive(linear);
    joint->SetYDrive(linear);
    joint->SetZDrive(linear);
    joint->SetEnablePreprocessing(false);
    joint->SetConnectedArticulationBody(bar);
    // The hand lifts the bar's tip to 45 degrees.
    const float s = std::sqrt(0.5f);
    for (int i = 0; i < 100; ++i) {
        // The hand moves for the first 50 steps and then stays for 50 more, which lets the spring
        // catch up before the checks.
        const float t = std::min(1.0f, static_cast<float>(i) / 50.0f);
        const float a = t * 3.14159265f / 4.0f;
        // The hand follows a circle of 1 m about the hinge, the same path the tip can take, so the
        // drives never have to stretch across a gap the bar cannot close.
        handBody->MovePosition(Vector3(std::cos(a), std::sin(a), 0.0f));
        Steps(1);
    }
    // The local point (0.5, 0, 0) is the bar's tip. At 45 degrees its x is the cosine, about
    // 0.707.
    EXPECT_NEAR(bar->transform().TransformPoint(Vector3(0.5f, 0.0f, 0.0f)).x, s, 0.05f);
    EXPECT_NEAR(bar->jointPosition()[0], 3.14159265f / 4.0f, 0.08f);
    // Bar and hand do not touch each other even though the hand's joint holds the bar's tip.
    EXPECT_FALSE(joint->enableCollision());
}

TEST_F(LinkJoints, ABodyFixedToALinkRidesOnItAndWeighsOnIt) {
    ArticulationBody* bar = Bar();
    ArticulationDrive hold;
    hold.stiffness = 2000.0f;
    hold.damping = 100.0f;
    // The drive target is in degrees while the joint position is in radians, so the result is
    // converted further down before it is compared.
    hold.target = 30.0f;
    bar->SetXDrive(hold);
    // A plate on the bar's tip, fixed to it.
    RigidBody* plate = Crate("Plate", Vector3(1.0f, 0.0f, 0.0f), 2.0f, Vector3(0.1f, 0.3f, 0.3f));
    plate->sceneObject().AddComponent<FixedJoint>()->SetConnectedArticulationBody(bar);
    Steps(200);
    const Vector3 tip = bar->transform().TransformPoint(Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_LT((plate->position() - tip).magnitude(), 0.02f);
    EXPECT_LT(Quaternion::Angle(plate->transform().rotation(), bar->transform().rotation()), 1.0f);
    // The drive holds the bar up against the plate's weight, a little short of its target.
    const float angle = bar->jointPosition()[0] * 180.0f / 3.14159265f;
    EXPECT_GT(angle, 20.0f);
    // The upper bound below 30 matters: a plate whose weight never reached the bar would let the
    // drive come closer to its target.
    EXPECT_LT(angle, 29.5f);
    EXPECT_LT(plate->velocity().magnitude(), 0.01f);
}

TEST_F(LinkJoints, LinkJointBreaksLikeAnyOther) {
    ArticulationBody* bar = Bar();
    SceneObject* pin = SceneObject::Create("Joint");
    pin->transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    pin->AddComponent<RigidBody>()->SetIsKinematic(true);
    auto* joint = pin->AddComponent<FixedJoint>();
    joint->SetConnectedArticulationBody(bar);
    // The pin may hold the bar by force or by torque.
    joint->SetBreakForce(1.0f);
    joint->SetBreakTorque(1.0f);
    Handle<FixedJoint> handle(joint);
    Steps(1);
    EXPECT_TRUE(handle.IsNull());
    Steps(20);
    // Once the joint is gone, the bar swings about its hinge and its centre drops below the start
    // height.
    EXPECT_LT(bar->transform().position().y, -0.05f);
}

TEST_F(LinkJoints, JointSurvivesARebuildOfTheArticulation) {
    ArticulationBody* bar = Bar();
    SceneObject* pin = SceneObject::Create("Joint");
    pin->transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    pin->AddComponent<RigidBody>()->SetIsKinematic(true);
    pin->AddComponent<FixedJoint>()->SetConnectedArticulationBody(bar);
    Steps(10);
    bar->SetMass(3.0f); // rebuilds the multibody
    // The joint is not connected again by the test. If it had stayed with the old multibody, the
    // bar would swing down in these 20 steps as it does after a break.
    Steps(20);
    EXPECT_NEAR(bar->transform().position().y, 0.0f, 0.005f);
}

TEST_F(LinkJoints, EnableCollisionAlsoGovernsContactsWithTheLink) {
    Physics::SetGravity(Vector3::zero());
    for (bool collide : {false, true}) {
        SCOPED_TRACE(collide ? "collide" : "no collision");
        Application::Reset();
        Physics::Reset();
        Physics::SetGravity(Vector3::zero());
        // The bar is built after gravity is turned off, so it stays level and contact with the
        // crate is the one thing that can push it.
        ArticulationBody* bar = Bar();
        // A crate overlapping the bar's tip, free to move on every axis of its joint.
        RigidBody* crate = Crate("Crate", Vector3(0.9f, 0.0f, 0.0f), 1.0f, Vector3(0.3f, 0.3f, 0.3f));
        auto* log = crate->sceneObject().AddComponent<PhysicsTest::ContactLog>();
        auto* joint = crate->sceneObject().AddComponent<ConfigurableJoint>();
        joint->SetConnectedArticulationBody(bar);
        joint->SetEnableCollision(collide);
        Steps(10);
        EXPECT_EQ(Touched(*log, "Bar"), collide);
    }
}

TEST_F(LinkJoints, DestroyingJoinedPartsMidSimulationIsSafe) {
    ArticulationBody* bar = Bar();
    SceneObject* tip = Box("Tip", Vector3(1.2f, 0.0f, 0.0f), Vector3(0.2f, 0.2f, 0.2f));
    tip->transform().SetParent(&bar->transform());
    // This adds a second link behind the bar. Together with the two joints below, the chain runs
    // from bar to tip, crate and other.
    tip->AddComponent<ArticulationBody>()->SetJointType(ArticulationJointType::Spherical);
    RigidBody* crate = Crate("Crate", Vector3(2.0f, 0.0f, 0.0f));
    crate->sceneObject().AddComponent<FixedJoint>()->SetConnectedArticulationBody(
        tip->GetComponent<ArticulationBody>());
    RigidBody* other = Crate("Other", Vector3(4.0f, 0.0f, 0.0f));
    other->sceneObject().AddComponent<FixedJoint>()->SetConnectedBody(crate);
    Steps(3);
    // The connected rigid body goes away and comes back.
    crate->SetIsKinematic(true);
    // Deactivating takes the crate out from under two joints at once: its own to the tip and the
    // other crate's joint to it.
    crate->sceneObject().SetActive(false);
    Steps(2);
    crate->sceneObject().SetActive(true);
    Steps(2);
    // The chain is taken apart from the link the crate is joined to, then the bar, then the crate.
    // The steps in between make the simulation meet each broken connection before the next one
    // appears.
    Object::DestroyImmediate(tip);
    Steps(2);
    Object::DestroyImmediate(&bar->sceneObject());
    Steps(2);
    Object::DestroyImmediate(&crate->sceneObject());
    Steps(2);
    // With its connected body gone, the remaining joint holds its body to the world.
    const Vector3 held = other->transform().position();
    Steps(20);
    EXPECT_LT((other->transform().position() - held).magnitude(), 0.02f);
}

// The glue of two objects: a configurable joint on A, linear axes limited to 0.1 with stiff drives,
// angular axes locked, connected to B's rigid body or to B's articulated link.
class GlueJoints : public LinkJoints {
protected:
    enum class Kind { Rigid, Link };

    static const char* Named(Kind kind) { return kind == Kind::Rigid ? "rigid body" : "articulated link"; }

    // The component must be a rigid body or an articulation body. For another type the reference
    // cast below throws std::bad_cast instead of leaving the joint silently tied to the world.
    static ConfigurableJoint* Glue(RigidBody& a, Component& b) {
        auto* joint = a.sceneObject().AddComponent<ConfigurableJoint>();
        joint->SetXMotion(ConfigurableJointMotion::Limited);
        joint->SetYMotion(ConfigurableJointMotion::Limited);
        joint->SetZMotion(ConfigurableJointMotion::Limited);
        joint->SetAngularXMotion(ConfigurableJointMotion::Locked);
        joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
        joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
        joint->SetLinearLimitSpring({0.0f, 1.0f});
        joint->SetLinearLimit({0.1f, 1.0f, 10.0f});
        // Spring, damper and force cap. At 10000 per metre the spring reaches its cap of 100 N
        // after 1 cm, well within the limit of 0.1 m, which has to hold beyond that.
        const JointDrive drive{10000.0f, 5.0f, 100.0f};
        joint->SetXDrive(drive);
        joint->SetYDrive(drive);
        joint->SetZDrive(drive);
        // The pointer cast gives null for a link, so this one test selects the matching setter.
        if (auto* rigid = dynamic_cast<RigidBody*>(&b))
            joint->SetConnectedBody(rigid);
        else
            joint->SetConnectedArticulationBody(&dynamic_cast<ArticulationBody&>(b));
        return joint;
    }

    // B of the given kind, with its point (0.5 m beyond the bar's tip, or 1 m beside the crate) where A
    // is glued.
    static Component& MakeB(Kind kind) {
        // Returns the bar link, not its root. The immovable base made along with it stays in the
        // scene.
        if (kind == Kind::Link) return *Bar();
        return *Crate("B", Vector3::zero());
    }
    static Vector3 GluePoint(Kind kind) { return kind == Kind::Link ? Vector3(1.5f, 0.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f); }

    static Vector3 Velocity(Component& body) {
        if (auto* rigid = dynamic_cast<RigidBody*>(&body)) return rigid->velocity();
        return dynamic_cast<ArticulationBody&>(body).velocity();
    }
};

TEST_F(GlueJoints, AGluedBodyKeepsItsPlaceOnTheMovingBody) {
    for (Kind kind : {Kind::Rigid, Kind::Link}) {
        SCOPED_TRACE(Named(kind));
        Application::Reset();
        Physics::Reset();
        Component& b = MakeB(kind);
        RigidBody* a = Crate("A", GluePoint(kind), 1.0f, Vector3(0.5f, 0.5f, 0.5f));
        Glue(*a, b);
        // A's place and turn are recorded in B's space. These stay constant while the glue holds,
        // however B moves through the world.
        const Vector3 local = b.transform().InverseTransformPoint(a->position());
        const Quaternion relative = Quaternion::Inverse(b.transform().rotation()) * a->rotation();
        // The crate falls tumbling; the bar swings down under A's weight.
        if (auto* crate = dynamic_cast<RigidBody*>(&b)) {
            // Only B gets a start velocity. A begins at rest and has to be brought along by the
            // joint.
            crate->SetVelocity(Vector3(2.0f, 3.0f, 0.0f));
            crate->SetAngularVelocity(Vector3(0.0f, 1.0f, 2.0f));
        }
        const Quaternion startB = b.transform().rotation();
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            // Checked after each step because a slip in the middle could be gone at the end. The
            // bound is the joint's own linear limit.
            ASSERT_LT((b.transform().InverseTransformPoint(a->position()) - local).magnitude(), 0.1f) << i;
            ASSERT_LT(Quaternion::Angle(Quaternion::Inverse(b.transform().rotation()) * a->rotation(), relative),
                      2.0f)
                << i;
        }
        // B really moved and turned meanwhile.
        EXPECT_GT(Quaternion::Angle(startB, b.transform().rotation()), 30.0f);
    }
}

TEST_F(GlueJoints, TheSideWithTheTinyMassScaleDrivesTheOther) {
    // A, moving at 1 m/s, and B at rest, without gravity; B's point follows A's motion.
    struct Case {
        Kind kind;
        float massScale;
    };
    for (const Case& c : {Case{Kind::Rigid, 0.00001f}, Case{Kind::Rigid, 1.0f}, Case{Kind::Rigid, 100000.0f},
                          Case{Kind::Link, 0.00001f}, Case{Kind::Link, 1.0f}, Case{Kind::Link, 100000.0f}}) {
        SCOPED_TRACE(std::string(Named(c.kind)) + " " + std::to_string(c.massScale));
        Application::Reset();
        Physics::Reset();
        Physics::SetGravity(Vector3::zero());
        Component& b = MakeB(c.kind);
        RigidBody* a = Crate("A", GluePoint(c.kind), 1.0f, Vector3(0.5f, 0.5f, 0.5f));
        a->SetDrag(0.0f);
        a->SetAngularDrag(0.0f);
        ConfigurableJoint* joint = Glue(*a, b);
        // The joint sees A's mass divided by this scale. A tiny scale makes A act as if very
        // heavy, and a huge one makes it act as if nearly weightless.
        joint->SetMassScale(c.massScale);
        Steps(1);
        a->SetVelocity(Vector3(0.0f, 1.0f, 0.0f));
        Steps(5);
        const float speedA = a->velocity().y;
        const float speedB = Velocity(b).y;
        if (c.massScale < 1.0f) {
            // A drives: it keeps its speed and B takes it on.
            EXPECT_GT(speedA, 0.95f);
            // The bar turns about the origin. With the glue point 1.5 m out moving at 1 m/s, its
            // centre at 0.5 m moves at a third of that, about 0.33, hence the low bound.
            EXPECT_GT(speedB, 0.3f);
        } else if (c.massScale > 1.0f) {
            // B holds: A is stopped and B barely moves.
            EXPECT_LT(speedA, 0.1f);
            EXPECT_LT(std::fabs(speedB), 0.05f);
        } else {
            // With equal scales A gives part of its speed to B and keeps the rest, so it must lie
            // clearly between the two extremes.
            EXPECT_GT(speedA, 0.2f);
            EXPECT_LT(speedA, 0.9f);
        }
    }
}

TEST_F(GlueJoints, WhenTheConnectedBodyIsDestroyedTheBodyIsHeldWhereTheConnectionWas) {
    struct Case {
        Kind kind;
        bool autoConfigure;
    };
    for (const Case& c : {Case{Kind::Rigid, true}, Case{Kind::Rigid, false}, Case{Kind::Link, true},
                          Case{Kind::Link, false}}) {
        SCOPED_TRACE(std::string(Named(c.kind)) + (c.autoConfigure ? " auto" : " set anchor"));
        Application::Reset();
        Physics::Reset();
        Component& b = MakeB(c.kind);
        if (auto* crate = dynamic_cast<RigidBody*>(&b)) {
            // The crate is lifted and made kinematic, so A hangs still beside it. The bar is left
            // to swing, so in that case A is moving when its partner is destroyed.
            crate->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
            crate->SetIsKinematic(true);
        }
        // The offset is added to B's own position. For the bar that is its centre at x = 0.5, so A
        // starts at x = 2.
        RigidBody* a = Crate("A", b.transform().position() + GluePoint(c.kind), 1.0f, Vector3(0.5f, 0.5f, 0.5f));
        ConfigurableJoint* joint = Glue(*a, b);
        if (!c.autoConfigure) {
            joint->SetAutoConfigureConnectedAnchor(false);
            // The connected anchor is in B's space and set by hand to A's centre, so the joint
            // starts without any stretch.
            joint->SetConnectedAnchor(b.transform().InverseTransformPoint(a->position()));
        }
        Steps(10);
        const Vector3 before = a->position();
        Object::Destroy(&b.sceneObject());
        Steps(1);
        // Both getters must read null, whichever kind B was, so no pointer to the destroyed body
        // is left on the joint.
        EXPECT_TRUE(joint->connectedBody() == nullptr && joint->connectedArticulationBody() == nullptr);
        EXPECT_LT((a->position() - before).magnitude(), 0.1f);
        // The place is taken again after the switch, which may shift A by up to 0.1 m. From here
        // on A must stay put: over these 30 steps a free body would fall about 1.8 m.
        const Vector3 held = a->position();
        Steps(30);
        EXPECT_LT((a->position() - held).magnitude(), 0.05f);
    }
}

} // namespace

} // namespace JointTests
