#include "engine/core/Random.h"

#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {

// Murmur3's 32-bit finaliser: a bijection that spreads neighbouring seeds over the whole state.
constexpr uint32_t Mix32(uint32_t h) noexcept {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

Random::State& GlobalState() noexcept {
    static Random::State state = Random::StateFromSeed(Random::kDefaultSeed);
    return state;
}

} // namespace

Random::State Random::StateFromSeed(int32_t seed) noexcept {
    constexpr uint32_t kGolden = 0x9E3779B9u;
    uint32_t z = static_cast<uint32_t>(seed);
    State s;
    s.s0 = Mix32(z += kGolden);
    s.s1 = Mix32(z += kGolden);
    s.s2 = Mix32(z += kGolden);
    s.s3 = Mix32(z += kGolden);
    if (s == State{}) s.s0 = 1; // xorshift cannot leave the all-zero state
    return s;
}

uint32_t Random::Step(State& state) noexcept {
    uint32_t t = state.s0 ^ (state.s0 << 11);
    state.s0 = state.s1;
    state.s1 = state.s2;
    state.s2 = state.s3;
    state.s3 = state.s3 ^ (state.s3 >> 19) ^ t ^ (t >> 8);
    return state.s3;
}

float Random::ToUnitFloat(uint32_t bits) noexcept {
    // Division (not multiplication by the reciprocal) so that the top value maps to exactly 1.
    constexpr float kMax = static_cast<float>((1u << 23) - 1u);
    return static_cast<float>(bits >> 9) / kMax;
}

int32_t Random::ToRange(uint32_t bits, int32_t min, int32_t max) noexcept {
    if (min == max) return min;
    const int64_t lo = min < max ? min : max;
    const int64_t hi = min < max ? max : min;
    const uint64_t span = static_cast<uint64_t>(hi - lo); // at most 2^32 - 1
    // Multiply-shift keeps one draw per call; its bias is below span / 2^32.
    const uint64_t offset = (static_cast<uint64_t>(bits) * span) >> 32;
    return static_cast<int32_t>(lo + static_cast<int64_t>(offset));
}

void Random::InitState(int32_t seed) noexcept { GlobalState() = StateFromSeed(seed); }

Random::State Random::state() noexcept { return GlobalState(); }

void Random::SetState(const State& state) {
    if (state == State{}) throw ArgumentException("The random state must not be all zero.", "state");
    GlobalState() = state;
}

uint32_t Random::NextUInt() noexcept { return Step(GlobalState()); }

float Random::value() noexcept { return ToUnitFloat(NextUInt()); }

float Random::Range(float min, float max) noexcept {
    // std::lerp is exact at both ends, so min and max themselves are reachable.
    return std::lerp(min, max, value());
}

int32_t Random::Range(int32_t min, int32_t max) noexcept {
    if (min == max) return min;
    return ToRange(NextUInt(), min, max);
}

int32_t Random::Int32() noexcept { return static_cast<int32_t>(NextUInt()); }

} // namespace Engine
