#pragma once
// On an entity summoned by voice or by code: the game time it appeared at, and whether it came free
// (free objects count neither toward the summoning budget nor toward what is despawned to make room).
namespace Verrin::Voice {

struct SummonedObjectComponent {
    float TimeWhenSpawned = 0.0f;
    bool WasFree = false;
};

} // namespace Verrin::Voice
