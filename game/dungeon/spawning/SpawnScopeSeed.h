#pragma once
// The seeds of the spawners' nested random scopes: the spawner's seed times running counters (tiles,
// volumes, markers), multiplied as unsigned 32-bit values that wrap, then read back as the signed seed
// the random scope takes, so a large seed or a long run never overflows.
//
// A seed of 0 would make every product 0 and give every tile, volume and marker the same draws; such a
// seed is multiplied as SeedOfZeroBase instead (an odd constant that is negative as a signed seed, so no
// run seed the game draws, which are never negative, takes its place by accident). The outermost scope
// still opens with the seed itself.
#include <cstdint>

namespace WildWeave::Spawners {

inline constexpr uint32_t SeedOfZeroBase = 0x9E3779B9u;

constexpr int32_t ScopeSeed(int32_t seed, uint32_t a, uint32_t b = 1) noexcept {
    const uint32_t base = seed == 0 ? SeedOfZeroBase : static_cast<uint32_t>(seed);
    return static_cast<int32_t>(base * a * b);
}

} // namespace WildWeave::Spawners
