#pragma once
// The powers of the gesture magic. Stored by value in save records, so the numbers never change.
#include <array>
#include <cstdint>

namespace Verrin::WildWeave {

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

// Every power, in enumeration order.
inline constexpr std::array<WildWeavePower, 12> AllWildWeavePowers{
    WildWeavePower::Gather,      WildWeavePower::Sword,        WildWeavePower::Shield,
    WildWeavePower::NeutronOrb,  WildWeavePower::NeutronOrbExplosion, WildWeavePower::SpectralOrb,
    WildWeavePower::Lightning,   WildWeavePower::SonicScream,  WildWeavePower::Tornado,
    WildWeavePower::Telekinesis, WildWeavePower::WildWeave,    WildWeavePower::Guide,
};

} // namespace Verrin::WildWeave
