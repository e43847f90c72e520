#pragma once
// The user named a spell ("lightning") or asked for a random one. Invoked by the voice road; the
// gesture magic's spell handler and the tower spells' voice activation take it in the During band.
#include <optional>
#include <string>
#include <utility>

#include "game/voice/IVoiceEvent.h"

namespace Verrin::Intents {
class Intent;
}

namespace Verrin::WildWeave::Voice {

struct ActivateSpellVoiceEvent : IMagicCommandVoiceEvent, IConfigurableVoiceEvent {
    // The spell's name as the grammar's spell word gives it; none when the phrase named no spell.
    std::optional<std::string> Spell;
    bool RandomSpell = false;

    ActivateSpellVoiceEvent() = default;
    ActivateSpellVoiceEvent(std::optional<std::string> spell, bool randomSpell)
        : Spell(std::move(spell)), RandomSpell(randomSpell) {}

    // Spell = the intent's SpellComponent, or none; RandomSpell = its target specificity is Random
    // ("a random spell"; "all spells" is not random).
    void Configure(const ::Verrin::Intents::Intent& intent);
};

} // namespace Verrin::WildWeave::Voice
