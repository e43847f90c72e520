#pragma once
// On the user's entity while the flat-screen magic charges a spell: which one, and how far. The
// spells start their own charging when it is added with their power.
#include "game/magic/WildWeavePower.h"

namespace WildWeave {

struct ChargingSpellComponent {
    WildWeavePower ActiveWWSpell = WildWeavePower::Gather;
    float Charge = 0.0f;
};

} // namespace WildWeave
