/*
 * Keeps at most one counting job going and publishes its result at a later callback. Each callback
 * first collects the finished job's count, then hands the same counter to the next job. Because
 * the workers write to that counter, it is read, reset or disposed only once the job using it has
 * ended.
 */
#include "packages/particle-effectors/ParticleCountWithinRadius.h"

#include "engine/base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/particle-effectors/ParticleCountWithinRadiusJob.h"

namespace Verrin::ParticleEffectors {

ParticleCountWithinRadius::~ParticleCountWithinRadius() { Unsubscribe(); }

void ParticleCountWithinRadius::Awake() { _particleSystem = sceneObject().GetComponent<Engine::ParticleSystem>(); }

void ParticleCountWithinRadius::OnEnable() {
    Engine::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr) return;
    if (!_count.IsCreated()) _count = Engine::NativeCounter(Engine::Allocator::Persistent);
    // No job has filled the counter yet, so the first callback skips the read and the earlier
    // count stays.
    _initialized = false;
    system->AddUpdateJobCallback(Engine::ActionOf<Engine::ParticleSystem&>::From<&ParticleCountWithinRadius::OnUpdateJob>(this));
    _subscribed = system;
}

void ParticleCountWithinRadius::OnDisable() { Unsubscribe(); }

void ParticleCountWithinRadius::Unsubscribe() {
    if (Engine::ParticleSystem* system = _subscribed.Get())
        system->RemoveUpdateJobCallback(
            Engine::ActionOf<Engine::ParticleSystem&>::From<&ParticleCountWithinRadius::OnUpdateJob>(this));
    _subscribed = nullptr;
    // The job writes to the counter, so it must end before the disposal below.
    _jobHandle.Complete();
    _jobHandle = {};
    if (_count.IsCreated()) _count.Dispose();
    _initialized = false;
}

void ParticleCountWithinRadius::RemoveParticlesInRadius() {
    _lifeTimeMultiplier = RemoveLifetimeMultiplier;
    // A handle rather than the bare pointer, since the component may be freed before the delay is
    // over.
    const Engine::Handle<ParticleCountWithinRadius> self(this);
    Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
        if (ParticleCountWithinRadius* counter = self.Get()) counter->resetLifetimeMultiplier();
    }), RemoveDuration);
}

void ParticleCountWithinRadius::OnUpdateJob(Engine::ParticleSystem& system) {
    if (!_count.IsCreated()) return;
    if (_initialized) {
        // Leaving here also keeps the counter from being set to 0 under a running job.
        if (!_jobHandle.IsCompleted()) return;
        _jobHandle.Complete();
        _particleCount = _count.Count();
    }
    const Engine::Transform* center = _centerOfRadius.Get();
    if (center == nullptr) {
        // This count has been taken; without a new job there is nothing to read at the next
        // callback.
        _initialized = false;
        return;
    }
    _jobHandle = ParticleCountWithinRadiusJob::ExecuteAsync(system, center->position(), _radius, _lifeTimeMultiplier, _count);
    _initialized = true;
}

} // namespace Verrin::ParticleEffectors
