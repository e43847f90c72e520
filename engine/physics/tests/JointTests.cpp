#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/testing/PhysicsFixture.h"

using namespace Engine;

namespace {

class Joints : public PhysicsTest::PhysicsFixture {
protected:
    static RigidBody* Crate(const std::string& name, Vector3 position, float mass = 1.0f,
                            Vector3 size = Vector3::one()) {
        SceneObject* o = Box(name, position, size);
        auto* body = o->AddComponent<RigidBody>();
        body->SetMass(mass);
        return body;
    }

    static bool Touched(const PhysicsTest::ContactLog& log, const std::string& other) {
        for (const std::string& e : log.events)
            if (e == "CollisionEnter:" + other || e == "CollisionStay:" + other) return true;
        return false;
    }

    static float AngleAboutX(Quaternion q) {
        float angle;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        return axis.x < 0.0f ? -angle : angle;
    }
};

TEST_F(Joints, FixedJointHoldsABodyUnderAKinematicOne) {
    RigidBody* hook = Crate("Hook", Vector3(0.0f, 5.0f, 0.0f));
    hook->SetIsKinematic(true);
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
    Steps(40);
    EXPECT_LT(a->transform().position().y, 4.0f);
    EXPECT_NEAR((a->transform().position() - b->transform().position()).magnitude(), 1.5f, 0.02f);
    EXPECT_LT(Quaternion::Angle(a->transform().rotation(), b->transform().rotation()), 1.0f);
}

TEST_F(Joints, JointWithoutConnectedBodyPinsToTheWorld) {
    RigidBody* load = Crate("Load", Vector3(2.0f, 3.0f, 0.0f));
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
            joint->SetYMotion(ConfigurableJointMotion::Locked);
            joint->SetZMotion(ConfigurableJointMotion::Locked);
            joint->SetAngularXMotion(ConfigurableJointMotion::Locked);
            joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
            joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
            joint->SetXDrive(drive);
            joint->SetTargetPosition(Vector3(0.5f, 0.0f, 0.0f));
        } else {
            joint->SetXMotion(ConfigurableJointMotion::Locked);
            joint->SetYMotion(ConfigurableJointMotion::Locked);
            joint->SetZMotion(ConfigurableJointMotion::Locked);
            joint->SetRotationDriveMode(RotationDriveMode::Slerp);
            joint->SetSlerpDrive(drive);
            joint->SetTargetRotation(Quaternion::AngleAxis(40.0f, Vector3::right()));
        }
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
    EXPECT_NEAR(body->velocity().x, 4.0f / 2.0f * Time::fixedDeltaTime(), 1e-4f);
}

TEST_F(Joints, LinearLimitKeepsTheBodyWithinReach) {
    RigidBody* hook = Crate("Hook", Vector3(0.0f, 5.0f, 0.0f));
    hook->SetIsKinematic(true);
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
    fixed->SetBreakForce(2.0f);
    Handle<FixedJoint> handle(fixed);
    Steps(1);
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(load->sceneObject().GetComponent<Joint>(), nullptr);
    Steps(10);
    EXPECT_LT(load->transform().position().y, 3.3f);

    // A strong one holds.
    RigidBody* other = Crate("Other", Vector3(5.0f, 3.5f, 0.0f));
    auto* strong = other->sceneObject().AddComponent<FixedJoint>();
    strong->SetConnectedBody(hook);
    strong->SetBreakForce(100.0f);
    strong->SetBreakTorque(100.0f);
    Handle<FixedJoint> kept(strong);
    Steps(10);
    EXPECT_FALSE(kept.IsNull());
}

TEST_F(Joints, MassScaleMakesTheScaledBodyMoveLess) {
    Physics::SetGravity(Vector3::zero());
    for (float scale : {1.0f, 100.0f}) {
        SCOPED_TRACE(scale);
        Application::Reset();
        Physics::Reset();
        Physics::SetGravity(Vector3::zero());
        RigidBody* a = Crate("A", Vector3::zero());
        RigidBody* b = Crate("B", Vector3(0.0f, 0.0f, 2.0f));
        a->SetDrag(0.0f);
        b->SetDrag(0.0f);
        auto* joint = a->sceneObject().AddComponent<FixedJoint>();
        joint->SetConnectedBody(b);
        joint->SetMassScale(scale);
        Steps(1);
        b->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));
        Steps(1);
        // The joint shares B's velocity as if A weighed `scale` times its mass.
        EXPECT_NEAR(a->velocity().z, 1.0f / (1.0f + scale), 0.03f);
        EXPECT_NEAR(b->velocity().z, 1.0f / (1.0f + scale), 0.03f);
    }
}

// Joints against articulated links.
class LinkJoints : public Joints {
protected:
    // A 1 m bar hinged at the origin about world Z below an immovable root; the bar lies along +X.
    static ArticulationBody* Bar() {
        SceneObject* base = Box("Base", Vector3::zero(), Vector3(0.2f, 0.2f, 0.2f));
        base->AddComponent<ArticulationBody>()->SetImmovable(true);
        SceneObject* barObject = SceneObject::Create("Bar", &base->transform());
        barObject->transform().SetLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
        barObject->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.1f, 0.1f));
        auto* bar = barObject->AddComponent<ArticulationBody>();
        bar->SetJointType(ArticulationJointType::Revolute);
        bar->SetAnchorPosition(Vector3(-0.5f, 0.0f, 0.0f));
        bar->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
        return bar;
    }
};

TEST_F(LinkJoints, KinematicFixedJointPinsALink) {
    ArticulationBody* bar = Bar();
    SceneObject* pin = SceneObject::Create("Joint");
    pin->transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    pin->AddComponent<RigidBody>()->SetIsKinematic(true);
    pin->AddComponent<FixedJoint>()->SetConnectedArticulationBody(bar);
    Steps(50);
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
        const float t = std::min(1.0f, static_cast<float>(i) / 50.0f);
        const float a = t * 3.14159265f / 4.0f;
        handBody->MovePosition(Vector3(std::cos(a), std::sin(a), 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(bar->transform().TransformPoint(Vector3(0.5f, 0.0f, 0.0f)).x, s, 0.05f);
    EXPECT_NEAR(bar->jointPosition()[0], 3.14159265f / 4.0f, 0.08f);
    // Bar and hand do not touch each other even though the hand's joint holds the bar's tip.
    EXPECT_FALSE(joint->enableCollision());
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
    tip->AddComponent<ArticulationBody>()->SetJointType(ArticulationJointType::Spherical);
    RigidBody* crate = Crate("Crate", Vector3(2.0f, 0.0f, 0.0f));
    crate->sceneObject().AddComponent<FixedJoint>()->SetConnectedArticulationBody(
        tip->GetComponent<ArticulationBody>());
    RigidBody* other = Crate("Other", Vector3(4.0f, 0.0f, 0.0f));
    other->sceneObject().AddComponent<FixedJoint>()->SetConnectedBody(crate);
    Steps(3);
    // The connected rigid body goes away and comes back.
    crate->SetIsKinematic(true);
    crate->sceneObject().SetActive(false);
    Steps(2);
    crate->sceneObject().SetActive(true);
    Steps(2);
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

} // namespace
