#pragma once
// A voice event that only names an intent.
#include <string>

#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

struct GenericWitIntentVoiceEvent : IVoiceEvent {
    std::string IntentName;
};

} // namespace Verrin::WildWeave::Voice
