#pragma once
// Counts the particles of the particle system on its own object that lie within a radius of a centre
// transform, as one of the system's update jobs. Each time the system schedules its update jobs the
// count of the previous job becomes ParticleCount and a new job starts, so ParticleCount lags one step
// behind the particles. The job also sets the elapsed share of every counted particle's life to the
// lifetime multiplier in percent: the default 50 holds particles at half their life while they are
// inside, 100 or more removes them at the system's next step.
//
// Without a particle system on its object, or without a centre, nothing is counted and ParticleCount
// stays where it was. Disabling drops the callback; the last count stays readable. Main thread only;
// the job itself runs on the particle system's job threads.
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemJobData.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Verrin::ParticleEffectors {

class ParticleCountWithinRadius : public Engine::SceneComponent {
public:
    static constexpr float DefaultRadius = 0.5f;
    static constexpr float HoldLifetimeMultiplier = 50.0f;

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

    // The counting job over one step's particles, in the system's simulation space.
    struct Job {
        Engine::Vector3 _targetPosition;
        float _sqrRadius = 0.0f;
        float _lifeTimeMultiplier = HoldLifetimeMultiplier;
        std::shared_ptr<std::atomic<int32_t>> _count;

        void Execute(Engine::ParticleSystemJobData& particles, int32_t index) const;
    };

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateJob(Engine::ParticleSystem& system);
    // A world position in the system's simulation space.
    static Engine::Vector3 ToSimulationSpace(const Engine::ParticleSystem& system, Engine::Vector3 world);

    Engine::Handle<Engine::Transform> _centerOfRadius;
    float _radius = DefaultRadius;
    float _lifeTimeMultiplier = HoldLifetimeMultiplier;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    // The system the callback was added to.
    Engine::Handle<Engine::ParticleSystem> _subscribed;
    std::shared_ptr<std::atomic<int32_t>> _count;
    int32_t _particleCount = 0;
    bool _initialized = false;
};

} // namespace Verrin::ParticleEffectors
