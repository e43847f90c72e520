#pragma once
// The powers of the gesture magic. The values are stored and authored data: never renumber them.
#include <cstdint>

namespace WildWeave {

enum class WildWeavePower : int32_t {
    Gather = 0,
    Sword = 1,
    Shield = 2,
    NeutronOrb = 3,
    NeutronOrbExplosion = 4,
    SpectralOrb = 5,
    Lightning = 6,
    // The scream after eating particles; forced by voice it only plays the eating sound.
    SonicScream = 7,
    Tornado = 8,
    Telekinesis = 9,
    // The base power: the default particle cast.
    WildWeave = 10,
    // Steering a cast cluster.
    Guide = 11,
};

} // namespace WildWeave
