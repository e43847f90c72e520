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

constexpr float Frame = 0.1f;

class GravityEffectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        system = Engine::SceneObject::Create("held")->AddComponent<ParticleSystem>();
        system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->main().gravityModifier = 0.0f;
        system->emission().enabled = false;
        effector = Engine::SceneObject::Create("hand")->AddComponent<GravityParticleEffector>();
        effector->transform().SetPosition({1.0f, 2.0f, 0.0f});
        effector->SetRadiusMin(0.2f);
        effector->SetRadiusMax(1.0f);
        effector->SetForce(10.0f);
        effector->SetParticleSystem(system);
    }
    void TearDown() override {
        Engine::JobSystem::CompleteAll();
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }
    // One still particle at an offset from the effector, after one frame.
    Vector3 VelocityAfterAFrame(Vector3 offset) {
        Particle p;
        p.position = effector->transform().position() + offset;
        p.startLifetime = p.remainingLifetime = 10.0f;
        system->SetParticles(std::vector<Particle>{p});
        Engine::FrameLoop::Step(Frame);
        std::vector<Particle> out(1);
        system->GetParticles(out);
        return out[0].velocity;
    }

    ParticleSystem* system = nullptr;
    GravityParticleEffector* effector = nullptr;
};

TEST_F(GravityEffectorTest, PullsTheParticlesWithinItsBandTowardItself) {
    const struct {
        const char* name;
        Vector3 offset;
        float multiplier;
        Vector3 velocity; // force 10 × multiplier × 0.1 s toward the effector
    } cases[] = {
        {"inside the band", {0.5f, 0, 0}, 1.0f, {-1.0f, 0, 0}},
        {"on the outer radius", {0, -1.0f, 0}, 1.0f, {0, 1.0f, 0}},
        {"half the multiplier", {0, 0, 0.6f}, 0.5f, {0, 0, -0.5f}},
        {"a multiplier of 0", {0.5f, 0, 0}, 0.0f, {}},
        {"inside the inner radius", {0.1f, 0, 0}, 1.0f, {}},
        {"beyond the outer radius", {1.2f, 0, 0}, 1.0f, {}},
        {"at the centre", {}, 1.0f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        effector->SetForceMultiplier(c.multiplier);
        const Vector3 v = VelocityAfterAFrame(c.offset);
        EXPECT_LT(Vector3::Distance(v, c.velocity), 1e-4f) << v.x << " " << v.y << " " << v.z;
    }
}

TEST_F(GravityEffectorTest, PullsOnlyWhileEnabledAndFromTheSystemItWasLastGiven) {
    effector->SetEnabled(false);
    EXPECT_TRUE(VelocityAfterAFrame({0.5f, 0, 0}).ExactlyEquals(Vector3::zero()));
    effector->SetEnabled(true);
    EXPECT_LT(VelocityAfterAFrame({0.5f, 0, 0}).x, -0.5f);

    ParticleSystem* other = Engine::SceneObject::Create("other")->AddComponent<ParticleSystem>();
    other->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    effector->SetParticleSystem(other);
    EXPECT_TRUE(VelocityAfterAFrame({0.5f, 0, 0}).ExactlyEquals(Vector3::zero())) << "the first system is let go";
    Engine::Object::DestroyImmediate(other);
    Engine::FrameLoop::Step(Frame);
}

} // namespace
