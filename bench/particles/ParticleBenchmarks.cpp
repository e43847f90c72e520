// Stepping a particle system of 500 live particles: bare integration, with the motion modules, with
// collisions against a physics floor, pushed by force fields, and with a per-particle update job;
// copying the 500 particles out into a shared buffer and back; 1,000 particles resting on a floor, every
// one of them hitting it each frame; heap allocations per step or copy.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemForceField.h"
#include "engine/particles/ParticleSystemJobs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace ParticleBenchmarks {

using namespace Engine;

namespace {

constexpr int Count = 500;
constexpr float Step = 1.0f / 60.0f;

// 500 particles that live for good, spread over a 10 m square at heights 0.5..1.5.
ParticleSystem& Make500() {
    Application::Reset();
    Physics::Reset();
    auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main().maxParticles = Count;
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission().enabled = false;
    std::vector<Particle> particles(Count);
    for (int i = 0; i < Count; ++i) {
        Particle& p = particles[static_cast<std::size_t>(i)];
        p.position = {static_cast<float>(i % 25) * 0.4f - 5.0f, 0.5f + static_cast<float>(i % 7) / 6.0f,
                      static_cast<float>(i / 25) * 0.5f - 5.0f};
        p.velocity = {0.1f, -1.0f, 0.0f};
        p.startSize = 0.05f;
        p.startLifetime = p.remainingLifetime = 1e9f;
        p.randomSeed = static_cast<uint32_t>(i) * 2654435761u;
    }
    ps->SetParticles(particles);
    return *ps;
}

void Run(benchmark::State& state, ParticleSystem& ps) {
    ps.Simulate(Step, false, false); // warm: buffers sized, world made
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        ps.Simulate(Step, false, false);
        benchmark::DoNotOptimize(ps.particleCount());
    }
    state.counters["particles"] = static_cast<double>(ps.particleCount());
}

void BM_Step500Particles(benchmark::State& state) {
    ParticleSystem& ps = Make500();
    ps.main().gravityModifier = 0.0f;
    Run(state, ps);
    Application::Reset();
}
BENCHMARK(BM_Step500Particles);

void BM_Step500ParticlesWithMotionModules(benchmark::State& state) {
    ParticleSystem& ps = Make500();
    ps.main().gravityModifier = 0.1f;
    ps.forceOverLifetime().enabled = true;
    ps.forceOverLifetime().SetYMultiplier(0.5f);
    ps.velocityOverLifetime().enabled = true;
    ps.velocityOverLifetime().SetOrbitalZMultiplier(0.2f);
    ps.velocityOverLifetime().SetRadialMultiplier(0.1f);
    ps.noise().enabled = state.range(0) != 0;
    ps.limitVelocityOverLifetime().enabled = true;
    ps.limitVelocityOverLifetime().SetLimitMultiplier(2.0f);
    ps.limitVelocityOverLifetime().dampen = 0.2f;
    Run(state, ps);
    Application::Reset();
}
BENCHMARK(BM_Step500ParticlesWithMotionModules)->ArgName("noise")->Arg(0)->Arg(1);

void BM_Step500ParticlesColliding(benchmark::State& state) {
    ParticleSystem& ps = Make500();
    SceneObject* floor = SceneObject::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    ps.main().gravityModifier = 1.0f;
    ps.collision().enabled = true;
    ps.collision().sendCollisionMessages = state.range(0) != 0;
    Run(state, ps);
    Application::Reset();
    Physics::Reset();
}
BENCHMARK(BM_Step500ParticlesColliding)->ArgName("messages")->Arg(0)->Arg(1);

// Two fields that cover the particles (a pulling sphere, a pushing box) and one on a masked-out layer.
void BM_Step500ParticlesInForceFields(benchmark::State& state) {
    ParticleSystem& ps = Make500();
    ps.externalForces().enabled = true;
    ps.externalForces().influenceMask = ~(1 << 5);
    auto field = [](Vector3 at, ParticleSystemForceFieldShape shape, int layer) {
        SceneObject* o = SceneObject::Create("field");
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        auto* f = o->AddComponent<ParticleSystemForceField>();
        f->SetShape(shape);
        f->SetEndRange(6.0f);
        return f;
    };
    field({0, 1, 0}, ParticleSystemForceFieldShape::Sphere, 0)->gravity() = 2.0f;
    field({0, 1, 0}, ParticleSystemForceFieldShape::Box, 0)->directionY() = MinMaxCurve(0.5f, 1.0f);
    field({0, 1, 0}, ParticleSystemForceFieldShape::Sphere, 5)->gravity() = 100.0f;
    Run(state, ps);
    Application::Reset();
}
BENCHMARK(BM_Step500ParticlesInForceFields);

