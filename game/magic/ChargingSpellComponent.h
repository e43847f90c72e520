#pragma once
// On the user's entity while the flat-screen magic charges a spell: which spell and how far along.
// Added when charging starts; the spells that charge on the flat screen listen to its added and removed
// events.
#include "game/magic/WildWeavePower.h"

namespace WildWeave {

struct ChargingSpellComponent {
    WildWeavePower ActiveWWSpell = WildWeavePower::Gather;
    // 0..1.
    float Charge = 0.0f;
};

} // namespace WildWeave
