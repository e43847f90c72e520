#pragma once
// Pulls the particles of a particle system toward this component's transform, as one of the system's
// update jobs: each step, a particle between RadiusMin and RadiusMax metres of the centre gains
// Force × ForceMultiplier × the frame's delta time of velocity toward it. Nearer or farther particles,
// and particles at the centre itself, are left alone. It acts only while enabled.
//
// Without a particle system nothing is pulled. Disabling drops the callback. Main thread only; the job
// itself runs on the particle system's job threads.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemJobData.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::ParticleEffectors {

class GravityParticleEffector : public Engine::SceneComponent {
public:
    GravityParticleEffector();
    // Also freed without its disable callback (an engine reset): the system must not keep the callback.
    ~GravityParticleEffector() override;

    // Editor data. A change of system takes effect at the next enable.
    Engine::ParticleSystem* ParticleSystem() const noexcept { return _particleSystem.Get(); }
    void SetParticleSystem(Engine::ParticleSystem* system) noexcept { _particleSystem = system; }
    float Force() const noexcept { return _force; }
    void SetForce(float force) noexcept { _force = force; }
    float RadiusMin() const noexcept { return _radiusMin; }
    void SetRadiusMin(float radius) noexcept { _radiusMin = radius; }
    float RadiusMax() const noexcept { return _radiusMax; }
    void SetRadiusMax(float radius) noexcept { _radiusMax = radius; }
    // 1 for the full pull.
    float ForceMultiplier() const noexcept { return _forceMultiplier; }
    void SetForceMultiplier(float multiplier) noexcept { _forceMultiplier = multiplier; }

    // The copy a template instantiation makes: the editor data only.
    static void CopyFields(const GravityParticleEffector& from, GravityParticleEffector& to);
    // A system within the copied tree becomes the copy's.
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // The pull over one step's particles, in the system's simulation space.
    struct Job {
        Engine::Vector3 _center;
        float _sqrRadiusMin = 0.0f;
        float _sqrRadiusMax = 0.0f;
        // Velocity gained this step, metres per second.
        float _pull = 0.0f;

        void Execute(Engine::ParticleSystemJobData& particles, int32_t index) const;
    };

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateJob(Engine::ParticleSystem& system);

    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    // The system the callback was added to.
    Engine::Handle<Engine::ParticleSystem> _subscribed;
    float _force = 1.0f;
    float _radiusMin = 0.0f;
    float _radiusMax = 10.0f;
    float _forceMultiplier = 1.0f;
};

} // namespace Verrin::ParticleEffectors
