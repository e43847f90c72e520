#pragma once
// A random generator with its own state, for code that must not disturb the global one (Random).
// Same algorithm as Random; a seeded generator gives the same sequence on every machine. Not
// thread-safe: one generator per thread.
#include <cstdint>

#include "engine/core/Random.h"

namespace Engine {

class RandomGenerator {
public:
    // Seeded from the platform's entropy source: a different sequence in each run.
    RandomGenerator();
    explicit RandomGenerator(int32_t seed) noexcept;

    // A non-negative int in [0, 2147483647): the largest int never comes.
    int32_t NextInt() noexcept;
    // [0, maxValue); ArgumentOutOfRangeException for a negative maxValue; 0 when it is 0.
    int32_t NextInt(int32_t maxValue);
    // [minValue, maxValue); ArgumentOutOfRangeException when minValue > maxValue; minValue when equal.
    int32_t NextInt(int32_t minValue, int32_t maxValue);
    // A float in [0, 1): 24 random bits, so 1 never comes.
    float NextFloat() noexcept;
    // The next 32 random bits.
    uint32_t NextUInt() noexcept;

    Random::State state() const noexcept { return _state; }
    // Throws ArgumentException for the all-zero state.
    void SetState(const Random::State& state);

private:
    Random::State _state;
};

} // namespace Engine
