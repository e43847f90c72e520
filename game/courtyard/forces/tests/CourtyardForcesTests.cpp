// The props that move on their own: constant torques in their frame, the button spring that follows the
// world's gravity, Perlin wobble of articulated bodies and of constant forces, swaying segments and the
// hover.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "game/courtyard/forces/ArticulationButtonConstantForce.h"
#include "game/courtyard/forces/ArticulationConstantTorque.h"
#include "game/courtyard/forces/ArticulationNoise.h"
#include "game/courtyard/forces/ConstantForceNoise.h"
#include "game/courtyard/forces/Hover.h"
#include "game/courtyard/forces/NoiseController.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace {

using Engine::Vector3;
using Engine::SceneObject;
using Verrin::Entities::Entity;
using WildWeave::GravityMultiplierComponent;

// Supplies a weightless body and a way to announce a gravity change; stepping and object creation
// come from the physics fixture.
class CourtyardForcesTest : public PhysicsTest::PhysicsFixture {
protected:
    // Gravity is off so that only the force or torque under test moves the body. The owning object
    // is reached through the returned body's sceneObject().
    static Engine::ArticulationBody* FloatingBody(const char* name, Engine::Quaternion rotation = Engine::Quaternion::identity()) {
        SceneObject* object = Node(name, {0, 5, 0});
        object->transform().SetRotation(rotation);
        auto* body = object->AddComponent<Engine::ArticulationBody>();
        body->SetUseGravity(false);
        return body;
    }
    // Raises only the changed event on the world entity and sets no component there, so a listener
    // learns the multiplier from the event alone.
    static void WorldGravityChanged(float multiplier) {
        Entity::World.Event(Verrin::Entities::Events::EntityComponentChangedEvent<GravityMultiplierComponent>{{multiplier}}).Invoke();
    }
};

TEST_F(CourtyardForcesTest, TheConstantTorqueTurnsTheBodyInTheChosenFrame) {
    struct Case {
        bool local;
        Vector3 expectedAxis; // of a body turned 90 degrees about y, torque about its x
    };
    // Turning 90 degrees about y carries the body's x axis to world -z, so the same torque spins
    // it about (0, 0, -1) when local and about (1, 0, 0) when not.
    for (const Case& c : std::vector<Case>{{false, {1, 0, 0}}, {true, {0, 0, -1}}}) {
        Engine::ArticulationBody* body = FloatingBody("Spinner", Engine::Quaternion::Euler({0, 90, 0}));
        auto* torque = body->sceneObject().AddComponent<WildWeave::ArticulationConstantTorque>();
        torque->SetTorque({2, 0, 0});
        torque->_isLocal = c.local;
        Steps(3);
        const Vector3 spin = body->angularVelocity();
        // The dot product of two unit vectors above 0.99 allows a deviation of about 8 degrees,
        // and a spin in the opposite direction fails.
        EXPECT_GT(Vector3::Dot(spin.normalized(), c.expectedAxis), 0.99f) << c.local;
        Engine::Object::DestroyImmediate(&body->sceneObject());
    }
}

// A prop made from a template keeps its forces' tuning (the golem's head lift, a button's spring).
TEST_F(CourtyardForcesTest, CopiesFromATemplateKeepTheTuning) {
    // The values differ from the defaults, so a field left out of a CopyFields function shows up
    // as a default on the instance. The three different torque components would also reveal
    // swapped axes.
    Engine::ObjectTemplate* prop = Engine::ObjectTemplate::Create("Prop");
    prop->root().AddComponent<Engine::ArticulationBody>()->SetUseGravity(false);
    auto* lift = prop->root().AddComponent<WildWeave::ArticulationConstantForce>();
    lift->SetForce({0, 300, 0});
    lift->SetIsLocal(true);
    lift->SetForceMultiplier(0.5f);
    prop->root().AddComponent<WildWeave::ArticulationConstantTorque>()->SetTorque({1, 2, 3});
    prop->root().AddComponent<WildWeave::ArticulationButtonConstantForce>()->SetForce({0, 0, 2});
    SceneObject* made = Engine::Instantiate(*prop);
    ASSERT_NE(made, nullptr);
    const auto* force = made->GetComponent<WildWeave::ArticulationConstantForce>();
    EXPECT_EQ(force->Force(), Vector3(0, 300, 0));
    EXPECT_TRUE(force->IsLocal());
    EXPECT_FLOAT_EQ(force->ForceMultiplier(), 0.5f);
    EXPECT_EQ(made->GetComponent<WildWeave::ArticulationConstantTorque>()->Torque(), Vector3(1, 2, 3));
    EXPECT_EQ(made->GetComponent<WildWeave::ArticulationButtonConstantForce>()->Force(), Vector3(0, 0, 2));
}

