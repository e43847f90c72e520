/*
 * Steps a rope directly on its own particle list, without jobs. OnEnable fills the list, and
 * FixedUpdate first integrates the particles and then alternates distance and bending passes over
 * the same positions. Velocity is not stored: it is the difference between a particle's current
 * and previous position, so the corrections of the passes also change the velocity of the next
 * step.
 */
#include "packages/verlet/VerletRope.h"

#include <cstddef>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Verrin::Verlet {

using Engine::Vector3;

// Clearing first makes a second enabling lay the rope afresh. A count of zero or less leaves the
// list empty.
void VerletRope::OnEnable() {
    _particles.clear();
    const Vector3 origin = transform().position();
    for (int32_t i = 0; i < _particleCount; ++i) {
        const Vector3 at = origin + Vector3::up() * (static_cast<float>(i) * _particleDistance);
        // Equal current and previous positions mean no starting velocity.
        _particles.push_back({at, at});
    }
}

void VerletRope::FixedUpdate() {
    if (_particles.empty()) return;
    Integrate(Engine::Time::fixedDeltaTime());
    const Engine::Transform& root = transform();
    const Vector3 rootPosition = root.position();
    const Vector3 up = root.up();
    // With no iterations the particles only integrate, and the first one is not held at the root.
    for (int32_t pass = 0; pass < _iterations; ++pass) {
        DistancePass(rootPosition);
        BendingPass(rootPosition, up);
    }
}

void VerletRope::Integrate(float step) {
    // The noise is sampled once per step, so all particles get the same wind.
    const Vector3 wind = Vector3::forward() *
                         (Engine::Mathf::PerlinNoise(Engine::Time::time() * _windTurbulence, 0.0f) * _windStrength * step);
    // Gravity -10 at a step of 0.02 adds -0.004 to the height each step.
    const Vector3 gravity = Engine::Physics::gravity() * (_gravityScale * step * step);
    for (Particle& p : _particles) {
        const Vector3 current = p.Position;
        const Vector3 previous = p.PrevPosition;
        p.PrevPosition = current;
        // The wind is added before damping and is reduced with the velocity; gravity is added in
        // full.
        p.Position = current + (current - previous + wind) * (1.0f - _damping) + gravity;
    }
}

void VerletRope::DistancePass(Vector3 rootPosition) {
    if (!_particles.empty()) _particles[0].Position = rootPosition;
    for (std::size_t i = 0; i + 1 < _particles.size(); ++i) {
        Vector3& a = _particles[i].Position;
        Vector3& b = _particles[i + 1].Position;
        const Vector3 delta = a - b;
        const float d = delta.magnitude();
        // A zero distance has no direction, and dividing by it would spoil both positions.
        if (d <= 0.0f) continue;
        const Vector3 correction = delta / d * ((d - _particleDistance) * 0.5f);
        a -= correction;
        b += correction;
    }
}

// The first three particles are placed as far as they exist, then the triples are bent in order,
// so each triple sees the corrections of the one before.
void VerletRope::BendingPass(Vector3 rootPosition, Vector3 up) {
    const std::size_t count = _particles.size();
    if (count > 1) _particles[1].Position = rootPosition + up * _particleDistance;
    if (count > 2) _particles[2].Position = rootPosition + up * (2.0f * _particleDistance);
    for (std::size_t i = 0; i + 2 < count; ++i) {
        const Vector3 a = _particles[i].Position;
        const Vector3 c = _particles[i + 2].Position;
        const Vector3 b = _particles[i + 1].Position;
        const Vector3 segment = c - a;
        const float lengthSquared = segment.sqrMagnitude();
        // Clamping keeps the nearest point on the segment: with neighbours at 0 and 2 and the
        // middle at 3, 1.5 becomes 1 and the target is the neighbour at 2. Coinciding neighbours
        // give 0.
        const float t = lengthSquared > 0.0f ? Engine::Mathf::Clamp01(Vector3::Dot(b - a, segment) / lengthSquared) : 0.0f;
        const Vector3 closest = a + segment * t;
        const Vector3 correction = (b - closest) * (0.5f * _bendingStiffness);
        _particles[i + 1].Position -= correction;
        _particles[i + 2].Position += correction;
    }
}

} // namespace Verrin::Verlet