// Pulls each particle towards a point, harder as it ages; reads positions and alive percents.
struct PullJob {
    Vector3 target;
    float strength;
    void Execute(ParticleSystemJobData& particles, int32_t i) const {
        const float age = particles.aliveTimePercent()[static_cast<std::size_t>(i)] * 0.01f;
        Vector3& v = particles.velocities()[i];
        v += (target - particles.positions()[i]) * (strength * (0.5f + age));
    }
};

// Batch 1000: one batch, run on the stepping thread; 100: five batches on the job system's workers.
void BM_Step500ParticlesWithUpdateJob(benchmark::State& state) {
    ParticleSystem& ps = Make500();
    const auto batch = static_cast<int32_t>(state.range(0));
    ps.AddUpdateJobCallback(ActionOf<ParticleSystem&>::FromLambda(&ps, [batch](ParticleSystem& s) {
        ParticleSystemJobs::Schedule(PullJob{{0, 1, 0}, 0.01f}, s, batch);
    }));
    Run(state, ps);
    Application::Reset();
}
BENCHMARK(BM_Step500ParticlesWithUpdateJob)->ArgName("batch")->Arg(1000)->Arg(100);

// The held-magic pattern: all 500 out into one shared buffer, each changed, all back (size 0: whole
// buffer); or, with a size, the first `size` written back from that index on, as a regeneration does.
void BM_Copy500ParticlesOutAndBack(benchmark::State& state) {
    ParticleSystem& ps = Make500();
    static std::vector<Particle> buffer(Count);
    const auto size = static_cast<int32_t>(state.range(0));
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            const int32_t n = ps.GetParticles(buffer);
            for (int32_t i = 0; i < n; ++i) buffer[static_cast<std::size_t>(i)].startColor.g ^= 1;
            if (size == 0) ps.SetParticles(buffer, n);
            else ps.SetParticles(buffer, size, size);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["particles"] = static_cast<double>(ps.particleCount());
    Application::Reset();
}
BENCHMARK(BM_Copy500ParticlesOutAndBack)->ArgName("size")->Arg(0)->Arg(250);

// Reads the hits of the particles on its object into one shared buffer, as the game's impact handlers do.
struct HitReader : SceneComponent {
    void OnParticleCollision(SceneObject& other) override {
        static ParticleCollisionEvent events[256];
        if (auto* ps = other.GetComponent<ParticleSystem>()) read += ps->GetCollisionEvents(sceneObject(), std::span(events));
    }
    int64_t read = 0;
};

// 1,000 particles lying on a floor without bounce: gravity takes each one into the floor every frame, so
// every particle hits it in every step. With messages, the floor's reader takes the events each frame.
void BM_Step1000ParticlesCollidingEveryFrame(benchmark::State& state) {
    Application::Reset();
    Physics::Reset();
    SceneObject* floor = SceneObject::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    auto* reader = floor->AddComponent<HitReader>();
    auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main().maxParticles = 1000;
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main().gravityModifier = 1.0f;
    ps->emission().enabled = false;
    ps->collision().enabled = true;
    ps->collision().bounce = 0.0f;
    ps->collision().sendCollisionMessages = state.range(0) != 0;
    std::vector<Particle> particles(1000);
    for (int i = 0; i < 1000; ++i) {
        Particle& p = particles[static_cast<std::size_t>(i)];
        p.position = {static_cast<float>(i % 40) * 0.5f - 10.0f, 0.05f, static_cast<float>(i / 40) * 0.5f - 6.0f};
        p.velocity = {0.0f, -1.0f, 0.0f};
        p.startSize = 0.05f;
        p.startLifetime = p.remainingLifetime = 1e9f;
    }
    ps->SetParticles(particles);
    // Warm: the world made, the buffers sized, the particles come to rest on the floor.
    for (int i = 0; i < 3; ++i) FrameLoop::Step(Step);
    int64_t hits = 0;
    int64_t frames = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            FrameLoop::Step(Step);
            hits += ps->GetSafeCollisionEventSize();
            ++frames;
        }
    }
    state.counters["hits/frame"] = frames > 0 ? static_cast<double>(hits) / static_cast<double>(frames) : 0.0;
    state.counters["read/frame"] = frames > 0 ? static_cast<double>(reader->read) / static_cast<double>(frames + 3) : 0.0;
    Application::Reset();
    Physics::Reset();
}
BENCHMARK(BM_Step1000ParticlesCollidingEveryFrame)->ArgName("messages")->Arg(0)->Arg(1);

} // namespace

} // namespace ParticleBenchmarks
