// The pull toward the effector's transform, on the real particle system and frame loop: only between
// the two radii, scaled by the multiplier, and only while enabled.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/particle-effectors/GravityParticleEffector.h"

using Engine::Particle;
using Engine::ParticleSystem;
using Engine::Vector3;
using Verrin::ParticleEffectors::GravityParticleEffector;

namespace {

// Seconds per step; the expected velocities below are force times this.
constexpr float Frame = 0.1f;

// Sets up a particle system that does nothing by itself and a configured but disabled effector at
// (0, 1, 0). Each test places its particles, enables the effector, steps the frame loop and reads
// the velocities back.
class GravityEffectorPullTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        // A manual clock keeps the results independent of how fast the machine runs.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        system = Engine::SceneObject::Create("held")->AddComponent<ParticleSystem>();
        // Leaves no particles but those a test places.
        system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        // Places the particles in the same space as the effector's transform, so the distances are
        // plain world distances.
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        // With the system's own gravity off, a change in velocity can be put down to the effector.
        system->main().gravityModifier = 0.0f;
        system->emission().enabled = false;
        Engine::SceneObject* center = Engine::SceneObject::Create("center");
        center->transform().SetPosition({0, 1, 0});
        effector = center->AddComponent<GravityParticleEffector>();
        // Disabled while it is being configured, so it cannot act before a test has placed its
        // particles.
        effector->SetEnabled(false);
        effector->SetParticleSystem(system);
        effector->SetForce(2.0f);
        effector->SetRadiusMin(0.5f);
        effector->SetRadiusMax(3.0f);
    }
    void TearDown() override {
        // Jobs may still be using the particle system, so they finish before the scene is reset.
        Engine::JobSystem::CompleteAll();
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    // Still particles at the given distances along +x from the centre.
    void Place(const std::vector<float>& distances) {
        std::vector<Particle> particles;
        for (float d : distances) {
            Particle p;
            // The centre is at height 1 as well, so the distance is x alone: 2.5 gives (2.5, 1,
            // 0).
            p.position = Vector3(d, 1, 0);
            // Far longer than the one or two 0.1 s steps, so no particle expires during a test.
            p.remainingLifetime = p.startLifetime = 10.0f;
            particles.push_back(p);
        }
        system->SetParticles(particles);
    }
    std::vector<Vector3> Velocities() const {
        std::vector<Particle> particles(static_cast<std::size_t>(system->particleCount()));
        system->GetParticles(particles);
        std::vector<Vector3> out;
        for (const Particle& p : particles) out.push_back(p.velocity);
        return out;
    }

    ParticleSystem* system = nullptr;
    GravityParticleEffector* effector = nullptr;
};

// The radii are 0.5 and 3, so 0 and 0.2 lie inside the inner one, 1 and 2.5 between them and 4
// beyond. The checks by index rely on particles being read back in the order they were placed.
TEST_F(GravityEffectorPullTest, PullsOnlyParticlesBetweenTheRadiiTowardTheCentre) {
    Place({0.0f, 0.2f, 1.0f, 2.5f, 4.0f});
    effector->SetEnabled(true);
    Engine::FrameLoop::Step(Frame);
    const std::vector<Vector3> v = Velocities();
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], Vector3::zero()) << "at the centre";
    EXPECT_EQ(v[1], Vector3::zero()) << "inside the inner radius";
    // Force 2 over 0.1 s gives 0.2 toward the centre, along -x. The same value is expected at 2.5,
    // so the pull does not weaken with distance.
    EXPECT_NEAR(v[2].x, -2.0f * Frame, 1e-4f);
    EXPECT_NEAR(v[3].x, -2.0f * Frame, 1e-4f);
    EXPECT_NEAR(v[2].y, 0.0f, 1e-5f);
    EXPECT_EQ(v[4], Vector3::zero()) << "beyond the outer radius";
}

TEST_F(GravityEffectorPullTest, TheMultiplierScalesThePullAndADisabledEffectorLeavesParticlesAlone) {
    Place({1.0f});
    effector->SetForceMultiplier(0.5f);
    effector->SetEnabled(true);
    Engine::FrameLoop::Step(Frame);
    ASSERT_EQ(Velocities().size(), 1u);
    const float afterOne = Velocities()[0].x;
    // Force 2 times multiplier 0.5 over 0.1 s gives 0.1.
    EXPECT_NEAR(afterOne, -1.0f * Frame, 1e-4f);

    effector->SetEnabled(false);
    Engine::FrameLoop::Step(Frame);
    // The velocity already gained stays; a further pull would have brought it to about -0.2.
    EXPECT_FLOAT_EQ(Velocities()[0].x, afterOne);
}

} // namespace
