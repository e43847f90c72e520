#pragma once
// The tower's spells, as the hand-tracking settings name them.
#include <cstdint>

namespace Snippets {

enum class TowerSpell : int32_t {
    Unknown = 0,
    Magnetize = 1,
    Miniaturize = 2,
    Supersize = 3,
    Polymorph = 4,
    Transmute = 5,
    Conductor = 6,
    Puppeteer = 7,
    Fireworks = 8,
    AirDrawing = 9,
    Fireball = 10,
    Weightless = 11,
    Symphony = 12,
    Electricity = 13,
};

} // namespace Snippets
