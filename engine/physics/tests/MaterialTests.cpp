/*
 * Measures friction and bounce from the motion of simulated bodies and compares them with the
 * value the two materials should combine to. A friction test builds a crate on a floor with
 * CrateOnFloor, lets it settle, pushes it or lets gravity pull it, then has MeasuredFriction work
 * the coefficient back out of the change in speed. CrateOnFloor also stores the materials and the
 * downhill direction in the fixture, so it has to run before a measurement. Tests that loop over
 * cases reset the world at the start of a case and destroy its materials at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/testing/PhysicsFixture.h"

namespace MaterialTests {

using namespace Engine;
using namespace PhysicsTest;

namespace {

using M = PhysicMaterialCombine;

// Has to equal the gravity of the simulated world: on a flat floor MeasuredFriction is just
// deceleration divided by this, so a mismatch would scale the result.
constexpr float kG = 9.81f;

// The friction and bounce combine modes are not Bullet's own (it multiplies); these tests measure what
// the simulated bodies feel.
class Materials : public PhysicsFixture {
protected:
    // Destroys whatever a test left in the two fields, including after a failed assertion. The
    // looping tests null the fields after destroying the materials themselves, so nothing is
    // destroyed twice here.
    void TearDown() override {
        for (PhysicMaterial* m : {crateMaterial, floorMaterial})
            if (m != nullptr) Object::DestroyImmediate(m);
        PhysicsFixture::TearDown();
    }

    // Static and dynamic friction get the same value, so one expected coefficient holds both for a
    // crate at rest and for a sliding one. The caller owns the material until CrateOnFloor stores
    // it.
    static PhysicMaterial* Friction(const char* name, float friction, M mode) {
        PhysicMaterial* m = PhysicMaterial::Create(name);
        m->SetDynamicFriction(friction);
        m->SetStaticFriction(friction);
        m->SetFrictionCombine(mode);
        return m;
    }

    // A 0.5 m crate resting on a wide floor tilted by `slopeDegrees` about Z, each with its material; the
    // floor a static collider or an immovable articulated root.
    RigidBody* CrateOnFloor(float slopeDegrees, PhysicMaterial* crate, PhysicMaterial* floor,
                            bool floorIsLink = false) {
        // From here the fixture owns both materials. Either may be null, which leaves that
        // collider without a material.
        crateMaterial = crate;
        floorMaterial = floor;
        const Quaternion tilt = Quaternion::AngleAxis(slopeDegrees, Vector3::forward());
        SceneObject* ground = Box("floor", Vector3::zero(), Vector3(100.0f, 1.0f, 100.0f));
        ground->transform().SetRotation(tilt);
        ground->GetComponent<BoxCollider>()->SetSharedMaterial(floor);
        if (floorIsLink) ground->AddComponent<ArticulationBody>()->SetImmovable(true);
        // The floor is 1 m thick and the crate 0.5 m high, so 0.5 + 0.25 = 0.75 along the tilted
        // normal puts the crate exactly on the surface, with no drop or overlap at the start.
        SceneObject* o = Box("crate", tilt * Vector3(0.0f, 0.75f, 0.0f), Vector3(0.5f, 0.5f, 0.5f));
        o->transform().SetRotation(tilt);
        o->GetComponent<BoxCollider>()->SetSharedMaterial(crate);
        auto* body = o->AddComponent<RigidBody>();
        // Drag would slow the crate as well and be counted as friction by MeasuredFriction.
        body->SetDrag(0.0f);
        // A positive turn about Z raises the +X side, so left, turned with the floor, points down
        // the slope. On a flat floor it is plain -X, the direction in which the tests push the
        // crate.
        downhill = tilt * Vector3::left();
        return body;
    }

    // The friction coefficient that explains the crate's change of speed along `downhill` over
    // `steps` steps on a slope of `slopeDegrees`.
    float MeasuredFriction(RigidBody& crate, float slopeDegrees, int steps) const {
        // Along the slope a = g sin(theta) - mu g cos(theta), solved here for mu. On the flat, a
        // deceleration of 4.905 gives 4.905 / 9.81 = 0.5. The crate must slide downhill during the
        // whole run: a crate at rest on a slope has a = 0 and yields tan(theta), whatever its real
        // friction.
        const float v0 = Vector3::Dot(crate.velocity(), downhill);
        Steps(steps);
        const float v1 = Vector3::Dot(crate.velocity(), downhill);
        const float a = (v1 - v0) / (static_cast<float>(steps) * Time::fixedDeltaTime());
        const float theta = slopeDegrees * 3.14159265f / 180.0f;
        return (kG * std::sin(theta) - a) / (kG * std::cos(theta));
    }

    PhysicMaterial* crateMaterial = nullptr;
    PhysicMaterial* floorMaterial = nullptr;
    Vector3 downhill = Vector3::left();
};

struct CombineCase {
    M crateMode;
    M floorMode;
    // Average gives (0.2 + 0.8) / 2 = 0.5, Multiply 0.2 * 0.8 = 0.16, Minimum 0.2 and Maximum 0.8.
    // The four results differ by more than the tests' 0.02 tolerance, so a wrongly chosen mode
    // shows.
    float expected; // of the crate's 0.2 and the floor's 0.8
};

// Priority when the two ask for different modes: Maximum > Multiply > Minimum > Average.
const CombineCase kFrictionCases[] = {
    {M::Average, M::Average, 0.5f},   {M::Minimum, M::Minimum, 0.2f},  {M::Maximum, M::Maximum, 0.8f},
    {M::Multiply, M::Multiply, 0.16f}, {M::Minimum, M::Average, 0.2f},  {M::Average, M::Maximum, 0.8f},
    {M::Minimum, M::Multiply, 0.16f},  {M::Maximum, M::Minimum, 0.8f},  {M::Multiply, M::Maximum, 0.8f},
};

// Labels a failing case with the numeric values of its modes, crate first.
std::string Named(const CombineCase& c) {
    return std::to_string(static_cast<int>(c.crateMode)) + "/" + std::to_string(static_cast<int>(c.floorMode));
}

TEST_F(Materials, ASlidingCrateSlowsByTheCombinedFriction) {
    for (const CombineCase& c : kFrictionCases) {
        SCOPED_TRACE(Named(c));
        Application::Reset();
        Physics::Reset();
        RigidBody* crate =
            CrateOnFloor(0.0f, Friction("crate", 0.2f, c.crateMode), Friction("floor", 0.8f, c.floorMode));
        // The crate settles into a steady contact before the push, and the one step after the push
        // keeps the change of speed out of the measurement.
        Steps(10);
        crate->SetVelocity(Vector3(-6.0f, 0.0f, 0.0f));
        Steps(1);
        // Slowing from 6 m/s by mu * g: it keeps sliding for at least 0.7 s.
        EXPECT_NEAR(MeasuredFriction(*crate, 0.0f, 20), c.expected, 0.02f);
        // The formula assumes a crate sliding flat on its face, so one that tips would spoil the
        // reading.
        EXPECT_LT(Quaternion::Angle(crate->rotation(), Quaternion::identity()), 3.0f);
        Object::DestroyImmediate(crateMaterial);
        Object::DestroyImmediate(floorMaterial);
        crateMaterial = floorMaterial = nullptr;
    }
}

TEST_F(Materials, OnASlopeTheCombinedFrictionDecidesWhetherTheCrateSlidesAndHowFast) {
    // tan 30 degrees = 0.577: the combined 0.8 holds the crate, the others let it slide.
    constexpr float slope = 30.0f;
    for (const CombineCase& c : kFrictionCases) {
        SCOPED_TRACE(Named(c));
        Application::Reset();
        Physics::Reset();
        RigidBody* crate =
            CrateOnFloor(slope, Friction("crate", 0.2f, c.crateMode), Friction("floor", 0.8f, c.floorMode));
        // Taken before the settling steps, so the 2 cm limit below covers the movement while the
        // contact forms too.
        const Vector3 start = crate->position();
        Steps(5);
        // A held crate is judged by how little it moves, because MeasuredFriction would report
        // 0.577 for it at any coefficient. A combined 0.5 still slides, if slowly: 4.905 - 0.5 *
        // 8.496 gives about 0.66 m/s².
        if (c.expected > std::tan(slope * 3.14159265f / 180.0f)) {
            Steps(100);
            EXPECT_LT((crate->position() - start).magnitude(), 0.02f);
            EXPECT_LT(crate->velocity().magnitude(), 0.02f);
        } else {
            EXPECT_NEAR(MeasuredFriction(*crate, slope, 30), c.expected, 0.02f);
        }
        Object::DestroyImmediate(crateMaterial);
        Object::DestroyImmediate(floorMaterial);
        crateMaterial = floorMaterial = nullptr;
    }
}

TEST_F(Materials, WithoutMaterialsBothSidesUseTheDefaultAverage) {
    RigidBody* crate = CrateOnFloor(0.0f, nullptr, nullptr);
    Steps(10);
    crate->SetVelocity(Vector3(-6.0f, 0.0f, 0.0f));
    Steps(1);
    // Averaging two equal defaults gives the default back, so the constant itself is the expected
    // value.
    EXPECT_NEAR(MeasuredFriction(*crate, 0.0f, 20), PhysicMaterial::DefaultDynamicFriction, 0.02f);
}

TEST_F(Materials, AChangeOfMaterialActsOnAContactThatAlreadyExists) {
    RigidBody* crate =
        CrateOnFloor(0.0f, Friction("crate", 0.2f, M::Average), Friction("floor", 0.8f, M::Average));
    Steps(10);
    // Faster than the 6 m/s used elsewhere, because one slide has to last through three
    // measurements.
    crate->SetVelocity(Vector3(-8.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(MeasuredFriction(*crate, 0.0f, 10), 0.5f, 0.02f);
    // The floor's material changes under the sliding crate: from the next step on.
    floorMaterial->SetFrictionCombine(M::Minimum);
    // This step lies between the change and the reading, so the reading covers steps run under the
    // new mode. Minimum outranks the crate's Average, hence 0.2.
    Steps(1);
    EXPECT_NEAR(MeasuredFriction(*crate, 0.0f, 10), 0.2f, 0.02f);
    // The crate's own instance, made while it slides.
    crate->sceneObject().GetComponent<BoxCollider>()->material()->SetDynamicFriction(0.05f);
    Steps(1);
    // The floor still asks for Minimum, so the result is min(0.05, 0.8) = 0.05.
    EXPECT_NEAR(MeasuredFriction(*crate, 0.0f, 10), 0.05f, 0.02f);
}

TEST_F(Materials, ContactsWithAnArticulatedLinkAreCombinedAlike) {
    // The floor is the immovable root of an articulation.
    for (const CombineCase& c : {CombineCase{M::Minimum, M::Average, 0.2f}, CombineCase{M::Maximum, M::Average, 0.8f},
                                 CombineCase{M::Multiply, M::Average, 0.16f}}) {
        SCOPED_TRACE(Named(c));
        Application::Reset();
        Physics::Reset();
        // The floor's mode is Average throughout, so the crate's mode must win in all three cases.
        // A link contact left at the plain product would read 0.16 and fail the first two.
        RigidBody* crate = CrateOnFloor(0.0f, Friction("crate", 0.2f, c.crateMode),
                                        Friction("floor", 0.8f, c.floorMode), true);
        Steps(10);
        crate->SetVelocity(Vector3(-6.0f, 0.0f, 0.0f));
        Steps(1);
        EXPECT_NEAR(MeasuredFriction(*crate, 0.0f, 20), c.expected, 0.02f);
        Object::DestroyImmediate(crateMaterial);
        Object::DestroyImmediate(floorMaterial);
        crateMaterial = floorMaterial = nullptr;
    }
}

// The bounce of a ball dropped on a floor: the speed it leaves with over the speed it came in with.
TEST_F(Materials, ABallBouncesByTheCombinedBounciness) {
    struct Case {
        M ballMode;
        M floorMode;
        float expected; // of the ball's 0.9 and the floor's 0.3
    };
    const Case cases[] = {
        {M::Average, M::Average, 0.6f},  {M::Minimum, M::Minimum, 0.3f}, {M::Maximum, M::Maximum, 0.9f},
        {M::Multiply, M::Multiply, 0.27f}, {M::Average, M::Minimum, 0.3f}, {M::Multiply, M::Maximum, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.ballMode)) + "/" +
                     std::to_string(static_cast<int>(c.floorMode)));
        Application::Reset();
        Physics::Reset();
        PhysicMaterial* ballMaterial = PhysicMaterial::Create("ball");
        ballMaterial->SetBounciness(0.9f);
        ballMaterial->SetBounceCombine(c.ballMode);
        floorMaterial = PhysicMaterial::Create("floor");
        floorMaterial->SetBounciness(0.3f);
        floorMaterial->SetBounceCombine(c.floorMode);
        Box("floor", Vector3::zero(), Vector3(10.0f, 1.0f, 10.0f))
            ->GetComponent<BoxCollider>()
            ->SetSharedMaterial(floorMaterial);
        RigidBody* ball = Ball("ball", Vector3(0.0f, 3.0f, 0.0f), 0.5f);
        ball->SetDrag(0.0f);
        ball->sceneObject().GetComponent<SphereCollider>()->SetSharedMaterial(ballMaterial);
        float in = 0.0f;
        float out = 0.0f;
        // Ends at the first step that turns a falling ball into a rising one. The incoming speed
        // is read before that step, since afterwards the velocity is already the rebound.
        for (int i = 0; i < 60 && out <= 0.0f; ++i) {
            const float before = ball->velocity().y;
            Steps(1);
            if (before < 0.0f && ball->velocity().y > 0.0f) {
                in = -before;
                out = ball->velocity().y;
            }
        }
        // The floor's top is at y = 0.5, so the fall of about 2 m should end at roughly 6 m/s.
        // Without a bounce in 60 steps the value stays 0, and the assertion stops the test before
        // the division.
        ASSERT_GT(in, 5.0f);
        EXPECT_NEAR(out / in, c.expected, 0.05f);
        Object::DestroyImmediate(ballMaterial);
        Object::DestroyImmediate(floorMaterial);
        floorMaterial = nullptr;
    }
}

TEST_F(Materials, AModeOutsideTheCombineModesIsRefused) {
    PhysicMaterial* m = PhysicMaterial::Create("m");
    m->SetFrictionCombine(M::Minimum);
    m->SetBounceCombine(M::Maximum);
    // Both setters must throw before storing anything: the modes set above have to survive the
    // refused calls.
    EXPECT_THROW(m->SetFrictionCombine(static_cast<M>(4)), ArgumentOutOfRangeException);
    EXPECT_THROW(m->SetBounceCombine(static_cast<M>(-1)), ArgumentOutOfRangeException);
    EXPECT_EQ(m->frictionCombine(), M::Minimum);
    EXPECT_EQ(m->bounceCombine(), M::Maximum);
    Object::DestroyImmediate(m);
}

} // namespace

} // namespace MaterialTests
