#pragma once
// A random generator per particle, seeded from the particle's index alone, so that jobs on many threads
// share no generator state and a particle draws the same numbers every step. The seed is a Wang hash
// of index + 62, stepped once; each step is a 32-bit xorshift (13, 17, 5), and a draw uses the state
// from before its step. Any thread.
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Verrin::ParticleEffectors {

class ParticleIndexRandom {
public:
    static constexpr uint32_t WangHash(uint32_t x) noexcept {
        x = (x ^ 61u) ^ (x >> 16);
        x *= 9u;
        x = x ^ (x >> 4);
        x *= 0x27D4EB2Du;
        return x ^ (x >> 15);
    }

    static constexpr ParticleIndexRandom ForIndex(uint32_t index) noexcept {
        ParticleIndexRandom random(WangHash(index + 62u));
        random.NextState();
        return random;
    }

    constexpr explicit ParticleIndexRandom(uint32_t state) noexcept : _state(state) {}
    constexpr uint32_t state() const noexcept { return _state; }

    // The state before the step.
    constexpr uint32_t NextState() noexcept {
        const uint32_t t = _state;
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return t;
    }
    // [0, 1): the state's top 23 bits as the mantissa of a number in [1, 2), less 1.
    constexpr float NextFloat() noexcept { return std::bit_cast<float>(0x3F800000u | (NextState() >> 9)) - 1.0f; }
    // [min, max).
    constexpr float NextFloat(float min, float max) noexcept { return min + NextFloat() * (max - min); }
    // A uniform direction on the unit sphere from two draws.
    Engine::Vector3 NextDirection() noexcept {
        const float u1 = NextFloat();
        const float u2 = NextFloat();
        const float z = u1 * 2.0f - 1.0f;
        const float r = std::sqrt(std::fmax(1.0f - z * z, 0.0f));
        const float angle = u2 * Engine::Mathf::PI * 2.0f;
        return {r * std::cos(angle), r * std::sin(angle), z};
    }

private:
    uint32_t _state;
};

} // namespace Verrin::ParticleEffectors
