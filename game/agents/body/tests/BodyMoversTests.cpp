// The body movers and noise on real scene objects and physics steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/body/BodyMovers.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace BodyMoversTests {

using Engine::Quaternion;
using Engine::Vector3;
using namespace Verrin::WildWeave::Agents;

namespace {

class BodyMoversTest : public SceneEntityTest::SceneEntityFixture {};

// The signed angle about one axis of a rotation's offset from identity, folded into (-180, 180].
float Folded(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

} // namespace

// Arriving ends the move, so three steps within range raise the event once; a mover that kept its
// goal would raise it in each step.
TEST_F(BodyMoversTest, AMoverWithinATenthOfAMetreOfItsGoalSaysSoOnceAndPausesItsSound) {
    Engine::SceneObject* golem = Node("Golem");
    auto* audio = golem->AddComponent<Engine::AudioSource>();
    audio->SetClip(Engine::AudioClip::Create("Rumble", 44100, 1, 44100));
    audio->SetLoop(true);
    auto* mover = golem->AddComponent<MoveArticulationBody>();
    int reached = 0;
    mover->DestinationReached().Add(Engine::Action::FromLambda(this, [&reached] { ++reached; }));
    Steps(5);
    EXPECT_EQ(reached, 0) << "no goal, nothing happens";

    // 0.05 m lies inside DISTANCE_TO_FINISH (0.1 m), so the goal counts as reached without any
    // travel. The sound starts in the call itself, before a step has run.
    mover->MoveToPos({0.05f, 0, 0});
    EXPECT_TRUE(audio->isPlaying());
    Steps(3);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(audio->isPlaying()) << "paused";
    EXPECT_NEAR(mover->DistanceToTarget(), 0.05f, 1e-5f);

    Engine::Transform& target = Node("Target", {3, 0, 0})->transform();
    mover->MoveToTransform(&target);
    Steps(2);
    EXPECT_NEAR(mover->DistanceToTarget(), 3.0f, 1e-4f);
    EXPECT_EQ(reached, 1);
}

TEST_F(BodyMoversTest, TheLookJointsTurnIsHeldToItsStepAndStopsWhenFacing) {
    // A quarter turn to the right wanted (90 deg/s about y); at most 10 per step from rest.
    const Vector3 first = MoveArticulationBody::TurnVelocity(Quaternion::identity(), Vector3::zero(), {1, 0, 0}, Vector3::zero(), 10.0f, 100.0f);
    // The wanted velocity is 90 about y and the change from rest is held to 10, so the result has
    // length 10, nearly all of it on positive y.
    EXPECT_NEAR(first.magnitude(), 10.0f, 1e-3f);
    EXPECT_GT(first.y, 9.9f);
    // From 50 to the wanted 90 is a change of 40, which fits the step of 100, so here only the
    // angular velocity limit acts and cuts 90 down to 20.
    const Vector3 capped = MoveArticulationBody::TurnVelocity(Quaternion::identity(), {0, 50, 0}, {1, 0, 0}, Vector3::zero(), 100.0f, 20.0f);
    EXPECT_NEAR(capped.magnitude(), 20.0f, 1e-3f);
    // An identity rotation already faces along z, so there is no angle to turn through and the old
    // velocity of 3 comes back unchanged.
    const Vector3 facing = MoveArticulationBody::TurnVelocity(Quaternion::identity(), {0, 3, 0}, {0, 0, 1}, Vector3::zero(), 10.0f, 100.0f);
    EXPECT_EQ(facing, Vector3(0, 3, 0)) << "already facing: left as it is";
}

TEST_F(BodyMoversTest, RotationNoiseStaysWithinItsMultiplierOfTheStartRotation) {
    Engine::SceneObject* head = Node("Head");
    // Stays inactive during set-up: PerlinTime is computed from the time factor at initialisation,
    // so a factor set later would not count.
    head->SetActive(false);
    auto* noise = head->AddComponent<PerlinNoiseRotation>();
    noise->_cullIfOutOfView = false;
    for (PerlinNoiseSettings* s : {&noise->_xSettings, &noise->_ySettings, &noise->_zSettings}) {
        s->FinalMultiplier = 5.0f;
        s->PerlinTimeFactor = 3.0f;
    }
    head->SetActive(true);
    float largest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        const Vector3 e = head->transform().rotation().eulerAngles();
        // Euler angles may come back as 0 to 360, so a turn of -3 degrees reads 357; folding gives
        // -3 again before the size is compared.
        for (float a : {e.x, e.y, e.z}) largest = std::max(largest, std::fabs(Folded(a)));
    }
    EXPECT_LE(largest, 5.0f + 1e-3f);
    EXPECT_GT(largest, 0.5f) << "it does move";
}

