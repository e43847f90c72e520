#pragma once
// Pins the engine generator's next draws so tests can name exact random values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Random.h"

namespace RandomTest {

// The 32 random bits that Random::value() maps to v (the nearest reachable value).
inline uint32_t UnitBits(float v) {
    constexpr double kMax = (1u << 23) - 1u;
    return static_cast<uint32_t>(std::lround(static_cast<double>(v) * kMax)) << 9;
}

// The smallest 32 random bits that an int draw in [0, count) maps to index.
inline uint32_t IndexBits(int32_t index, int32_t count) {
    const uint64_t scaled = static_cast<uint64_t>(index) << 32;
    return static_cast<uint32_t>((scaled + static_cast<uint64_t>(count) - 1) / static_cast<uint64_t>(count));
}

namespace Detail {
inline uint32_t UndoXorShiftRight8(uint32_t y) { return y ^ (y >> 8) ^ (y >> 16) ^ (y >> 24); }
inline uint32_t UndoXorShiftLeft11(uint32_t y) { return y ^ (y << 11) ^ (y << 22); }
} // namespace Detail

// Sets the global generator so that its next draws produce `outputs` (at most three), in order.
inline void PinDraws(std::initializer_list<uint32_t> outputs) {
    const std::vector<uint32_t> out(outputs);
    EXPECT_LE(out.size(), 3u);
    Engine::Random::State state{0x2545F491u, 0x9E3779B9u, 0x85EBCA6Bu, 0x12345678u};
    uint32_t* words[] = {&state.s0, &state.s1, &state.s2};
    uint32_t previous = state.s3;
    for (std::size_t i = 0; i < out.size() && i < 3; ++i) {
        // Each output is the previous one (s3 first) mixed with t = s ^ (s << 11) of the word it consumes.
        const uint32_t mixed = out[i] ^ previous ^ (previous >> 19);
        *words[i] = Detail::UndoXorShiftLeft11(Detail::UndoXorShiftRight8(mixed));
        previous = out[i];
    }
    Engine::Random::State check = state;
    for (uint32_t expected : out) ASSERT_EQ(Engine::Random::Step(check), expected);
    Engine::Random::SetState(state);
}

} // namespace RandomTest
