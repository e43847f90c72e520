#pragma once
// A voice event only an event mapping can name: nothing raises or applies it.
#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

struct LoadSceneVoiceEvent : IVoiceEvent {};

} // namespace Verrin::WildWeave::Voice
