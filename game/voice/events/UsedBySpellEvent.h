#pragma once
// Raised by a tower spell on the entity it acts on; creatures, the skull and the cauldron react.
#include "game/tower-spells/types/TowerSpell.h"

namespace WildWeave {

struct UsedBySpellEvent {
    TowerSpell SpellType = TowerSpell::Unknown;
};

} // namespace WildWeave
