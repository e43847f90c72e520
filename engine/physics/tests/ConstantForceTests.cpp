/*
 * Steps the physics with constant forces placed on a body or on a child below it, and compares the
 * motion with F / m * dt. One table of set-ups covers direction, lever arm and the ways a force is
 * switched off. The other tests cover lift from two points, manual simulation, refused values, and
 * loading from scene text followed by copying. FloatingBall supplies a body without gravity or
 * angular drag, so the velocity these tests read comes from the component under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/PhysicsFixture.h"

namespace ConstantForceTests {

using namespace Engine;
using namespace PhysicsTest;

namespace {

class ConstantForces : public PhysicsFixture {
protected:
    // A weightless 2 kg ball at rest, its body on `ball`.
    RigidBody* FloatingBall(Vector3 position = Vector3::zero()) {
        RigidBody* body = Ball("ball", position, 0.5f, 2.0f);
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        return body;
    }
};

// Every case gets a fresh ball and two steps. The velocity has to be one share after the first
// step and two shares after the second, which shows that the force is applied again each step and
// neither fades nor piles up.
TEST_F(ConstantForces, EachKindMovesTheBodyItBelongsToEveryStep) {
    const float dt = Time::fixedDeltaTime();
    // dv per step = F / m * dt with m = 2.
    const float dv = 4.0f / 2.0f * dt;
    struct Case {
        std::string name;
        // Takes the pointer by reference, so the set-up hands its component back to the loop for
        // the attachedRigidbody check.
        std::function<void(RigidBody&, ConstantForce*&)> setUp;
        Vector3 velocityPerStep;
        bool spins;
    };
    const auto onBody = [](RigidBody& b) { return b.sceneObject().AddComponent<ConstantForce>(); };
    // The local offset is the lever arm about the ball's centre. A force of (0, 4, 0) at (0, 0,
    // 0.5) gives the torque r x F = (-2, 0, 0), so that case spins as well as rises.
    const auto onChild = [](RigidBody& b, Vector3 local) {
        SceneObject* point = SceneObject::Create("point", &b.transform());
        point->transform().SetLocalPosition(local);
        return point->AddComponent<ConstantForce>();
    };
    const Case cases[] = {
        {"world force on the body", [&](RigidBody& b, ConstantForce*& c) { (c = onBody(b))->SetForce({4, 0, 0}); },
         {dv, 0, 0}, false},
        {"relative force on a turned body",
         [&](RigidBody& b, ConstantForce*& c) {
             // This turn maps the body's own Z axis onto world X, so the relative force (0, 0, 4)
             // has to speed the ball up along +X.
             b.transform().SetRotation(Quaternion::Euler(0, 90, 0));
             (c = onBody(b))->SetRelativeForce({0, 0, 4});
         },
         {dv, 0, 0}, false},
        {"world force at a point off the centre",
         [&](RigidBody& b, ConstantForce*& c) { (c = onChild(b, {0, 0, 0.5f}))->SetForce({0, 4, 0}); },
         {0, dv, 0}, true},
        {"relative force on a turned point below the centre",
         [&](RigidBody& b, ConstantForce*& c) {
             // The point sits exactly at the centre, so there is no lever arm and the case expects
             // no spin.
             c = onChild(b, Vector3::zero());
             // A quarter turn about Z maps the child's X axis onto world Y. The direction follows
             // the child's rotation, not that of the body, which is unturned here.
             c->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
             c->SetRelativeForce({4, 0, 0});
         },
         {0, dv, 0}, false},
        {"torque", [&](RigidBody& b, ConstantForce*& c) { (c = onBody(b))->SetTorque({0, 1, 0}); }, {0, 0, 0},
         true},
        {"relative torque on a child", [&](RigidBody& b, ConstantForce*& c) { (c = onChild(b, {}))->SetRelativeTorque({0, 1, 0}); },
         {0, 0, 0}, true},
        {"disabled", [&](RigidBody& b, ConstantForce*& c) {
             (c = onBody(b))->SetForce({4, 0, 0});
             c->SetEnabled(false);
         },
         {0, 0, 0}, false},
        {"on an inactive child", [&](RigidBody& b, ConstantForce*& c) {
             (c = onChild(b, {}))->SetForce({4, 0, 0});
             // Switches off the child alone; the body above it stays active and keeps being
             // simulated.
             c->sceneObject().SetActive(false);
         },
         {0, 0, 0}, false},
        {"kinematic body", [&](RigidBody& b, ConstantForce*& c) {
             (c = onBody(b))->SetForce({4, 0, 0});
             b.SetIsKinematic(true);
         },
         {0, 0, 0}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RigidBody* body = FloatingBall();
        ConstantForce* force = nullptr;
        k.setUp(*body, force);
        Steps(1);
        EXPECT_NEAR((body->velocity() - k.velocityPerStep).magnitude(), 0.0f, 1e-5f);
        Steps(1);
        EXPECT_NEAR((body->velocity() - 2.0f * k.velocityPerStep).magnitude(), 0.0f, 1e-5f);
        // Compares two booleans, so an unwanted spin fails just as a missing one does.
        EXPECT_EQ(body->angularVelocity().magnitude() > 1e-4f, k.spins) << body->angularVelocity().ToString();
        // Holds for the disabled, inactive and kinematic cases too: the body is found even when
        // the force has no effect.
        EXPECT_EQ(force->attachedRigidbody(), body);
        // The next ball is created at the same origin, so this one has to be gone first. Children
        // made by onChild go with it.
        Object::DestroyImmediate(&body->sceneObject());
    }
}

TEST_F(ConstantForces, HoverPointsHoldABodyUpUntilTheirObjectIsDeactivated) {
    RigidBody* body = Ball("flyer", {0, 5, 0}, 0.5f, 2.0f);
    body->SetDrag(0.0f);
    SceneObject* hover = SceneObject::Create("hover", &body->transform());
    // Half the weight of the 2 kg body for each point. With gravity.y at -10 that is 2 * 10 / 2 =
    // 10 per point and 20 together.
    const float lift = 2.0f * -Physics::gravity().y / 2.0f;
    // The points mirror each other about the centre, so their torques of -0.5 * lift and +0.5 *
    // lift about Z cancel and the ball does not tip.
    for (float x : {-0.5f, 0.5f}) {
        SceneObject* point = SceneObject::Create("point", &hover->transform());
        point->transform().SetLocalPosition({x, 0, 0});
        point->AddComponent<ConstantForce>()->SetForce({0, lift, 0});
    }
    Steps(50);
    EXPECT_NEAR(body->position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(body->angularVelocity().magnitude(), 0.0f, 1e-4f);
    // Deactivating the shared parent stops both points at once, leaving gravity unopposed.
    hover->SetActive(false);
    Steps(10);
    EXPECT_LT(body->position().y, 4.9f);
}

TEST_F(ConstantForces, ManualStepsApplyThemAndRemovedOnesStop) {
    RigidBody* body = FloatingBall();
    ConstantForce* force = body->sceneObject().AddComponent<ConstantForce>();
    force->SetForce({4, 0, 0});
    // From here time advances through the explicit Simulate calls, so the expected speed depends
    // on their 0.5 s and not on the fixed step.
    Physics::SetAutoSimulation(false);
    Physics::Simulate(0.5f);
    EXPECT_NEAR(body->velocity().x, 4.0f / 2.0f * 0.5f, 1e-5f);
    Object::DestroyImmediate(force);
    Physics::Simulate(0.5f);
    // The second call adds nothing: the speed stays at the 4 / 2 * 0.5 = 1 reached before the
    // component was destroyed.
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
    // Without a body anywhere above it a constant force does nothing.
    SceneObject* loose = SceneObject::Create("loose");
    ConstantForce* alone = loose->AddComponent<ConstantForce>();
    alone->SetForce({1, 0, 0});
    EXPECT_EQ(alone->attachedRigidbody(), nullptr);
    Physics::Simulate(0.5f);
}

TEST_F(ConstantForces, NonFiniteValuesAreRefusedAndKeepTheOldOne) {
    SceneObject* o = SceneObject::Create("o");
    ConstantForce* force = o->AddComponent<ConstantForce>();
    force->SetForce({1, 2, 3});
    force->SetRelativeForce({1, 2, 3});
    force->SetTorque({1, 2, 3});
    force->SetRelativeTorque({1, 2, 3});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Opened after the valid values are set, so the count of four belongs to the four refused
    // calls below.
    LogCapture log;
    // One bad component refuses the whole vector: the force stays (1, 2, 3) and does not become
    // (1, 0, 0) or a mix.
    force->SetForce({nan, 0, 0});
    force->SetRelativeForce({0, inf, 0});
    force->SetTorque({0, 0, -inf});
    force->SetRelativeTorque({nan, nan, nan});
    EXPECT_EQ(log.Count(LogType::Error), 4u);
    for (Vector3 v : {force->force(), force->relativeForce(), force->torque(), force->relativeTorque()})
        EXPECT_TRUE(v.ExactlyEquals({1, 2, 3})) << v.ToString();
}

TEST_F(ConstantForces, SceneFilesPlaceThemAndCopiesKeepTheirValues) {
    RegisterPhysicsFieldTables();
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Flyer", "components": [
        { "type": "Engine.RigidBody", "fields": { "useGravity": false } },
        { "type": "Engine.SphereCollider" },
        { "type": "Engine.ConstantForce", "fields": { "force": [0, 3, 0], "relativeForce": [1, 0, 0],
            "torque": [0, 0, 2], "relativeTorque": [0, 1, 0] } } ] } ] })",
                                       "forces.json", {});
    // Lists every read error as its own failure before building, so a broken scene text explains
    // itself.
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    SceneObject* flyer = SceneObject::Find("Flyer", true);
    ASSERT_NE(flyer, nullptr);
    ConstantForce* force = flyer->GetComponent<ConstantForce>();
    ASSERT_NE(force, nullptr);
    // The four vectors all differ, so a value that landed in the wrong field would show.
    EXPECT_TRUE(force->force().ExactlyEquals({0, 3, 0}));
    EXPECT_TRUE(force->relativeForce().ExactlyEquals({1, 0, 0}));
    EXPECT_TRUE(force->torque().ExactlyEquals({0, 0, 2}));
    EXPECT_TRUE(force->relativeTorque().ExactlyEquals({0, 1, 0}));
    SceneObject* copy = Instantiate(*flyer, Vector3(5, 0, 0), Quaternion::identity());
    EXPECT_TRUE(copy->GetComponent<ConstantForce>()->force().ExactlyEquals({0, 3, 0}));
    Steps(1);
    // Gravity is off in the scene text, so upward speed has to come from the force. The same check
    // on the copy shows that its component acts in the simulation besides holding the values.
    EXPECT_GT(flyer->GetComponent<RigidBody>()->velocity().y, 0.0f);
    EXPECT_GT(copy->GetComponent<RigidBody>()->velocity().y, 0.0f);
}

} // namespace
} // namespace ConstantForceTests
