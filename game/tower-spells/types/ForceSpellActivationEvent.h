#pragma once
// Raised with no target to start a tower spell at once, as if it had been brewed. WasVoiceActivated
// tells the spell system that a spoken command asked for it.
#include "game/tower-spells/types/TowerSpell.h"

namespace WildWeave {

struct ForceSpellActivationEvent {
    TowerSpell Spell = TowerSpell::Unknown;
    bool WasVoiceActivated = false;
};

} // namespace WildWeave
