// The effector and counting jobs on the job workers: several systems of several batches each, with two
// effectors and a counter per system, give exactly what the same steps give run on one thread.
#include "ParticleEffectorTest.h"
#include "engine/core/Jobs.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace ParticleEffectorsThreadedTests {

using Engine::Particle;
using Engine::ParticleSystem;
using Engine::Vector3;
using Verrin::ParticleEffectors::ParticleCountWithinRadius;
using Verrin::ParticleEffectors::ParticleSystemEffectors;
using Verrin::ParticleEffectors::Effectors::GravityParticleEffector;

// Run plays one fixed scene from a reset application, so the test can call it once with jobs
// inline and once on the workers and compare the two Outcomes.
class ParticleEffectorsThreadedTest : public ParticleEffectorsTest::ParticleEffectorTest {
protected:
    // Switches the workers back on even if a test stops before doing so itself. The setting
    // belongs to the job system, not to the fixture, so it would otherwise carry over into later
    // tests.
    void TearDown() override {
        Engine::JobSystem::SetInlineForTests(false);
        ParticleEffectorTest::TearDown();
    }

    // One entry per system, in creation order: the final velocity of each particle, and the count
    // its counter reports.
    struct Outcome {
        std::vector<std::vector<Vector3>> velocities;
        std::vector<int32_t> counts;
    };

    // Four systems of 3500 particles on a line through two effectors (one by list, one by layer), each
    // counted around the first effector; ten steps.
    Outcome Run() {
        // A fresh application and a new manual clock give both runs the same start. Without them
        // the second run would find the first run's objects and time still there.
        Engine::Application::Reset();
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        auto* near = Engine::SceneObject::Create("near")->AddComponent<GravityParticleEffector>();
        near->SetRadiusMax(3.0f);
        near->SetRandomOffsetRotation(true);
        near->SetRandomGoalOffset(true);
        auto* far = Engine::SceneObject::Create("far")->AddComponent<GravityParticleEffector>();
        far->transform().SetPosition({1, 0, 0});
        far->SetRadiusMax(2.0f);
        // The same bit as the mask given to each ParticleSystemEffectors below, which is how this
        // effector is reached; near is reached through the list.
        far->SetLayers(0b1);
        far->SetOrder(1);
        far->SetRandomOffsetPosition(true);
        std::vector<ParticleSystem*> systems;
        std::vector<ParticleCountWithinRadius*> counters;
        for (int s = 0; s < 4; ++s) {
            ParticleSystem* system = StillSystem();
            system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
            // Leaves room for all 3500 particles, and the duration below far exceeds the ten
            // steps.
            system->main().maxParticles = 10000;
            system->main().duration = 100.0f;
            std::vector<Particle> particles;
            // Places x from -2 up to just under 2: particle 0 at -2, particle 1750 at 0. Each
            // system lies 0.1 higher in y than the one before, so the four don't give the same
            // numbers.
            for (int i = 0; i < 3500; ++i) particles.push_back(Still({-2.0f + 4.0f * static_cast<float>(i) / 3500.0f, 0.1f * static_cast<float>(s), 0}));
            system->SetParticles(particles);
            auto* effects = system->sceneObject().AddComponent<ParticleSystemEffectors>();
            effects->SetParticleEffectors({near});
            effects->SetLayerMask(0b1);
            auto* counter = system->sceneObject().AddComponent<ParticleCountWithinRadius>();
            counter->SetCenterOfRadius(&near->transform());
            counter->SetRadius(1.0f);
            systems.push_back(system);
            counters.push_back(counter);
        }
        Frames(10);
        Outcome out;
        for (std::size_t s = 0; s < systems.size(); ++s) {
            // Sized from the live count first, because GetParticles fills the vector it is given.
            std::vector<Particle> particles(static_cast<std::size_t>(systems[s]->particleCount()));
            systems[s]->GetParticles(particles);
            std::vector<Vector3> v;
            for (const Particle& p : particles) v.push_back(p.velocity);
            out.velocities.push_back(std::move(v));
            out.counts.push_back(counters[s]->ParticleCount());
        }
        return out;
    }
};

TEST_F(ParticleEffectorsThreadedTest, WorkersGiveWhatOneThreadGives) {
    Engine::JobSystem::SetInlineForTests(true);
    const Outcome inlineRun = Run();
    Engine::JobSystem::SetInlineForTests(false);
    const Outcome workers = Run();
    // An assertion, since the loop below uses the worker run's indices on the inline run's
    // vectors.
    ASSERT_EQ(workers.velocities.size(), inlineRun.velocities.size());
    EXPECT_EQ(workers.counts, inlineRun.counts);
    // Equal counts would also come from two runs that counted nothing, so each must be above zero.
    for (int32_t count : workers.counts) EXPECT_GT(count, 0);
    for (std::size_t s = 0; s < workers.velocities.size(); ++s) {
        ASSERT_EQ(workers.velocities[s].size(), inlineRun.velocities[s].size());
        std::size_t moved = 0;
        for (std::size_t i = 0; i < workers.velocities[s].size(); ++i) {
            // Compares exactly, not within a tolerance, so that a result depending on the order in
            // which batches finish shows up. The assertion stops at the first difference instead
            // of reporting up to 14000 of them.
            ASSERT_TRUE(workers.velocities[s][i].ExactlyEquals(inlineRun.velocities[s][i])) << "system " << s << " particle " << i;
            if (!workers.velocities[s][i].ExactlyEquals(Vector3::zero())) ++moved;
        }
        // Guards against two runs that agree because no effector moved anything.
        EXPECT_GT(moved, 0u);
    }
}

} // namespace ParticleEffectorsThreadedTests
