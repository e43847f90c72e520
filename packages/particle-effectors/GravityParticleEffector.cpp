/*
 * Pulls particles toward the effector by rewriting their velocities in a job. On the main thread,
 * MakeJob gathers the settings and the target, converted to the system's simulation space, into a
 * plain value, and ScheduleJob hands that to the particle job scheduler. Execute then handles one
 * particle: it weighs the distance, builds a move toward the target, blends it with the current
 * direction and stores the result. Its random draws come in a fixed order, so moving one changes
 * the numbers that later steps get.
 */
#include "packages/particle-effectors/GravityParticleEffector.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystemJobs.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/particle-effectors/ParticleIndexRandom.h"

namespace Verrin::ParticleEffectors::Effectors {

namespace {
constexpr float GoalOffsetRadius = 0.05f;
// Below this speed the direction counts as zero, which also keeps the division away from a zero
// length.
constexpr float MinVelocityForDirection = 1e-5f;
constexpr float RotationOffsetRadians = 0.1f;

// The static is initialised once, so only the first effector built registers the copy; the comma
// expression yields true whatever Register returns.
void RegisterGravityCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<GravityParticleEffector>(&GravityParticleEffector::CopyFields), true);
    (void)registered;
}

// 1 inside the minimum radius, 0 from the maximum on, linear in the squared distance between.
float Weight(float sqrDistance, float min, float max) {
    const float sqrMin = min * min;
    const float sqrMax = max * max;
    // Equal radii would divide by zero: a hard edge instead.
    if (sqrMin == sqrMax) return sqrDistance < sqrMax ? 1.0f : 0.0f;
    // With radii 1 and 3, a squared distance of 5 gives (5 - 9) / (1 - 9) = 0.5.
    return std::clamp((sqrDistance - sqrMax) / (sqrMin - sqrMax), 0.0f, 1.0f);
}
} // namespace

GravityParticleEffector::GravityParticleEffector() { RegisterGravityCopy(); }

// A field added to the class must be added here too, or instances made from a template keep its
// default.
void GravityParticleEffector::CopyFields(const GravityParticleEffector& from, GravityParticleEffector& to) {
    BaseParticleEffector::CopyFields(from, to);
    to._radiusMin = from._radiusMin;
    to._radiusMax = from._radiusMax;
    to._force = from._force;
    to._vector = from._vector;
    to._maxDrag = from._maxDrag;
    to._limitedGravity = from._limitedGravity;
    to._forceMultiplier = from._forceMultiplier;
    to._randomOffsetPosition = from._randomOffsetPosition;
    to._randomOffsetRotation = from._randomOffsetRotation;
    to._randomGoalOffset = from._randomGoalOffset;
    to._negativeForceEnabled = from._negativeForceEnabled;
}

bool GravityParticleEffector::IntersectsWithBounds(const Engine::Bounds& bounds) const {
    // Both sides are in world space and squared, so this needs neither the simulation-space
    // conversion nor a root.
    return bounds.SqrDistance(transform().position()) <= _radiusMax * _radiusMax;
}

GravityParticleEffector::Job GravityParticleEffector::MakeJob(const Engine::ParticleSystem& particleSystem, float deltaTime) const {
    Job job;
    job.TargetPosition = TransformPoint(particleSystem, transform().position());
    job.MinMaxRange = {_radiusMin, _radiusMax};
    // The job sees only the product, so a multiplier of 0 looks the same to it as a force of 0.
    job.Force = _force * _forceMultiplier;
    job.Vector = _vector;
    job.DeltaTime = deltaTime;
    job.MaxDrag = _maxDrag;
    job.LimitedGravity = _limitedGravity;
    job.UseRandomOffsetPos = _randomOffsetPosition;
    job.UseRandomOffsetRot = _randomOffsetRotation;
    job.UseRandomGoalOffset = _randomGoalOffset;
    job.NegativeForceEnabled = _negativeForceEnabled;
    return job;
}

std::optional<Engine::JobHandle> GravityParticleEffector::ScheduleJob(Engine::ParticleSystem& particleSystem,
                                                                      int32_t minIndicesPerJobCount, float deltaTime) {
    return Engine::ParticleSystemJobs::Schedule(MakeJob(particleSystem, deltaTime), particleSystem, minIndicesPerJobCount);
}

void GravityParticleEffector::Job::Execute(Engine::ParticleSystemJobData& particles, int32_t index) const {
    if (index < 0 || index >= particles.count()) return;
    // The stream depends on the index alone: workers share no generator, and an index draws the
    // same numbers at each step.
    ParticleIndexRandom random = ParticleIndexRandom::ForIndex(static_cast<uint32_t>(index));
    const Engine::Vector3 position = particles.positions()[index];
    Engine::Vector3 target = TargetPosition;
    if (UseRandomGoalOffset) target += random.NextDirection() * GoalOffsetRadius;

    const Engine::Vector3 delta = target - position;
    const float sqrDistance = delta.sqrMagnitude();
    const float weight = Weight(sqrDistance, MinMaxRange.x, MinMaxRange.y);
    // Drawn even when the position offset is off, so that switch does not shift the later draws.
    const float f1 = random.NextFloat(0.6f, 1.0f);
    if (weight <= 0.0f) return;

    // The delta is not normalised, so the move grows with the distance to the target.
    Engine::Vector3 move = delta * Force * DeltaTime * (UseRandomOffsetPos ? f1 : 1.0f);
    if (UseRandomOffsetRot) {
        const float x = random.NextFloat(-RotationOffsetRadians, RotationOffsetRadians);
        const float y = random.NextFloat(-RotationOffsetRadians, RotationOffsetRadians);
        const float z = random.NextFloat(-RotationOffsetRadians, RotationOffsetRadians);
        move = Engine::Quaternion::Euler(x * Engine::Mathf::Rad2Deg, y * Engine::Mathf::Rad2Deg, z * Engine::Mathf::Rad2Deg) * move;
    }

    Engine::Vector3& velocity = particles.velocities()[index];
    const float speed = velocity.magnitude();
    // Only the direction of the old velocity goes into the new one; its speed is not carried over.
    const Engine::Vector3 dir = speed > MinVelocityForDirection ? velocity / speed : Engine::Vector3::zero();
    const float f2 = random.NextFloat(0.8f, 1.0f);
    // At full weight e is 1 whatever f2 is; with f2 = 0.8 and weight 0.5 it is 0.8 + 0.5 × 0.2 =
    // 0.9.
    const float e = f2 + weight * (1.0f - f2);
    Engine::Vector3 newVelocity = (dir + move + Vector) * e;

    if (NegativeForceEnabled) {
        velocity = newVelocity;
        return;
    }
    // Tested after the negative-force branch, so a zero or negative force leaves the velocity
    // alone only when that switch is off.
    if (Force <= 0.0f) return;
    if (LimitedGravity) {
        // The squared distance against the unsquared minimum radius, as tuned.
        if (sqrDistance <= MinMaxRange.x) return;
        // At a squared distance of 4 the factor lies between 3.4 and 4.
        newVelocity *= sqrDistance * random.NextFloat(0.85f, 1.0f);
    }
    velocity = newVelocity;
}

} // namespace Verrin::ParticleEffectors::Effectors
