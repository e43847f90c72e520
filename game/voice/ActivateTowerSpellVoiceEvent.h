#pragma once
// A tower spell was named by voice: raised with no target once its spell word is recognised, for the
// tower spells, the skull's tutorial and the grimoire pages.
#include "game/tower-spells/types/TowerSpell.h"
#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

struct ActivateTowerSpellVoiceEvent : IVoiceEvent {
    ::WildWeave::TowerSpell Spell = ::WildWeave::TowerSpell::Unknown;

    ActivateTowerSpellVoiceEvent() = default;
    explicit ActivateTowerSpellVoiceEvent(::WildWeave::TowerSpell spell) : Spell(spell) {}
};

} // namespace Verrin::WildWeave::Voice
