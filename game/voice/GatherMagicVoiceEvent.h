#pragma once
// The user asked to gather magic ("gather particles").
#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

struct GatherMagicVoiceEvent : IVoiceEvent {};

} // namespace Verrin::WildWeave::Voice
