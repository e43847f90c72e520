#pragma once
// The manner of one concept multiplier command, read from any event of the multiplier family through
// its contract fields: the concept handlers work on this copy, so one handler serves every member.
#include "game/voice/IMultiplierVoiceEvent.h"
#include "game/voice/intents/IntentComponents.h"

namespace Verrin::WildWeave::Voice {

struct MultiplierVoiceCommand {
    bool IsReset = false;
    bool IsReversed = false;
    bool IsAbsolute = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;

    template <MultiplierVoiceEvent T>
    static MultiplierVoiceCommand Of(const T& voiceEvent) noexcept {
        return {voiceEvent.IsReset, voiceEvent.IsReversed, voiceEvent.IsAbsolute, voiceEvent.AmountModifier};
    }
};

} // namespace Verrin::WildWeave::Voice
