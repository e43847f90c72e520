/*
 * Draws from a private state through the static step and mapping functions of Random, so the
 * global sequence is never advanced.
 */
#include "engine/core/RandomGenerator.h"

#include <random>

#include "engine/base/Exceptions.h"

namespace Engine {

RandomGenerator::RandomGenerator() {
    std::random_device entropy;
    _state = Random::State{entropy(), entropy(), entropy(), entropy()};
    // An all-zero state would yield zeros forever, so that draw falls back to the default seed.
    if (_state == Random::State{}) _state = Random::StateFromSeed(Random::kDefaultSeed);
}

RandomGenerator::RandomGenerator(int32_t seed) noexcept : _state(Random::StateFromSeed(seed)) {}

uint32_t RandomGenerator::NextUInt() noexcept { return Random::Step(_state); }

int32_t RandomGenerator::NextInt() noexcept { return Random::ToRange(NextUInt(), 0, INT32_MAX); }

int32_t RandomGenerator::NextInt(int32_t maxValue) {
    if (maxValue < 0) throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    return NextInt(0, maxValue);
}

int32_t RandomGenerator::NextInt(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue)
        throw ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    // Equal bounds return before drawing, so the state does not advance.
    if (minValue == maxValue) return minValue;
    return Random::ToRange(NextUInt(), minValue, maxValue);
}

float RandomGenerator::NextFloat() noexcept {
    // A float holds 24-bit integers exactly, so nothing rounds up to 1: the largest draw gives
    // 16777215 / 16777216.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

void RandomGenerator::SetState(const Random::State& state) {
    if (state == Random::State{}) throw ArgumentException("The random state must not be all zero.", "state");
    _state = state;
}

} // namespace Engine
