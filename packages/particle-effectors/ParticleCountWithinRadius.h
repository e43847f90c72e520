#pragma once
// Counts the particles of the particle system on its own object that lie within a radius of a centre
// transform, as one of the system's update jobs (ParticleCountWithinRadiusJob). Each time the system
// schedules its update jobs the count of the previous job becomes ParticleCount and a new job starts, so
// ParticleCount lags one job behind the particles; while the previous job still runs, the component
// waits for the next step. The job also sets the elapsed share of every counted particle's life to the
// lifetime multiplier in percent: the default 50 holds particles at half their life while they are
// inside, 100 or more removes them at the system's next step.
//
// The counter is made when the component is enabled; disabling completes a running job and disposes it
// (the last count stays readable). Without a particle system on its object, or without a centre,
// nothing is counted and ParticleCount stays where it was. Main thread only; the job itself runs on the
// job workers.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "engine/core/NativeCounter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Verrin::ParticleEffectors {

class ParticleCountWithinRadius : public Engine::SceneComponent {
public:
    static constexpr float DefaultRadius = 0.5f;
    static constexpr float HoldLifetimeMultiplier = 50.0f;
    static constexpr float RemoveLifetimeMultiplier = 101.0f;
    // Seconds of game time the removal lasts before holding resumes.
    static constexpr float RemoveDuration = 1.0f;

    ParticleCountWithinRadius() = default;
    // Also freed without its disable callback (an engine reset): the system must not keep the callback.
    ~ParticleCountWithinRadius() override;

    // The particles counted by the last completed job.
    int32_t ParticleCount() const noexcept { return _particleCount; }

    // Editor data. The centre may move freely; it is read when each job starts.
    Engine::Transform* CenterOfRadius() const noexcept { return _centerOfRadius.Get(); }
    void SetCenterOfRadius(Engine::Transform* center) noexcept { _centerOfRadius = center; }
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius) noexcept { _radius = radius; }
    float LifeTimeMultiplier() const noexcept { return _lifeTimeMultiplier; }
    void SetLifeTimeMultiplier(float multiplier) noexcept { _lifeTimeMultiplier = multiplier; }

    // Ends the particles inside the sphere over the next second (multiplier 101), then holds them again:
    // "resetLifetimeMultiplier" runs one second of game time later, each call its own.
    void RemoveParticlesInRadius();
    // Back to holding (50).
    void resetLifetimeMultiplier() noexcept { _lifeTimeMultiplier = HoldLifetimeMultiplier; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateJob(Engine::ParticleSystem& system);
    void Unsubscribe();

    Engine::Handle<Engine::Transform> _centerOfRadius;
    float _radius = DefaultRadius;
    float _lifeTimeMultiplier = HoldLifetimeMultiplier;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    // The system the callback was added to.
    Engine::Handle<Engine::ParticleSystem> _subscribed;
    Engine::NativeCounter _count;
    Engine::JobHandle _jobHandle;
    int32_t _particleCount = 0;
    bool _initialized = false;
};

} // namespace Verrin::ParticleEffectors
