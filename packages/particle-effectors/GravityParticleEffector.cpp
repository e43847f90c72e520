#include "packages/particle-effectors/GravityParticleEffector.h"

#include <cmath>

#include "engine/base/Delegate.h"
#include "engine/particles/ParticleSystemEnums.h"
#include "engine/particles/ParticleSystemJobs.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Verrin::ParticleEffectors {

namespace {
constexpr int32_t MinIndicesPerJob = 1000;

void RegisterCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<GravityParticleEffector>(&GravityParticleEffector::CopyFields), true);
    (void)registered;
}

Engine::Vector3 ToSimulationSpace(const Engine::ParticleSystem& system, Engine::Vector3 world) {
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
} // namespace

GravityParticleEffector::GravityParticleEffector() { RegisterCopy(); }

void GravityParticleEffector::CopyFields(const GravityParticleEffector& from, GravityParticleEffector& to) {
    to._particleSystem = from._particleSystem;
    to._force = from._force;
    to._radiusMin = from._radiusMin;
    to._radiusMax = from._radiusMax;
    to._forceMultiplier = from._forceMultiplier;
}

void GravityParticleEffector::OnAfterClone(const Engine::ComponentRemap& remap) {
    _particleSystem = remap.Map(_particleSystem.Get());
}

void GravityParticleEffector::Job::Execute(Engine::ParticleSystemJobData& particles, int32_t index) const {
    const Engine::Vector3 toTarget = _targetPosition - particles.positions()[index];
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance < _sqrRadiusMin || sqrDistance > _sqrRadiusMax || sqrDistance == 0.0f) return;
    particles.velocities()[index] += toTarget * (_deltaSpeed / std::sqrt(sqrDistance));
}

GravityParticleEffector::~GravityParticleEffector() { OnDisable(); }

void GravityParticleEffector::SetParticleSystem(Engine::ParticleSystem* system) {
    OnDisable();
    _particleSystem = system;
    if (callbacksEnabled()) OnEnable();
}

void GravityParticleEffector::OnEnable() {
    Engine::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr || _subscribed.Get() == system) return;
    system->AddUpdateJobCallback(Engine::ActionOf<Engine::ParticleSystem&>::From<&GravityParticleEffector::OnUpdateJob>(this));
    _subscribed = system;
}

void GravityParticleEffector::OnDisable() {
    if (Engine::ParticleSystem* system = _subscribed.Get())
        system->RemoveUpdateJobCallback(
            Engine::ActionOf<Engine::ParticleSystem&>::From<&GravityParticleEffector::OnUpdateJob>(this));
    _subscribed = nullptr;
}

void GravityParticleEffector::OnUpdateJob(Engine::ParticleSystem& system) {
    const float frame = system.main().useUnscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    const float deltaSpeed = _force * _forceMultiplier * frame * system.main().simulationSpeed;
    if (deltaSpeed == 0.0f) return;
    const Job job{ToSimulationSpace(system, transform().position()), _radiusMin * _radiusMin, _radiusMax * _radiusMax,
                  deltaSpeed};
    Engine::ParticleSystemJobs::Schedule(job, system, MinIndicesPerJob);
}

} // namespace Verrin::ParticleEffectors
