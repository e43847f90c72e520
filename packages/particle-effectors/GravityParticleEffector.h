#pragma once
// Pulls the particles of a particle system toward this component's transform, as one of the system's
// update jobs. A particle between RadiusMin and RadiusMax (inclusive) from the transform gains
// Force × ForceMultiplier × step metres per second toward it, the step being the system's own
// (its frame delta, unscaled when the system uses unscaled time, times its simulation speed). Outside
// that band, and exactly at the centre, a particle is left alone. A ForceMultiplier of 0 stops the pull.
//
// The system is set in the editor (it may be on another object). Without one nothing is pulled. It acts
// while enabled; disabling drops the callback. Main thread only; the job runs on the system's job
// threads.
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

    // Editor data. Changing the system while enabled moves the callback to the new one.
    Engine::ParticleSystem* ParticleSystem() const noexcept { return _particleSystem.Get(); }
    void SetParticleSystem(Engine::ParticleSystem* system);

    float RadiusMin() const noexcept { return _radiusMin; }
    void SetRadiusMin(float radius) noexcept { _radiusMin = radius; }
    float RadiusMax() const noexcept { return _radiusMax; }
    void SetRadiusMax(float radius) noexcept { _radiusMax = radius; }
    // Metres per second squared.
    float Force() const noexcept { return _force; }
    void SetForce(float force) noexcept { _force = force; }
    // 1 for the full pull.
    float ForceMultiplier() const noexcept { return _forceMultiplier; }
    void SetForceMultiplier(float multiplier) noexcept { _forceMultiplier = multiplier; }

    // The copy a template instantiation makes: the editor data only.
    static void CopyFields(const GravityParticleEffector& from, GravityParticleEffector& to);
    // A system within the copied tree becomes the copy's.
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // The pulling job over one step's particles, in the system's simulation space.
    struct Job {
        Engine::Vector3 _targetPosition;
        float _sqrRadiusMin = 0.0f;
        float _sqrRadiusMax = 0.0f;
        // Speed gained this step.
        float _deltaSpeed = 0.0f;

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
    float _radiusMin = 0.0f;
    float _radiusMax = 1.0f;
    float _force = 1.0f;
    float _forceMultiplier = 1.0f;
};

} // namespace Verrin::ParticleEffectors
