#pragma once
// Raised on the target (no source) after the invoker delivered a voice event: which event, and what the
// target finder read.
#include "game/voice/dispatch/VoiceEventTargetQueryData.h"
#include "packages/entities/core/BoxedValue.h"

namespace Verrin::WildWeave::Voice {

struct VoiceEventInvokedEvent {
    // The delivered event, shared with its mapping's instance.
    ::Verrin::Entities::BoxedValue VoiceEvent;
    VoiceEventTargetQueryData TargetQueryData;
};

} // namespace Verrin::WildWeave::Voice
