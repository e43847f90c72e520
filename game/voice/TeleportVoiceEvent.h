#pragma once
// "teleport me to the courtyard": the scene teleport handler loads the place named, when it is known and
// unlocked; an empty Location does nothing.
#include <string>

#include "game/voice/IVoiceEvent.h"

namespace Verrin::Intents {
class Intent;
}

namespace Verrin::WildWeave::Voice {

struct TeleportVoiceEvent : IMagicCommandVoiceEvent, IConfigurableVoiceEvent {
    // The scene name of the place.
    std::string Location;

    // Location = the intent's TeleportSceneComponent scene name; empty when the intent has none, so a
    // reused event (a mapping's preset place included) never carries a place this sentence did not name.
    void Configure(const ::Verrin::Intents::Intent& intent);
};

} // namespace Verrin::WildWeave::Voice
