#pragma once
// The spoken stop: cancels every running multi-object voice effect. Raised without a target, by the
// stop command's mapping and by every handler just before it begins a multi-object sequence, so that a
// new sequence ends the running ones.
#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

struct MakeStopVoiceEvent : IVoiceEvent {};

} // namespace Verrin::WildWeave::Voice
