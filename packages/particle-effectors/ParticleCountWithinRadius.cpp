#include "packages/particle-effectors/ParticleCountWithinRadius.h"

#include "engine/base/Delegate.h"
#include "engine/particles/ParticleSystemEnums.h"
#include "engine/particles/ParticleSystemJobs.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::ParticleEffectors {

namespace {
// Particles per batch of the counting job.
constexpr int32_t MinCountIndicesPerJob = 1000;
} // namespace

void ParticleCountWithinRadius::Job::Execute(Engine::ParticleSystemJobData& particles, int32_t index) const {
    const Engine::Vector3 delta = particles.positions()[index] - _targetPosition;
    if (delta.sqrMagnitude() > _sqrRadius) return;
    _count->fetch_add(1, std::memory_order_relaxed);
    particles.aliveTimePercent()[static_cast<std::size_t>(index)] = _lifeTimeMultiplier;
}

ParticleCountWithinRadius::~ParticleCountWithinRadius() { OnDisable(); }

void ParticleCountWithinRadius::Awake() { _particleSystem = sceneObject().GetComponent<Engine::ParticleSystem>(); }

void ParticleCountWithinRadius::OnEnable() {
    Engine::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr) return;
    _count = std::make_shared<std::atomic<int32_t>>(0);
    _initialized = false;
    system->AddUpdateJobCallback(Engine::ActionOf<Engine::ParticleSystem&>::From<&ParticleCountWithinRadius::OnUpdateJob>(this));
    _subscribed = system;
}

void ParticleCountWithinRadius::OnDisable() {
    if (Engine::ParticleSystem* system = _subscribed.Get())
        system->RemoveUpdateJobCallback(
            Engine::ActionOf<Engine::ParticleSystem&>::From<&ParticleCountWithinRadius::OnUpdateJob>(this));
    _subscribed = nullptr;
    _count.reset();
    _initialized = false;
}

void ParticleCountWithinRadius::OnUpdateJob(Engine::ParticleSystem& system) {
    if (_count == nullptr) return;
    // Every job of a step has completed when the step ends, so the last job's count is ready.
    if (_initialized) _particleCount = _count->load(std::memory_order_relaxed);
    const Engine::Transform* center = _centerOfRadius.Get();
    if (center == nullptr) {
        _initialized = false;
        return;
    }
    _count->store(0, std::memory_order_relaxed);
    const Job job{ToSimulationSpace(system, center->position()), _radius * _radius, _lifeTimeMultiplier, _count};
    Engine::ParticleSystemJobs::Schedule(job, system, MinCountIndicesPerJob);
    _initialized = true;
}

Engine::Vector3 ParticleCountWithinRadius::ToSimulationSpace(const Engine::ParticleSystem& system, Engine::Vector3 world) {
    switch (system.main().simulationSpace) {
        case Engine::ParticleSystemSimulationSpace::Local: return system.transform().InverseTransformPoint(world);
        case Engine::ParticleSystemSimulationSpace::Custom:
            if (const Engine::Transform* custom = system.main().customSimulationSpace.Get())
                return custom->InverseTransformPoint(world);
            return system.transform().InverseTransformPoint(world);
        case Engine::ParticleSystemSimulationSpace::World: break;
    }
    return world;
}

} // namespace Verrin::ParticleEffectors