TEST_F(BodyMoversTest, NoiseCulledByAChildRendererKeepsGoingOnceThatRendererIsGone) {
    Engine::SceneObject* body = Node("Body");
    // The child renderer has to exist before the noise initialises, since that is when the mode is
    // chosen.
    body->SetActive(false);
    Engine::SceneObject* skin = Node("Skin", Vector3::zero(), body);
    auto* renderer = skin->AddComponent<Engine::MeshRenderer>();
    auto* noise = body->AddComponent<PerlinNoisePosition>();
    noise->_xSettings.FinalMultiplier = 1.0f;
    body->SetActive(true);
    EXPECT_EQ(noise->Mode(), PerlinNoise::RendererMode::HasChildRenderer);
    EXPECT_FALSE(noise->ShouldUpdate()) << "the child renderer is not seen";
    Engine::Object::DestroyImmediate(renderer);
    EXPECT_TRUE(noise->ShouldUpdate());
    EXPECT_EQ(noise->Mode(), PerlinNoise::RendererMode::None);
}

TEST_F(BodyMoversTest, APushableScalesImpulsesAndForcesByOneMultiplierAndVelocityChangesByTheOther) {
    Engine::SceneObject* crate = Node("Crate");
    crate->AddComponent<Engine::BoxCollider>();
    crate->AddComponent<Engine::RigidBody>();
    auto* pushable = crate->AddComponent<Pushable>();
    pushable->SetForceMassMultiplier(2.0f);
    pushable->SetForceIgnoreMassMultiplier(0.5f);
    const Verrin::Entities::Entity entity = EntityOf(crate);
    // Switching off and on runs OnEnable again once the entity is known to exist, so the push
    // listener is attached to it.
    pushable->SetEnabled(false);
    pushable->SetEnabled(true);
    struct Case {
        Engine::ForceMode mode;
        float expected;
    };
    // A push of 3 becomes 3 x 2 = 6 for the two modes that use mass and 3 x 0.5 = 1.5 for the two
    // that ignore it.
    for (const Case c : {Case{Engine::ForceMode::Impulse, 6.0f}, Case{Engine::ForceMode::Force, 6.0f},
                         Case{Engine::ForceMode::VelocityChange, 1.5f}, Case{Engine::ForceMode::Acceleration, 1.5f}}) {
        float seen = 0.0f;
        // Order 0 runs after the Pushable's -10, so this listener sees the force already scaled.
        const auto after = Engine::Delegate<void(::WildWeave::EntityPushedEvent&)>::FromLambda(
            &seen, [&seen](::WildWeave::EntityPushedEvent& e) { seen = e.Force.x; });
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::Implement<::WildWeave::EntityPushedEvent>(entity, after, 0);
        ::WildWeave::EntityPushedEvent push{{3, 0, 0}, c.mode, std::nullopt};
        entity.Event(push).From(Verrin::Entities::Entity::Null).Invoke();
        // The listener writes to a local of this loop pass, so it has to be removed before the
        // pass ends.
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::Unimplement<::WildWeave::EntityPushedEvent>(entity, after);
        EXPECT_FLOAT_EQ(seen, c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(BodyMoversTest, TheCentreOfMassFollowsTheMarkerAgainAfterARescale) {
    Engine::SceneObject* barrel = Node("Barrel", {1, 0, 0});
    barrel->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    barrel->AddComponent<Engine::BoxCollider>();
    auto* body = barrel->AddComponent<Engine::RigidBody>();
    // The marker sits 0.5 m from the barrel along world z. Undoing the barrel's quarter turn about
    // y puts that offset on its local negative x, hence the -0.5 below.
    Engine::Transform& marker = Node("Weight", {1, 0, 0.5f}, barrel)->transform();
    barrel->SetActive(false);
    auto* setter = barrel->AddComponent<SetCenterOfMass>();
    setter->_centerOfMass = &marker;
    setter->Set();
    barrel->SetActive(true);
    EXPECT_NEAR(body->centerOfMass().x, -0.5f, 1e-4f) << "in the object's frame, turned a quarter";
    barrel->transform().SetLocalScale({2, 2, 2});
    // Set() is not called again here, so the new value has to come from the late update noticing
    // the scale. Doubling the scale carries the marker from 0.5 m to 1 m away.
    Steps(1);
    EXPECT_NEAR(body->centerOfMass().x, -1.0f, 1e-4f) << "the marker moved out with the scale";
}

} // namespace BodyMoversTests
