#pragma once
// The player told the skull to be quiet. Raised without a target; the skull's silence hears it.
#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

struct MakeBonewickSilentVoiceEvent : IVoiceEvent {};

} // namespace Verrin::WildWeave::Voice
