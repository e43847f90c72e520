#pragma once
// The tower's spells. Stored and exchanged by their numbers (hand-tracking settings, voice and game
// events), so the values stay as they are.
#include <cstdint>

namespace WildWeave {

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

} // namespace WildWeave
