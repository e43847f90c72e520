#pragma once
// "give me this": its handler hands the whole command on to a list of magic commands, each configured
// from the same intent, until one takes it.
#include <memory>

#include "game/voice/IVoiceEvent.h"

namespace Verrin::Intents {
class Intent;
}

namespace Verrin::WildWeave::Voice {

struct GiveMeThisVoiceEvent : IMagicCommandVoiceEvent, IConfigurableVoiceEvent {
    // The command's intent, kept until the next command through the same mapping replaces it.
    std::shared_ptr<::Verrin::Intents::Intent> Intent;

    void Configure(const std::shared_ptr<::Verrin::Intents::Intent>& intent);
};

} // namespace Verrin::WildWeave::Voice