TEST_F(CourtyardForcesTest, TheButtonSpringFollowsTheWorldsGravityWhileEnabled) {
    Engine::ArticulationBody* body = FloatingBody("Button Cap");
    auto* spring = body->sceneObject().AddComponent<WildWeave::ArticulationButtonConstantForce>();
    spring->SetForce({0, 4, 0});
    EXPECT_FLOAT_EQ(spring->ForceMultiplier(), 1.0f) << "a world without gravity multiplier";

    // The zero case comes first, while the body is still at rest. After a step with a nonzero
    // multiplier the body would keep its speed and the check for no movement would mean nothing.
    WorldGravityChanged(0.0f);
    EXPECT_FLOAT_EQ(spring->ForceMultiplier(), 0.0f);
    Steps(3);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 1e-6f) << "no return force under zero gravity";

    WorldGravityChanged(0.5f);
    EXPECT_FLOAT_EQ(spring->ForceMultiplier(), 0.5f);
    Steps(3);
    EXPECT_GT(body->velocity().y, 0.0f);

    // The multiplier must stay at the 0.5 of the last event heard, not jump to 2 or fall back to
    // 1.
    spring->SetEnabled(false);
    WorldGravityChanged(2.0f);
    EXPECT_FLOAT_EQ(spring->ForceMultiplier(), 0.5f) << "a disabled spring no longer listens";
    // Switching on, off and on again checks that listening resumes after repeated toggling, not
    // just after the first enable.
    spring->SetEnabled(true);
    spring->SetEnabled(false);
    spring->SetEnabled(true);
    WorldGravityChanged(3.0f);
    EXPECT_FLOAT_EQ(spring->ForceMultiplier(), 3.0f);
}

TEST_F(CourtyardForcesTest, ArticulationNoiseTurnsOnlyAboutAxesWithAMultiplier) {
    Engine::ArticulationBody* body = FloatingBody("Wobbler");
    auto* noise = body->sceneObject().AddComponent<WildWeave::ArticulationNoise>();
    // Each initialiser reads as the two frequencies, then the multiplier. The y and z axes have
    // nonzero frequencies, so only their zero multipliers can keep them still.
    noise->_xSettings = {{0.7f, 1.3f}, 5.0f};
    noise->_ySettings = {{0.9f, 0.4f}, 0.0f};
    noise->_zSettings = {{1.1f, 0.6f}, 0.0f};
    Steps(20);
    const Vector3 spin = body->angularVelocity();
    // The sign of the spin depends on the noise, so only its size is checked. Turning about x
    // alone leaves the body's x axis in place, so the world spin can be compared axis by axis.
    EXPECT_GT(std::abs(spin.x), 1e-4f);
    EXPECT_NEAR(spin.y, 0.0f, 1e-5f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-5f);

    // The sample is the noise mapped to -1..1 and scaled; a multiplier of 0 silences every axis.
    const float n = Engine::Mathf::PerlinNoise(0.7f * 3.0f, 1.3f * 3.0f);
    EXPECT_NEAR(noise->Sample(noise->_xSettings, 3.0f), (n * 2 - 1) * 5.0f, 1e-5f);
    noise->ChangeTimeMultiplier(2.0f);
    // A time multiplier of 2 turns time 3 into 6, so the noise is read at (4.2, 7.8) instead of
    // (2.1, 3.9).
    const float doubled = Engine::Mathf::PerlinNoise(0.7f * 6.0f, 1.3f * 6.0f);
    EXPECT_NEAR(noise->Sample(noise->_xSettings, 3.0f), (doubled * 2 - 1) * 5.0f, 1e-5f);
    noise->ChangeMultiplier(0.0f);
    EXPECT_EQ(noise->_xSettings.Multiplier, 0.0f);
    const Vector3 before = body->angularVelocity();
    Steps(5);
    // The spin already built up does not vanish with the torque, so the bound is the earlier speed
    // rather than zero; the speed may only hold or fall.
    EXPECT_LE(body->angularVelocity().magnitude(), before.magnitude() + 1e-5f) << "no further torque";
}

