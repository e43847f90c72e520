#pragma once
// The user asked to gather magic ("gather particles"). It carries the voice-event marker only: the
// voice-magic block does not count it as a magic command.
#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

struct GatherMagicVoiceEvent : IVoiceEvent {};

} // namespace Verrin::WildWeave::Voice
