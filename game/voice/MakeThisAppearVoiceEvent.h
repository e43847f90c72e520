#pragma once
// "make three red apples appear": the summoning handler makes what the label and specifiers name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/voice/IVoiceEvent.h"

namespace Verrin::Intents {
class Intent;
}

namespace Verrin::WildWeave::Voice {

struct MakeThisAppearVoiceEvent : IMagicCommandVoiceEvent, IConfigurableVoiceEvent {
    // The label words; none when the phrase named no label.
    std::optional<std::string> Label;
    // The specifier words in phrase order; empty (never missing) when there were none.
    std::vector<std::string> Specifiers;
    // How many; none when the phrase said no number.
    std::optional<int32_t> Count;

    // Label, Specifiers and Count from the intent's TargetLabelComponent, TargetSpecifierComponent list
    // and NumberComponent; every field is rewritten, so nothing stays from an earlier command.
    void Configure(const ::Verrin::Intents::Intent& intent);

    // A spoken number as a count: as a 32-bit float rounded up (2.2 gives 3); NaN gives none and a
    // number beyond the 32-bit range the nearest bound.
    static std::optional<int32_t> CountOf(double value);
};

} // namespace Verrin::WildWeave::Voice
