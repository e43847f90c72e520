#pragma once
// Draws the particles of the systems that use it toward its own position. A particle system reaches it
// through its ParticleSystemEffectors (the effector listed there, or on a layer of its mask); a system
// whose renderer's world bounds lie beyond RadiusMax is skipped.
//
// Per particle, in the system's simulation space, with random numbers drawn from the particle's index
// (ParticleIndexRandom, in the order below):
//   - with the random goal offset, the target moves by a random direction × 0.05;
//   - the weight m falls from 1 inside RadiusMin to 0 at RadiusMax, linear in the squared distance l
//     (equal radii: 1 strictly inside, 0 at or beyond); f1 is drawn in [0.6, 1); a particle with m 0
//     keeps its velocity;
//   - move = (target − position) × Force × ForceMultiplier × step (× f1 with the random position
//     offset), turned by three Euler angles drawn in [−0.1, 0.1) rad with the random rotation offset
//     (composed as the engine's Euler: z first, then x, then y);
//   - dir = the velocity's direction (zero below 1e-5 m/s); f2 in [0.8, 1); e = f2 + m × (1 − f2);
//     newV = (dir + move + Vector) × e;
//   - with NegativeForceEnabled the velocity becomes newV; else only a positive force acts: with
//     LimitedGravity a particle with l ≤ RadiusMin keeps its velocity and the others get newV × l × f3
//     (f3 in [0.85, 1)); without it newV.
// MaxDrag is carried to the job and changes nothing.
//
// Main thread only; the job runs on the job workers.
#include <cstdint>
#include <optional>

#include "engine/core/Jobs.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemJobData.h"
#include "packages/particle-effectors/BaseParticleEffector.h"

namespace Verrin::ParticleEffectors::Effectors {

class GravityParticleEffector : public BaseParticleEffector {
public:
    GravityParticleEffector();

    // Editor data, also set by the game at run time.
    float RadiusMin() const noexcept { return _radiusMin; }
    void SetRadiusMin(float radius) noexcept { _radiusMin = radius; }
    float RadiusMax() const noexcept { return _radiusMax; }
    void SetRadiusMax(float radius) noexcept { _radiusMax = radius; }
    float Force() const noexcept { return _force; }
    void SetForce(float force) noexcept { _force = force; }
    Engine::Vector3 Vector() const noexcept { return _vector; }
    void SetVector(Engine::Vector3 vector) noexcept { _vector = vector; }
    float MaxDrag() const noexcept { return _maxDrag; }
    void SetMaxDrag(float maxDrag) noexcept { _maxDrag = maxDrag; }
    bool LimitedGravity() const noexcept { return _limitedGravity; }
    void SetLimitedGravity(bool limited) noexcept { _limitedGravity = limited; }
    // 1 for the full force; 0 stops the pull of a still particle.
    float ForceMultiplier() const noexcept { return _forceMultiplier; }
    void SetForceMultiplier(float multiplier) noexcept { _forceMultiplier = multiplier; }
    bool RandomOffsetPosition() const noexcept { return _randomOffsetPosition; }
    void SetRandomOffsetPosition(bool value) noexcept { _randomOffsetPosition = value; }
    bool RandomOffsetRotation() const noexcept { return _randomOffsetRotation; }
    void SetRandomOffsetRotation(bool value) noexcept { _randomOffsetRotation = value; }
    bool RandomGoalOffset() const noexcept { return _randomGoalOffset; }
    void SetRandomGoalOffset(bool value) noexcept { _randomGoalOffset = value; }
    bool NegativeForceEnabled() const noexcept { return _negativeForceEnabled; }
    void SetNegativeForceEnabled(bool value) noexcept { _negativeForceEnabled = value; }

    // The squared distance from this effector's position to the box is at most RadiusMax².
    bool IntersectsWithBounds(const Engine::Bounds& bounds) const override;
    using ParticleEffector::ScheduleJob;
    std::optional<Engine::JobHandle> ScheduleJob(Engine::ParticleSystem& particleSystem, int32_t minIndicesPerJobCount,
                                                 float deltaTime) override;

    // The copy a template instantiation makes: the editor data.
    static void CopyFields(const GravityParticleEffector& from, GravityParticleEffector& to);

    // The per-particle job, in the system's simulation space (see the top of this file).
    struct Job {
        Engine::Vector3 TargetPosition;
        Engine::Vector2 MinMaxRange;
        float Force = 0.0f;
        Engine::Vector3 Vector;
        float DeltaTime = 0.0f;
        float MaxDrag = 0.0f;
        bool LimitedGravity = false;
        bool UseRandomOffsetPos = false;
        bool UseRandomOffsetRot = false;
        bool UseRandomGoalOffset = false;
        bool NegativeForceEnabled = false;

        void Execute(Engine::ParticleSystemJobData& particles, int32_t index) const;
    };

    // The job ScheduleJob would schedule for this system and step.
    Job MakeJob(const Engine::ParticleSystem& particleSystem, float deltaTime) const;

private:
    float _radiusMin = 0.0f;
    float _radiusMax = 1.0f;
    float _force = 1.0f;
    Engine::Vector3 _vector;
    float _maxDrag = 0.0f;
    bool _limitedGravity = false;
    float _forceMultiplier = 1.0f;
    bool _randomOffsetPosition = false;
    bool _randomOffsetRotation = false;
    bool _randomGoalOffset = false;
    bool _negativeForceEnabled = false;
};

} // namespace Verrin::ParticleEffectors::Effectors