TEST_F(CourtyardForcesTest, ConstantForceNoiseAddsItsNoiseToTheDefaultForce) {
    struct Case {
        bool relative;
        bool presetDefault;
    };
    // The first two cases take the default from the world force and from the relative force; the
    // third checks that a preset wins over the world force.
    for (const Case c : std::vector<Case>{{false, false}, {true, false}, {false, true}}) {
        SceneObject* object = Node("Wind", {0, 5, 0});
        object->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        auto* force = object->AddComponent<Engine::ConstantForce>();
        // The two forces point along different axes, so reading the wrong one gives a clearly
        // wrong default.
        force->SetForce({0, 0, 3});
        force->SetRelativeForce({1, 0, 0});
        auto* noise = object->AddComponent<WildWeave::ConstantForceNoise>();
        // This must be set before the first step, because it decides which of the two forces is
        // taken as the default.
        noise->_useRelativeForce = c.relative;
        noise->_cullIfOutOfView = false;
        noise->_xSettings.FinalMultiplier = noise->_ySettings.FinalMultiplier = noise->_zSettings.FinalMultiplier = 0.5f;
        if (c.presetDefault) noise->SetDefaultForce({0, 7, 0});
        Steps(4);
        const Vector3 expected = c.presetDefault ? Vector3(0, 7, 0) : c.relative ? Vector3(1, 0, 0) : Vector3(0, 0, 3);
        ASSERT_TRUE(noise->DefaultForce().has_value());
        EXPECT_EQ(*noise->DefaultForce(), expected) << c.relative << c.presetDefault;
        const Vector3 value = c.relative ? force->relativeForce() : force->force();
        // With each axis allowed 0.5 either way, the offset can be at most 0.5 x sqrt(3), about
        // 0.866, long.
        EXPECT_LE((value - expected).magnitude(), 0.5f * std::sqrt(3.0f) + 1e-4f) << "within the noise's reach";
        // An offset of exactly zero would mean that the noise was never written to the force.
        EXPECT_GT((value - expected).magnitude(), 0.0f) << "the noise moved it";
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(CourtyardForcesTest, NoiseSegmentsSwayFromTheirStartPoseAndDisabledOnesKeepIt) {
    SceneObject* chain = Node("Chain");
    SceneObject* swaying = Node("Link", {}, chain);
    SceneObject* still = Node("Still Link", {}, chain);
    swaying->transform().SetLocalEulerAngles({10, 20, 0});
    still->transform().SetLocalEulerAngles({5, 0, 0});
    auto* controller = chain->AddComponent<WildWeave::NoiseController>();
    WildWeave::NoiseSegment moving;
    moving._Segment = &swaying->transform();
    moving._Speed = 1.5f;
    moving._Scale = {30, 30, 30};
    // Copying the moving segment gives the disabled one the same speed and scale, so only its flag
    // can explain why it stays still.
    WildWeave::NoiseSegment off = moving;
    off._Segment = &still->transform();
    off._Enabled = false;
    controller->_Segments = {moving, off};
    Steps(1);
    // The controller holds copies of the segments, so the drawn timing and start pose appear in
    // its own list and not in the local variables above.
    const WildWeave::NoiseSegment& started = controller->_Segments[0];
    EXPECT_GE(started._RandomTiming, WildWeave::NoiseController::MinRandomTiming);
    EXPECT_LE(started._RandomTiming, WildWeave::NoiseController::MaxRandomTiming);
    // The angles may pass through a quaternion and back, hence a tolerance instead of an exact
    // match.
    EXPECT_LE((started.GetOriginialAngels() - Vector3(10, 20, 0)).magnitude(), 1e-3f);
    Steps(30);
    const float time = Engine::Time::time();
    const float at = (time + started._RandomTiming) * started._Speed;
    // Repeats the controller's formula with the timing it drew, which makes the check exact
    // despite the random offset.
    const Vector3 expected = started.GetOriginialAngels() + (started._Scale * Engine::Mathf::PerlinNoise(at, at) - started.GetOriginialNoise()) * 0.5f;
    const Engine::Quaternion want = Engine::Quaternion::Euler(expected);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_GT(std::abs(Engine::Quaternion::Dot(swaying->transform().localRotation(), want)), 0.9999f);
    EXPECT_GT(std::abs(Engine::Quaternion::Dot(still->transform().localRotation(), Engine::Quaternion::Euler({5, 0, 0}))), 0.99999f);
}

TEST_F(CourtyardForcesTest, TheHoverBobsAboutItsCentreAndSpinsInItsOwnFrame) {
    SceneObject* centre = Node("Centre", {0, 1, 0});
    SceneObject* lamp = Node("Lamp", {0, 1, 0});
    // The component sits on a third object, which shows that it moves the transform it is given
    // and not its own.
    auto* hover = Node("Hover")->AddComponent<WildWeave::Hover>();
    hover->_hoverTransform = &lamp->transform();
    hover->_centerPosition = &centre->transform();
    hover->_rotationAngle = {0, 1, 0};
    // At this speed the fraction is clamped to 1 for any frame of a millisecond or longer, so the
    // lamp lands on its target each frame and its height can be computed directly.
    hover->_lerpSpeed = 1000.0f;
    EXPECT_TRUE(hover->IsHovering);
    Steps(25);
    const float t = Engine::Time::time();
    EXPECT_NEAR(lamp->transform().position().y, 1.0f + std::sin(t * 5.0f) * 0.1f, 1e-3f) << "a full step toward the target";
    const float yaw = lamp->transform().rotation().eulerAngles().y;
    // Counts one frame of fixed length per step: 25 steps at 30 degrees per second would give 15
    // degrees if a step lasted 0.02 s.
    EXPECT_NEAR(yaw, 30.0f * 25 * Engine::Time::fixedDeltaTime(), 0.05f);

    hover->IsHovering = false;
    const Vector3 held = lamp->transform().position();
    Steps(5);
    // Exact equality holds because a hover that is switched off returns before writing to the
    // transform.
    EXPECT_EQ(lamp->transform().position(), held);
}

} // namespace
