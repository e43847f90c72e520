#pragma once
// The particle data a particle job works on (see ParticleSystemJobs.h).
#include <cstdint>
#include <span>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"

namespace Engine {

// One vector member (position or velocity) of every particle, indexed like the particles.
class ParticleSystemVectorArray {
public:
    int32_t Length() const noexcept { return _count; }
    // IndexOutOfRangeException outside 0..Length() - 1.
    Vector3& operator[](int32_t index) const {
        if (index < 0 || index >= _count) throw IndexOutOfRangeException("Particle index " + std::to_string(index) + " is outside 0.." + std::to_string(_count - 1) + ".");
        return _particles[index].*_member;
    }

private:
    friend class ParticleSystemJobData;
    ParticleSystemVectorArray(Particle* particles, int32_t count, Vector3 Particle::*member) noexcept
        : _particles(particles), _count(count), _member(member) {}

    Particle* _particles;
    int32_t _count;
    Vector3 Particle::*_member;
};

// What a particle job reads and writes, in the system's simulation space. Jobs of one step see the same
// particles; each writes only the indices it is given.
class ParticleSystemJobData {
public:
    int32_t count() const noexcept { return static_cast<int32_t>(_particles.size()); }
    ParticleSystemVectorArray positions() const noexcept { return {_particles.data(), count(), &Particle::position}; }
    ParticleSystemVectorArray velocities() const noexcept { return {_particles.data(), count(), &Particle::velocity}; }
    // Share of each particle's lifetime gone, in percent (0 at birth, 100 at its end).
    std::span<float> aliveTimePercent() const noexcept { return _aliveTimePercent; }

private:
    friend class ParticleSystem;
    std::span<Particle> _particles;
    std::span<float> _aliveTimePercent;
};

} // namespace Engine
