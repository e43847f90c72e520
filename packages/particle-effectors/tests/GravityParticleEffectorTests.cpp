// The pull toward the effector's transform, on the real particle system and frame loop: only between
// the two radii, scaled by the multiplier, and only while enabled.
#include "ParticleEffectorTest.h"
#include "engine/scene/Transform.h"
#include "packages/particle-effectors/GravityParticleEffector.h"

using Engine::Particle;
using Engine::ParticleSystem;
using Engine::Vector3;
using Verrin::ParticleEffectors::GravityParticleEffector;

namespace {

using ParticleEffectorsTest::ParticleEffectorTest;

// An effector away from the origin pulling a system in its own space.
class GravityEffectorTest : public ParticleEffectorTest {
protected:
    void SetUp() override {
        ParticleEffectorTest::SetUp();
        system = StillSystem();
        effector = Engine::SceneObject::Create("hand")->AddComponent<GravityParticleEffector>();
        effector->transform().SetPosition({1.0f, 2.0f, 0.0f});
        effector->SetRadiusMin(0.2f);
        effector->SetRadiusMax(1.0f);
        effector->SetForce(10.0f);
        effector->SetParticleSystem(system);
    }
    // One still particle at an offset from the effector, after one frame.
    Vector3 VelocityAfterAFrame(Vector3 offset) {
        system->SetParticles(std::vector<Particle>{Still(effector->transform().position() + offset)});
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

    ParticleSystem* other = StillSystem("other");
    effector->SetParticleSystem(other);
    EXPECT_TRUE(VelocityAfterAFrame({0.5f, 0, 0}).ExactlyEquals(Vector3::zero())) << "the first system is let go";
    Engine::Object::DestroyImmediate(other);
    Engine::FrameLoop::Step(Frame);
}


// An effector at (0, 1, 0) pulling a world-space system, enabled by each test.
class GravityEffectorPullTest : public ParticleEffectorTest {
protected:
    void SetUp() override {
        ParticleEffectorTest::SetUp();
        system = StillSystem();
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        Engine::SceneObject* center = Engine::SceneObject::Create("center");
        center->transform().SetPosition({0, 1, 0});
        effector = center->AddComponent<GravityParticleEffector>();
        effector->SetEnabled(false);
        effector->SetParticleSystem(system);
        effector->SetForce(2.0f);
        effector->SetRadiusMin(0.5f);
        effector->SetRadiusMax(3.0f);
    }

    // Still particles at the given distances along +x from the centre.
    void Place(const std::vector<float>& distances) {
        std::vector<Particle> particles;
        for (float d : distances) particles.push_back(Still(Vector3(d, 1, 0)));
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

TEST_F(GravityEffectorPullTest, PullsOnlyParticlesBetweenTheRadiiTowardTheCentre) {
    Place({0.0f, 0.2f, 1.0f, 2.5f, 4.0f});
    effector->SetEnabled(true);
    Engine::FrameLoop::Step(Frame);
    const std::vector<Vector3> v = Velocities();
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], Vector3::zero()) << "at the centre";
    EXPECT_EQ(v[1], Vector3::zero()) << "inside the inner radius";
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
    EXPECT_NEAR(afterOne, -1.0f * Frame, 1e-4f);

    effector->SetEnabled(false);
    Engine::FrameLoop::Step(Frame);
    EXPECT_FLOAT_EQ(Velocities()[0].x, afterOne);
}

} // namespace
