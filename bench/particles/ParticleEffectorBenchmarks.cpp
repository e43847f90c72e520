// One step of a system of 10,000 live particles drawn by a gravity effector through its
// ParticleSystemEffectors (every random offset on, so every draw is made), with and without a counter
// around the effector; heap allocations per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace ParticleEffectorBenchmarks {

namespace {

// Sets up a gravity effector on one object and a particle system on another, fills the system by
// hand and times repeated Simulate calls on it. The benchmark argument decides whether the counter
// component joins the system, and the rest of the set-up is the same for both runs. Emission is
// off and lifetimes are huge, so the load stays at 10,000 particles from step to step.
constexpr int Count = 10000;
constexpr float Step = 1.0f / 60.0f;

void BM_Step10000ParticlesWithAGravityEffector(benchmark::State& state) {
    Engine::Application::Reset();
    auto* effector = Engine::SceneObject::Create("goal")->AddComponent<Verrin::ParticleEffectors::Effectors::GravityParticleEffector>();
    effector->SetRadiusMax(3.0f);
    effector->SetRandomOffsetPosition(true);
    effector->SetRandomOffsetRotation(true);
    effector->SetRandomGoalOffset(true);
    auto* ps = Engine::SceneObject::Create("fx")->AddComponent<Engine::ParticleSystem>();
    ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    // Raised before SetParticles below, so that the limit already admits the whole grid.
    ps->main().maxParticles = Count;
    ps->main().gravityModifier = 0.0f;
    ps->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    ps->emission().enabled = false;
    std::vector<Engine::Particle> particles(Count);
    for (int i = 0; i < Count; ++i) {
        Engine::Particle& p = particles[static_cast<std::size_t>(i)];
        // A flat 100 by 100 grid, 0.04 apart, from -2 to 1.96 in x and z. Particle 250 has column
        // 50 and row 2, so it sits at (0, 0, -1.92). The farthest corner is about 2.83 from the
        // origin, less than the effector's maximum radius of 3.
        p.position = {static_cast<float>(i % 100) * 0.04f - 2.0f, 0.0f, static_cast<float>(i / 100) * 0.04f - 2.0f};
        // Long enough that no particle runs out of life during the run.
        p.startLifetime = p.remainingLifetime = 1e9f;
    }
    ps->SetParticles(particles);
    ps->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleSystemEffectors>()->SetParticleEffectors({effector});
    if (state.range(0) != 0)
        ps->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>()->SetCenterOfRadius(&effector->transform());
    for (int i = 0; i < 3; ++i) ps->Simulate(Step, false, false); // warm: buffers sized, the time recorded
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        ps->Simulate(Step, false, false);
        benchmark::DoNotOptimize(ps->particleCount());
    }
    state.counters["particles"] = static_cast<double>(ps->particleCount());
    Engine::Application::Reset();
}
BENCHMARK(BM_Step10000ParticlesWithAGravityEffector)->ArgName("counter")->Arg(0)->Arg(1);

} // namespace

} // namespace ParticleEffectorBenchmarks
