/*
 * Does the arithmetic of one simulation step on the particle arrays. SimulateJob moves particles
 * by their own history; ConstraintsJob must follow it, since it corrects the positions just
 * written.
 */
#include "packages/verlet/VerletJobs.h"

#include <limits>
#include <span>

namespace Verrin::Verlet {

using Engine::Vector3;

// Touches only the elements at `index`, so different indices can run in parallel. With previous 0,
// current 1, InverseDamping 0.9 and no gravity, the new position is 1.9.
void SimulateJob::Execute(int32_t index) const {
    const Vector3 previous = PrevPositions[index];
    const Vector3 current = Positions[index];
    PrevPositions[index] = current;
    Positions[index] = current + (current - previous) * InverseDamping + Gravity;
}

void ConstraintsJob::Execute() const {
    if (Iterations < 1) return;
    const std::span<Vector3> p = Positions.AsSpan();
    const std::size_t count = p.size();
    const Vector3 up = RootRotation * Vector3::up();
    const float rest = ParticleDistance;
    for (int32_t pass = 0; pass < Iterations; ++pass) {
        // Set again on each pass because the correction of the first pair moves the root particle
        // too.
        if (count > 0) p[0] = RootPosition;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const Vector3 delta = p[i] - p[i + 1];
            const float squared = delta.sqrMagnitude();
            const float d = delta.magnitude();
            // Coinciding particles separate along world up.
            const Vector3 direction = squared > std::numeric_limits<float>::min() ? delta / d : Vector3::up();
            // Each end takes half the error: at distance 0.3 and rest 0.2, both move 0.05 toward
            // each other.
            const Vector3 correction = direction * (d - rest) * 0.5f;
            p[i] -= correction;
            p[i + 1] += correction;
        }
        // The chain leaves the root along the root's up axis.
        if (count > 1) p[1] = RootPosition + up * rest;
        if (count > 2) p[2] = RootPosition + up * (2.0f * rest);
        for (std::size_t i = 0; i + 2 < count; ++i) {
            const Vector3 mid = (p[i] + p[i + 2]) * 0.5f;
            // With stiffness 1, a middle particle 0.4 off the midpoint moves back 0.2 and the next
            // one moves 0.2 the other way, leaving an offset of 0.1.
            const Vector3 correction = (p[i + 1] - mid) * 0.5f * BendingStiffness;
            p[i + 1] -= correction;
            p[i + 2] += correction;
        }
    }
}

} // namespace Verrin::Verlet
