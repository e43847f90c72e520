// Verlet chains: one physics step's jobs of 16 chains of 24 particles with 100 relaxation passes each,
// scheduled and completed as the frame loop does (on the job workers), against the constraint pass of
// one chain alone on this thread. Allocations per step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/NativeArray.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/verlet/VerletBehaviors.h"
#include "packages/verlet/VerletJobs.h"
#include "packages/verlet/VerletSimulation.h"

namespace VerletBenchmarks {

namespace {

constexpr int ChainCount = 16;
constexpr int ParticleCount = 24;

void Populate() {
    Engine::Application::Reset();
    for (int c = 0; c < ChainCount; ++c) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Chain " + std::to_string(c));
        object->SetActive(false);
        object->transform().SetPosition({static_cast<float>(c), 3.0f, 0.0f});
        auto* simulation = object->AddComponent<Verrin::Verlet::VerletSimulation>();
        auto rope = std::make_shared<Verrin::Verlet::SimpleRopeBehavior>();
        rope->_particleCount = ParticleCount;
        rope->_initialDistance = 0.05f;
        simulation->SetBehavior(rope);
        simulation->SetBendingStiffness(0.2f);
        object->SetActive(true);
    }
    for (int frame = 0; frame < 50; ++frame) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
}

// A whole frame of one physics step: every chain's two jobs on the workers, completed after the step.
void BM_VerletFrame(benchmark::State& state) {
    Populate();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }
    Engine::Application::Reset();
}
BENCHMARK(BM_VerletFrame)->Unit(benchmark::kMicrosecond);

// One chain's 100 distance and bending passes on this thread.
void BM_VerletConstraints(benchmark::State& state) {
    Engine::NativeArray<Engine::Vector3> positions(ParticleCount, Engine::Allocator::Persistent);
    for (int i = 0; i < ParticleCount; ++i) positions[i] = {0.01f * static_cast<float>(i), -0.05f * static_cast<float>(i), 0.0f};
    Verrin::Verlet::ConstraintsJob job{positions, 0.045f, 0.2f, Engine::Vector3::zero(), Engine::Quaternion::identity(), 100};
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            job.Execute();
            benchmark::DoNotOptimize(positions[ParticleCount - 1]);
        }
    }
    positions.Dispose();
}
BENCHMARK(BM_VerletConstraints)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace VerletBenchmarks
